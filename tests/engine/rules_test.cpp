// The board and move rules: move order, capture walks, passes, the end of the game, the
// central squares, and perft from the start position.
#include <gtest/gtest.h>

#include "engine/board.h"
#include "engine/board_text.h"
#include "engine/perft.h"
#include "tests/engine/engine_fixtures.h"
#include "tests/engine/oracle.h"

namespace {

// Turns names into indexes in the order given, so a comparison with Entries checks the order of a
// move list as well as its content. An index is ten times the column plus the row: C4 becomes 34.
std::vector<SquareIndex> Squares(std::initializer_list<const char*> names) {
  std::vector<SquareIndex> squares;
  for (const char* name : names) {
    SquareIndex s = 0;
    // EXPECT and not ASSERT, because a failing ASSERT returns without a value and so compiles only
    // in a function that returns void.
    EXPECT_TRUE(ParseSquareName(name, s)) << name;
    squares.push_back(s);
  }
  return squares;
}

TEST(Rules, StartPositionMovesInExaminationOrder) {
  MoveList red, green;
  GenerateMoves(StartPosition(), Red, red);
  GenerateMoves(StartPosition(), Green, green);
  EXPECT_EQ(Entries(red), Squares({"C4", "E6", "F5", "D3"}));
  EXPECT_EQ(Entries(green), Squares({"C5", "D6", "F4", "E3"}));
}

// The strings are rows 1 to 8 and the characters in a string columns A to H, so "---GR---" in
// fourth place puts green on D4 and red on E4.
struct CaptureCase {
  const char* what;
  std::vector<std::string> before;
  const char* square;  // red plays here
  bool legal;
  std::vector<std::string> after;
};

// In the case with all eight directions, red on C6 turns ten stones: two upwards (C5, C4), two to
// the right (D6, E6) and one in each of the other six directions. D4 and E5 lie on none of these
// lines and must stay green.
TEST(Rules, CaptureWalksAndFlips) {
  const CaptureCase cases[] = {
      {"a run into the border captures nothing",
       {"-GGGGGGG", "--------", "--------", "---GR---", "---RG---", "--------", "--------",
        "--------"},
       "A1",
       false,
       {"RGGGGGGG", "--------", "--------", "---GR---", "---RG---", "--------", "--------",
        "--------"}},
      {"a run ending on an empty square captures nothing",
       {"-GGG----", "--------", "--------", "---GR---", "---RG---", "--------", "--------",
        "--------"},
       "A1",
       false,
       {"RGGG----", "--------", "--------", "---GR---", "---RG---", "--------", "--------",
        "--------"}},
      {"a run ending on an own stone is taken, and only up to that stone",
       {"-GGGRGGR", "--------", "--------", "---GR---", "---RG---", "--------", "--------",
        "--------"},
       "A1",
       true,
       {"RRRRRGGR", "--------", "--------", "---GR---", "---RG---", "--------", "--------",
        "--------"}},
      {"all eight directions at once",
       {"--------", "--------", "--R-----", "R-GGR---", "-GGGG---", "RG-GGR--", "-GGG----",
        "R-R-R---"},
       "C6",
       true,
       {"--------", "--------", "--R-----", "R-RGR---", "-RRRG---", "RRRRRR--", "-RRR----",
        "R-R-R---"}},
      {"a direction without an own stone at the end keeps its stones",
       {"R-------", "-G------", "--------", "---GR---", "---RG---", "-----G--", "------G-",
        "--------"},
       "C3",
       true,
       {"R-------", "-R------", "--R-----", "---GR---", "---RG---", "-----G--", "------G-",
        "--------"}},
  };
  for (const CaptureCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Board before = BoardFromRows(c.before);
    SquareIndex square = 0;
    ASSERT_TRUE(ParseSquareName(c.square, square));
    MoveList moves;
    GenerateMoves(before, Red, moves);
    const std::vector<SquareIndex> listed = Entries(moves);
    EXPECT_EQ(std::find(listed.begin(), listed.end(), square) != listed.end(), c.legal);
    Board after = before;
    // The move is made even when the square is not legal: MakeMove then has to put the stone down
    // and turn nothing, which is why the first case expects RGGGGGGG after red on A1.
    MakeMove(after, Red, square);
    EXPECT_EQ(BoardText(after), BoardText(BoardFromRows(c.after)));
  }
}

TEST(Rules, PassesAndTheEndOfTheGame) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    // The end of the game does not depend on a full board: it comes when both sides are without a
    // move, as in the third case with row 7 still empty. One side without a move is not enough: in
    // the second case red is stuck, but green on A1 still takes B1.
    bool redNoMove, greenNoMove, full, over;
  };
  const Case cases[] = {
      {"start",
       {"--------", "--------", "--------", "---GR---", "---RG---", "--------", "--------",
        "--------"},
       false,
       false,
       false,
       false},
      {"every line from an empty square over green stones ends at the border",
       {"-RGGGGGG", "--------", "--------", "---GG---", "---GG---", "--------", "--------",
        "--------"},
       true,
       false,
       false,
       false},
      {"neither side can move with empty squares left",
       {"RRRRRRRR", "RRRRRRRR", "RRRRRRRR", "RRRRRRRR", "RRRRRRRR", "RRRRRRRR", "--------",
        "-------G"},
       true,
       true,
       false,
       true},
      {"full board",
       {"RRRRRRRR", "RRRRRRRR", "RRRRRRRR", "RRRRGGGG", "GGGGGGGG", "GGGGGGGG", "GGGGGGGG",
        "GGGGGGGG"},
       true,
       true,
       true,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Board board = BoardFromRows(c.rows);
    EXPECT_EQ(HasNoMove(board, Red), c.redNoMove);
    EXPECT_EQ(HasNoMove(board, Green), c.greenNoMove);
    EXPECT_EQ(BoardFull(board), c.full);
    EXPECT_EQ(GameOver(board), c.over);
  }
}

// Central means that column and row both lie between 3 and 6. The near misses matter most: 32
// fails by its row alone and 73 by its column alone, while 33, 36, 63 and 66 are the corners that
// still belong.
TEST(Rules, CentralSquares) {
  for (SquareIndex s : {22, 27, 72, 77, 11, 14, 41, 88, 85, 58, 32, 73}) {
    EXPECT_FALSE(IsCentralSquare(s)) << int(s);
  }
  for (SquareIndex s : {33, 36, 63, 66, 44, 45, 54, 55, 34, 53}) {
    EXPECT_TRUE(IsCentralSquare(s)) << int(s);
  }
}

TEST(Rules, TheStartingSquaresAreNeverListedEvenWhenEmpty) {
  // D4 is empty and would capture E4 towards F4, yet it is not one of the examined squares.
  const Board board = BoardFromRows({"--------", "--------", "--------", "----GR--", "---RG---",
                                     "--------", "--------", "--------"});
  MoveList moves;
  GenerateMoves(board, Red, moves);
  for (SquareIndex s : Entries(moves)) EXPECT_NE(s, 44);
  // The whole list is compared with the slow generator as well, so leaving out D4 must not disturb
  // the other moves or their order. The lambda is called on the spot to build that list.
  EXPECT_EQ(Entries(moves), [&] {
    MoveList slow;
    oracle::GenerateMoves(board, Red, slow);
    return Entries(slow);
  }());
}

TEST(Rules, MoreThanThirtyTwoMovesFitTheList) {
  Board board{};
  ASSERT_TRUE(
      ParseBoardText("-RG------GRG-RG--GR--GRR---GR--G-R-RG-G--GR-G-RRRGGG--GG---R----", board));
  MoveList fast, slow;
  GenerateMoves(board, Red, fast);
  oracle::GenerateMoves(board, Red, slow);
  // The fixed number proves that this board really goes past 32 moves. The comparison of the lists
  // alone would also pass if both stopped early at the same place.
  EXPECT_EQ(fast.count, 33);
  EXPECT_EQ(Entries(fast), Entries(slow));
}

// Leaves from the start position; a pass uses a ply and a finished game is a leaf.
TEST(Rules, PerftFromTheStartPosition) {
  // Entry depth - 1 belongs to depth, so the 4 is one ply and the 3005288 nine.
  const std::uint64_t leaves[] = {4, 12, 56, 244, 1396, 8200, 55092, 390216, 3005288};
  for (int depth = 1; depth <= 9; ++depth) {
    EXPECT_EQ(Perft(StartPosition(), Red, depth), leaves[depth - 1]) << depth;
    // The slow generator walks the same tree only up to the 8200 leaves of depth 6; the deeper
    // counts rest on the table alone.
    if (depth <= 6) {
      EXPECT_EQ(oracle::Perft(StartPosition(), Red, depth), leaves[depth - 1]);
    }
  }
}

}  // namespace
