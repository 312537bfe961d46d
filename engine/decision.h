// The computer's choice of move: depth schedule, opening restriction, pre-sort and main search,
// in steps that the screen layer can interleave with its own work.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/board.h"
#include "engine/search.h"

// A pseudo-random number below the bound (the bound is at least 1).
using RandomBelow = std::function<std::uint32_t(std::uint32_t bound)>;

// The threads of the computer's searches on a machine with `cores` cores: one per core but one
// (which stays with the window and the desktop), and never more than still shorten a decision.
unsigned ComputerThreads(unsigned cores);

// The search depth for a playing strength at a move number.
std::uint8_t ScheduleDepth(std::uint8_t level, std::uint8_t moveNumber);

// What the turn knows before any search.
struct MovePreparation {
  bool SearchNeeded = false;    // otherwise Move is chosen
  bool DepthScheduled = false;  // the depth schedule ran (the depth line is to be shown)
  SquareIndex Move = 0;
};

// Resets PositionCount and SearchDepth, then picks a lone or opening move, filters the
// candidates (green's legal moves, at least one) and schedules the depth; clears RootListReady
// once the depth is scheduled.
MovePreparation PrepareComputerMove(SearchContext& context, MoveList& candidates,
                                    std::uint8_t level, std::uint8_t moveNumber,
                                    bool& centreRuleOff, const RandomBelow& random);

// Pre-sorts the candidates (best first) when SearchDepth > 4, then runs the main search for
// green with them as the root list; returns the best move. Touches only its arguments, so it
// can run on a worker thread.
SquareIndex RunComputerSearch(SearchContext& context, const Board& board, MoveList& candidates,
                              bool centreRuleOff);

// The whole decision for green; false (and nothing changed) when green has no move.
bool ChooseComputerMove(SearchContext& context, const Board& board, std::uint8_t level,
                        std::uint8_t moveNumber, bool& centreRuleOff, const RandomBelow& random,
                        SquareIndex& move);
