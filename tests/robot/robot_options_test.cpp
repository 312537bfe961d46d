// reversi-robot's options: the command line, a script's "# args:" line beneath it, and the
// values each option accepts.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/robot/robot.h"

namespace {

TEST(RobotOptionsTest, TheScriptsFirstLineGivesOptionsAndTheCommandLineWins) {
  EXPECT_EQ(ScriptArguments("# args: --ega  --seed 7\r\nwait 1\n"),
            (std::vector<std::string>{"--ega", "--seed", "7"}));
  EXPECT_EQ(ScriptArguments("#args:--no-mouse"), (std::vector<std::string>{"--no-mouse"}));
  EXPECT_TRUE(ScriptArguments("wait 1\n# args: --ega\n").empty());
  EXPECT_TRUE(ScriptArguments("# a comment: --ega\n").empty());

  // As the robot reads them: the script's, then the command line's over them.
  const std::vector<std::string> file = ScriptArguments("# args: --seed 7 --graphics-error -3\n");
  const std::vector<std::string> command = {"--seed", "9", "--ega", "x.robot"};
  RobotOptions options;
  std::string script;
  EXPECT_EQ(ParseRobotOptions(file, options, nullptr), "");
  EXPECT_EQ(ParseRobotOptions(command, options, &script), "");
  EXPECT_EQ(options.seed, std::optional<std::uint32_t>(9));
  EXPECT_EQ(options.graphicsError, -3);
  EXPECT_TRUE(options.ega);
  EXPECT_FALSE(options.noMouse);
  EXPECT_EQ(script, "x.robot");
}

TEST(RobotOptionsTest, ValuesOutsideTheirRangeAndStrayWordsAreRefused) {
  struct Case {
    std::vector<std::string> args;
    bool withScript;
    const char* problem;  // part of the message; empty: accepted
  };
  const Case cases[] = {
      // The result code is a 16-bit integer, and 0 would be no failure at all.
      {{"--graphics-error", "-32768"}, true, ""},
      {{"--graphics-error", "32767"}, true, ""},
      {{"--graphics-error", "99999"}, true, "-32768..32767 other than 0"},
      {{"--graphics-error", "-32769"}, true, "-32768..32767"},
      {{"--graphics-error", "0"}, true, "other than 0"},
      {{"--graphics-error", "1e3"}, true, "-32768..32767"},
      {{"--graphics-error"}, true, "-32768..32767"},
      {{"--seed", "4294967295"}, true, ""},
      {{"--seed", "4294967296"}, true, "0..4294967295"},
      {{"--seed", "-1"}, true, "0..4294967295"},
      {{"--vga"}, true, "unknown option --vga"},
      {{"a.robot", "b.robot"}, true, "one script only"},
      // The script's own line names no script.
      {{"--ega", "a.robot"}, false, "unknown option a.robot"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    RobotOptions options;
    std::string script;
    const std::string problem =
        ParseRobotOptions(c.args, options, c.withScript ? &script : nullptr);
    if (*c.problem == '\0') {
      EXPECT_EQ(problem, "");
    } else {
      EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
  }
}

}  // namespace
