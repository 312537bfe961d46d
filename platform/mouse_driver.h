// The resident mouse driver of the emulated PC, reached through interrupt 33h.
#pragma once

#include <cstdint>

// The register set of an interrupt call. ES:DX addresses the cursor masks of function 9.
struct Registers {
  std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
  const std::uint16_t* esdx = nullptr;
};

// Issues interrupt 33h. Services: 0 reset (AX = FFFFh when installed, BX = buttons),
// 1 show, 2 hide, 3 position and buttons (costs a 0.1 ms poll), 4 set position (the host's
// pointer follows where it can),
// 7 horizontal range, 8 vertical range, 9 graphics cursor (BX, CX hot spot; ES:DX 32 words).
void Int33(Registers& registers);

// The driver's own cursor after a reset: an arrow with its hot spot at the tip (0, 0). Bit 15 of
// a word is the leftmost pixel of its row.
inline constexpr std::uint16_t DefaultScreenMask[16] = {
    0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F,
    0x003F, 0x001F, 0x01FF, 0x10FF, 0x30FF, 0xF87F, 0xF87F, 0xFC3F};
inline constexpr std::uint16_t DefaultCursorMask[16] = {
    0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00,
    0x7F80, 0x7FC0, 0x7C00, 0x4600, 0x0600, 0x0300, 0x0300, 0x0180};

struct MouseDriverState {
  bool installed = true;
  int x = 0, y = 0;             // position in screen pixels, inside the range
  std::uint16_t buttons = 0;    // bit 0 left, bit 1 right, bit 2 middle
  int minX = 0, maxX = 639, minY = 0, maxY = 479;
  int showCounter = -1;         // the cursor is drawn while this is 0; a reset makes it -1
  std::uint16_t screenMask[16] = {};
  std::uint16_t cursorMask[16] = {};
  int hotX = 0, hotY = 0;
  // Calls that reached the driver, for the tests of the mouse interface.
  int calls = 0, resets = 0, shows = 0, hides = 0;
  // Polls (function 3), counted before the poll lets the host run: a robot that sees this grow
  // knows the program is reading the mouse, so a click now is not lost.
  std::uint64_t polls = 0;
};

MouseDriverState& MouseDriver();
void ResetMouseDriver(bool installed, int screenWidth, int screenHeight);

// Host side: the real pointer moved (clamped to the range, as the driver does) and the
// buttons changed, taking effect at once.
void MouseDriverMoveTo(int x, int y);
void MouseDriverSetButtons(std::uint16_t buttons);

// Host side, latched: what the pointer did, queued for the program's polls. A host whose
// press and release can arrive in one moment (a browser's click) queues them here, since the
// program only polls the buttons. Each poll takes either the moves queued before the next
// button change or that one button change, never both: the program reads position and
// buttons in separate polls, so a press lands where the pointer was last seen. A button
// change taken stays for MouseHoldMicros of the machine's time before the next one is taken,
// as a person's click lasts: a program may read the buttons in a poll of its own after a poll
// for the position, and the two polls must not take the press and the release. Consecutive
// moves fold into one.
constexpr std::int64_t MouseHoldMicros = 50'000;
void MouseDriverQueueMove(int x, int y);
void MouseDriverQueueButtons(std::uint16_t buttons);
// Queued input the program has not read yet.
bool MouseDriverInputPending();
bool MouseCursorShown();
