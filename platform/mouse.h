// The program's access to the mouse: the driver's services wrapped into small operations,
// the visibility bookkeeping, the rectangle tests and the three cursor shapes.
#pragma once

#include <cstdint>

struct CursorShape {
  std::uint16_t screenMask[16];
  std::uint16_t cursorMask[16];
  std::int16_t hotX;
  std::int16_t hotY;
};

extern const CursorShape ArrowCursor;      // hot spot (0, 0)
extern const CursorShape HandCursor;       // hot spot (1, 0)
extern const CursorShape HourglassCursor;  // hot spot (7, 7)

extern bool MousePresent;  // a driver answered the reset
extern bool CursorHidden;  // as far as MouseVisible knows

bool MouseReset();
void MouseVisible(bool show);
void MouseShow();
void MouseHide();
void MouseGetPos(int& x, int& y);
int MouseButtons();
void MouseSetPos(int x, int y);
void MouseSetRange(int x1, int y1, int x2, int y2);
// Installs the 32 mask words of shape with the given hot spot.
void MouseSetCursor(int hotX, int hotY, const CursorShape& shape);
bool MouseInRect(int x1, int y1, int x2, int y2);
bool MouseClickInRect(int x1, int y1, int x2, int y2, int button);
void SwapInts(int& a, int& b);

// Power-on state of the module (RunProgram does this for every run).
void ResetMouseInterface();
