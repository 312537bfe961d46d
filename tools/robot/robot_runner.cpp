// Running a robot script: a state machine driven by the headless host's ticks, on one thread
// with the program, so the same script always gives the same run.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp437.h"
#include "platform/host.h"
#include "platform/host_headless.h"
#include "platform/mouse_driver.h"
#include "platform/pc.h"
#include "platform/video.h"
#include "tools/robot/robot.h"

namespace {

// The exit code the robot stops the program with; the run's own flags tell it apart from a
// program that happens to end with the same code.
constexpr int kRobotStopCode = 255;
constexpr std::int64_t kClickPhaseMicros = 100'000;
constexpr std::int64_t kSettleMicros = 1'000;
constexpr std::int64_t kKeySpacingMicros = 50'000;

enum class Progress { Pending, Done, Failed };

std::string Quoted(std::string_view utf8) {
  return std::string("\"").append(utf8).append("\"");
}

// The texts on the screen, for the reason of a failed text check.
std::string VisibleTextList() {
  if (!VideoGraphicsOn()) return "graphics are not open";
  std::vector<std::string> texts;
  for (const std::string& text : VisibleTexts())  // once each: board labels repeat
    if (std::find(texts.begin(), texts.end(), text) == texts.end()) texts.push_back(text);
  if (texts.empty()) return "no text is visible";
  std::string list = "visible texts: ";
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) list += ", ";
    list += Quoted(Utf8FromCp437(texts[i]));
  }
  return list;
}

bool TextVisible(const std::string& cp437) {
  return VideoGraphicsOn() && FindVisibleText(cp437);
}

struct RobotRun {
  const std::vector<RobotCommand>& commands;
  const RobotOptions& options;
  const HeadlessHost& host;
  RobotResult& result;

  std::size_t next = 0;  // the command being worked on
  bool started = false;
  // State of the current command.
  int phase = 0;
  std::int64_t deadline = 0;
  std::uint64_t seenChanges = 0;
  bool checked = false;
  std::size_t typed = 0;
  std::uint16_t button = 0;

  bool stopped = false;  // the robot ended the program
  bool failed = false;

  Progress Fail(const RobotCommand& command, std::string reason) {
    failed = true;
    result.ok = false;
    result.line = command.line;
    result.command = command.source;
    result.reason = std::move(reason);
    return Progress::Failed;
  }

  void WriteFailureShot() {
    if (!options.failureShot.empty() && VideoGraphicsOn() && WriteScreenshot(options.failureShot))
      result.failureShot = options.failureShot;
  }

  void Begin(const RobotCommand& command, std::int64_t now) {
    phase = 0;
    checked = false;
    typed = 0;
    deadline = now + command.ms * 1000;
    if (command.op == RobotOp::Type || command.op == RobotOp::Key) deadline = now;
  }

  // A click in phases: move, then press once the program has had a poll to see the pointer
  // there (it reads position and buttons in separate polls), release after 100 ms, done after
  // another 100 ms.
  Progress Click(std::int64_t now, int x, int y, std::uint16_t buttons) {
    if (phase == 0) {
      MouseDriverMoveTo(x, y);
      button = buttons;
      deadline = now + kSettleMicros;
      phase = 1;
      return Progress::Pending;
    }
    if (now < deadline) return Progress::Pending;
    if (phase == 1) {
      MouseDriverSetButtons(MouseDriver().buttons | button);
      deadline = now + kClickPhaseMicros;
      phase = 2;
      return Progress::Pending;
    }
    if (phase == 2) {
      MouseDriverSetButtons(MouseDriver().buttons & ~button);
      deadline = now + kClickPhaseMicros;
      phase = 3;
      return Progress::Pending;
    }
    return Progress::Done;
  }

  // Pushes the keys one by one, each followed by 50 ms for the program to take it.
  Progress Keys(std::int64_t now, const RobotCommand& command) {
    if (now < deadline) return Progress::Pending;
    const std::size_t count = command.op == RobotOp::Key ? 1 : command.cp437.size();
    if (typed == count) return Progress::Done;
    if (command.op == RobotOp::Key) {
      if (command.keyScan) {
        KeyboardPushScan(command.keyCode);
      } else {
        KeyboardPush(command.keyCode);
      }
    } else {
      KeyboardPush(static_cast<std::uint8_t>(command.cp437[typed]));
    }
    ++typed;
    deadline = now + kKeySpacingMicros;
    return Progress::Pending;
  }

  Progress WaitForText(const RobotCommand& command, std::int64_t now) {
    const bool wantVisible = command.op == RobotOp::WaitText;
    // Reading the screen is the expensive part: only after a change, and at the deadline.
    const bool late = now >= deadline;
    if (!checked || VideoChangeCount() != seenChanges || late) {
      checked = true;
      seenChanges = VideoChangeCount();
      if (TextVisible(command.cp437) == wantVisible) return Progress::Done;
    }
    if (!late) return Progress::Pending;
    return Fail(command, Quoted(command.utf8) +
                             (wantVisible ? " not visible within " : " still visible after ") +
                             std::to_string(command.ms) + " ms; " + VisibleTextList());
  }

  Progress Advance(const RobotCommand& command, std::int64_t now) {
    switch (command.op) {
      case RobotOp::WaitText:
      case RobotOp::WaitGone:
        return WaitForText(command, now);
      case RobotOp::Wait:
        return now >= deadline ? Progress::Done : Progress::Pending;
      case RobotOp::Move:
        MouseDriverMoveTo(command.x, command.y);
        return Progress::Done;
      case RobotOp::Press:
        MouseDriverSetButtons(MouseDriver().buttons | static_cast<std::uint16_t>(command.value));
        return Progress::Done;
      case RobotOp::Release:
        MouseDriverSetButtons(0);
        return Progress::Done;
      case RobotOp::Click:
        return Click(now, command.x, command.y, 1);
      case RobotOp::RightClick:
        return Click(now, command.x, command.y, 2);
      case RobotOp::ClickText: {
        if (phase > 0) return Click(now, 0, 0, 1);
        TextHit hit;
        if (!VideoGraphicsOn() || !FindVisibleText(command.cp437, &hit))
          return Fail(command, Quoted(command.utf8) + " not visible; " + VisibleTextList());
        return Click(now, hit.x + hit.width / 2, hit.y + hit.height / 2, 1);
      }
      case RobotOp::ClickSquare: {
        if (phase > 0) return Click(now, 0, 0, 1);
        if (!VideoGraphicsOn()) return Fail(command, "graphics are not open");
        // Squares are a twelfth of the screen height; A1 lies one square in and two down.
        const int size = VideoHeight() / 12;
        return Click(now, command.x * size + size / 2, (command.y + 1) * size + size / 2, 1);
      }
      case RobotOp::Type:
      case RobotOp::Key:
        return Keys(now, command);
      case RobotOp::ExpectText:
        if (TextVisible(command.cp437)) return Progress::Done;
        return Fail(command, Quoted(command.utf8) + " not visible; " + VisibleTextList());
      case RobotOp::ExpectNoText:
        if (!TextVisible(command.cp437)) return Progress::Done;
        return Fail(command, Quoted(command.utf8) + " is visible");
      case RobotOp::ExpectPixel: {
        if (!VideoGraphicsOn()) return Fail(command, "graphics are not open");
        if (command.x < 0 || command.y < 0 || command.x >= VideoWidth() ||
            command.y >= VideoHeight())
          return Fail(command, "outside the screen of " + std::to_string(VideoWidth()) + " x " +
                                   std::to_string(VideoHeight()));
        const int colour = VideoFrame()[static_cast<std::size_t>(command.y) * VideoWidth() +
                                        static_cast<std::size_t>(command.x)];
        if (colour == command.value) return Progress::Done;
        return Fail(command, "colour " + std::to_string(colour) + ", expected " +
                                 std::to_string(command.value));
      }
      case RobotOp::ExpectConsole:
        return ConsoleHas(command);
      case RobotOp::ExpectExit:
        if (now < deadline) return Progress::Pending;
        return Fail(command, "the program still runs after " + std::to_string(command.ms) + " ms");
      case RobotOp::Shot:
        if (WriteScreenshot(command.utf8)) return Progress::Done;
        return Fail(command, "cannot write " + command.utf8);
    }
    return Progress::Done;
  }

  Progress ConsoleHas(const RobotCommand& command) {
    if (host.Console().find(command.utf8) != std::string::npos) return Progress::Done;
    return Fail(command,
                Quoted(command.utf8) + " not in the console output " + Quoted(host.Console()));
  }

  // Called whenever the program has spent time: works through the script as far as it can
  // now. Ends the program when the script is through or a line failed.
  void Tick(std::int64_t now) {
    while (true) {
      if (next == commands.size()) Stop();
      const RobotCommand& command = commands[next];
      if (!started) {
        Begin(command, now);
        started = true;
      }
      switch (Advance(command, now)) {
        case Progress::Pending:
          return;
        case Progress::Done:
          ++next;
          started = false;
          break;
        case Progress::Failed:
          WriteFailureShot();
          Stop();
      }
    }
  }

  [[noreturn]] void Stop() {
    stopped = true;
    Halt(kRobotStopCode);
  }

  // The program ended by itself with code: what is left of the script is checked against
  // the ended program.
  void Ended(int code) {
    result.exitCode = code;
    if (started && next < commands.size()) {
      // Input already handed over counts as done: the program took it and ended.
      const RobotCommand& command = commands[next];
      const bool delivered =
          command.op == RobotOp::Wait || command.op == RobotOp::Key ||
          (command.op == RobotOp::Type && typed == command.cp437.size()) ||
          ((command.op == RobotOp::Click || command.op == RobotOp::RightClick ||
            command.op == RobotOp::ClickText || command.op == RobotOp::ClickSquare) &&
           phase > 1);
      if (delivered) ++next;
    }
    for (; next < commands.size(); ++next) {
      const RobotCommand& command = commands[next];
      Progress progress = Progress::Failed;
      if (command.op == RobotOp::ExpectExit) {
        if (code == command.value) continue;
        Fail(command,
             "exit code " + std::to_string(code) + ", expected " + std::to_string(command.value));
      } else if (command.op == RobotOp::ExpectConsole) {
        progress = ConsoleHas(command);
      } else {
        Fail(command, "program ended with exit code " + std::to_string(code));
      }
      if (progress == Progress::Failed) {
        WriteFailureShot();
        return;
      }
    }
    result.ok = true;
  }
};

}  // namespace

RobotResult RunRobot(const RobotOptions& options, std::string_view scriptText,
                     std::string_view scriptName, const std::function<void()>& program) {
  RobotResult result;
  result.script = std::string(scriptName);
  const RobotScript script = ParseRobotScript(scriptText);
  if (!script.ok()) {
    result.line = script.errorLine;
    result.command = script.errorSource;
    result.reason = script.error;
    return result;
  }

  MachineConfig config;
  config.adapter = options.ega ? Adapter::Ega : Adapter::Vga;
  config.mouse = options.noMouse ? MouseDriverKind::NullVector : MouseDriverKind::Installed;
  config.graphicsError = options.graphicsError;
  config.randomSeed = options.seed;

  HeadlessHost host;
  RobotRun run{script.commands, options, host, result};
  host.onTick = [&run](std::int64_t now) { run.Tick(now); };
  const int code = RunProgram(host, config, program);
  host.onTick = nullptr;
  result.console = host.Console();
  if (run.failed) return result;
  if (run.stopped) {
    result.ok = true;
    return result;
  }
  run.Ended(code);
  return result;
}

std::string RobotReport(const RobotResult& result) {
  return result.script + ":" + std::to_string(result.line) + ": " + result.command + ": " +
         result.reason;
}
