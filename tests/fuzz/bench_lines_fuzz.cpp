// libFuzzer target: the line handling of reversi-bench. The tool's own source is compiled in
// (its main renamed) so that its parser is fuzzed as it stands. The first input line names the
// command (search, choose or hint), every further line is one position line of that command.
// A line that parses is also run when its search stays shallow, so the engine meets any
// board the parser lets through.
#include <charconv>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/board.h"
#include "engine/board_text.h"
#include "engine/decision.h"
#include "engine/hint.h"
#include "engine/perft.h"
#include "engine/search.h"
#include "tools/bench/bench_suite.h"

#define main ReversiBenchMain
#include "tools/bench/reversi_bench.cpp"
#undef main

namespace {

// A property that does not hold is a crash for libFuzzer, with the property named.
#define Require(condition) \
  ((condition) ? void() : (std::fprintf(stderr, "property failed: %s\n", #condition), std::abort()))

int EmptySquares(const Board& board) {
  int n = 0;
  for (int q = 11; q <= 88; ++q) n += IsPlayableSquare(q) && board[q] == CellEmpty;
  return n;
}

// Deep searches on open boards take seconds: those are the benchmark's business, not a parser's.
constexpr int kDepthRun = 4;
constexpr int kEmptiesRun = 8;

bool Shallow(int depth, const Board& board) {
  return depth <= kDepthRun || EmptySquares(board) <= kEmptiesRun;
}

// The fields of the three commands, as the tool's RunLines has them.
const FieldSpec kSearchFields[3] = {{"SIDE", 0, 0}, {"DEPTH", 0, 255}, {"CENTREFREE", 0, 1}};
const FieldSpec kChooseFields[3] = {
    {"LEVEL", 1, 10}, {"MOVENUMBER", 1, 255}, {"CENTRERULEOFF", 0, 1}};
const FieldSpec kHintFields[3] = {{"LEVEL", 1, 10}, {"MASTER", 0, 1}, {"CENTRERULEOFF", 0, 1}};

void CheckWords(std::string_view line) {
  for (std::string_view word : Words(line)) {
    Board board{};
    if (ParseBoardText(word, board)) Require(BoardText(board) == word);
    SquareIndex square = 0;
    if (ParseSquareName(word, square))
      Require(IsPlayableSquare(square) && SquareName(square) == word);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::size_t end = text.find('\n');
  const std::string_view command = text.substr(0, end);
  if (command != "search" && command != "choose" && command != "hint") return 0;
  std::string_view rest = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);

  while (!rest.empty()) {
    const std::size_t next = rest.find('\n');
    std::string line(rest.substr(0, next));
    rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    CheckWords(line);

    const Fields f = command == "search"   ? ParseFields(line, true, kSearchFields)
                     : command == "choose" ? ParseFields(line, false, kChooseFields)
                                           : ParseFields(line, false, kHintFields);
    if (!f.error.empty()) continue;
    if (command == "search") {
      Require(f.a == Red || f.a == Green);
      if (Shallow(f.b, f.board)) Require(!RunSearch(f).empty());
    } else if (command == "choose") {
      const int depth =
          ScheduleDepth(static_cast<std::uint8_t>(f.a), static_cast<std::uint8_t>(f.b));
      if (Shallow(depth, f.board)) Require(!RunChoose(f.board, f.a, f.b, f.c != 0).empty());
    } else {
      const int depth = f.b != 0 ? f.a : std::min(3, f.a);
      if (Shallow(depth, f.board)) Require(!RunHint(f).empty());
    }
  }
  return 0;
}
