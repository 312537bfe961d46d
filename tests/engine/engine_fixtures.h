// Small helpers shared by the engine's tests: boards drawn as rows, and a recorder of the
// search's progress reports in the slow twin's form.
#pragma once

#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/board_text.h"
#include "engine/search.h"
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
