// reversi-robot: plays the real program on the headless host by a script and reports the first
// line that does not hold.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "game/program.h"
#include "tools/robot/robot.h"

namespace {

// Reads the options and one script path from the command line, loads the script and has the robot
// play the game program by it. Success exits with 0 in silence; an unreadable script or a failed
// run exits with 1 and wrong usage with 2. A failed run prints its report, then the picture's path
// and the console output where there are any.
int Usage() {
  std::cerr << "usage: reversi-robot [--ega] [--no-mouse] [--graphics-error N] [--seed N] SCRIPT\n";
  return 2;
}

// Serves both int and the unsigned seed; for the unsigned type a minus sign is refused.
template <typename Number>
bool ParseNumber(const char* text, Number& value) {
  const std::string_view s(text);
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return ec == std::errc() && ptr == s.data() + s.size() && !s.empty();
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
  RobotOptions options;
  std::string script;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg(argv[i]);
    if (arg == "--ega") {
      options.ega = true;
    } else if (arg == "--no-mouse") {
      options.noMouse = true;
    } else if (arg == "--graphics-error") {
      // The index moves on to the value before the bounds test, so an option at the very end gives
      // the usage text.
      if (++i >= argc || !ParseNumber(argv[i], options.graphicsError)) return Usage();
    } else if (arg == "--seed") {
      std::uint32_t seed = 0;
      if (++i >= argc || !ParseNumber(argv[i], seed)) return Usage();
      // Assigned only when the option is given, so a seed of 0 differs from no seed.
      options.seed = seed;
    } else if (arg.starts_with("--") || !script.empty()) {
      // Reached for an unknown option and for a second script name.
      return Usage();
    } else {
      script = std::string(arg);
    }
  }
  if (script.empty()) return Usage();

  std::ifstream file(script, std::ios::binary);
  if (!file) {
    std::cerr << script << ": cannot read the script\n";
    return 1;
  }
  std::ostringstream text;
  text << file.rdbuf();

  options.failureShot = FailureShotFor(script);
  std::remove(options.failureShot.c_str());  // no stale picture from an earlier run
  const RobotResult result = RunRobot(options, text.str(), script, ReversiMain);
  if (result.ok) return 0;
  std::cerr << RobotReport(result) << "\n";
  if (!result.failureShot.empty()) std::cerr << "screen: " << result.failureShot << "\n";
  if (!result.console.empty()) std::cerr << "console:\n" << result.console << "\n";
  return 1;
}
