// Running a robot script: a state machine driven by the headless host's ticks, on one thread
// with the program, so the same script always gives the same run.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "display/layout.h"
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
constexpr int RobotStopCode = 255;
constexpr std::int64_t KeySpacingMicros = 50'000;
// A click waits until the screen has not changed for this long while the program polled the
// mouse all along: then it waits for input and takes a click, as a person sees it.
constexpr std::int64_t StillMicros = 50'000;
// Polls further apart than this leave time for other work (a Delay, an animation step): the
// program was not reading the mouse in between.
constexpr std::int64_t PollGapMicros = 10'000;
// A hand holds the button this long after the program first read it, so that a program
// checking several places in turn finds it held at each.
constexpr std::int64_t HoldMicros = 100'000;
// A tap: the old blind timing, for showing that a click at the wrong moment is lost.
constexpr std::int64_t TapPhaseMicros = 100'000;
constexpr std::int64_t TapSettleMicros = 1'000;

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

bool IsClick(RobotOp op) {
  return op == RobotOp::Click || op == RobotOp::RightClick || op == RobotOp::ClickText ||
         op == RobotOp::ClickSquare;
}

// Phases of a click; a tap only counts them.
enum ClickPhase { Aiming, Pressed, HoldingSteps };

// What the robot has seen of the program over time: when the screen last changed and since when
// the program has been polling the mouse without a pause.
struct Watch {
  std::uint64_t changes = 0;
  std::int64_t changedAt = 0;
  std::uint64_t polls = 0;
  std::int64_t lastPoll = -1;
  std::int64_t pollingSince = 0;

  void Look(std::int64_t now) {
    if (VideoChangeCount() != changes) {
      changes = VideoChangeCount();
      changedAt = now;
    }
    if (MouseDriver().polls != polls) {
      polls = MouseDriver().polls;
      if (lastPoll < 0 || now - lastPoll > PollGapMicros) pollingSince = now;
      lastPoll = now;
    }
  }
  bool PollingNow(std::int64_t now) const { return lastPoll == now; }
  // The program waits for the mouse: it polls now, and for StillMicros since from it kept
  // polling with the screen unchanged.
  bool Listening(std::int64_t now, std::int64_t from) const {
    return PollingNow(now) && now - std::max({changedAt, pollingSince, from}) >= StillMicros;
  }
};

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
  std::int64_t begunAt = 0;
  std::int64_t heldFrom = 0;
  // click-text: the text's place, searched again only after the screen changed.
  std::uint64_t searchedChanges = 0;
  bool searched = false;
  bool found = false;
  TextHit hit = {};

  Watch watch = {};
  std::uint16_t queuedButtons = 0;  // the buttons after the last change put into the latch
  bool stopped = false;             // the robot ended the program
  bool failed = false;

  Progress Fail(const RobotCommand& command, std::string reason) {
    failed = true;
    result.ok = false;
    result.line = command.line;
    result.command = command.source;
    result.reason = std::move(reason);
    return Progress::Failed;
  }

  // The graphics screen, or the text screen with what the console showed.
  bool WriteScreen(const std::string& path) {
    return VideoGraphicsOn() ? WriteScreenshot(path) : WriteTextScreenshot(path, host.TextScreen());
  }

  // The screen as it was when a line failed; none once the program has ended.
  void WriteFailureShot(bool programRuns) {
    if (!options.failureShot.empty() && (programRuns || VideoGraphicsOn()) &&
        WriteScreen(options.failureShot))
      result.failureShot = options.failureShot;
  }

  void Begin(const RobotCommand& command, std::int64_t now) {
    phase = 0;
    checked = false;
    typed = 0;
    searched = false;
    begunAt = now;
    deadline = now + command.ms * 1000;
    if (command.op == RobotOp::Type || command.op == RobotOp::Key) deadline = now;
  }

  // Where the click goes, once the screen shows it; false while it does not.
  bool Target(const RobotCommand& command, int& x, int& y) {
    switch (command.op) {
      case RobotOp::ClickText:
        if (!searched || VideoChangeCount() != searchedChanges) {
          searched = true;
          searchedChanges = VideoChangeCount();
          found = VideoGraphicsOn() && FindVisibleText(command.cp437, &hit);
        }
        x = hit.x + hit.width / 2;
        y = hit.y + hit.height / 2;
        return found;
      case RobotOp::ClickSquare: {
        if (!VideoGraphicsOn()) return false;
        const ScreenPoint disc =
            DiscCentre(SquareSizeFor(VideoHeight()), 10 * command.x + command.y);
        x = disc.x;
        y = disc.y;
        return true;
      }
      default:
        x = command.x;
        y = command.y;
        return true;
    }
  }

  // Why a click could not be made in time.
  Progress ClickTimedOut(const RobotCommand& command, std::int64_t now) {
    const std::string within = " within " + std::to_string(command.ms) + " ms; ";
    std::string reason;
    int x = 0, y = 0;
    if (phase == Pressed) {
      reason = "the program did not read the press" + within;
    } else if (!Target(command, x, y)) {
      reason = command.op == RobotOp::ClickText ? Quoted(command.utf8) + " not visible" + within
                                                : "graphics are not open" + within;
    } else if (now - watch.changedAt < StillMicros) {
      reason = "the screen did not come to rest" + within;
    } else {
      reason = "the program did not read the mouse" + within;
    }
    return Fail(command, reason + VisibleTextList());
  }

  void QueueButtons(std::uint16_t buttons) {
    MouseDriverQueueButtons(buttons);
    queuedButtons = buttons;
  }
  // The buttons as the program will see them once it has read the latch.
  std::uint16_t HeldButtons() const {
    return MouseDriverInputPending() ? queuedButtons : MouseDriver().buttons;
  }
  // The raw commands act at once, or right after what the latch still holds.
  void RawMove(int x, int y) {
    if (MouseDriverInputPending()) {
      MouseDriverQueueMove(x, y);
    } else {
      MouseDriverMoveTo(x, y);
    }
  }
  void RawButtons(std::uint16_t buttons) {
    if (MouseDriverInputPending()) {
      QueueButtons(buttons);
    } else {
      MouseDriverSetButtons(buttons);
    }
  }

  // A click as a person makes it: wait until the program waits for the mouse with the screen at
  // rest, then the move and the press for its next polls; hold the press from the poll that read
  // it, then leave the release in the latch for the next poll.
  Progress Click(const RobotCommand& command, std::int64_t now) {
    const std::uint16_t buttons = command.op == RobotOp::RightClick ? 2 : 1;
    const std::uint16_t held = HeldButtons();
    switch (phase) {
      case Aiming: {
        int x = 0, y = 0;
        if (watch.Listening(now, begunAt) && Target(command, x, y)) {
          MouseDriverQueueMove(x, y);
          QueueButtons(static_cast<std::uint16_t>(held | buttons));
          deadline = now + command.ms * 1000;
          phase = Pressed;
          return Progress::Pending;
        }
        break;
      }
      case Pressed:
        if (!MouseDriverInputPending()) {
          heldFrom = now;
          phase = HoldingSteps;
        }
        break;
      case HoldingSteps:
        if (now - heldFrom < HoldMicros) return Progress::Pending;
        // The latch keeps the release until a poll reads it; the script goes on meanwhile, so
        // that it sees a box close in the delay before the program polls again.
        QueueButtons(static_cast<std::uint16_t>(held & ~buttons));
        return Progress::Done;
    }
    if (now < deadline) return Progress::Pending;
    return ClickTimedOut(command, now);
  }

  // The blind click: move, press 1 ms later, release after 100 ms, done after another 100 ms,
  // whatever the program does meanwhile. It goes straight into the driver, past whatever the
  // latch still holds, so a program that does not look at the mouse then never sees it.
  Progress Tap(const RobotCommand& command, std::int64_t now) {
    if (phase == 0) {
      MouseDriverMoveTo(command.x, command.y);
      deadline = now + TapSettleMicros;
      phase = 1;
      return Progress::Pending;
    }
    if (now < deadline) return Progress::Pending;
    if (phase == 1) {
      MouseDriverSetButtons(static_cast<std::uint16_t>(MouseDriver().buttons | 1));
      deadline = now + TapPhaseMicros;
      phase = 2;
      return Progress::Pending;
    }
    if (phase == 2) {
      MouseDriverSetButtons(static_cast<std::uint16_t>(MouseDriver().buttons & ~1));
      deadline = now + TapPhaseMicros;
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
    deadline = now + KeySpacingMicros;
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
        RawMove(command.x, command.y);
        return Progress::Done;
      case RobotOp::Press:
        RawButtons(static_cast<std::uint16_t>(HeldButtons() | command.value));
        return Progress::Done;
      case RobotOp::Release:
        RawButtons(0);
        return Progress::Done;
      case RobotOp::Click:
      case RobotOp::RightClick:
      case RobotOp::ClickText:
      case RobotOp::ClickSquare:
        return Click(command, now);
      case RobotOp::Tap:
        return Tap(command, now);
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
        if (WriteScreen(command.utf8)) return Progress::Done;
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
    watch.Look(now);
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
          WriteFailureShot(true);
          Stop();
      }
    }
  }

  [[noreturn]] void Stop() {
    stopped = true;
    Halt(RobotStopCode);
  }

  // The program ended by itself with code: what is left of the script is checked against
  // the ended program.
  void Ended(int code) {
    result.exitCode = code;
    if (started && next < commands.size()) {
      // Input already handed over counts as done: the program took it and ended.
      const RobotCommand& command = commands[next];
      const bool delivered = command.op == RobotOp::Wait || command.op == RobotOp::Key ||
                             (command.op == RobotOp::Type && typed == command.cp437.size()) ||
                             (IsClick(command.op) && phase >= HoldingSteps) ||
                             (command.op == RobotOp::Tap && phase > 1);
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
        WriteFailureShot(false);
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
