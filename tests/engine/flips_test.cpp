// The solver's shortcut flips on boards full but for one or two squares, against the captures
// of the slow twin's rules, and the weight of those captures.
#include <gtest/gtest.h>

#include <random>

#include "engine/bitboard.h"
#include "engine/board_text.h"
#include "engine/evaluate.h"
#include "tests/engine/oracle.h"
#include "tests/engine/played_games.h"

namespace {

// The stones the rules turn over when `side` plays on `bit`.
std::uint64_t RuleFlips(const Board& board, Side side, int bit) {
  Board after = board;
  oracle::MakeMove(after, side, SquareIndexOfBit(bit));
  std::uint64_t flips = 0;
  for (int b = 0; b < 64; ++b) {
    if (b != bit && after[SquareIndexOfBit(b)] != board[SquareIndexOfBit(b)]) flips |= BitMask(b);
  }
  return flips;
}

// Random full boards, one side's share drawn per board so that long runs of one colour occur,
// with one or two squares emptied; every empty square is played by both sides.
TEST(Flips, NearlyFullBoardsAgreeWithTheRules) {
  std::mt19937 generator(4711);
  for (int round = 0; round < 4000; ++round) {
    const std::uint32_t redShare = 5 + RandomBelowBound(generator, 91);
    Board board = StartPosition();
    for (int bit = 0; bit < 64; ++bit) {
      board[SquareIndexOfBit(bit)] = RandomBelowBound(generator, 100) < redShare ? Red : Green;
    }
    const int first = static_cast<int>(RandomBelowBound(generator, 64));
    int second = static_cast<int>(RandomBelowBound(generator, 63));
    second += second >= first;
    board[SquareIndexOfBit(first)] = CellEmpty;
    const bool twoEmpty = round % 2 == 1;
    if (twoEmpty) board[SquareIndexOfBit(second)] = CellEmpty;
    std::uint64_t red, green;
    MasksOfBoard(board, red, green);
    SCOPED_TRACE(BoardText(board));
    for (Side side : {Red, Green}) {
      const std::uint64_t own = side == Red ? red : green, opp = side == Red ? green : red;
      const std::uint64_t expected = RuleFlips(board, side, first);
      ASSERT_EQ(FlipMask(own, opp, first), expected);
      if (twoEmpty) {
        ASSERT_EQ(TwoEmptyFlipMask(own, opp, first, second), expected);
        ASSERT_EQ(TwoEmptyFlipMask(own, opp, second, first), RuleFlips(board, side, second));
      } else {
        ASSERT_EQ(FullBoardFlipMask(own, first), expected);
      }
      // The leaves' weight of a last move's captures, looked up line by line.
      for (int bit : {first, second}) {
        ASSERT_EQ(FullBoardFlipWeight(own, bit), FullBoardWeight(FullBoardFlipMask(own, bit)));
      }
    }
  }
}

}  // namespace
