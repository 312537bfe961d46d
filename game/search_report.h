// The engine's searches run off the game thread: the game state handed to them and back, and
// their root progress queued by the worker and written onto the screen by the game thread.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "engine/board.h"
#include "engine/search.h"

// What a search reports, kept until the game thread writes it.
struct SearchReport {
  enum Kind { MoveValued, BestMove, Candidates } kind = MoveValued;
  SquareIndex move = 0;
  std::int16_t value = 0;
  std::uint32_t positionCount = 0;
  MoveList candidates{};
};

// Collects the reports on the search's thread, under a lock.
struct QueuedSearchProgress final : SearchProgress {
  void RootMoveSearched(SquareIndex move, std::int16_t childValue,
                        std::uint32_t positionCount) override;
  void NewBestMove(SquareIndex move, std::int16_t bestValue) override;
  void CandidatesSorted(const MoveList& sorted) override;

  // Takes the reports queued so far (game thread).
  std::vector<SearchReport> Take();

  std::mutex lock;
  std::vector<SearchReport> queue;
};

// The search's share of GameState, and its way back.
SearchContext SearchContextFromGameState();
void StoreSearchContext(const SearchContext& context);

// Writes one report into the evaluation area (or the move list) as the search's display does.
void ShowSearchReport(const SearchReport& report);

// Runs search, which may touch nothing but the engine and its own data, on the host's busy path
// (a worker thread in a window). The context it gets reports through a queue whose reports reach
// the screen in order; afterwards the context goes back into GameState.
void RunShownSearch(SearchContext& context, const std::function<void(SearchContext&)>& search);
