// Perft on masks, counting the last ply in bulk from the move mask.
#include "engine/perft.h"

#include <bit>

#include "engine/bitboard.h"

// Recurses over two masks, own for the side to move and opp for the other, which trade places at
// each ply; Perft only picks who starts.
static std::uint64_t PerftMasks(std::uint64_t own, std::uint64_t opp, int depth) {
  if (depth == 0) return 1;
  std::uint64_t moves = LegalMoveMask(own, opp);
  if (moves == 0) {
    if (LegalMoveMask(opp, own) == 0) return 1;
    return PerftMasks(opp, own, depth - 1);
  }
  // Must follow the pass test: with no moves the popcount would give 0, where a pass at depth 1
  // counts as 1.
  if (depth == 1) return static_cast<std::uint64_t>(std::popcount(moves));
  std::uint64_t leaves = 0;
  for (; moves; moves &= moves - 1) {
    const int bit = std::countr_zero(moves);
    const std::uint64_t flips = FlipMask(own, opp, bit);
    leaves += PerftMasks(opp & ~flips, own | flips | BitMask(bit), depth - 1);
  }
  return leaves;
}

std::uint64_t Perft(const Board& board, Side side, int depth) {
  std::uint64_t red, green;
  MasksOfBoard(board, red, green);
  return side == Green ? PerftMasks(green, red, depth) : PerftMasks(red, green, depth);
}
