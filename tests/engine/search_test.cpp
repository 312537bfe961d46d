// The alpha-beta search: pass leaves, depth leaves, fail-hard bounds, ties and the root list,
// the opening restriction at the root, and the progress reports.
#include "engine/search.h"

#include <gtest/gtest.h>

#include "engine/evaluate.h"
#include "tests/engine/engine_fixtures.h"
#include "tests/engine/played_games.h"

namespace {

// One empty row, to keep the boards below short.
const std::string e = "--------";

struct Result {
  SquareIndex bestMove = 0xEE;  // untouched unless written
  std::int16_t value = 0;
  std::uint32_t count = 0;
  std::vector<oracle::ProgressEvent> events;
};

// Runs one search in a fresh context, so the count starts at zero and no earlier root list is left
// over. The same depth goes into the context and into the call, which makes the given board the
// root.
Result RunSearch(const Board& board, Side side, std::uint8_t depth, std::int16_t alpha = -30000,
                 std::int16_t beta = 30000, bool centreFree = true,
                 const MoveList* rootList = nullptr, bool showEvaluation = true) {
  RecordingProgress progress;
  SearchContext context;
  context.SearchDepth = depth;
  context.ShowEvaluation = showEvaluation;
  context.progress = &progress;
  // Without a list the search generates the root moves itself; with one it takes them in the order
  // of the list.
  if (rootList) {
    context.RootListReady = true;
    context.RootList = *rootList;
  }
  Result r;
  Search(context, r.bestMove, r.value, centreFree, depth, board, side, alpha, beta);
  r.count = context.PositionCount;
  r.events = progress.events;
  return r;
}

// The root moves in the order they were searched, read from the progress events. It gives a result
// only for a green root with ShowEvaluation on, since other searches report nothing.
std::vector<SquareIndex> SearchedMoves(const Result& r) {
  std::vector<SquareIndex> moves;
  for (const oracle::ProgressEvent& event : r.events) {
    if (!event.newBest) moves.push_back(event.move);
  }
  return moves;
}

// Values count in green's favour: a stuck red side adds 3000, a stuck green side takes 3000 away.
TEST(Search, APassLeafIsEvaluatePlusTheBonusAtAnyDepthAndWindow) {
  // Red to move cannot capture; green can (A1). And the mirror image for green.
  const Board redStuck = BoardFromRows({"-RGGGGGG", e, e, "---GG---", "---GG---", e, e, e});
  const Board greenStuck = BoardFromRows({"-GRRRRRR", e, e, "---RR---", "---RR---", e, e, e});
  struct Case {
    const Board* board;
    Side side;
    int bonus;
  };
  for (const Case& c : {Case{&redStuck, Red, 3000}, Case{&greenStuck, Green, -3000}}) {
    std::uint32_t unused = 0;
    // The expected value is not fitted into the window: it must come back unchanged even for
    // 100..200 or -5000..-4000, unlike the bounds returned when a side has moves.
    const int expected = Evaluate(*c.board, unused) + c.bonus;
    for (std::uint8_t depth : {0, 1, 4}) {
      for (auto [alpha, beta] : {std::pair{-30000, 30000}, {100, 200}, {-5000, -4000}}) {
        const Result r = RunSearch(*c.board, c.side, depth, static_cast<std::int16_t>(alpha),
                                   static_cast<std::int16_t>(beta));
        EXPECT_EQ(r.value, expected) << int(depth) << " " << alpha;
        EXPECT_EQ(r.count, 1u);
        EXPECT_EQ(r.bestMove, 0xEE);
        EXPECT_TRUE(r.events.empty());
      }
    }
  }
}

// The board is the start position after green C5, which turned D5. Its value of 9 is therefore the
// same one that the one-ply tests below expect for that move.
TEST(Search, DepthZeroWithAMoveIsEvaluateAlone) {
  const Result r = RunSearch(BoardFromRows({e, e, e, "---GR---", "--GGG---", e, e, e}), Red, 0);
  EXPECT_EQ(r.value, 9);
  EXPECT_EQ(r.count, 1u);
}

// From the start every green move is worth 9 and every red move -9 one ply down.
TEST(Search, FailHardBoundsAtOnePly) {
  struct Case {
    Side side;
    int alpha, beta, value;
    std::uint32_t count;
  };
  // Green maximises and red minimises, so the red rows mirror the green ones. In the last row the
  // first child's -9 is already below alpha -5: the search returns -9, not the bound, after one
  // position.
  const Case cases[] = {
      {Green, -30000, 30000, 9, 4}, {Green, 100, 200, 100, 4},  // all children below alpha: alpha
      {Green, 0, 5, 9, 1},  // the first child passes beta: its value, and a cut-off
      {Red, -30000, 30000, -9, 4},  {Red, -300, -200, -200, 4},  // all children above beta: beta
      {Red, -5, 0, -9, 1},
  };
  for (const Case& c : cases) {
    const Result r = RunSearch(StartPosition(), c.side, 1, static_cast<std::int16_t>(c.alpha),
                               static_cast<std::int16_t>(c.beta));
    EXPECT_EQ(r.value, c.value) << int(c.side) << " " << c.alpha << ".." << c.beta;
    EXPECT_EQ(r.count, c.count) << int(c.side) << " " << c.alpha << ".." << c.beta;
  }
}

TEST(Search, TiesAtTheRootGoToTheEarliestMoveOfTheList) {
  EXPECT_EQ(RunSearch(StartPosition(), Green, 1).bestMove, 35);  // C5, first generated
  MoveList rootList;
  rootList.count = 4;
  // The moves start at index 1; entry 0 is only a filler and is not part of the count of four.
  rootList.entry = {0, 53, 64, 35, 46};  // E3, F4, C5, D6
  const Result r = RunSearch(StartPosition(), Green, 1, -30000, 30000, true, &rootList);
  // All four moves are worth 9, and only a strictly better value replaces the best move, so the
  // first in the list stays. In generation order that was C5, here it is E3.
  EXPECT_EQ(r.bestMove, 53);
  EXPECT_EQ(SearchedMoves(r), (std::vector<SquareIndex>{53, 64, 35, 46}));
}

TEST(Search, TheOpeningRestrictionAtTheRoot) {
  // Green may play B2 (over C3) and F4 (over E4); with only C3 red, B2 alone.
  const Board both = BoardFromRows({e, e, "--R-----", "---GR---", e, e, e, e});
  const Board rimOnly = BoardFromRows({e, e, "--R-----", "---G----", e, e, e, e});
  struct Case {
    const Board* board;
    bool centreFree;
    std::vector<SquareIndex> searched;
  };
  // B2 is 22 and lies outside the central squares, F4 is 64 and lies inside. With centreFree false
  // the outer move is dropped only while a central one remains.
  const Case cases[] = {
      {&both, true, {22, 64}},
      {&both, false, {64}},
      {&rimOnly, false, {22}},  // nothing central: the list stays whole
  };
  for (const Case& c : cases) {
    const Result r = RunSearch(*c.board, Green, 1, -30000, 30000, c.centreFree);
    EXPECT_EQ(SearchedMoves(r), c.searched) << c.centreFree;
  }
}

TEST(Search, ProgressReportsEachRootMoveAndEachStrictImprovement) {
  const Result r = RunSearch(StartPosition(), Green, 1);
  // An event holds the newBest flag, the move, its value and the position count so far, which is 0
  // in a newBest event. The first 9 beats the starting bound of -30000; the three later ones only
  // equal it and bring no second newBest event.
  const std::vector<oracle::ProgressEvent> expected = {
      {false, 35, 9, 1}, {true, 35, 9, 0}, {false, 46, 9, 2}, {false, 64, 9, 3}, {false, 53, 9, 4}};
  EXPECT_EQ(r.events, expected);
  EXPECT_TRUE(
      RunSearch(StartPosition(), Green, 1, -30000, 30000, true, nullptr, false).events.empty());
  EXPECT_TRUE(RunSearch(StartPosition(), Red, 1).events.empty());  // a minimising root
}

TEST(Search, ARootMoveNoBetterThanTheBestShowsTheBoundItStoppedAt) {
  int inexact = 0;
  for (const PlayedPosition& p : PlayedPositions(2, 5)) {
    // Red roots report nothing, so only positions with green to move can be checked.
    if (p.side != Green || p.empties < 20) continue;
    const Result r = RunSearch(p.board, Green, 3);
    int best = -30000;
    for (std::size_t i = 0; i < r.events.size(); ++i) {
      const oracle::ProgressEvent& event = r.events[i];
      if (event.newBest) {
        best = event.value;
        continue;
      }
      // A newBest event directly follows the report of the move that caused it, so looking one
      // event ahead tells whether this move improved the best value.
      const bool improves = i + 1 < r.events.size() && r.events[i + 1].newBest;
      if (i == 0 || improves) continue;
      EXPECT_LE(event.value, best);
      Board child = p.board;
      MakeMove(child, Green, event.move);
      // Searching the child with a full window, one ply less and red to move gives the move's
      // exact value. A difference means that the report showed only the bound at which the search
      // of this move had stopped.
      inexact += RunSearch(child, Red, 2).value != event.value;
    }
  }
  // At least one such difference must turn up, otherwise the positions would not have shown the
  // behaviour at all.
  EXPECT_GT(inexact, 0);
}

TEST(Search, ThePositionCountGrowsFromWhereItStood) {
  SearchContext context;
  context.SearchDepth = 1;
  context.PositionCount = 100;
  SquareIndex move = 0;
  std::int16_t value = 0;
  Search(context, move, value, true, 1, StartPosition(), Green, -30000, 30000);
  // The four leaves one ply down are added to the 100 already there; the root itself is not
  // counted.
  EXPECT_EQ(context.PositionCount, 104u);
}

}  // namespace
