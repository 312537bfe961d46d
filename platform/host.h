// The seam between the emulated PC and the machine it runs on (a window, or a headless machine).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// What the emulated PC is equipped with. The program itself has no settings: this is the
// hardware it finds.
enum class Adapter { Vga, Ega };  // VGA: 640 x 480, EGA: 640 x 350
enum class MouseDriverKind {
  Installed,   // a driver answers interrupt 33h
  NullVector,  // interrupt vector 33h is null
  IretVector,  // the vector points at a bare IRET (CFh)
};

struct MachineConfig {
  Adapter adapter = Adapter::Vga;
  MouseDriverKind mouse = MouseDriverKind::Installed;
  // Non-zero: InitGraph fails with this result code (a broken or missing graphics driver).
  int graphicsError = 0;
  // Fixes the game's pseudo-random generator instead of seeding it from the clock.
  std::optional<std::uint32_t> randomSeed;
  // The time of day the clock starts at (hours, minutes, seconds, hundredths); empty: real time.
  std::optional<std::uint32_t> startTimeHundredths;
};

// The adapter chosen by the environment: REVERSI_ADAPTER=ega selects EGA, anything else VGA.
Adapter AdapterFromEnvironment();

class Host {
 public:
  virtual ~Host() = default;

  // Graphics mode on: a display of width x height palette pixels. On failure, says why.
  virtual bool OpenDisplay(int width, int height, std::string& reason) = 0;
  // Back to text mode.
  virtual void CloseDisplay() = 0;

  // The emulated machine spends this much time: a poll of the mouse or the keyboard costs
  // 100 microseconds, a Delay what it says. Hosts feed input, pace against real time and
  // present here. May end the program (Halt) when the user closes the window.
  virtual void Spend(std::int64_t micros) = 0;
  // Emulated time since the program started, in microseconds.
  virtual std::int64_t Micros() const = 0;

  // The PC speaker: a square wave of hz, 0 switches it off.
  virtual void Speaker(unsigned hz) = 0;

  // The text console (before graphics and after): UTF-8 text as the user sees it.
  virtual void ConsoleWrite(std::string_view utf8) = 0;
  // One key from the console. The default takes it from the emulated keyboard.
  virtual std::uint8_t ConsoleReadKey();

  // MouseSetPos moved the emulated pointer; hosts that can move the real one do so.
  virtual void WarpPointer(int /*x*/, int /*y*/) {}

  // Runs work that does not poll (the computer's search) while the host stays alive. The window
  // host runs work on a worker thread and calls drain on the calling thread now and then and
  // once after work has ended (drain shows what work reported); no input reaches the program
  // meanwhile. The default runs work, then drain.
  virtual void RunBusy(const std::function<void()>& work, const std::function<void()>& drain) {
    work();
    drain();
  }
  // Whether work inside RunBusy should call PauseBusyWork now and then: a host that runs it on
  // the thread it serves its user from (a browser page without threads) needs the thread back.
  virtual bool PausesBusyWork() const { return false; }
  virtual void PauseBusyWork() {}
};

// For a host that serves its user while busy work runs (RunBusy): runs work on a thread of its
// own and, until it has ended, calls serve on this thread about every 2 ms, with drainDue true
// once per BusyDrainMicros (time to show what work reported). The worker is joined on every
// way out: it touches only its own data and cannot be stopped.
constexpr std::int64_t BusyDrainMicros = 15'000;
void RunOnWorkerThread(const std::function<void()>& work,
                       const std::function<void(bool drainDue)>& serve);

// The host of the running program.
Host& CurrentHost();

// Runs program on a freshly reset emulated PC with the given host and configuration.
// Returns the exit code: that of Halt, or 0 when program returns. The termination actions
// (ExitProc) run on every way out.
int RunProgram(Host& host, const MachineConfig& config, const std::function<void()>& program);

// The configuration of the running program.
const MachineConfig& CurrentMachine();
