// The move hint's values and choice, without any screen work.
#include "engine/hint.h"

#include <algorithm>

// Finds a move to suggest to red by searching the position after each of red's candidates and
// keeping those with the lowest value, since values are from green's side. FindHintMove runs
// ValueHintMoves, then lets PickHintMove draw one of the ties at random.
std::uint8_t HintDepth(std::uint8_t level, bool master) {
  return master ? level : std::min<std::uint8_t>(3, level);
}

HintValues ValueHintMoves(SearchContext& context, const Board& board, std::uint8_t level,
                          bool master, bool& centreRuleOff) {
  HintValues result;
  MoveList candidates;
  GenerateMoves(board, Red, candidates);
  if (candidates.count == 0) return result;
  result.RedHasMove = true;
  // This may set the caller's centreRuleOff, and the searches below receive the updated flag.
  FilterCentralSquares(candidates, centreRuleOff);
  const std::uint8_t depth = HintDepth(level, master);
  const bool showEvaluation = context.ShowEvaluation;
  context.ShowEvaluation = false;
  for (int i = 1; i <= candidates.count; ++i) {
    const SquareIndex move = candidates.entry[i];
    Board child = board;
    MakeMove(child, Red, move);
    SquareIndex unused = 0;
    std::int16_t value = 0;
    Search(context, unused, value, centreRuleOff, depth, child, Green, -SearchWindow, SearchWindow);
    // A strictly lower value empties the ties before the next test adds the move. Values 5, 3, 3
    // in turn leave only the last two moves listed.
    if (value < result.LowestValue) result.TiedMoves.count = 0;
    if (value <= result.LowestValue) {
      result.TiedMoves.entry[++result.TiedMoves.count] = move;
      result.LowestValue = value;
    }
  }
  context.ShowEvaluation = showEvaluation;
  return result;
}

SquareIndex PickHintMove(const HintValues& values, const RandomBelow& random) {
  const auto bound = static_cast<std::uint32_t>(values.TiedMoves.count);
  // Without this return an empty list would make the remainder below divide by zero.
  if (bound == 0) return 0;
  return values.TiedMoves.entry[random(bound) % bound + 1];
}

bool FindHintMove(SearchContext& context, const Board& board, std::uint8_t level, bool master,
                  bool& centreRuleOff, const RandomBelow& random, SquareIndex& hint) {
  const HintValues values = ValueHintMoves(context, board, level, master, centreRuleOff);
  // hint keeps its old value when red has no move.
  if (!values.RedHasMove) return false;
  hint = PickHintMove(values, random);
  return true;
}
