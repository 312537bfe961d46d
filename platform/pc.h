// The emulated PC's services besides graphics and mouse: keyboard, speaker, clock, random
// numbers, text console, memory and the program's end.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

// --- Keyboard -------------------------------------------------------------------------------
// A key is waiting. Each call is a poll and costs the machine 0.1 ms.
bool KeyPressed();
// Reads one key, waiting (polling) until one arrives. Keys without a character arrive as 0
// followed by their PC scan code (Del is 83).
std::uint8_t ReadKey();
// Host side: a typed character (CP437) or a key without a character (0, then scan code).
void KeyboardPush(std::uint8_t code);
void KeyboardPushScan(std::uint8_t scanCode);
void KeyboardClear();

// Scan codes of the keys without a character that the hosts know.
namespace ScanCode {
inline constexpr std::uint8_t Up = 72, Down = 80, Left = 75, Right = 77, Home = 71, End = 79,
                              Del = 83, Insert = 82, PageUp = 73, PageDown = 81, F1 = 59;
}  // namespace ScanCode

// --- Speaker and clock ----------------------------------------------------------------------
void Sound(unsigned hz);
void NoSound();
void Delay(unsigned milliseconds);
void GetTime(std::uint16_t& hour, std::uint16_t& minute, std::uint16_t& second,
             std::uint16_t& hundredths);

// --- Pseudo-random numbers --------------------------------------------------------------------
// A small generator; the game has one (below) and the access code builds one of its own.
struct RandomGenerator {
  std::uint32_t state = 0;
  // A number in 0 .. bound - 1 (0 when bound is 0).
  std::uint32_t Below(std::uint32_t bound);
};
// The game's generator, seeded from the clock (or from MachineConfig::randomSeed).
void Randomize();
std::uint32_t Random(std::uint32_t bound);

// --- Text console -------------------------------------------------------------------------------
void ConsoleClear();
void ConsoleWrite(std::string_view cp437);
void ConsoleWriteLine(std::string_view cp437);
std::uint8_t ConsoleReadKey();

// --- Memory -----------------------------------------------------------------------------------
// The interrupt vector table and the few bytes of memory the program looks at.
namespace PcMemory {
// The mouse driver's interrupt, and the opcode of a bare IRET behind a vector nobody serves.
inline constexpr std::uint8_t MouseInterrupt = 0x33;
inline constexpr std::uint8_t IretOpcode = 0xCF;
// The BIOS data area's video mode byte (0040:0049) and the modes that matter to the program.
inline constexpr std::uint16_t BiosDataSegment = 0x40;
inline constexpr std::uint16_t VideoModeOffset = 0x49;
inline constexpr std::uint8_t ColourTextMode = 3, ColourGraphicsMode = 6, MonochromeTextMode = 7;
}  // namespace PcMemory
void GetIntVec(std::uint8_t number, std::uint16_t& segment, std::uint16_t& offset);
std::uint8_t PeekByte(std::uint16_t segment, std::uint16_t offset);
void PokeByte(std::uint16_t segment, std::uint16_t offset, std::uint8_t value);

// --- Work that does not poll ------------------------------------------------------------------
// See Host::RunBusy.
void RunBusy(const std::function<void()>& work, const std::function<void()>& drain);
// Where work inside RunBusy may give the host its thread for a moment: the function to call
// now and then, or null when the host has no need of it (see Host::PausesBusyWork).
using BusyPause = void (*)();
BusyPause BusyPauseOfHost();

// --- The program's end ------------------------------------------------------------------------
// The termination action: Halt and a normal end call ExitProc until it stays empty; an action
// that chains to a predecessor puts it back into ExitProc.
using ExitAction = void (*)();
extern ExitAction ExitProc;

// Ends the program with an exit code after running the termination actions. Under every host
// this unwinds to RunProgram, which hands the code back; RAII holders free everything on the way.
[[noreturn]] void Halt(int exitCode);

struct ProgramExit {
  int code;
};

// Power-on state of the keyboard, the memory, the game's generator and the termination
// actions (RunProgram does this for every run).
void ResetPc();
