// reversi-bench: the engine on positions given as text, perft, and the benchmark suite.
#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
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

// The steady clock never steps back, so the difference cannot be negative, though it can be zero
// for very short work, which is why the divisions by seconds in this program are guarded.
double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The process's CPU time, all threads together.
double CpuSeconds() {
  // The zero point of clock() is not fixed, so a single reading means nothing; StatsReport uses
  // only the difference of two.
  return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

// Where the time of a shared search went, on standard error so that the output stays the same:
// the wall and CPU time, and the work of the threads against the positions the answers count.
struct StatsReport {
  explicit StatsReport(unsigned threads) : threads(threads) {}
  unsigned threads;
  // Both clocks start when the report is constructed, so main builds it just before the work, and
  // RunLines sets both again after a warm-up.
  Clock::time_point start = Clock::now();
  double cpuStart = CpuSeconds();
  BenchStats stats;
  double longest = 0;  // the longest line's wall time, and its number
  long longestLine = 0;

  void Print() const {
    // The percentage is CPU over wall time, so it passes 100 with several busy threads: 8 s of CPU
    // in 2 s of wall time prints 400 %.
    const double wall = SecondsSince(start), cpu = CpuSeconds() - cpuStart;
    const split::Stats& t = stats.team;
    const double answer = static_cast<double>(stats.positions);
    // Thrown positions come on top of the answer's: an answer of 10 M with 2 M thrown away prints
    // work 1.20 x. The stale figure is the remainder once called-off and unneeded positions are
    // subtracted, so the three parts add up to the total.
    const double thrown = static_cast<double>(t.ThrownPositions());
    std::fprintf(
        stderr,
        "threads %u: %.3f s wall, %.3f s CPU (%.0f %%); answer %.1f M positions\n"
        "  teams %llu, split nodes %llu, runs %llu (%llu counted), stops %llu\n"
        "  thrown away %.1f M positions: work %.2f x the answer's\n"
        "  of them called off %.1f M, ended after a cut-off %.1f M, stale %.1f M\n"
        "  waiting, summed over threads: idle %.3f s, split nodes' owners %.3f s\n",
        threads, wall, cpu, wall > 0 ? 100 * cpu / wall : 0.0, answer / 1e6,
        static_cast<unsigned long long>(t.teams), static_cast<unsigned long long>(t.points),
        static_cast<unsigned long long>(t.runs), static_cast<unsigned long long>(t.accepted),
        static_cast<unsigned long long>(t.stops), thrown / 1e6,
        answer > 0 ? (answer + thrown) / answer : 0.0,
        static_cast<double>(t.calledOffPositions) / 1e6,
        static_cast<double>(t.unneededPositions) / 1e6,
        static_cast<double>(t.ThrownPositions() - t.calledOffPositions - t.unneededPositions) / 1e6,
        t.idleSeconds, t.ownerWaitSeconds);
    // Only RunLines sets longestLine, and it counts from 1, so 0 means no line was timed and the
    // row is left out, as for the suite.
    if (longestLine > 0) {
      std::fprintf(stderr, "  longest line: %.3f s wall (line %ld)\n", longest, longestLine);
    }
  }
};

// Reads stdin line by line; a line that does not parse is reported and skipped. With `warm`, the
// first line is decided once more before the timing starts, its answer left out: a game makes
// its threads and tables of results once and keeps them from search to search, so their making
// is no part of a decision it waits for.
int RunLines(BenchCommand command, unsigned threads, StatsReport* report, bool warm) {
  bool failed = false;
  std::string line;
  for (long number = 1; std::getline(std::cin, line); ++number) {
    // getline removes only the newline, so input with CRLF endings would otherwise hand a trailing
    // '\r' to the parser.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const Fields f = ParseBenchLine(command, line);
    if (!f.error.empty()) {
      std::cerr << "line " << number << ": " << f.error << "\n";
      failed = true;
      continue;
    }
    // This comes after the parse check, so a malformed first line does not use up the warm-up; the
    // first line that parses does.
    if (warm) {
      RunBenchLine(command, f, threads);
      warm = false;
      // The warm-up call gets no stats, and moving both clock starts here drops its time, so the
      // report covers only the timed decisions.
      if (report) {
        report->start = Clock::now();
        report->cpuStart = CpuSeconds();
      }
    }
    const Clock::time_point start = Clock::now();
    std::cout << RunBenchLine(command, f, threads, report ? &report->stats : nullptr) << "\n";
    std::cout.flush();
    const double seconds = SecondsSince(start);
    // The number counts malformed lines too, so it matches the input; on a tie the earlier line
    // stays.
    if (report && seconds > report->longest) {
      report->longest = seconds;
      report->longestLine = number;
    }
  }
  return failed ? 1 : 0;
}

// Each depth is a fresh count from the start position with its own time, so a row's speed does not
// include the shallower depths.
int RunPerft(int maxDepth) {
  for (int depth = 1; depth <= maxDepth; ++depth) {
    const Clock::time_point start = Clock::now();
    const std::uint64_t leaves = Perft(StartPosition(), Red, depth);
    const double seconds = SecondsSince(start);
    std::printf("perft %d: %llu leaves, %.3f s, %.0f leaves/s\n", depth,
                static_cast<unsigned long long>(leaves), seconds,
                seconds > 0 ? static_cast<double>(leaves) / seconds : 0.0);
    // Deeper rows can take far longer, so each finished one is pushed out before the next starts.
    std::fflush(stdout);
  }
  return 0;
}

int RunBench(unsigned threads, StatsReport* report) {
  std::uint64_t positions = 0;
  const Clock::time_point start = Clock::now();
  const std::span<const BenchPosition> suite = BenchSuite();
  for (std::size_t p = 0; p < suite.size(); ++p) {
    Board board{};
    // Status 3 sets a suite position that does not parse apart from 1, a failed input line, and 2,
    // wrong usage.
    if (!ParseBoardText(suite[p].board, board)) return 3;
    for (int level = 1; level <= 10; ++level) {
      // The string RunChoose returns is a temporary that lives until the whole printf call ends,
      // so its c_str() stays valid while it is printed.
      std::printf("position %2zu level %2d: %s\n", p + 1, level,
                  RunChoose(board, level, suite[p].moveNumber, suite[p].centreRuleOff, &positions,
                            threads, report ? &report->stats.team : nullptr)
                      .c_str());
      std::fflush(stdout);
    }
  }
  const double seconds = SecondsSince(start);
  // RunChoose receives only the team part of the stats, so the position count has to be copied
  // over before main prints the report.
  if (report) report->stats.positions = positions;
  std::printf("Positions evaluated: %llu\n", static_cast<unsigned long long>(positions));
  std::printf("Speed: %.0f positions/s\n",
              seconds > 0 ? static_cast<double>(positions) / seconds : 0.0);
  return 0;
}

int Usage() {
  std::cerr
      << "usage: reversi-bench [--threads N] [--stats] [--warm] search|choose|hint  (positions on\n"
         "       stdin)\n"
         "       reversi-bench perft DEPTH                      (1 to 16)\n"
         "       reversi-bench [--threads N] [--stats] bench\n"
         "  --threads N: the searches share their trees over N threads (1 to 256, default 1;\n"
         "  the output is the same)\n"
         "  --stats: then on standard error the time, and the work of the threads against the\n"
         "  positions the answers count\n"
         "  --warm: the first line is decided once untimed first (the threads and tables made)\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  int threads = 1;
  bool stats = false, warm = false;
  // Options are taken from the front in any order until a word is none of them, so they must
  // precede the command; a repeated --threads takes the last value.
  for (;;) {
    if (args.size() >= 2 && args[0] == "--threads") {
      if (!ParseNumber(args[1], 1, 256, threads)) return Usage();
      args.erase(args.begin(), args.begin() + 2);
    } else if (!args.empty() && args[0] == "--stats") {
      stats = true;
      args.erase(args.begin());
    } else if (!args.empty() && args[0] == "--warm") {
      warm = true;
      args.erase(args.begin());
    } else {
      break;
    }
  }
  BenchCommand command;
  const auto n = static_cast<unsigned>(threads);
  StatsReport report(n);
  StatsReport* const out = stats ? &report : nullptr;
  // The run is the argument of this call, so it has finished and filled the report before Print
  // reads it; its status passes through unchanged.
  const auto reported = [&](int status) {
    if (out) out->Print();
    return status;
  };
  if (args.size() == 1 && ParseBenchCommand(args[0], command)) {
    return reported(RunLines(command, n, out, warm));
  }
  // args has lost its options by now but argc has not, so argc == 3 accepts perft only without
  // options: "--stats perft 5" has argc 4 and ends in Usage.
  if (args.size() == 2 && args[0] == "perft" && argc == 3) {
    int depth = 0;
    if (!ParseNumber(args[1], 1, 16, depth)) return Usage();
    return RunPerft(depth);
  }
  if (args.size() == 1 && args[0] == "bench") return reported(RunBench(n, out));
  return Usage();
}
