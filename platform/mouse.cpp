// The program's access to the mouse: the driver's services as small operations, the visibility
// bookkeeping, the rectangle tests and the three cursor shapes.
#include "platform/mouse.h"

#include <algorithm>
#include <cstdint>

#include "platform/mouse_driver.h"
#include "platform/pc.h"

namespace {

// The program's arrow is the driver's own.
constexpr CursorShape DriverArrow() {
  CursorShape shape{};
  for (int row = 0; row < 16; ++row) {
    shape.screenMask[row] = DefaultScreenMask[row];
    shape.cursorMask[row] = DefaultCursorMask[row];
  }
  shape.hotX = 0;
  shape.hotY = 0;
  return shape;
}

}  // namespace

// Bit 15 of a word is the leftmost pixel of its row.
constinit const CursorShape ArrowCursor = DriverArrow();

const CursorShape HandCursor = {
    {0x8FFF, 0x83FF, 0xC1FF, 0xE07F, 0xF03F, 0xE007, 0xC003, 0x8003, 0x0001, 0x0001, 0x8000, 0xC000,
     0xE000, 0xF001, 0xFC01, 0xFE03},
    {0x0000, 0x3000, 0x1C00, 0x0600, 0x0380, 0x0D00, 0x16F8, 0x19E8, 0x6C1C, 0x33DC, 0x0FDC, 0x1F6E,
     0x0FBE, 0x03BC, 0x01BC, 0x0000},
    1,
    0,
};

const CursorShape HourglassCursor = {
    {0x0000, 0x0000, 0x0000, 0x0000, 0x8001, 0xC003, 0xE007, 0xF00F, 0xE007, 0xC003, 0x8001, 0x0000,
     0x0000, 0x0000, 0x0000, 0xFFFF},
    {0x0000, 0x7FFE, 0x6006, 0x300C, 0x1818, 0x0C30, 0x0660, 0x03C0, 0x0660, 0x0C30, 0x1998, 0x33CC,
     0x67E6, 0x7FFE, 0x0000, 0x0000},
    7,
    7,
};

bool MousePresent = false;
bool CursorHidden = true;

namespace {

std::uint16_t Word(int value) {
  return static_cast<std::uint16_t>(value);
}

Registers Call(std::uint16_t function, int cx = 0, int dx = 0) {
  Registers r;
  r.ax = function;
  r.cx = Word(cx);
  r.dx = Word(dx);
  Int33(r);
  return r;
}

}  // namespace

bool MouseReset() {
  std::uint16_t segment, offset;
  using namespace PcMemory;
  GetIntVec(MouseInterrupt, segment, offset);
  if (segment == 0 && offset == 0) return false;
  // A bare IRET behind the vector: nobody is home.
  if (PeekByte(segment, offset) == IretOpcode) return false;
  // The monochrome mode byte makes drivers assume a text screen; say colour graphics.
  if (PeekByte(BiosDataSegment, VideoModeOffset) == MonochromeTextMode)
    PokeByte(BiosDataSegment, VideoModeOffset, ColourGraphicsMode);
  const Registers r = Call(0);
  MousePresent = r.ax != 0;
  return MousePresent;
}

void MouseVisible(bool show) {
  // Only changes reach the driver, so its show counter never stacks up.
  if (show && CursorHidden) {
    MouseShow();
    CursorHidden = false;
  } else if (!show && !CursorHidden) {
    MouseHide();
    CursorHidden = true;
  }
}

void MouseShow() {
  Call(1);
}

void MouseHide() {
  Call(2);
}

void MouseGetPos(int& x, int& y) {
  const Registers r = Call(3);
  x = static_cast<std::int16_t>(r.cx);
  y = static_cast<std::int16_t>(r.dx);
}

int MouseButtons() {
  return static_cast<std::int16_t>(Call(3).bx);
}

void MouseSetPos(int x, int y) {
  Call(4, x, y);
}

void MouseSetRange(int x1, int y1, int x2, int y2) {
  if (x1 > x2) SwapInts(x1, x2);
  if (y1 > y2) SwapInts(y1, y2);
  Call(7, x1, x2);
  Call(8, y1, y2);
}

void MouseSetCursor(int hotX, int hotY, const CursorShape& shape) {
  std::uint16_t masks[32];
  std::copy(shape.screenMask, shape.screenMask + 16, masks);
  std::copy(shape.cursorMask, shape.cursorMask + 16, masks + 16);
  Registers r;
  r.ax = 9;
  r.bx = Word(hotX);
  r.cx = Word(hotY);
  r.esdx = masks;
  Int33(r);
}

bool MouseInRect(int x1, int y1, int x2, int y2) {
  if (x1 > x2) SwapInts(x1, x2);
  if (y1 > y2) SwapInts(y1, y2);
  int x, y;
  MouseGetPos(x, y);
  return x1 <= x && x <= x2 && y1 <= y && y <= y2;
}

bool MouseClickInRect(int x1, int y1, int x2, int y2, int button) {
  if (!MouseInRect(x1, y1, x2, y2)) return false;
  // The whole word: both buttons held match neither button alone.
  return MouseButtons() == button;
}

void SwapInts(int& a, int& b) {
  const int t = a;
  a = b;
  b = t;
}

void ResetMouseInterface() {
  MousePresent = false;
  CursorHidden = true;
}
