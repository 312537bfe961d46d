// reversi-engine-speed: positions per second of the engine and of its slow twin on the benchmark
// suite, measured in one run with their decisions taken in turn, and the time of level-10
// endgame decisions with 16 empty squares (not with --suite).
// A measurement, not a test: nothing here passes or fails on time.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string_view>
#include <thread>

#include "engine/board_text.h"
#include "engine/decision.h"
#include "tests/engine/oracle.h"
#include "tools/bench/bench_suite.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Positions at move 45 with 16 empty squares, green to move, from games of the computer.
const char* const EndgamePositions[] = {
    "GGGGGGG-GG-GGR--GGGGRRGGG-RRGRRG-GRRRRR-GGRGRRRR--G-GR----RGRR--",
    "GGG-------RRRRRRGGGRGRRRG-RGRGRRGRGGGR-RGGRRRRR-G-GG-GG--GGG--GG",
    "--RGGRRG--RRRRR---RGGGRR--RGGRR-GGRGGGR-GGGGGRR---GGRR--GGGGGGGG",
    "--GRRG----RRRRRGGGRRGRGG--RGRGGGG-RGRGGGRGRGGGGG--GRRG----GGGGG-",
    "--RR----R-RR----GRRR----GGRRR-RGGGRRRRRGGRGGGGRGGGGGGGGGGGGGGGGG",
    "-RG-RR----RGGR--GGGRGGRGGRGRRGRGGGRGGGGGGGGGGGGG--GRGG----G-RRR-",
    "--RRRRR---RGGR--GGGGRG--GGGRRR--GGGRGGRGGGRGGG-RGGGGGG--GGGGGG--",
    "--GGGR---RGGRG--GRRRGG--GRRRGGR-GRGGRGR-GRGRGGRG-GRRRGR-G-R-GGG-",
    "-RRRRR-R-GGGGRRGRRGGGRGGR-GGGRG-RGGRGRG---GGRRGG--GRRR----GRGG--",
    "----GGGG-----GGG--RRGRGG-RRGGGRGGRRRGGRGGRGRGRGGGRRGR--GGGGGGR--",
    "-GGGGGGG--GRGGGGRGGRRRGGGRGRRRRGGGRGGRRGRRRGRR----GGR-----GG----",
    "--GGRG--R-GRRG--RRRGRGGGRRRRRGGG-RRRRRGGGRRRRGGG--G-GG-G--GGG--G",
};

struct SuiteRun {
  std::uint64_t positions = 0;
  double seconds = 0;
};

struct SuiteRuns {
  SuiteRun fast, slow;
};

// One decision of the suite's position at `level`, by the engine or by its twin: the count of
// positions it evaluated.
std::uint32_t Decide(bool slow, const BenchPosition& p, const Board& board, std::uint8_t level) {
  bool ruleOff = p.centreRuleOff;
  BenchRandom random;
  if (slow) {
    oracle::Context context;
    oracle::ComputerMove(context, board, level, p.moveNumber, ruleOff, random);
    return context.PositionCount;
  }
  SearchContext context;
  SquareIndex move = 0;
  ChooseComputerMove(context, board, level, p.moveNumber, ruleOff, random, move);
  return context.PositionCount;
}

Board BoardOf(const BenchPosition& p) {
  Board board{};
  if (!ParseBoardText(p.board, board)) std::abort();
  return board;
}

// Each decision of the suite made by the engine and then by its twin, so that both meet the
// same load of the machine (on a shared machine it changes from second to second). With `each`,
// a line per decision shows where the ratio is won and lost.
SuiteRuns RunSuite(int maxLevel, bool each) {
  // Untimed first: the first search deep enough for the engine's tables of results makes them
  // (8.5 MB, on large pages that the kernel may take milliseconds to find), once a process.
  for (const BenchPosition& p : BenchSuite()) {
    const Board board = BoardOf(p);
    Decide(true, p, board, 4);
    if (Decide(false, p, board, 4) > 0) break;
  }
  SuiteRuns runs;
  for (const BenchPosition& p : BenchSuite()) {
    const Board board = BoardOf(p);
    for (int level = 1; level <= maxLevel; ++level) {
      double seconds[2] = {};
      std::uint32_t positions = 0;
      for (bool slow : {false, true}) {
        const Clock::time_point start = Clock::now();
        positions = Decide(slow, p, board, static_cast<std::uint8_t>(level));
        seconds[slow] = SecondsSince(start);
        SuiteRun& run = slow ? runs.slow : runs.fast;
        run.seconds += seconds[slow];
        run.positions += positions;
      }
      if (each) {
        std::printf(
            "  position %2d level %2d  %9u positions  engine %8.2f ms  twin %9.1f ms  %6.1f\n",
            static_cast<int>(&p - BenchSuite().data()) + 1, level, positions, seconds[0] * 1e3,
            seconds[1] * 1e3, seconds[1] / seconds[0]);
      }
    }
  }
  return runs;
}

}  // namespace

int main(int argc, char** argv) {
  bool each = false, suiteOnly = false, usage = false;
  int maxLevel = 10, levels = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--each") {
      each = true;
    } else if (argument == "--suite") {
      suiteOnly = true;
    } else {
      maxLevel = std::atoi(argv[i]);
      usage |= ++levels > 1 || maxLevel < 1 || maxLevel > 10;
    }
  }
  if (usage) {
    std::fprintf(stderr, "usage: reversi-engine-speed [HIGHEST LEVEL 1..10] [--each] [--suite]\n");
    return 2;
  }
  if (each) std::printf("each decision: positions, engine time, twin time, ratio\n");
  const SuiteRuns runs = RunSuite(maxLevel, each);
  const SuiteRun &fast = runs.fast, &slow = runs.slow;
  const double fastRate = fast.positions / fast.seconds, slowRate = slow.positions / slow.seconds;
  std::printf("suite, levels 1 to %d: %llu positions each\n", maxLevel,
              static_cast<unsigned long long>(fast.positions));
  std::printf("  engine     %8.3f s  %12.0f positions/s\n", fast.seconds, fastRate);
  std::printf("  slow twin  %8.3f s  %12.0f positions/s\n", slow.seconds, slowRate);
  // The twin's speed moves with where its code lies; one build shows one layout.
  std::printf("  ratio      %.1f  (this layout; over several: %s)\n", fastRate / slowRate,
              "tools/bench/engine-speed-layouts.sh");
  if (fast.positions != slow.positions) {
    std::printf("  the position counts differ: the engine and its twin disagree\n");
    return 1;
  }
  if (suiteOnly) return 0;

  // The decisions on one thread, then shared as the game shares them.
  const unsigned shared = ComputerThreads(std::thread::hardware_concurrency());
  for (unsigned threads : {1u, shared}) {
    std::printf("level 10 decisions with 16 empty squares (depth 16), %u thread%s:\n", threads,
                threads == 1 ? "" : "s");
    double longest = 0, total = 0;
    for (const char* text : EndgamePositions) {
      Board board{};
      if (!ParseBoardText(text, board)) std::abort();
      SearchContext context;
      context.Threads = threads;
      bool ruleOff = true;
      SquareIndex move = 0;
      const Clock::time_point start = Clock::now();
      ChooseComputerMove(
          context, board, 10, 45, ruleOff, [](std::uint32_t) { return 0u; }, move);
      const double seconds = SecondsSince(start);
      longest = std::max(longest, seconds);
      total += seconds;
      std::printf("  %s  %s depth %d  %10u positions  %.3f s\n", text, SquareName(move).c_str(),
                  context.SearchDepth, context.PositionCount, seconds);
    }
    std::printf("  mean %.3f s, longest %.3f s\n", total / std::size(EndgamePositions), longest);
    if (shared == 1) break;
  }
  return 0;
}
