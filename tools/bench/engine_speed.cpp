// reversi-engine-speed: positions per second of the engine and of two literal references (the
// slow twin of the tests and a plain C one) on the benchmark suite, measured in one run with
// their decisions taken in turn and their answers compared, and the time of level-10 endgame
// decisions with 16 empty squares (not with --suite).
// A measurement, not a test: nothing here passes or fails on time.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/board_text.h"
#include "engine/decision.h"
#include "tests/engine/oracle.h"
#include "tools/bench/bench_lines.h"
#include "tools/bench/bench_suite.h"
#include "tools/bench/literal_reference.h"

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

// A decision as the three programs report it: the move, the positions evaluated and what the
// root showed (each root move's value with the count so far, and each new best move with its
// value, the last of which is the search's value).
struct Answer {
  SquareIndex move = 0;
  std::uint32_t positions = 0;
  int reportCount = 0;
  LiteralEvent reports[LiteralEventCapacity] = {};

  void Report(bool newBest, SquareIndex square, std::int16_t value, std::uint32_t count) {
    if (reportCount < LiteralEventCapacity) {
      reports[reportCount++] = {newBest, square, value, count};
    }
  }
  bool operator==(const Answer& a) const {
    if (move != a.move || positions != a.positions || reportCount != a.reportCount) return false;
    for (int i = 0; i < reportCount; ++i) {
      const LiteralEvent &e = reports[i], &f = a.reports[i];
      if (e.newBest != f.newBest || e.move != f.move || e.value != f.value ||
          e.positionCount != f.positionCount) {
        return false;
      }
    }
    return true;
  }
};

// The engine's root reports, kept in the answer as they come (no allocation while timed).
struct RootReports final : SearchProgress {
  explicit RootReports(Answer& answer) : answer(answer) {}
  Answer& answer;
  void RootMoveSearched(SquareIndex move, std::int16_t value, std::uint32_t count) override {
    answer.Report(false, move, value, count);
  }
  void NewBestMove(SquareIndex move, std::int16_t value) override {
    answer.Report(true, move, value, 0);
  }
};

// The programs measured: the engine and the two literal references, the twin of the tests (C++,
// built as the tests build it) and the plain C one.
enum Program { Engine, Twin, LiteralC, Programs };
const char* const ProgramNames[Programs] = {"engine", "slow twin", "literal C"};

std::uint32_t NextRandom(void* state, std::uint32_t bound) {
  return (*static_cast<BenchRandom*>(state))(bound);
}

// A decision to measure: a position for green at a level, and where it comes from (the suite's
// position number, or the line of a file).
struct Decision {
  Board board{};
  std::uint8_t level = 0, moveNumber = 0;
  bool centreRuleOff = false;
  int source = 0;
};

// One decision by one program, with the root's reports on (as the game shows them with
// "Zugbewertung"; they cost only the root's few calls).
Answer Decide(Program program, const Decision& d) {
  Answer answer;
  bool ruleOff = d.centreRuleOff;
  BenchRandom random;
  if (program == Twin) {
    oracle::Context context;
    context.ShowEvaluation = true;
    answer.move =
        oracle::ComputerMove(context, d.board, d.level, d.moveNumber, ruleOff, random).move;
    answer.positions = context.PositionCount;
    for (const oracle::ProgressEvent& e : context.events) {
      answer.Report(e.newBest, e.move, e.value, e.positionCount);
    }
  } else if (program == LiteralC) {
    LiteralContext context = {};
    context.ShowEvaluation = true;
    answer.move = LiteralComputerMove(&context, d.board.data(), d.level, d.moveNumber, &ruleOff,
                                      NextRandom, &random)
                      .move;
    answer.positions = context.PositionCount;
    for (int i = 0; i < context.eventCount; ++i) {
      const LiteralEvent& e = context.events[i];
      answer.Report(e.newBest, e.move, e.value, e.positionCount);
    }
  } else {
    SearchContext context;
    RootReports reports(answer);
    context.ShowEvaluation = true;
    context.progress = &reports;
    ChooseComputerMove(context, d.board, d.level, d.moveNumber, ruleOff, random, answer.move);
    answer.positions = context.PositionCount;
  }
  return answer;
}

// The suite's positions, each at levels 1 to maxLevel.
std::vector<Decision> SuiteDecisions(int maxLevel) {
  std::vector<Decision> decisions;
  for (const BenchPosition& p : BenchSuite()) {
    Decision d;
    if (!ParseBoardText(p.board, d.board)) std::abort();
    d.moveNumber = p.moveNumber;
    d.centreRuleOff = p.centreRuleOff;
    d.source = static_cast<int>(&p - BenchSuite().data()) + 1;
    for (int level = 1; level <= maxLevel; ++level) {
      d.level = static_cast<std::uint8_t>(level);
      decisions.push_back(d);
    }
  }
  return decisions;
}

// Lines of reversi-bench choose (board, level, move number, opening rule off), '#' comments.
bool ReadDecisions(const char* path, std::vector<Decision>& decisions) {
  std::ifstream file(path);
  if (!file) {
    std::fprintf(stderr, "cannot read %s\n", path);
    return false;
  }
  std::string line;
  for (int number = 1; std::getline(file, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    const Fields f = ParseBenchLine(BenchCommand::Choose, line);
    if (!f.error.empty()) {
      std::fprintf(stderr, "%s line %d: %s\n", path, number, f.error.c_str());
      return false;
    }
    decisions.push_back({f.board, static_cast<std::uint8_t>(f.a), static_cast<std::uint8_t>(f.b),
                         f.c != 0, number});
  }
  return true;
}

struct Run {
  std::uint64_t positions = 0;
  double seconds = 0;
};

struct Runs {
  Run program[Programs];
  bool agree = true;
};

// Each decision made by the engine and then by each reference, so that all meet the same load
// of the machine (on a shared machine it changes from second to second). With `each`, a line per
// decision shows where the ratios are won and lost.
Runs RunDecisions(const std::vector<Decision>& decisions, const char* sourceName, bool each) {
  // Untimed first: the first search deep enough for the engine's tables of results makes them
  // (8.5 MB, on large pages that the kernel may take milliseconds to find), once a process.
  for (Decision d : decisions) {
    d.level = 4;
    if (Decide(Engine, d).positions > 0) break;
  }
  Runs runs;
  for (const Decision& d : decisions) {
    double seconds[Programs] = {};
    Answer answers[Programs];
    for (int program = Engine; program < Programs; ++program) {
      const Clock::time_point start = Clock::now();
      answers[program] = Decide(static_cast<Program>(program), d);
      seconds[program] = SecondsSince(start);
      runs.program[program].seconds += seconds[program];
      runs.program[program].positions += answers[program].positions;
    }
    for (int program = Twin; program < Programs; ++program) {
      if (answers[program] == answers[Engine]) continue;
      std::printf("  %s %d level %d: the engine and the %s disagree\n", sourceName, d.source,
                  d.level, ProgramNames[program]);
      runs.agree = false;
    }
    if (each) {
      std::printf(
          "  %s %2d level %2d  %9u positions  engine %8.2f ms  twin %9.1f ms  %6.1f"
          "  C %9.1f ms  %6.1f\n",
          sourceName, d.source, d.level, answers[Engine].positions, seconds[Engine] * 1e3,
          seconds[Twin] * 1e3, seconds[Twin] / seconds[Engine], seconds[LiteralC] * 1e3,
          seconds[LiteralC] / seconds[Engine]);
    }
  }
  return runs;
}

}  // namespace

int main(int argc, char** argv) {
  bool each = false, suiteOnly = false, usage = false;
  const char* decisionsFile = nullptr;
  int maxLevel = 10, levels = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--each") {
      each = true;
    } else if (argument == "--suite") {
      suiteOnly = true;
    } else if (argument == "--decisions" && i + 1 < argc) {
      decisionsFile = argv[++i];
    } else {
      maxLevel = std::atoi(argv[i]);
      usage |= ++levels > 1 || maxLevel < 1 || maxLevel > 10;
    }
  }
  if (usage) {
    std::fprintf(stderr,
                 "usage: reversi-engine-speed [HIGHEST LEVEL 1..10] [--each] [--suite]\n"
                 "       reversi-engine-speed --decisions FILE [--each]"
                 "   (lines of reversi-bench choose)\n");
    return 2;
  }
  std::vector<Decision> decisions;
  if (decisionsFile) {
    if (!ReadDecisions(decisionsFile, decisions)) return 2;
  } else {
    decisions = SuiteDecisions(maxLevel);
  }
  if (each) {
    std::printf("each decision: positions, engine time, twin time and ratio, C time and ratio\n");
  }
  const Runs runs = RunDecisions(decisions, decisionsFile ? "line" : "position", each);
  const Run& fast = runs.program[Engine];
  if (decisionsFile) {
    std::printf("%s, %zu decisions: %llu positions each\n", decisionsFile, decisions.size(),
                static_cast<unsigned long long>(fast.positions));
  } else {
    std::printf("suite, levels 1 to %d: %llu positions each\n", maxLevel,
                static_cast<unsigned long long>(fast.positions));
  }
  const double fastRate = fast.positions / fast.seconds;
  std::printf("  engine     %8.3f s  %12.0f positions/s\n", fast.seconds, fastRate);
  int faster = Twin;
  for (int program = Twin; program < Programs; ++program) {
    const Run& run = runs.program[program];
    std::printf("  %-10s %8.3f s  %12.0f positions/s  ratio %.1f\n", ProgramNames[program],
                run.seconds, run.positions / run.seconds, run.seconds / fast.seconds);
    if (run.seconds < runs.program[faster].seconds) faster = program;
  }
  // The references' speeds move with where their code lies; one build shows one layout.
  std::printf(
      "  ratio      %.1f  against the faster reference, the %s (this layout; over several: "
      "%s)\n",
      runs.program[faster].seconds / fast.seconds, ProgramNames[faster],
      "tools/bench/engine-speed-layouts.sh");
  if (!runs.agree) {
    std::printf("  the engine and a reference disagree\n");
    return 1;
  }
  if (suiteOnly || decisionsFile) return 0;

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
