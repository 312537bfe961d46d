// The rules on the 100-byte board, worked out on the masks of the fast core.
#include "engine/board.h"

#include <algorithm>
#include <bit>

#include "engine/bitboard.h"

// Works out the rules by turning the 100-byte board into one mask per colour, letting the bitboard
// functions find moves and flips, and writing the results back as cells or list entries. The masks
// are rebuilt from the board for each use. FilterCentralSquares narrows a list that GenerateMoves
// has filled.
Board StartPosition() {
  Board board{};
  for (int square = 11; square <= 88; ++square) {
    if (IsPlayableSquare(square)) board[square] = CellEmpty;
  }
  board[44] = board[55] = CellGreen;
  board[45] = board[54] = CellRed;
  return board;
}

static void OwnMasks(const Board& board, Side side, std::uint64_t& own, std::uint64_t& opp) {
  std::uint64_t red, green;
  MasksOfBoard(board, red, green);
  own = side == Green ? green : red;
  opp = side == Green ? red : green;
}

void GenerateMoves(const Board& board, Side side, MoveList& list) {
  std::uint64_t own, opp;
  OwnMasks(board, side, own, opp);
  list.count = 0;
  // Clearing the lowest set bit each round visits the moves in rank order; the pre-increment puts
  // the first at entry 1.
  for (std::uint64_t ranked = RankedMoves(LegalMoveMask(own, opp)); ranked; ranked &= ranked - 1) {
    list.entry[++list.count] = SquareIndexOfBit(MoveOrder.OrderedBit[std::countr_zero(ranked)]);
  }
}

void MakeMove(Board& board, Side side, SquareIndex square) {
  if (!IsPlayableSquare(square)) return;
  std::uint64_t own, opp;
  // The masks must come from the position before the stone is placed. A move that flips nothing
  // still places its stone.
  OwnMasks(board, side, own, opp);
  board[square] = side;
  for (std::uint64_t flips = FlipMask(own, opp, BitOfSquareIndex(square)); flips;
       flips &= flips - 1) {
    board[SquareIndexOfBit(std::countr_zero(flips))] = side;
  }
}

bool HasNoMove(const Board& board, Side side) {
  std::uint64_t own, opp;
  OwnMasks(board, side, own, opp);
  return LegalMoveMask(own, opp) == 0;
}

bool BoardFull(const Board& board) {
  // Border cells such as 19 and 20 lie in this range but hold CellBorder, so they don't count as
  // empty.
  for (int square = 88; square >= 11; --square) {
    if (board[square] == CellEmpty) return false;
  }
  return true;
}

bool GameOver(const Board& board) {
  return (HasNoMove(board, Green) && HasNoMove(board, Red)) || BoardFull(board);
}

bool IsCentralSquare(SquareIndex square) {
  const int column = square / 10, row = square % 10;
  return column >= 3 && column <= 6 && row >= 3 && row <= 6;
}

void FilterCentralSquares(MoveList& list, bool& centreRuleOff) {
  if (centreRuleOff) return;
  int kept = 0;
  for (int i = 1; i <= list.count; ++i) {
    // kept never passes i, so compacting in place overwrites no unread entry.
    if (IsCentralSquare(list.entry[i])) list.entry[++kept] = list.entry[i];
  }
  if (kept > 0) {
    list.count = kept;
  } else {
    centreRuleOff = true;
  }
}
