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
#include "engine/perft.h"
#include "tools/bench/bench_lines.h"
#include "tools/bench/bench_suite.h"

namespace {

using Clock = std::chrono::steady_clock;

// Gives the engine a command line with three uses: answering positions read from stdin, counting
// move-tree leaves by depth, and timing a fixed suite. The main function strips an optional thread
// count, then picks the mode by the words that remain. Results go to stdout and complaints to
// stderr, and the exit code is 0 for success, 1 for bad input lines, 2 for wrong usage and 3 for a
// suite board that does not parse.
double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Reads stdin line by line; a line that does not parse is reported and skipped.
int RunLines(BenchCommand command, unsigned threads) {
  bool failed = false;
  std::string line;
  // Blank lines are counted too, so the number matches the input; a blank line is reported as
  // having 0 fields.
  for (long number = 1; std::getline(std::cin, line); ++number) {
    // Lines ending in CR LF keep their CR after getline.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const Fields f = ParseBenchLine(command, line);
    if (!f.error.empty()) {
      std::cerr << "line " << number << ": " << f.error << "\n";
      failed = true;
      continue;
    }
    std::cout << RunBenchLine(command, f, threads) << "\n";
    // Flushed after each answer, so a program feeding positions through a pipe can read it before
    // sending the next.
    std::cout.flush();
  }
  return failed ? 1 : 0;
}

// Each depth is counted and timed afresh from the start position, so the times do not add up over
// depths.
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

int RunBench(unsigned threads) {
  // RunChoose adds to this total for every decision that is not a pass.
  std::uint64_t positions = 0;
  const Clock::time_point start = Clock::now();
  const std::span<const BenchPosition> suite = BenchSuite();
  for (std::size_t p = 0; p < suite.size(); ++p) {
    Board board{};
    if (!ParseBoardText(suite[p].board, board)) return 3;
    for (int level = 1; level <= 10; ++level) {
      std::printf(
          "position %2zu level %2d: %s\n", p + 1, level,
          RunChoose(board, level, suite[p].moveNumber, suite[p].centreRuleOff, &positions, threads)
              .c_str());
      std::fflush(stdout);
    }
  }
  // The time covers the whole loop, including parsing and printing, and so does the speed derived
  // from it.
  const double seconds = SecondsSince(start);
  std::printf("Positions evaluated: %llu\n", static_cast<unsigned long long>(positions));
  std::printf("Speed: %.0f positions/s\n",
              seconds > 0 ? static_cast<double>(positions) / seconds : 0.0);
  return 0;
}

int Usage() {
  std::cerr
      << "usage: reversi-bench [--threads N] search|choose|hint  (positions on stdin)\n"
         "       reversi-bench perft DEPTH                      (1 to 16)\n"
         "       reversi-bench [--threads N] bench\n"
         "  --threads N: the searches share their trees over N threads (1 to 256, default 1;\n"
         "  the output is the same)\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  int threads = 1;
  // The option is recognised only in front of the command; removing it lets the tests below count
  // just the command's own words.
  if (args.size() >= 2 && args[0] == "--threads") {
    if (!ParseNumber(args[1], 1, 256, threads)) return Usage();
    args.erase(args.begin(), args.begin() + 2);
  }
  BenchCommand command;
  const auto n = static_cast<unsigned>(threads);
  if (args.size() == 1 && ParseBenchCommand(args[0], command)) return RunLines(command, n);
  // argc still counts the removed option: "--threads 4 perft 5" leaves two words but has argc 5,
  // so it ends in the usage text.
  if (args.size() == 2 && args[0] == "perft" && argc == 3) {
    int depth = 0;
    if (!ParseNumber(args[1], 1, 16, depth)) return Usage();
    return RunPerft(depth);
  }
  if (args.size() == 1 && args[0] == "bench") return RunBench(n);
  return Usage();
}
