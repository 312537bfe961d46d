// Evaluate on the 100-byte board.
#include "engine/evaluate.h"

// Counts the call, then has EvaluateMasks weigh the two masks, green first.
std::int16_t Evaluate(const Board& board, std::uint32_t& positionCount) {
  ++positionCount;
  std::uint64_t red, green;
  MasksOfBoard(board, red, green);
  return static_cast<std::int16_t>(EvaluateMasks(green, red));
}

// The tables of weights in the portable build's layout, copied into the plain arrays that both
// builds read.
static constexpr FullBoardFlipWeightTable PlainFlipWeights(bool bitOrder) {
  const FlipWeightTable table = MakeFullBoardFlipWeights(bitOrder);
  FullBoardFlipWeightTable plain{};
  for (int bit = 0; bit < 64; ++bit) {
    for (int line = 0; line < 4; ++line) {
      for (int byte = 0; byte < 256; ++byte) plain.weight[bit][line][byte] = table[bit][line][byte];
    }
  }
  return plain;
}

alignas(64) constexpr FullBoardFlipWeightTable FullBoardFlipWeightsByColumn =
    PlainFlipWeights(false);
alignas(64) constexpr FullBoardFlipWeightTable FullBoardFlipWeightsInBitOrder =
    PlainFlipWeights(true);
