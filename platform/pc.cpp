// The emulated PC's services besides graphics and mouse: keyboard, the game's random numbers,
// text console, memory, work that does not poll, and the program's end.
#include "platform/pc.h"

#include <cstdint>
#include <deque>
#include <map>
#include <string>

#include "platform/cp437.h"
#include "platform/host.h"

// --- Keyboard -------------------------------------------------------------------------------

namespace {

std::deque<std::uint8_t> Keys;

}  // namespace

bool KeyPressed() {
  CurrentHost().Spend(100);
  return !Keys.empty();
}

std::uint8_t ReadKey() {
  // Polling, as the BIOS call does, so that the host can deliver the key while we wait.
  while (!KeyPressed()) {
  }
  const std::uint8_t code = Keys.front();
  Keys.pop_front();
  return code;
}

void KeyboardPush(std::uint8_t code) {
  Keys.push_back(code);
}

void KeyboardPushScan(std::uint8_t scanCode) {
  Keys.push_back(0);
  Keys.push_back(scanCode);
}

void KeyboardClear() {
  Keys.clear();
}

// --- The game's pseudo-random numbers ---------------------------------------------------------

namespace {

RandomGenerator GameGenerator;

}  // namespace

void Randomize() {
  if (const auto& seed = CurrentMachine().randomSeed) {
    GameGenerator.state = *seed;
    return;
  }
  std::uint16_t hour, minute, second, hundredths;
  GetTime(hour, minute, second, hundredths);
  GameGenerator.state =
      ((static_cast<std::uint32_t>(hour) * 60 + minute) * 60 + second) * 100 + hundredths;
}

std::uint32_t Random(std::uint32_t bound) {
  return GameGenerator.Below(bound);
}

// --- Text console -------------------------------------------------------------------------------

// The host's console is a stream of lines; there is no screen to clear on it.
void ConsoleClear() {}

namespace {

// The console obeys line ends, tabs, backspace and bell; every other byte is a character.
bool IsConsoleControl(char c) {
  return c == '\n' || c == '\r' || c == '\t' || c == '\b' || c == '\a';
}

}  // namespace

void ConsoleWrite(std::string_view cp437) {
  std::string utf8;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= cp437.size(); ++i) {
    if (i < cp437.size() && !IsConsoleControl(cp437[i])) continue;
    utf8 += Utf8FromCp437(cp437.substr(start, i - start));
    if (i < cp437.size()) utf8 += cp437[i];
    start = i + 1;
  }
  CurrentHost().ConsoleWrite(utf8);
}

void ConsoleWriteLine(std::string_view cp437) {
  std::string line(cp437);
  line += '\n';
  ConsoleWrite(line);
}

std::uint8_t ConsoleReadKey() {
  return CurrentHost().ConsoleReadKey();
}

// --- Memory -----------------------------------------------------------------------------------

namespace {

// The few bytes of the first megabyte that anybody looks at, by linear address.
std::map<std::uint32_t, std::uint8_t> Memory;

std::uint32_t LinearAddress(std::uint16_t segment, std::uint16_t offset) {
  return ((static_cast<std::uint32_t>(segment) << 4) + offset) & 0xFFFFFu;
}

std::uint8_t PeekLinear(std::uint32_t address) {
  const auto it = Memory.find(address & 0xFFFFFu);
  return it == Memory.end() ? 0 : it->second;
}

}  // namespace

void GetIntVec(std::uint8_t number, std::uint16_t& segment, std::uint16_t& offset) {
  // The vector table at 0000:0000 holds offset, then segment, little-endian.
  const std::uint32_t entry = static_cast<std::uint32_t>(number) * 4;
  offset = static_cast<std::uint16_t>(PeekLinear(entry) | PeekLinear(entry + 1) << 8);
  segment = static_cast<std::uint16_t>(PeekLinear(entry + 2) | PeekLinear(entry + 3) << 8);
}

std::uint8_t PeekByte(std::uint16_t segment, std::uint16_t offset) {
  return PeekLinear(LinearAddress(segment, offset));
}

void PokeByte(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
  Memory[LinearAddress(segment, offset)] = value;
}

// --- Work that does not poll ------------------------------------------------------------------

void RunBusy(const std::function<void()>& work, const std::function<void()>& drain) {
  CurrentHost().RunBusy(work, drain);
}

BusyPause BusyPauseOfHost() {
  if (!CurrentHost().PausesBusyWork()) return nullptr;
  return [] { CurrentHost().PauseBusyWork(); };
}

// --- The program's end ------------------------------------------------------------------------

ExitAction ExitProc = nullptr;

namespace {

bool Terminating = false;

}  // namespace

void Halt(int exitCode) {
  // A Halt inside a termination action only changes the exit code; the outer Halt goes on
  // with the remaining actions.
  if (Terminating) throw ProgramExit{exitCode};
  Terminating = true;
  while (ExitProc) {
    const ExitAction action = ExitProc;
    ExitProc = nullptr;
    try {
      action();
    } catch (const ProgramExit& exit) {
      exitCode = exit.code;
    }
  }
  Terminating = false;
  throw ProgramExit{exitCode};
}

// --- Power-on ---------------------------------------------------------------------------------

void ResetPc() {
  Keys.clear();
  GameGenerator = RandomGenerator{};
  Memory.clear();
  ExitProc = nullptr;
  Terminating = false;
}
