// reversi-bench: the engine on positions given as text, perft, and the benchmark suite.
#include <charconv>
#include <chrono>
#include <cstdio>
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

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

bool ParseNumber(std::string_view word, int low, int high, int& number) {
  int parsed = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), parsed);
  if (error != std::errc() || end != word.data() + word.size() || parsed < low || parsed > high) {
    return false;
  }
  number = parsed;
  return true;
}

// One input line's fields, or the reason they do not parse.
struct Fields {
  Board board{};
  int a = 0, b = 0, c = 0;  // the three numbers after the board (the side as 2 or 3)
  std::string error;
};

struct FieldSpec {
  const char* name;
  int low, high;
};

Fields ParseFields(std::string_view line, bool sideFirst, const FieldSpec (&specs)[3]) {
  Fields f;
  const std::vector<std::string_view> words = Words(line);
  if (words.size() != 4) {
    f.error = "expected 4 fields, found " + std::to_string(words.size());
    return f;
  }
  if (!ParseBoardText(words[0], f.board)) {
    f.error = "the board must be 64 characters of R, G and -";
    return f;
  }
  int* targets[3] = {&f.a, &f.b, &f.c};
  for (int i = 0; i < 3; ++i) {
    const std::string_view word = words[i + 1];
    if (i == 0 && sideFirst) {
      if (word == "R" || word == "G") {
        f.a = word == "R" ? Red : Green;
        continue;
      }
      f.error = "the side must be R or G";
      return f;
    }
    if (!ParseNumber(word, specs[i].low, specs[i].high, *targets[i])) {
      f.error = std::string(specs[i].name) + " must be a number from " +
                std::to_string(specs[i].low) + " to " + std::to_string(specs[i].high);
      return f;
    }
  }
  return f;
}

std::string MoveText(SquareIndex move) {
  return IsPlayableSquare(move) ? SquareName(move) : "--";
}

std::string RunSearch(const Fields& f) {
  SearchContext context;
  context.SearchDepth = static_cast<std::uint8_t>(f.b);
  SquareIndex move = 0;
  std::int16_t value = 0;
  Search(context, move, value, f.c != 0, static_cast<std::uint8_t>(f.b), f.board,
         static_cast<Side>(f.a), -SearchWindow, SearchWindow);
  return MoveText(move) + " " + std::to_string(value) + " " + std::to_string(context.PositionCount);
}

std::string RunChoose(const Board& board, int level, int moveNumber, bool centreRuleOff,
                      std::uint64_t* positions = nullptr) {
  SearchContext context;
  BenchRandom random;
  SquareIndex move = 0;
  const bool moved =
      ChooseComputerMove(context, board, static_cast<std::uint8_t>(level),
                         static_cast<std::uint8_t>(moveNumber), centreRuleOff, random, move);
  const std::string rule = centreRuleOff ? "1" : "0";
  if (!moved) return "pass - - " + rule;
  if (positions) *positions += context.PositionCount;
  return MoveText(move) + " " + std::to_string(context.SearchDepth) + " " +
         std::to_string(context.PositionCount) + " " + rule;
}

std::string RunHint(const Fields& f) {
  SearchContext context;
  bool centreRuleOff = f.c != 0;
  const HintValues values =
      ValueHintMoves(context, f.board, static_cast<std::uint8_t>(f.a), f.b != 0, centreRuleOff);
  const std::string rule = centreRuleOff ? "1" : "0";
  if (!values.RedHasMove) return "none - " + rule;
  std::string moves;
  for (int i = 1; i <= values.TiedMoves.count; ++i) {
    if (i > 1) moves += ',';
    moves += SquareName(values.TiedMoves.entry[i]);
  }
  return std::to_string(values.LowestValue) + " " + moves + " " + rule;
}

// Reads stdin line by line; a line that does not parse is reported and skipped.
int RunLines(const std::string& command) {
  static const FieldSpec searchSpecs[3] = {{"SIDE", 0, 0}, {"DEPTH", 0, 255}, {"CENTREFREE", 0, 1}};
  static const FieldSpec chooseSpecs[3] = {
      {"LEVEL", 1, 10}, {"MOVENUMBER", 1, 255}, {"CENTRERULEOFF", 0, 1}};
  static const FieldSpec hintSpecs[3] = {
      {"LEVEL", 1, 10}, {"MASTER", 0, 1}, {"CENTRERULEOFF", 0, 1}};
  bool failed = false;
  std::string line;
  for (long number = 1; std::getline(std::cin, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    Fields f;
    if (command == "search") {
      f = ParseFields(line, true, searchSpecs);
    } else {
      f = ParseFields(line, false, command == "choose" ? chooseSpecs : hintSpecs);
    }
    if (!f.error.empty()) {
      std::cerr << "line " << number << ": " << f.error << "\n";
      failed = true;
      continue;
    }
    if (command == "search") {
      std::cout << RunSearch(f) << "\n";
    } else if (command == "choose") {
      std::cout << RunChoose(f.board, f.a, f.b, f.c != 0) << "\n";
    } else {
      std::cout << RunHint(f) << "\n";
    }
    std::cout.flush();
  }
  return failed ? 1 : 0;
}

int RunPerft(int maxDepth) {
  for (int depth = 1; depth <= maxDepth; ++depth) {
    const Clock::time_point start = Clock::now();
    const std::uint64_t leaves = Perft(StartPosition(), Red, depth);
    const double seconds = SecondsSince(start);
    std::printf("perft %d: %llu leaves, %.3f s, %.0f leaves/s\n", depth,
                static_cast<unsigned long long>(leaves), seconds,
                seconds > 0 ? static_cast<double>(leaves) / seconds : 0.0);
    std::fflush(stdout);
  }
  return 0;
}

int RunBench() {
  std::uint64_t positions = 0;
  const Clock::time_point start = Clock::now();
  const std::span<const BenchPosition> suite = BenchSuite();
  for (std::size_t p = 0; p < suite.size(); ++p) {
    Board board{};
    if (!ParseBoardText(suite[p].board, board)) return 3;
    for (int level = 1; level <= 10; ++level) {
      std::printf(
          "position %2zu level %2d: %s\n", p + 1, level,
          RunChoose(board, level, suite[p].moveNumber, suite[p].centreRuleOff, &positions).c_str());
      std::fflush(stdout);
    }
  }
  const double seconds = SecondsSince(start);
  std::printf("Positions evaluated: %llu\n", static_cast<unsigned long long>(positions));
  std::printf("Speed: %.0f positions/s\n",
              seconds > 0 ? static_cast<double>(positions) / seconds : 0.0);
  return 0;
}

int Usage() {
  std::cerr << "usage: reversi-bench search|choose|hint  (positions on stdin, one per line)\n"
               "       reversi-bench perft DEPTH         (1 to 16)\n"
               "       reversi-bench bench\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && (args[0] == "search" || args[0] == "choose" || args[0] == "hint")) {
    return RunLines(args[0]);
  }
  if (args.size() == 2 && args[0] == "perft") {
    int depth = 0;
    if (!ParseNumber(args[1], 1, 16, depth)) return Usage();
    return RunPerft(depth);
  }
  if (args.size() == 1 && args[0] == "bench") return RunBench();
  return Usage();
}
