// Evaluate on the 100-byte board.
#include "engine/evaluate.h"

// Counts the call, then has EvaluateMasks weigh the two masks, green first.
std::int16_t Evaluate(const Board& board, std::uint32_t& positionCount) {
  ++positionCount;
  std::uint64_t red, green;
  MasksOfBoard(board, red, green);
  return static_cast<std::int16_t>(EvaluateMasks(green, red));
}
