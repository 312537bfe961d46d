// reversi-robot's options: from the command line, and from a script's first line "# args: ...".
#include <charconv>
#include <cstdint>
#include <limits>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/robot/robot.h"

namespace {

// The whole word must be the number: "12x", an empty word, a leading '+' and a value too large for
// Number all fail, as does "-1" when Number is unsigned.
template <typename Number>
bool ParseNumber(std::string_view s, Number& value) {
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return ec == std::errc() && ptr == s.data() + s.size() && !s.empty();
}

}  // namespace

// Options are written as they are read, so those before a bad word stay set when an error returns.
// Options not named keep their value, which lets main apply the script's words first and the
// command line's over them.
std::string ParseRobotOptions(std::span<const std::string> args, RobotOptions& options,
                              std::string* script) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const std::string* value = i + 1 < args.size() ? &args[i + 1] : nullptr;
    if (arg == "--ega") {
      options.ega = true;
    } else if (arg == "--no-mouse") {
      options.noMouse = true;
    } else if (arg == "--graphics-error") {
      // GraphResult is a 16-bit integer, and 0 means the open went well.
      int code = 0;
      // The code is read as an int so that 40000 parses and is then refused by the range check.
      if (!value || !ParseNumber(*value, code) || code == 0 ||
          code < std::numeric_limits<std::int16_t>::min() ||
          code > std::numeric_limits<std::int16_t>::max())
        return "--graphics-error takes a result code -32768..32767 other than 0";
      options.graphicsError = code;
      // Skips the value, which would otherwise be read as the script's name.
      ++i;
    } else if (arg == "--seed") {
      std::uint32_t seed = 0;
      if (!value || !ParseNumber(*value, seed)) return "--seed takes a number 0..4294967295";
      options.seed = seed;
      ++i;
    } else if (arg.starts_with("--") || !script) {
      return "unknown option " + arg;
    } else if (!script->empty()) {
      // A non-empty name counts as already given, so callers must pass in an empty string.
      return "one script only, not also " + arg;
    } else {
      *script = arg;
    }
  }
  return {};
}

std::vector<std::string> ScriptArguments(std::string_view scriptText) {
  std::string_view line = scriptText.substr(0, scriptText.find('\n'));
  if (line.ends_with('\r')) line.remove_suffix(1);
  if (!line.starts_with('#')) return {};
  line.remove_prefix(1);
  while (line.starts_with(' ')) line.remove_prefix(1);
  // "#args:" and "#  args:" both match, but a tab after the '#' does not.
  if (!line.starts_with("args:")) return {};
  line.remove_prefix(5);
  std::vector<std::string> words;
  // Words split at white space with no quoting: "# args: --seed 7" gives "--seed" and "7".
  std::istringstream stream{std::string(line)};
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}
