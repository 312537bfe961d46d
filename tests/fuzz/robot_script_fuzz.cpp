// libFuzzer target: the robot's script parser on any text. Besides not crashing, a parsed
// script keeps its lines in order, holds texts the program can draw, and each command parses
// the same again from its own source.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/cp437.h"
#include "tools/robot/robot.h"

namespace {

// A property that does not hold is a crash for libFuzzer, with the property named.
#define Require(condition) \
  ((condition) ? void() : (std::fprintf(stderr, "property failed: %s\n", #condition), std::abort()))

bool DrawsText(RobotOp op) {
  return op == RobotOp::WaitText || op == RobotOp::WaitGone || op == RobotOp::ClickText ||
         op == RobotOp::Type || op == RobotOp::ExpectText || op == RobotOp::ExpectNoText;
}

bool SameCommand(const RobotCommand& a, const RobotCommand& b) {
  return a.op == b.op && a.utf8 == b.utf8 && a.cp437 == b.cp437 && a.x == b.x && a.y == b.y &&
         a.value == b.value && a.ms == b.ms && a.keyCode == b.keyCode && a.keyScan == b.keyScan;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  int lines = 1;
  for (char c : text) lines += c == '\n';

  const RobotScript script = ParseRobotScript(text);
  if (!script.ok()) {
    Require(script.errorLine >= 1 && script.errorLine <= lines && !script.error.empty());
    return 0;
  }
  Require(script.error.empty());
  int last = 0;
  for (const RobotCommand& command : script.commands) {
    Require(command.line > last && command.line <= lines);
    last = command.line;
    if (command.op == RobotOp::ClickSquare)
      Require(command.x >= 1 && command.x <= 8 && command.y >= 1 && command.y <= 8);
    if (DrawsText(command.op)) Require(command.cp437 == Cp437FromUtf8(command.utf8));
    const RobotScript again = ParseRobotScript(command.source);
    Require(again.ok() && again.commands.size() == 1 && SameCommand(again.commands[0], command));
  }
  return 0;
}
