// reversi-bench on a few lines of input, malformed ones among them: the answers on stdout, one
// error per bad line on stderr, and a failing exit code at the end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct ToolRun {
  std::string out, err;
  int exitCode = -1;
};

ToolRun RunTool(const std::string& arguments, const std::string& input) {
  // CTest runs the tests of this file as parallel processes: each needs files of its own.
  const std::string stem = testing::TempDir() + "/bench_" +
                           testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                           std::to_string(getpid());
  const std::string inPath = stem + "_in.txt", errPath = stem + "_err.txt";
  std::ofstream(inPath) << input;
  const std::string command =
      std::string(REVERSI_BENCH_PATH) + " " + arguments + " < " + inPath + " 2> " + errPath;
  ToolRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::stringstream err;
  err << std::ifstream(errPath).rdbuf();
  run.err = err.str();
  std::remove(inPath.c_str());
  std::remove(errPath.c_str());
  return run;
}

const std::string Start = "---------------------------GR------RG---------------------------";
const std::string RedStuck = "-RGGGGGG-------------------GG------GG---------------------------";
const std::string GreenStuck = "-GRRRRRR-------------------RR------RR---------------------------";

TEST(BenchTool, Search) {
  const ToolRun run =
      RunTool("search", Start + " R 1 0\n" + Start + " G 1 0\n" + "\n" + Start + " X 1 0\n" +
                            Start + "- G 1 0\n" + Start + " G 256 0\n" + Start + " G 1\n" + Start +
                            " G 3 1\r\n" + RedStuck + " R 5 0\n");
  // Red stuck: green 41 + 31 + 31 + 41 + 21 (G1 beside the taken H1) + 901 + 4 * 3 against
  // red's -99, plus the pass bonus.
  EXPECT_EQ(run.out, "-- -9 4\nC5 9 4\nC5 12 30\n-- 4177 1\n");
  EXPECT_EQ(run.err,
            "line 3: expected 4 fields, found 0\n"
            "line 4: the side must be R or G\n"
            "line 5: the board must be 64 characters of R, G and -\n"
            "line 6: DEPTH must be a number from 0 to 255\n"
            "line 7: expected 4 fields, found 3\n");
  EXPECT_EQ(run.exitCode, 1);
}

TEST(BenchTool, ChooseAndHint) {
  const ToolRun choose =
      RunTool("choose", Start + " 1 2 0\n" + Start + " 3 2 1\n" + GreenStuck + " 5 20 1\n");
  EXPECT_EQ(choose.out, "C5 1 4 0\nC5 3 30 1\npass - - 1\n");
  EXPECT_EQ(choose.err, "");
  EXPECT_EQ(choose.exitCode, 0);

  const ToolRun hint = RunTool("hint", Start + " 1 0 0\n" + Start + " 11 0 0\n" + RedStuck +
                                           " 4 0 1\n" + Start + " 4 2 0\n");
  EXPECT_EQ(hint.out, "3 C4,E6,F5,D3 0\nnone - 1\n");
  EXPECT_EQ(hint.err,
            "line 2: LEVEL must be a number from 1 to 10\n"
            "line 4: MASTER must be a number from 0 to 1\n");
  EXPECT_EQ(hint.exitCode, 1);
}

// Shared over threads, a deep decision (an endgame solved from 16 empty squares, big enough for
// the threads to start) prints the same line; a warm-up decision first prints nothing.
TEST(BenchTool, ThreadsGiveTheSameAnswers) {
  const std::string endgame =
      "--GRRG----RRRRRGGGRRGRGG--RGRGGGG-RGRGGGRGRGGGGG--GRRG----GGGGG- 10 45 1\n";
  const ToolRun one = RunTool("choose", endgame + Start + " 1 2 0\n");
  EXPECT_EQ(one.exitCode, 0);
  for (const char* options : {"--threads 3 choose", "--threads 3 --stats --warm choose"}) {
    SCOPED_TRACE(options);
    const ToolRun shared = RunTool(options, endgame + Start + " 1 2 0\n");
    EXPECT_EQ(shared.out, one.out);
    EXPECT_EQ(shared.exitCode, 0);
  }
}

// The suite's position count is the search's signature: any change to what the search visits
// (its order, its cut-offs, its counting) moves it, so it changes only with a change of
// behaviour, and then on purpose. Both builds of the search must give it.
TEST(BenchTool, BenchSignature) {
  for (const bool portable : {false, true}) {
    SCOPED_TRACE(portable ? "portable search" : "search chosen for this processor");
    if (portable) setenv("REVERSI_PORTABLE_SEARCH", "1", 1);
    const ToolRun bench = RunTool("bench", "");
    unsetenv("REVERSI_PORTABLE_SEARCH");
    EXPECT_EQ(bench.exitCode, 0);
    const std::string label = "Positions evaluated: ";
    const std::size_t at = bench.out.find(label);
    ASSERT_NE(at, std::string::npos) << bench.out;
    EXPECT_EQ(bench.out.substr(at + label.size(), bench.out.find('\n', at) - at - label.size()),
              "42366849");
  }
}

TEST(BenchTool, PerftAndUsage) {
  const ToolRun perft = RunTool("perft 6", "");
  EXPECT_EQ(perft.exitCode, 0);
  std::istringstream lines(perft.out);
  const char* counts[] = {"4", "12", "56", "244", "1396", "8200"};
  std::string line;
  for (int depth = 1; depth <= 6; ++depth) {
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(
        line.rfind("perft " + std::to_string(depth) + ": " + counts[depth - 1] + " leaves, ", 0),
        0u)
        << line;
  }
  EXPECT_FALSE(std::getline(lines, line));
  for (const char* arguments :
       {"", "perft 0", "perft x", "nonsense", "search extra", "--threads 0 choose",
        "--threads 257 bench", "--threads choose", "--threads 4 perft 3"}) {
    EXPECT_EQ(RunTool(arguments, "").exitCode, 2) << arguments;
  }
}

}  // namespace
