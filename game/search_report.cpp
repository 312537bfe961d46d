// The search's reports: queued on the worker, replayed by the game thread with WriteText.
#include "game/search_report.h"

#include <string>
#include <thread>

#include "display/game_state.h"
#include "display/layout.h"
#include "display/status.h"
#include "engine/decision.h"
#include "platform/graph.h"
#include "platform/pc.h"
#include "toolkit/panel.h"

namespace {

// Carries search results from a worker to the screen without letting the worker touch GameState or
// the display. RunShownSearch gives the search a context whose progress object queues each report
// under a lock, while the game thread takes the queued reports and draws them in order. The
// context is filled from GameState before the search and stored back after it, so changes made by
// the search become visible only then. Each text row is blanked before it is rewritten, since a
// new value can be shorter than the old one.
constexpr int RowSpaces = 29;
constexpr std::uint32_t ShortCountLimit = 100000;

std::string MoveAndValue(SquareIndex move, std::int16_t value) {
  return std::string{ColumnLetter(move), RowDigit(move)} + "=" + std::to_string(value);
}

// Each row is cleared before it is written.
void WriteRow(int dy, int colour, const std::string& text) {
  const int s = GameState.SquareSize;
  const int x = PanelLeft(s), y = ReportTop(s) + dy;
  WriteText(x, y, GameState.BackColor, GameState.BackColor, std::string(RowSpaces, ' '));
  WriteText(x, y, colour, GameState.BackColor, text);
}

}  // namespace

void QueuedSearchProgress::RootMoveSearched(SquareIndex move, std::int16_t childValue,
                                            std::uint32_t positionCount) {
  // The lock covers the queue against Take, which the game thread calls while the search is still
  // reporting.
  const std::lock_guard<std::mutex> hold(lock);
  queue.push_back({SearchReport::MoveValued, move, childValue, positionCount, {}});
}

void QueuedSearchProgress::NewBestMove(SquareIndex move, std::int16_t bestValue) {
  const std::lock_guard<std::mutex> hold(lock);
  queue.push_back({SearchReport::BestMove, move, bestValue, 0, {}});
}

void QueuedSearchProgress::CandidatesSorted(const MoveList& sorted) {
  const std::lock_guard<std::mutex> hold(lock);
  // The list is copied into the report, so the search may go on changing its own list before this
  // one is drawn.
  queue.push_back({SearchReport::Candidates, 0, 0, 0, sorted});
}

std::vector<SearchReport> QueuedSearchProgress::Take() {
  const std::lock_guard<std::mutex> hold(lock);
  std::vector<SearchReport> taken;
  // Swapping empties the queue in one step and keeps the lock short; drawing happens later,
  // outside it, and does not hold up the search.
  taken.swap(queue);
  return taken;
}

SearchContext SearchContextFromGameState() {
  SearchContext context;
  context.SearchDepth = GameState.SearchDepth;
  context.RootListReady = GameState.RootListReady;
  context.RootList = GameState.RootList;
  context.PositionCount = GameState.PositionCount;
  context.ShowEvaluation = GameState.ShowEvaluation;
  // Deep searches share their tree over the cores; the results stay the same.
  context.Threads = ComputerThreads(std::thread::hardware_concurrency());
  context.pause = BusyPauseOfHost();
  return context;
}

// Only the five fields that came from GameState go back; the thread count, the pause and the
// progress pointer belong to a single search.
void StoreSearchContext(const SearchContext& context) {
  GameState.SearchDepth = context.SearchDepth;
  GameState.RootListReady = context.RootListReady;
  GameState.RootList = context.RootList;
  GameState.PositionCount = context.PositionCount;
  GameState.ShowEvaluation = context.ShowEvaluation;
}

void ShowSearchReport(const SearchReport& report) {
  switch (report.kind) {
    case SearchReport::MoveValued: {
      WriteRow(30, GameState.TextColor, "Wert von Zug " + MoveAndValue(report.move, report.value));
      // From 100000 positions on the shorter unit is used: 99999 is followed by "analysierte
      // Stellungen", 100000 by "Stellungen" alone.
      const char* unit =
          report.positionCount < ShortCountLimit ? " analysierte Stellungen" : " Stellungen";
      WriteRow(60, GameState.TextColor, std::to_string(report.positionCount) + unit);
      break;
    }
    case SearchReport::BestMove:
      WriteRow(45, Colour::LightCyan,
               "bester Computerzug " + MoveAndValue(report.move, report.value));
      break;
    case SearchReport::Candidates:
      ShowMoveList(Green, report.candidates.count, report.candidates);
      break;
  }
}

// The queue lives on this function's stack, so search must not keep the progress pointer beyond
// its own run.
void RunShownSearch(SearchContext& context, const std::function<void(SearchContext&)>& search) {
  QueuedSearchProgress progress;
  context.progress = &progress;
  RunBusy([&] { search(context); },
          [&progress] {
            for (const SearchReport& report : progress.Take()) ShowSearchReport(report);
          });
  // The context belongs to the caller and outlives progress; without this reset it would point to
  // a destroyed object.
  context.progress = nullptr;
  StoreSearchContext(context);
}
