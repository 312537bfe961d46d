// The move hint for red: every legal red move valued by a search of green's replies.
#pragma once

#include <cstdint>

#include "engine/board.h"
#include "engine/decision.h"
#include "engine/search.h"

// The depth of the hint's searches: the strength for the master, otherwise at most 3.
std::uint8_t HintDepth(std::uint8_t level, bool master);

struct HintValues {
  bool RedHasMove = false;
  std::int16_t LowestValue = SearchWindow;
  MoveList TiedMoves{};  // the moves of the lowest value, in candidate order
};

// Filters red's moves by the opening restriction (updating centreRuleOff) and values each
// one; ShowEvaluation is off during the searches and as before afterwards.
HintValues ValueHintMoves(SearchContext& context, const Board& board, std::uint8_t level,
                          bool master, bool& centreRuleOff);

// One of the tied moves, each with the same chance (values.TiedMoves.count is at least 1).
SquareIndex PickHintMove(const HintValues& values, const RandomBelow& random);

// The whole hint; false (hint not written) when red has no move.
bool FindHintMove(SearchContext& context, const Board& board, std::uint8_t level, bool master,
                  bool& centreRuleOff, const RandomBelow& random, SquareIndex& hint);
