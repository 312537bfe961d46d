// The alpha-beta search: fail-hard minimax from green's point of view, with the pass leaf, the
// opening restriction at every node and the pre-sorted root list.
#pragma once

#include <cstdint>

#include "engine/board.h"

namespace split {
struct Stats;
}

// Added to Evaluate at a node whose side to move cannot move: indexed by that side.
inline constexpr std::int16_t PassBonus[4] = {0, 0, 3000, -3000};

// The full window of every top-level search.
inline constexpr std::int16_t SearchWindow = 30000;

// What the root of a maximising search reports while ShowEvaluation is set, and the sorted
// candidates of the computer's pre-sort. Called on the thread that runs the search.
struct SearchProgress {
  // After each root move's child search, with the value it returned.
  virtual void RootMoveSearched(SquareIndex move, std::int16_t childValue,
                                std::uint32_t positionCount) = 0;
  // When a root move strictly raises the best value.
  virtual void NewBestMove(SquareIndex move, std::int16_t bestValue) = 0;
  // The computer's candidates after the pre-sort, best first (called whatever ShowEvaluation).
  virtual void CandidatesSorted(const MoveList& sorted) { (void)sorted; }
  virtual ~SearchProgress() = default;
};

// Everything of the game state that the search reads and writes.
struct SearchContext {
  std::uint8_t SearchDepth = 0;  // the node whose depth equals it is the root
  bool RootListReady = false;    // the root takes its moves from RootList
  MoveList RootList{};           // squares of the board, at most MoveListCapacity of them
  std::uint32_t PositionCount = 0;
  bool ShowEvaluation = false;
  SearchProgress* progress = nullptr;
  // Called at every node that loops over its children, on the thread that searches it, when
  // set: a host that shares its only thread with others gets it back there now and then.
  void (*pause)() = nullptr;
  // Threads a deep search may use. Any number gives the same results; the progress reports
  // come on the calling thread, in the same order. They start at the search's first split
  // node once it has evaluated ThreadsAfter positions. The threads are kept from search to
  // search, so even small searches gain from them: with 0 rather than 20,000, on 14 threads
  // the decisions of tools/bench/middle_game_decisions.txt 0.63 -> 0.59 s, those of
  // tools/bench/late_decisions.txt 0.127 -> 0.122 s, those of
  // tools/bench/threads_positions.txt 0.394 -> 0.383 s, the bench suite alike (on 4 threads
  // 0.378 -> 0.354 s).
  unsigned Threads = 1;
  std::uint32_t ThreadsAfter = 0;
  // Where the threads' teams add what they did (for measuring; none by default).
  split::Stats* TeamStats = nullptr;
};

// Values the position for `side` to move within (alpha, beta); bestMove is written only at
// the root. The caller's board is not changed.
void Search(SearchContext& context, SquareIndex& bestMove, std::int16_t& value, bool centreFree,
            std::uint8_t depth, const Board& board, Side side, std::int16_t alpha,
            std::int16_t beta);
