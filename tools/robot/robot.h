// The robot: a small script language of waits, pointer and key input, checks and screenshots,
// run against a program on the headless host.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// How the emulated PC is equipped for the run.
struct RobotOptions {
  bool ega = false;
  bool noMouse = false;
  int graphicsError = 0;  // non-zero: the graphics open fails with this 16-bit result code
  std::optional<std::uint32_t> seed;
  std::string failureShot;  // PNG path written on failure; empty: none
};

struct RobotResult {
  bool ok = false;
  std::string script;   // the script's name, for reports
  int line = 0;         // the script line that failed
  std::string command;  // that line as written, without its comment
  std::string reason;
  std::optional<int> exitCode;  // set when the program ended by itself
  std::string console;          // what the program wrote to the console (UTF-8)
  std::string failureShot;      // the PNG written on failure; empty when none could be written
};

enum class RobotOp {
  WaitText,
  WaitGone,
  Wait,
  Move,
  Press,
  Release,
  Click,
  RightClick,
  ClickText,
  ClickSquare,
  Tap,
  Type,
  Key,
  ExpectText,
  ExpectNoText,
  ExpectPixel,
  ExpectConsole,
  ExpectExit,
  Shot,
};

struct RobotCommand {
  RobotOp op = RobotOp::Wait;
  int line = 0;
  std::string source;        // the line as written, without its comment
  std::string utf8;          // the text argument as written (escapes resolved); shot: the file
  std::string cp437;         // the same text as the program draws it
  int x = 0, y = 0;          // move, clicks and tap; click-square: column and row, 1..8
  int value = 0;             // expect-pixel: colour; expect-exit: code; press: button bits
  std::int64_t ms = 0;       // wait: the time; the waits, the clicks, expect-exit: the time limit
  std::uint8_t keyCode = 0;  // key: the character, or the scan code when keyScan
  bool keyScan = false;
};

// A parsed script, or the first malformed line.
struct RobotScript {
  std::vector<RobotCommand> commands;
  int errorLine = 0;
  std::string errorSource;
  std::string error;
  bool ok() const { return errorLine == 0; }
};

RobotScript ParseRobotScript(std::string_view text);

// A key that scripts name: its character, or its PC scan code when it has none.
struct RobotKey {
  std::string_view name;
  std::uint8_t code;
  bool scan;
};
// The named keys: enter, esc, backspace, tab, del, the arrows, home, end, then f1 .. f10.
std::span<const RobotKey> RobotKeys();

// Reads reversi-robot's options from args into options, a later option over an earlier one.
// The one word that is not an option names the script (only where script is given). Returns
// what is wrong, empty when every word was understood.
std::string ParseRobotOptions(std::span<const std::string> args, RobotOptions& options,
                              std::string* script);
// The words of a script's first line "# args: ...", empty when it has none.
std::vector<std::string> ScriptArguments(std::string_view scriptText);

// Parses scriptText (nothing runs when a line is malformed), then runs program on a fresh
// headless PC and follows the script as virtual time passes. scriptName names the script in
// reports.
RobotResult RunRobot(const RobotOptions& options, std::string_view scriptText,
                     std::string_view scriptName, const std::function<void()>& program);

// "SCRIPT:LINE: COMMAND: REASON" for a failed result.
std::string RobotReport(const RobotResult& result);
