// The computer's choice of move, without any screen work.
#include "engine/decision.h"

#include <algorithm>
#include <utility>

// Measured with tools/bench/threads.sh on 15 cores (see engine/README.md): each count up to
// the cores but one took the sixteen decisions and the 88 middle-game decisions faster than
// fewer (8 threads 0.39 s and 0.60 s, 14 threads 0.30 s and 0.47 s), and the bench suite too.
// Fourteen is the most measured.
static constexpr unsigned MostUsefulThreads = 14;

unsigned ComputerThreads(unsigned cores) {
  // The test on cores comes before the subtraction because cores is unsigned: 0 - 1 would wrap to
  // a huge number and clamp to 14. So 0 or 1 gives 1 thread, 8 gives 7 and 32 gives 14.
  return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, MostUsefulThreads);
}

std::uint8_t ScheduleDepth(std::uint8_t level, std::uint8_t moveNumber) {
  std::uint8_t depth = level;
  // Later lines override earlier ones, so their order matters. At move 33 level 4 gives 5; at move
  // 45 level 3 still gives 4, levels 4 and 5 give 10, and level 6 gives 16. Levels 1 and 2 are
  // never deepened.
  if (moveNumber > 32 && level > 2) depth = static_cast<std::uint8_t>(std::min(10, level + 1));
  if (moveNumber > 44 && level > 3) depth = 10;
  if (moveNumber > 44 && level > 5) depth = 16;
  return depth;
}

static SquareIndex RandomEntry(const MoveList& list, const RandomBelow& random) {
  const auto bound = static_cast<std::uint32_t>(list.count);
  // The remainder keeps the index within 1..count whatever random returns; the list must not be
  // empty, or this divides by zero.
  return list.entry[random(bound) % bound + 1];
}

MovePreparation PrepareComputerMove(SearchContext& context, MoveList& candidates,
                                    std::uint8_t level, std::uint8_t moveNumber,
                                    bool& centreRuleOff, const RandomBelow& random) {
  MovePreparation result;
  context.PositionCount = 0;
  context.SearchDepth = level;
  // A lone move returns before the filter and the schedule, so centreRuleOff is untouched and
  // SearchDepth stays at level.
  if (candidates.count == 1) {
    result.Move = candidates.entry[1];
    return result;
  }
  if (moveNumber == 1) {
    result.Move = RandomEntry(candidates, random);
    return result;
  }
  FilterCentralSquares(candidates, centreRuleOff);
  context.SearchDepth = ScheduleDepth(level, moveNumber);
  result.DepthScheduled = true;
  context.RootListReady = false;
  // Tested again because the filter may have cut several moves down to one.
  if (candidates.count == 1) {
    result.Move = candidates.entry[1];
    return result;
  }
  result.SearchNeeded = true;
  return result;
}

// Highest value first; equal values keep their order.
static void BubbleSort(MoveList& list, std::int16_t (&values)[MoveListCapacity + 1]) {
  bool swapped = true;
  while (swapped) {
    swapped = false;
    for (int i = 1; i < list.count; ++i) {
      // The comparison must stay strict: swapping equal neighbours would lose their order and keep
      // the loop running forever.
      if (values[i] < values[i + 1]) {
        std::swap(values[i], values[i + 1]);
        std::swap(list.entry[i], list.entry[i + 1]);
        swapped = true;
      }
    }
  }
}

SquareIndex RunComputerSearch(SearchContext& context, const Board& board, MoveList& candidates,
                              bool centreRuleOff) {
  if (context.SearchDepth > 4) {
    const bool showEvaluation = context.ShowEvaluation;
    context.ShowEvaluation = false;
    std::int16_t values[MoveListCapacity + 1] = {};
    for (int i = 1; i <= candidates.count; ++i) {
      Board child = board;
      MakeMove(child, Green, candidates.entry[i]);
      SquareIndex unused = 0;
      // A depth 3 search of red's replies rates each candidate; only the value is kept, not the
      // reply.
      Search(context, unused, values[i], centreRuleOff, 3, child, Red, -SearchWindow, SearchWindow);
    }
    BubbleSort(candidates, values);
    if (context.progress) context.progress->CandidatesSorted(candidates);
    // Copied only after the sort, so that the main search gets the sorted order.
    context.RootList = candidates;
    context.RootListReady = true;
    context.ShowEvaluation = showEvaluation;
  }
  SquareIndex move = candidates.entry[1];
  std::int16_t value = 0;
  Search(context, move, value, centreRuleOff, context.SearchDepth, board, Green, -SearchWindow,
         SearchWindow);
  context.RootListReady = false;
  return move;
}

bool ChooseComputerMove(SearchContext& context, const Board& board, std::uint8_t level,
                        std::uint8_t moveNumber, bool& centreRuleOff, const RandomBelow& random,
                        SquareIndex& move) {
  MoveList candidates;
  GenerateMoves(board, Green, candidates);
  // Leaving here also guarantees the later steps at least one candidate.
  if (candidates.count == 0) return false;
  const MovePreparation preparation =
      PrepareComputerMove(context, candidates, level, moveNumber, centreRuleOff, random);
  move = preparation.SearchNeeded ? RunComputerSearch(context, board, candidates, centreRuleOff)
                                  : preparation.Move;
  return true;
}
