// The stones a move turns, in their order, and the animation's frames on the virtual clock.
#include "display/animation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "display/board_view.h"
#include "display/game_state.h"
#include "display_screen.h"
#include "platform/mouse.h"
#include "platform/video.h"

namespace {

// An empty board with the given cells set.
Board BoardWith(std::initializer_list<std::pair<int, std::uint8_t>> cells) {
  // Squares are numbered 10 * column + row, so C4 is 34 and the playable ones run from 11 to 88.
  // Indices with a 0 or 9 as either digit keep the zero from board{} and form the border at which
  // a direction ends.
  Board board{};
  for (int c = 1; c <= 8; ++c)
    for (int h = 1; h <= 8; ++h) board[10 * c + h] = CellEmpty;
  // Applied after the 64 playable cells are emptied; if a square is listed twice, the later entry
  // wins.
  for (const auto& [square, cell] : cells) board[square] = cell;
  return board;
}

constexpr std::uint8_t R = CellRed, G = CellGreen;

// The position is the board before the move: the placed stone is not in it, and flips lists the
// turned squares in the exact order expected.
struct FlipCase {
  const char* name;
  Board position;
  SquareIndex square;
  Side side;
  std::vector<int> flips;
};

class CollectFlipsTest : public ::testing::TestWithParam<FlipCase> {};

// CollectFlips writes into the board it is given, so it works on a copy and the shared parameter
// stays as it was. The stale count of 5 makes a missing reset visible, above all in the case that
// expects an empty list.
TEST_P(CollectFlipsTest, ListsTheTurnedStonesDirectionByDirection) {
  const FlipCase& f = GetParam();
  Board position = f.position;
  FlipList list;
  list.count = 5;  // whatever was there before
  CollectFlips(position, f.square, f.side, list);
  std::vector<int> got;
  // FlipList counts from 1: entry[1] up to entry[count] are valid.
  for (int i = 1; i <= list.count; ++i) got.push_back(list.entry[i]);
  EXPECT_EQ(got, f.flips);
  // The placed stone is set even when nothing turns, as NothingToTurn shows. The comparison relies
  // on a Side having the same value as that side's cell.
  EXPECT_EQ(position[f.square], f.side);
}

// Directions come in ascending offset: -11, -10, -9, -1, +1, +9, +10, +11. In OneDirection red
// lands on 44, +1 passes green 45 and 46 and meets red 47, so the list is 46, 45. In GreenMover +1
// gives 13, 12 before +10 gives 21.
INSTANTIATE_TEST_SUITE_P(
    Moves, CollectFlipsTest,
    ::testing::Values(
        // Within a direction: from the stone next to the bracketing one back to the placed one.
        FlipCase{"OneDirection", BoardWith({{45, G}, {46, G}, {47, R}}), 44, Red, {46, 45}},
        // -11, -10 and +9, +10 turn; -9 ends on an empty cell, -1 on the mover's stone next to
        // the placed one, +1 on the border, +11 at once on an empty cell.
        FlipCase{"EightDirections",
                 BoardWith({{33, G},
                            {22, R},
                            {34, G},
                            {24, G},
                            {14, R},
                            {35, G},
                            {43, R},
                            {45, G},
                            {46, G},
                            {47, G},
                            {48, G},
                            {53, G},
                            {62, R},
                            {54, G},
                            {64, G},
                            {74, G},
                            {84, R}}),
                 44,
                 Red,
                 {33, 24, 34, 53, 74, 64, 54}},
        FlipCase{"GreenMover",
                 BoardWith({{12, R}, {13, R}, {14, G}, {21, R}, {31, G}}),
                 11,
                 Green,
                 {13, 12, 21}},
        FlipCase{"NothingToTurn", BoardWith({{45, G}, {46, G}}), 44, Red, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Which picture a square shows: 0..9, Highlight when it is lit up, Other otherwise.
constexpr int Highlight = 100, Other = -1;

// One state of the turned squares and the virtual time it was first seen. Equality covers both
// members, so comparing two lists of frames checks the timing to the microsecond as well as the
// pictures.
struct Frame {
  std::int64_t micros;
  std::vector<int> shown;  // per turned square
  bool operator==(const Frame&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print frames when a comparison
// fails.
void PrintTo(const Frame& f, std::ostream* os) {
  *os << f.micros << "us:";
  for (int k : f.shown) *os << ' ' << k;
}

// One picture number per step is enough, because all turned stones are expected to change
// together.
struct AnimationCase {
  const char* name;
  Adapter adapter;
  Board position;
  SquareIndex square;
  Side side;
  std::vector<int> turned;
  int highlight;
  std::vector<int> pictures;  // in the order they are shown
};

class AnimateMoveTest : public ::testing::TestWithParam<AnimationCase> {};

// AnimateMove blocks until it is done, so the screen is sampled from the host's tick callback
// while it runs, and the recorded states are compared with a computed schedule afterwards.
TEST_P(AnimateMoveTest, HighlightsForASecondThenShowsTenFramesOf200MinusNMilliseconds) {
  const AnimationCase& a = GetParam();
  RunOnScreen(a.adapter, [&](HeadlessHost& host) {
    const int r = GameState.StoneRadius;
    const auto pictures = PictureBlocks();
    // A full match with one of the ten pictures is tried first. Only then do two pixels decide on
    // the highlight: the centre in the highlight colour and the rim still in place at r - 2. A
    // half-drawn square matches neither and becomes Other, which fails the test.
    auto classify = [&](int q) {
      const auto block = Block(SquareX(q), SquareY(q));
      for (int k = 0; k < 10; ++k)
        if (block == pictures[k]) return k;
      const bool lit = Pixel(CentreX(q), CentreY(q)) == a.highlight &&
                       Pixel(CentreX(q) + r - 2, CentreY(q)) == RimColor;
      return lit ? Highlight : Other;
    };
    GameState.Board = a.position;
    DrawBoard();
    DrawStones(a.position);
    // DrawStones leaves the cursor visible, but AnimateMove is tested here as called with the
    // cursor already hidden.
    MouseVisible(false);
    // The placed stone is drawn here and is missing from GameState.Board: picture 9 is full red,
    // picture 0 full green.
    PutImage(SquareX(a.square), SquareY(a.square), StoneImages[a.side == Red ? 9 : 0].data(),
             CopyPut);

    std::vector<Frame> frames;
    bool cursorShown = false;
    // Taken after the set-up drawing, so that this does not count as a frame.
    std::uint64_t seen = VideoChangeCount();
    host.onTick = [&](std::int64_t now) {
      cursorShown = cursorShown || !CursorHidden;
      if (VideoChangeCount() == seen) return;
      seen = VideoChangeCount();
      Frame frame{now, {}};
      for (int q : a.turned) frame.shown.push_back(classify(q));
      // A redraw that leaves the turned squares looking the same adds no frame; the time kept is
      // that of the first tick showing the state.
      if (frames.empty() || frames.back().shown != frame.shown) frames.push_back(frame);
    };
    const std::int64_t start = host.Micros();
    AnimateMove(GameState.Board, a.square, a.side);
    const std::int64_t end = host.Micros();
    // The callback refers to locals of this lambda, while the host lives on in RunOnScreen, so it
    // must be detached before they go out of scope.
    host.onTick = nullptr;

    const std::int64_t n = static_cast<std::int64_t>(a.turned.size());
    // Each turned stone shortens a frame by one millisecond: three stones give 197 ms, and 1 s +
    // 10 * 197 ms = 2.97 s in all.
    const std::int64_t frameMicros = (200 - n) * 1000;
    EXPECT_EQ(end - start, 1'000'000 + 10 * frameMicros);
    EXPECT_EQ(GameState.Board, a.position) << "the game's board is not touched";
    EXPECT_FALSE(cursorShown);
    EXPECT_TRUE(CursorHidden) << "the cursor stays hidden for the caller";

    // The highlight and ten pictures. It has to be an ASSERT, since frames[0] is read below.
    ASSERT_EQ(frames.size(), 11u);
    std::vector<Frame> expected;
    expected.push_back({frames[0].micros, std::vector<int>(a.turned.size(), Highlight)});
    // Times are relative to the first recorded frame. With three stones picture j starts 1,000,000
    // + j * 197,000 us after it, the last one at 2,773,000 us.
    for (int j = 0; j < 10; ++j)
      expected.push_back({frames[0].micros + 1'000'000 + j * frameMicros,
                          std::vector<int>(a.turned.size(), a.pictures[j])});
    EXPECT_EQ(frames, expected);
    EXPECT_LE(frames[0].micros - start, 1000) << "the highlight comes at once";
  });
}

// Picture numbers run from full green (0) to full red (9), so a green mover, who turns red stones,
// needs them backwards.
const std::vector<int> GreenToRed = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
const std::vector<int> RedToGreen = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0};

// The highlight colour depends on the mover: 13 for green, 11 for red. The last case turns one
// stone in each of two directions, -11 and +1, and both must still change in the same frame.
INSTANTIATE_TEST_SUITE_P(
    Moves, AnimateMoveTest,
    ::testing::Values(AnimationCase{"GreenTurnsThreeVga",
                                    Adapter::Vga,
                                    BoardWith({{45, R}, {46, R}, {47, R}, {48, G}}),
                                    44,
                                    Green,
                                    {47, 46, 45},
                                    13,
                                    RedToGreen},
                      AnimationCase{"GreenTurnsThreeEga",
                                    Adapter::Ega,
                                    BoardWith({{45, R}, {46, R}, {47, R}, {48, G}}),
                                    44,
                                    Green,
                                    {47, 46, 45},
                                    13,
                                    RedToGreen},
                      AnimationCase{"RedTurnsOneVga",
                                    Adapter::Vga,
                                    BoardWith({{54, G}, {55, R}}),
                                    53,
                                    Red,
                                    {54},
                                    11,
                                    GreenToRed},
                      AnimationCase{"RedTurnsTwoDirectionsEga",
                                    Adapter::Ega,
                                    BoardWith({{33, G}, {22, R}, {45, G}, {46, R}}),
                                    44,
                                    Red,
                                    {33, 45},
                                    11,
                                    GreenToRed}),
    [](const auto& info) { return std::string(info.param.name); });

// With no stones turned a frame lasts the full 200 ms: 1 s + 10 * 200 ms = 3 s. The unchanged
// picture also shows that drawing the placed stone is left to the caller.
TEST(AnimateMoveTest, AMoveThatTurnsNothingDrawsNothingButStillWaits) {
  RunOnScreen(Adapter::Vga, [](HeadlessHost& host) {
    const Board position = BoardWith({{45, G}, {46, G}});
    DrawBoard();
    DrawStones(position);
    const auto before = VideoFrame();
    const std::int64_t start = host.Micros();
    AnimateMove(position, 44, Red);
    EXPECT_EQ(host.Micros() - start, 3'000'000);
    EXPECT_TRUE(VideoFrame() == before);
  });
}

}  // namespace
