// reversi-engine-speed: positions per second of the engine and of its slow twin on the benchmark
// suite, measured in one run with their decisions taken in turn, and the time of level-10
// endgame decisions with 16 empty squares.
// A measurement, not a test: nothing here passes or fails on time.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <span>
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

// Each decision of the suite made by the engine and then by its twin, so that both meet the
// same load of the machine (on a shared machine it changes from second to second).
SuiteRuns RunSuite(int maxLevel) {
  SuiteRuns runs;
  for (const BenchPosition& p : BenchSuite()) {
    Board board{};
    if (!ParseBoardText(p.board, board)) std::abort();
    for (int level = 1; level <= maxLevel; ++level) {
      const auto l = static_cast<std::uint8_t>(level);
      for (bool slow : {false, true}) {
        bool ruleOff = p.centreRuleOff;
        SquareIndex move = 0;
        std::uint32_t count = 0;
        const Clock::time_point start = Clock::now();
        if (slow) {
          oracle::Context context;
          BenchRandom random;
          move = oracle::ComputerMove(context, board, l, p.moveNumber, ruleOff, random).move;
          count = context.PositionCount;
        } else {
          SearchContext context;
          BenchRandom random;
          ChooseComputerMove(context, board, l, p.moveNumber, ruleOff, random, move);
          count = context.PositionCount;
        }
        SuiteRun& run = slow ? runs.slow : runs.fast;
        run.seconds += SecondsSince(start);
        run.positions += count;
      }
    }
  }
  return runs;
}

}  // namespace

int main(int argc, char** argv) {
  const int maxLevel = argc > 1 ? std::atoi(argv[1]) : 10;
  if (maxLevel < 1 || maxLevel > 10) {
    std::fprintf(stderr, "usage: reversi-engine-speed [HIGHEST LEVEL 1..10]\n");
    return 2;
  }
  const SuiteRuns runs = RunSuite(maxLevel);
  const SuiteRun &fast = runs.fast, &slow = runs.slow;
  const double fastRate = fast.positions / fast.seconds, slowRate = slow.positions / slow.seconds;
  std::printf("suite, levels 1 to %d: %llu positions each\n", maxLevel,
              static_cast<unsigned long long>(fast.positions));
  std::printf("  engine     %8.3f s  %12.0f positions/s\n", fast.seconds, fastRate);
  std::printf("  slow twin  %8.3f s  %12.0f positions/s\n", slow.seconds, slowRate);
  std::printf("  ratio      %.1f\n", fastRate / slowRate);
  if (fast.positions != slow.positions) {
    std::printf("  the position counts differ: the engine and its twin disagree\n");
    return 1;
  }

  // The decisions on one thread, then shared over every core (the game's way).
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  for (unsigned threads : {1u, cores}) {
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
    if (cores == 1) break;
  }
  return 0;
}
