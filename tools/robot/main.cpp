// reversi-robot: plays the real program on the headless host by a script and reports the first
// line that does not hold.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "game/program.h"
#include "tools/robot/robot.h"

namespace {

int Usage(const std::string& problem) {
  if (!problem.empty()) std::cerr << "reversi-robot: " << problem << "\n";
  std::cerr << "usage: reversi-robot [--ega] [--no-mouse] [--graphics-error N] [--seed N] SCRIPT\n"
               "  --ega                640 x 350 instead of 640 x 480\n"
               "  --no-mouse           no mouse driver\n"
               "  --graphics-error N   the graphics open fails with result code N\n"
               "                       (-32768..32767, not 0)\n"
               "  --seed N             the game's random numbers from N instead of the clock\n"
               "A first script line \"# args: ...\" gives options; the command line's win.\n";
  return 2;
}

// The failure picture goes to the current directory, named after the script.
std::string FailureShotFor(const std::string& script) {
  // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole path.
  // "tests/menu.robot" becomes "menu-failure.png".
  std::string name = script.substr(script.find_last_of('/') + 1);
  // A file called just ".robot" keeps its name, as cutting it would leave nothing.
  if (name.size() > 6 && name.ends_with(".robot")) name.resize(name.size() - 6);
  return name + "-failure.png";
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  RobotOptions given;
  std::string script;
  if (const std::string problem = ParseRobotOptions(args, given, &script); !problem.empty())
    return Usage(problem);
  if (script.empty()) return Usage("no script");

  std::ifstream file(script, std::ios::binary);
  if (!file) {
    std::cerr << script << ": cannot read the script\n";
    return 1;
  }
  std::ostringstream read;
  read << file.rdbuf();
  const std::string text = read.str();

  // The script's own options first, then the command line's over them.
  RobotOptions options;
  if (const std::string problem = ParseRobotOptions(ScriptArguments(text), options, nullptr);
      !problem.empty())
    return Usage(script + ":1: " + problem);
  std::string again;
  ParseRobotOptions(args, options, &again);

  options.failureShot = FailureShotFor(script);
  std::remove(options.failureShot.c_str());  // no stale picture from an earlier run
  const RobotResult result = RunRobot(options, text, script, ReversiMain);
  if (result.ok) return 0;
  std::cerr << RobotReport(result) << "\n";
  if (!result.failureShot.empty()) std::cerr << "screen: " << result.failureShot << "\n";
  if (!result.console.empty()) std::cerr << "console:\n" << result.console << "\n";
  return 1;
}
