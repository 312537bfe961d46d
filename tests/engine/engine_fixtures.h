// Small helpers shared by the engine's tests: boards drawn as rows, a recorder of the search's
// progress reports in the slow twin's form, and a root search with everything it gives out.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/board_text.h"
#include "engine/search.h"
#include "engine/search_copies.h"
#include "tests/engine/oracle.h"

// Eight rows of eight characters, top (row 1) to bottom; columns A..H left to right.
inline Board BoardFromRows(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) text += row;
  Board board{};
  if (!ParseBoardText(text, board)) board.fill(0xFF);  // makes any comparison fail loudly
  return board;
}

struct RecordingProgress : SearchProgress {
  std::vector<oracle::ProgressEvent> events;
  std::vector<MoveList> sortedLists;
  void RootMoveSearched(SquareIndex move, std::int16_t value, std::uint32_t count) override {
    events.push_back({false, move, value, count});
  }
  void NewBestMove(SquareIndex move, std::int16_t value) override {
    events.push_back({true, move, value, 0});
  }
  void CandidatesSorted(const MoveList& sorted) override { sortedLists.push_back(sorted); }
};

inline std::vector<SquareIndex> Entries(const MoveList& list) {
  return {list.entry.begin() + 1, list.entry.begin() + 1 + list.count};
}

// What a search gives out: best move, value, position count and the root's reports.
struct SearchOutcome {
  SquareIndex move = 0xEE;
  std::int16_t value = 0;
  std::uint32_t count = 0;
  std::vector<oracle::ProgressEvent> events;
  bool operator==(const SearchOutcome&) const = default;
};

inline void PrintTo(const SearchOutcome& o, std::ostream* os) {
  *os << "move " << int(o.move) << " value " << o.value << " count " << o.count << " events "
      << o.events.size();
}

// A search with progress reports on and the team started at once; the root is at searchDepth
// (by default the search's own depth) and takes rootList when one is given.
inline SearchOutcome RootSearch(SearchFunction search, const Board& board, Side side,
                                std::uint8_t depth, bool centreFree, std::int16_t alpha,
                                std::int16_t beta, unsigned threads = 1, int searchDepth = -1,
                                const MoveList* rootList = nullptr) {
  RecordingProgress progress;
  SearchContext context;
  context.SearchDepth = static_cast<std::uint8_t>(searchDepth < 0 ? depth : searchDepth);
  if (rootList) {
    context.RootListReady = true;
    context.RootList = *rootList;
  }
  context.ShowEvaluation = true;
  context.progress = &progress;
  context.PositionCount = 1000;
  context.Threads = threads;
  SearchOutcome o;
  search(context, o.move, o.value, centreFree, depth, board, side, alpha, beta);
  o.count = context.PositionCount;
  o.events = progress.events;
  return o;
}
