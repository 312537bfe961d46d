// The running program's host and machine, and RunProgram: power-on of the emulated PC, the run,
// and the one way out through the termination actions.
#include "platform/host.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "platform/graph.h"
#include "platform/graphics_startup.h"
#include "platform/mouse.h"
#include "platform/mouse_driver.h"
#include "platform/pc.h"

namespace {

// Stands in when nothing runs (a test calling the kernel directly): time passes virtually,
// output goes nowhere.
class IdleHost : public Host {
 public:
  bool OpenDisplay(int, int, std::string&) override { return true; }
  void CloseDisplay() override {}
  void Spend(std::int64_t micros) override { now_ += micros; }
  std::int64_t Micros() const override { return now_; }
  void Speaker(unsigned) override {}
  void ConsoleWrite(std::string_view) override {}

 private:
  std::int64_t now_ = 0;
};

IdleHost Idle;
Host* Current = &Idle;
MachineConfig Machine;

// Where this PC puts what the mouse detection looks at: the driver's entry, or the BIOS's IRET.
constexpr std::uint16_t DriverSegment = 0xC800, DriverOffset = 0x0010;
constexpr std::uint8_t DriverEntryByte = 0xEB;  // a short jump, as a driver's entry starts
constexpr std::uint16_t BiosSegment = 0xF000, BiosIretOffset = 0xFF53;

void SetVector(std::uint8_t number, std::uint16_t segment, std::uint16_t offset) {
  const auto entry = static_cast<std::uint16_t>(number * 4);
  PokeByte(0, entry, static_cast<std::uint8_t>(offset & 0xFF));
  PokeByte(0, entry + 1, static_cast<std::uint8_t>(offset >> 8));
  PokeByte(0, entry + 2, static_cast<std::uint8_t>(segment & 0xFF));
  PokeByte(0, entry + 3, static_cast<std::uint8_t>(segment >> 8));
}

// Every module of the PC back to its power-on state: one entry per module with state. The
// program's own state above it starts afresh in ResetProgramState (game/startup.cpp).
void PowerOn(const MachineConfig& config) {
  ResetPc();
  ResetGraphicsKernel();
  const int height = config.adapter == Adapter::Ega ? 350 : 480;
  ResetMouseDriver(config.mouse == MouseDriverKind::Installed, 640, height);
  ResetMouseInterface();
  ResetGraphicsStartup();
  switch (config.mouse) {
    case MouseDriverKind::Installed:
      SetVector(PcMemory::MouseInterrupt, DriverSegment, DriverOffset);
      PokeByte(DriverSegment, DriverOffset, DriverEntryByte);
      break;
    case MouseDriverKind::NullVector:
      SetVector(PcMemory::MouseInterrupt, 0, 0);
      break;
    case MouseDriverKind::IretVector:
      SetVector(PcMemory::MouseInterrupt, BiosSegment, BiosIretOffset);
      PokeByte(BiosSegment, BiosIretOffset, PcMemory::IretOpcode);
      break;
  }
  PokeByte(PcMemory::BiosDataSegment, PcMemory::VideoModeOffset, PcMemory::ColourTextMode);
}

// Puts back the host and machine of before, however the run ends.
struct CurrentRestorer {
  Host* host;
  MachineConfig machine;
  ~CurrentRestorer() {
    Current = host;
    Machine = machine;
  }
};

}  // namespace

std::uint8_t Host::ConsoleReadKey() {
  return ReadKey();
}

Host& CurrentHost() {
  return *Current;
}

const MachineConfig& CurrentMachine() {
  return Machine;
}

Adapter AdapterFromEnvironment() {
  const char* value = std::getenv("REVERSI_ADAPTER");
  if (!value) return Adapter::Vga;
  std::string name(value);
  for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return name == "ega" ? Adapter::Ega : Adapter::Vga;
}

int RunProgram(Host& host, const MachineConfig& config, const std::function<void()>& program) {
  const CurrentRestorer restorer{Current, Machine};
  Current = &host;
  Machine = config;
  PowerOn(config);
  try {
    program();
    // A normal end leaves through the same door as a stop.
    Halt(0);
  } catch (const ProgramExit& exit) {
    return exit.code;
  }
}

void RunOnWorkerThread(const std::function<void()>& work,
                       const std::function<void(bool drainDue)>& serve) {
  std::mutex mutex;
  std::condition_variable finished;
  bool done = false;
  struct Joiner {
    std::thread thread;
    ~Joiner() {
      if (thread.joinable()) thread.join();
    }
  } worker;
  worker.thread = std::thread([&] {
    work();
    const std::lock_guard<std::mutex> lock(mutex);
    done = true;
    finished.notify_one();
  });
  using Clock = std::chrono::steady_clock;
  auto nextDrain = Clock::now() + std::chrono::microseconds(BusyDrainMicros);
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mutex);
      if (finished.wait_for(lock, std::chrono::milliseconds(2), [&] { return done; })) break;
    }
    const bool drainDue = Clock::now() >= nextDrain;
    if (drainDue) nextDrain = Clock::now() + std::chrono::microseconds(BusyDrainMicros);
    serve(drainDue);
  }
  worker.thread.join();
}
