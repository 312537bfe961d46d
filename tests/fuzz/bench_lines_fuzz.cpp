// libFuzzer target: the line handling of reversi-bench, through the tool's own line library.
// The first input line names the command (search, choose or hint), every further line is one
// position line of that command.
// A line that parses is also run when its search stays shallow, so the engine meets any
// board the parser lets through.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/board.h"
#include "engine/board_text.h"
#include "engine/decision.h"
#include "tools/bench/bench_lines.h"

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
constexpr int DepthRun = 4;
constexpr int EmptiesRun = 8;

bool Shallow(int depth, const Board& board) {
  return depth <= DepthRun || EmptySquares(board) <= EmptiesRun;
}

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
  BenchCommand command;
  if (!ParseBenchCommand(text.substr(0, end), command)) return 0;
  std::string_view rest = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);

  while (!rest.empty()) {
    const std::size_t next = rest.find('\n');
    std::string line(rest.substr(0, next));
    rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    CheckWords(line);

    const Fields f = ParseBenchLine(command, line);
    if (!f.error.empty()) continue;
    int depth = 0;
    if (command == BenchCommand::Search) {
      Require(f.a == Red || f.a == Green);
      depth = f.b;
    } else if (command == BenchCommand::Choose) {
      depth = ScheduleDepth(static_cast<std::uint8_t>(f.a), static_cast<std::uint8_t>(f.b));
    } else {
      depth = f.b != 0 ? f.a : std::min(3, f.a);
    }
    if (Shallow(depth, f.board)) Require(!RunBenchLine(command, f).empty());
  }
  return 0;
}
