// The status panels: move number, owners panel, counts, verdicts and the move list with marks.
#include "display/status.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "display/board_view.h"
#include "display/game_state.h"
#include "display_screen.h"
#include "platform/cp437.h"
#include "platform/graph.h"
#include "platform/mouse_driver.h"
#include "platform/video.h"

namespace {

// A board with the first red cells red and the next green cells green.
Board BoardWithCounts(int red, int green) {
  // The 64 playing squares are overwritten below, so the start position supplies just the cells
  // outside them.
  Board board = StartPosition();
  int i = 0;
  // Cells fill up column by column. With 3 red and 5 green, squares 11 to 13 turn red, 14 to 18
  // green and the rest empty. Green cells beyond the 64th are dropped.
  for (int c = 1; c <= 8; ++c)
    for (int h = 1; h <= 8; ++h, ++i)
      board[10 * c + h] = i < red ? CellRed : i < red + green ? CellGreen : CellEmpty;
  return board;
}

TextHit Find(std::string_view cp437) {
  TextHit hit;
  // A missing text fails the test but does not end it; the caller then goes on with a box of all
  // zeros.
  EXPECT_TRUE(FindVisibleText(cp437, &hit)) << Utf8FromCp437(cp437) << " is not visible";
  return hit;
}

// The colour of a text's glyphs: the first pixel of its box that differs from the background.
int GlyphColour(const TextHit& hit, int background) {
  for (int y = hit.y; y < hit.y + hit.height; ++y)
    for (int x = hit.x; x < hit.x + hit.width; ++x)
      if (Pixel(x, y) != background) return Pixel(x, y);
  // An empty box, such as Find returns for a missing text, ends here, so comparing the result with
  // a text colour other than the background fails too.
  return background;
}

TEST(ShowMoveNumberTest, OneAndTwoDigitNumbersEndAtTheSameRightEdge) {
  RunOnScreen(Adapter::Vga, [](HeadlessHost&) {
    // FindVisibleText needs the pixels around the glyphs to differ from the text's colour, so the
    // area gets a known background before anything is written.
    SetFillStyle(SolidFill, GameState.BackColor);
    Bar(0, 0, ScreenMaxX, ScreenMaxY);
    ShowMoveNumber(7);
    // The trailing blank is part of the expected text. It pads the one-digit number to 11
    // characters, as many as "Zug-Nr.: 12" has, so both boxes are 88 pixels wide.
    const TextHit seven = Find("Zug-Nr.: 7 ");
    ShowMoveNumber(12);
    const TextHit twelve = Find("Zug-Nr.: 12");
    // The 7 may still be in the log of drawn texts, but its pixels must now be covered by the 12.
    EXPECT_FALSE(FindVisibleText("Zug-Nr.: 7"));
    EXPECT_EQ(seven.width, 11 * 8);
    EXPECT_EQ(twelve.width, 11 * 8);
    EXPECT_EQ(seven.x, twelve.x);
    EXPECT_EQ(twelve.y, 42);
    EXPECT_NEAR(twelve.x + twelve.width - 1, ScreenMaxX - 10, 1);
    // Text justification is shared drawing state. ShowMoveNumber has to leave it at LeftText, or
    // later OutTextXY calls would place their texts elsewhere.
    TextSettingsType settings;
    GetTextSettings(settings);
    EXPECT_EQ(settings.horiz, LeftText);
  });
}

TEST(ShowScoreTest, CountsReadFeldForZeroAndOneAndFelderAbove) {
  struct Row {
    int red, green;
    const char* redText;
    const char* greenText;
  };
  // In this order each row also proves that the field of the row before was erased.
  const std::vector<Row> rows = {{64, 0, "64 Felder.", "0 Feld."},
                                 {1, 2, "1 Feld.", "2 Felder."},
                                 {30, 33, "30 Felder.", "33 Felder."}};
  RunOnScreen(Adapter::Vga, [&](HeadlessHost&) {
    ClearDevice();
    SetFillStyle(SolidFill, GameState.BackColor);
    Bar(0, 0, ScreenMaxX, ScreenMaxY);
    // Null on the first pass, when there is nothing older to look for. Later it points into rows,
    // which does not change during the loop.
    const Row* before = nullptr;
    for (const Row& row : rows) {
      SCOPED_TRACE(row.redText);
      // ShowScore gets no counts as arguments, so they have to come from the board in GameState.
      // Nothing here presses a button, so the verdict box that VerdictTest asks for with true must
      // not be requested.
      GameState.Board = BoardWithCounts(row.red, row.green);
      ShowScore(false);
      const TextHit red = Find(row.redText);
      const TextHit green = Find(row.greenText);
      EXPECT_EQ(red.x, 530);
      EXPECT_EQ(red.y, 189);
      EXPECT_EQ(green.x, 530);
      EXPECT_EQ(green.y, 249);
      EXPECT_EQ(GlyphColour(red, 7), GameState.RedColor);
      EXPECT_EQ(GlyphColour(green, 7), GameState.GreenColor);
      if (before) {
        EXPECT_FALSE(FindVisibleText(before->redText));
        EXPECT_FALSE(FindVisibleText(before->greenText));
      }
      before = &row;
    }
  });
}

// One outcome of a game: the counts and player mode that lead to it, the two lines under the
// heading, and the palette indexes of the box and of the glyphs in line3. The name becomes part of
// the test's name.
struct Verdict {
  const char* name;
  int red, green;
  bool twoPlayers;
  std::string_view line2, line3;
  int panel, text;
};

class VerdictTest : public ::testing::TestWithParam<Verdict> {};

TEST_P(VerdictTest, TheEndOfTheGameShowsTheVerdictUntilConfirmed) {
  const Verdict& v = GetParam();
  RunOnScreen(Adapter::Vga, [&](HeadlessHost& host) {
    GameState.TwoPlayerMode = v.twoPlayers;
    GameState.RedPlayerName = "Anna";
    GameState.GreenPlayerName = "Bert";
    GameState.Board = BoardWithCounts(v.red, v.green);
    SetFillStyle(SolidFill, GameState.BackColor);
    Bar(0, 0, ScreenMaxX, ScreenMaxY);
    bool seen = false, pressed = false;
    std::int64_t seenAt = 0;
    // ShowScore(true) returns only after the box is confirmed, so the box has to be checked and
    // answered from this tick callback while the call is still running.
    host.onTick = [&](std::int64_t now) {
      const bool open = FindVisibleText("Das Spiel ist nun zu Ende");
      // The checks run once, in the first tick that finds the heading readable, so both other
      // lines must be on the screen by that same tick.
      if (open && !seen) {
        seen = true;
        seenAt = now;
        Find(v.line2);
        const TextHit line3 = Find(v.line3);
        EXPECT_EQ(Pixel(320, 104), v.panel) << "box colour";
        EXPECT_EQ(GlyphColour(line3, v.panel), v.text) << "text colour";
      }
      // The box puts the pointer on its button; a press a moment later confirms it.
      if (open && !pressed && now - seenAt >= 20'000) {
        MouseDriverSetButtons(1);
        pressed = true;
      }
      // The button stays down until the heading has gone, so the press lasts until the box closes.
      if (!open && pressed) MouseDriverSetButtons(0);
    };
    ShowScore(true);
    // The callback refers to local variables of this body, while the host lives on after it
    // returns, so it must be taken off first.
    host.onTick = nullptr;
    // Without these two checks the test would pass with nothing verified if the box never
    // appeared.
    EXPECT_TRUE(seen);
    EXPECT_TRUE(pressed);
    EXPECT_FALSE(FindVisibleText("Das Spiel ist nun zu Ende"));
  });
}

// Both winners and a draw appear with two players and against the computer, where red is the
// human. 33 to 31 is the closest win on a full board, and 10 to 10 shows that a draw does not need
// one. Texts with umlauts carry _cp because FindVisibleText compares CP437 bytes.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, VerdictTest,
    ::testing::Values(
        Verdict{"GreenWinsTwoPlayers", 20, 30, true, "Glückwunsch!"_cp, "Bert gewinnt!", 13, 0},
        Verdict{"ComputerWins", 20, 30, false, "Schade, schade", "Der schlaue PC hat gewonnen!", 13,
                0},
        Verdict{"RedWinsTwoPlayers", 33, 31, true, "Glückwunsch!"_cp, "Anna gewinnt!", 9, 14},
        Verdict{"HumanWins", 33, 31, false, "Glückwunsch!"_cp, "Du hast mich besiegt!", 9, 14},
        Verdict{"DrawTwoPlayers", 32, 32, true, "REMIS", "Keiner ist Sieger!", 10, 12},
        Verdict{"DrawAgainstTheComputer", 10, 10, false, "REMIS", "Keiner ist Sieger!", 10, 12}),
    [](const auto& info) { return std::string(info.param.name); });

class ShowOwnersTest : public ::testing::TestWithParam<Adapter> {};

INSTANTIATE_TEST_SUITE_P(BothModes, ShowOwnersTest, ::testing::Values(Adapter::Vga, Adapter::Ega),
                         [](const auto& info) { return std::string(AdapterName(info.param)); });

TEST_P(ShowOwnersTest, EachSideShowsItsStoneNameAndCount) {
  RunOnScreen(GetParam(), [](HeadlessHost&) {
    const int s = GameState.SquareSize;
    const int r = GameState.StoneRadius;
    // Taken before the panel is drawn, because PictureBlocks paints over the top left corner of
    // the screen and leaves it in colour 0.
    const auto pictures = PictureBlocks();
    GameState.RedPlayerName = "Anna";
    GameState.GreenPlayerName = "Computer";
    GameState.Board = BoardWithCounts(3, 5);
    // Something to clear in the panel area, and a frame around it that must stay.
    SetFillStyle(SolidFill, 15);
    // This bar reaches one pixel beyond the panel on each side. The corner pixels checked below
    // must therefore turn to 7 just inside and stay 15 on the rim.
    Bar(10 * s - 6, 54, ScreenMaxX - 6, ScreenMaxY - 6);
    ShowOwners();
    EXPECT_EQ(Pixel(10 * s - 5, 55), 7);
    EXPECT_EQ(Pixel(ScreenMaxX - 7, ScreenMaxY - 7), 7);
    EXPECT_EQ(Pixel(10 * s - 6, 54), 15);
    EXPECT_EQ(Pixel(ScreenMaxX - 6, ScreenMaxY - 6), 15);
    // Picture 9 is the red stone and picture 0 the green one. Block leaves out the top and left
    // edge of each square.
    EXPECT_EQ(Block(11 * s - s / 2, 4 * s), pictures[9]);
    EXPECT_EQ(Block(11 * s - s / 2, 6 * s - s / 2), pictures[0]);
    const TextHit red = Find("Anna besitzt");
    EXPECT_EQ(red.x, 12 * s);
    EXPECT_EQ(red.y, 4 * s + 10);
    EXPECT_EQ(GlyphColour(red, 7), GameState.RedColor);
    const TextHit green = Find("Computer besitzt");
    EXPECT_EQ(green.x, 12 * s);
    EXPECT_EQ(green.y, 6 * s - r / 2);
    EXPECT_EQ(GlyphColour(green, 7), GameState.GreenColor);
    const TextHit redCount = Find("3 Felder.");
    EXPECT_EQ(redCount.x, 13 * s + 10);
    EXPECT_EQ(redCount.y, 4 * s + s / 2 + r / 2);
  });
}

// Moves A1, B1, ..., H1, A2, ...: as many distinct squares as a list can need.
MoveList RowByRow(int count) {
  MoveList list;
  // Entries count from 1 and hold 10 * column + row. For i = 8 the column is back at 1 and the row
  // is 2, which gives 12, or A2.
  for (int i = 0; i < count; ++i)
    list.entry[i + 1] = static_cast<SquareIndex>(10 * (1 + i % 8) + 1 + i / 8);
  list.count = count;
  return list;
}

// A list and the text it must produce. When everything fits on one line, line2 is empty and x2, y2
// are not used.
struct ListCase {
  const char* name;
  Adapter adapter;
  Side side;
  MoveList moves;
  std::string_view line1, line2;
  int x1, y1, x2, y2;  // where the lines start
};

class ShowMoveListTest : public ::testing::TestWithParam<ListCase> {};

// The strip from (x1, y1) to (x2, y2) as pixels.
std::vector<int> Area(int x1, int y1, int x2, int y2) {
  // Both corners belong to the strip. Pixel does not check its coordinates, so the strip has to
  // lie within the frame.
  std::vector<int> pixels;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) pixels.push_back(Pixel(x, y));
  return pixels;
}

TEST_P(ShowMoveListTest, ShowsEveryMoveOnAtMostTwoLines) {
  const ListCase& l = GetParam();
  RunOnScreen(l.adapter, [&](HeadlessHost&) {
    const int s = GameState.SquareSize;
    // The strip holds both lines: at a square size of 40 it runs from y = 440 to 459, and the
    // second line covers 451 to 458.
    const int x1 = s / 2, y1 = 11 * s, x2 = ScreenMaxX - 10, y2 = 11 * s + 3 + 16;
    // What a list before left in the strip must go.
    SetFillStyle(SolidFill, 15);
    Bar(x1, y1, x2, y2);
    ShowMoveList(l.side, l.moves.count, l.moves);
    const auto shown = Area(x1, y1, x2, y2);

    // The same lines written in one piece each, where they belong.
    SetFillStyle(SolidFill, 7);
    Bar(x1, y1, x2, y2);
    SetColor(0);
    OutTextXY(l.x1, l.y1, l.line1);
    if (!l.line2.empty()) OutTextXY(l.x2, l.y2, l.line2);
    // Comparing all pixels also catches a stray dash, a wrong colour or remains of the white bar.
    // Inside EXPECT_TRUE a failure does not print the two long vectors.
    EXPECT_TRUE(shown == Area(x1, y1, x2, y2));
  });
}

MoveList ThreeMoves() {
  MoveList list;
  list.entry[1] = 34;
  list.entry[2] = 43;
  list.entry[3] = 56;
  list.count = 3;
  return list;
}

// The first line takes 17 moves and ends in a dash when more follow. The second starts below the
// first move, after the 23 characters of the introduction: 20 + 23 * 8 = 204, and 11 pixels lower.
// In EGA the square size is 29, so the list starts at 29 / 2 = 14 and 11 * 29 = 319.
INSTANTIATE_TEST_SUITE_P(
    Lists, ShowMoveListTest,
    ::testing::Values(
        ListCase{"ThreeRed", Adapter::Vga, Red, ThreeMoves(), "Deine möglichen Züge : C4-D3-E6"_cp,
                 "", 20, 440, 0, 0},
        ListCase{"ThreeGreen", Adapter::Vga, Green, ThreeMoves(),
                 "Meine möglichen Züge : C4-D3-E6"_cp, "", 20, 440, 0, 0},
        ListCase{"Seventeen", Adapter::Vga, Red, RowByRow(17),
                 "Deine möglichen Züge : A1-B1-C1-D1-E1-F1-G1-H1-A2-B2-C2-D2-E2-F2-G2-H2-A3"_cp, "",
                 20, 440, 0, 0},
        ListCase{"Twenty", Adapter::Vga, Green, RowByRow(20),
                 "Meine möglichen Züge : A1-B1-C1-D1-E1-F1-G1-H1-A2-B2-C2-D2-E2-F2-G2-H2-A3-"_cp,
                 "B3-C3-D3", 20, 440, 204, 451},
        ListCase{"TwentyEga", Adapter::Ega, Red, RowByRow(20),
                 "Deine möglichen Züge : A1-B1-C1-D1-E1-F1-G1-H1-A2-B2-C2-D2-E2-F2-G2-H2-A3-"_cp,
                 "B3-C3-D3", 14, 319, 198, 330},
        ListCase{"ThirtyThree", Adapter::Vga, Red, RowByRow(33),
                 "Deine möglichen Züge : A1-B1-C1-D1-E1-F1-G1-H1-A2-B2-C2-D2-E2-F2-G2-H2-A3-"_cp,
                 "B3-C3-D3-E3-F3-G3-H3-A4-B4-C4-D4-E4-F4-G4-H4-A5", 20, 440, 204, 451}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShowMoveListTest, TheShortListIsOneText) {
  RunOnScreen(Adapter::Vga, [](HeadlessHost&) {
    SetFillStyle(SolidFill, GameState.BackColor);
    Bar(0, 0, ScreenMaxX, ScreenMaxY);
    ShowMoveList(Red, 3, ThreeMoves());
    // FindVisibleText searches within single drawn texts, so this succeeds only if introduction
    // and moves were written in one call.
    const TextHit hit = Find("Deine möglichen Züge : C4-D3-E6"_cp);
    EXPECT_EQ(hit.x, 20);
    EXPECT_EQ(hit.y, 440);
    EXPECT_FALSE(FindVisibleText("C4-D3-E6-"));
  });
}

TEST(ShowMoveListTest, MarksAppearOnlyWhenSwitchedOnAndVanishWithDrawStones) {
  RunOnScreen(Adapter::Vga, [](HeadlessHost&) {
    const int r = GameState.StoneRadius;
    const Board start = StartPosition();
    MoveList moves;
    GenerateMoves(start, Red, moves);
    // With no moves the loops below would find no marks to check, so the body stops here.
    ASSERT_GT(moves.count, 0);
    DrawBoard();
    DrawStones(start);
    const int s = GameState.SquareSize;
    // The area ends at 10 * s + 7, above the move list at 11 * s, so the list's own text cannot
    // disturb the comparisons.
    const auto board = [&] { return Area(s - 5, 2 * s - 5, 9 * s + 5, 10 * s + 7); };
    const auto unmarked = board();

    GameState.ShowMarks = false;
    ShowMoveList(Red, moves.count, moves);
    EXPECT_TRUE(board() == unmarked) << "no marks when they are switched off";

    GameState.ShowMarks = true;
    ShowMoveList(Red, moves.count, moves);
    // Indexed by square number; the highest, H8, is 88.
    std::vector<bool> marked(100, false);
    for (int i = 1; i <= moves.count; ++i) marked[moves.entry[i]] = true;
    for (int c = 1; c <= 8; ++c) {
      for (int h = 1; h <= 8; ++h) {
        const int q = 10 * c + h;
        // Stones cover the centre of occupied squares, so only empty ones can tell whether a mark
        // is there.
        if (start[q] != CellEmpty) continue;
        const int want = marked[q] ? GameState.MarkColor : 0;
        EXPECT_EQ(Pixel(CentreX(q), CentreY(q)), want) << "square " << q;
        // A second point near the stone's radius shows that the mark has its full width and is not
        // just a dot in the centre.
        EXPECT_EQ(Pixel(CentreX(q) + r - 1, CentreY(q)), want) << "square " << q;
      }
    }

    // DrawStones must repaint the empty squares as well as the stones, since the marks lie on
    // empty squares.
    DrawStones(start);
    EXPECT_TRUE(board() == unmarked) << "DrawStones takes the marks away";
  });
}

}  // namespace
