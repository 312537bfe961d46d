// The resident mouse driver of the emulated PC: one state, one short entry per service of
// interrupt 33h, and the host's side that feeds it the real pointer.
#include "platform/mouse_driver.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <utility>

#include "platform/host.h"

namespace {

MouseDriverState Driver;
int ScreenWidth = 640, ScreenHeight = 480;

struct QueuedInput {
  bool move;  // a move to (x, y); otherwise a change to buttons
  int x, y;
  std::uint16_t buttons;
};
std::deque<QueuedInput> Queued;
// When the latest queued button change was taken; none yet: long ago.
std::int64_t ButtonsTakenAt = INT64_MIN / 2;

void ClampPosition() {
  Driver.x = std::clamp(Driver.x, Driver.minX, Driver.maxX);
  Driver.y = std::clamp(Driver.y, Driver.minY, Driver.maxY);
}

// The registers carry signed 16-bit coordinates.
int Signed(std::uint16_t word) {
  return static_cast<std::int16_t>(word);
}

void SetShape(const std::uint16_t* screenMask, const std::uint16_t* cursorMask, int hotX,
              int hotY) {
  std::copy(screenMask, screenMask + 16, Driver.screenMask);
  std::copy(cursorMask, cursorMask + 16, Driver.cursorMask);
  Driver.hotX = hotX;
  Driver.hotY = hotY;
}

// Function 0: back to the driver's defaults, cursor hidden.
void ResetDriver(Registers& r) {
  ++Driver.resets;
  Driver.x = ScreenWidth / 2;
  Driver.y = ScreenHeight / 2;
  Driver.minX = 0;
  Driver.maxX = ScreenWidth - 1;
  Driver.minY = 0;
  Driver.maxY = ScreenHeight - 1;
  Driver.showCounter = -1;
  SetShape(DefaultScreenMask, DefaultCursorMask, 0, 0);
  r.ax = 0xFFFF;
  r.bx = 2;  // two buttons
}

// Functions 7 and 8: a range given the wrong way round is taken in order.
void SetRange(int& low, int& high, Registers& r) {
  low = Signed(r.cx);
  high = Signed(r.dx);
  if (low > high) std::swap(low, high);
  ClampPosition();
}

// Before a poll reads the state: the queued moves up to the next button change, or that change
// once the one before has been held long enough.
void TakeQueued() {
  bool moved = false;
  while (!Queued.empty()) {
    const QueuedInput input = Queued.front();
    if (!input.move) {
      const std::int64_t now = CurrentHost().Micros();
      if (moved || now - ButtonsTakenAt < MouseHoldMicros) return;
      Queued.pop_front();
      Driver.buttons = input.buttons;
      ButtonsTakenAt = now;
      return;
    }
    Queued.pop_front();
    moved = true;
    Driver.x = input.x;
    Driver.y = input.y;
    ClampPosition();
  }
}

}  // namespace

void Int33(Registers& r) {
  ++Driver.calls;
  // Without a driver the vector leads to a bare IRET: nothing changes.
  if (!Driver.installed) return;
  switch (r.ax) {
    case 0:
      ResetDriver(r);
      break;
    case 1:  // show: the cursor appears when the counter reaches 0, never above
      ++Driver.shows;
      if (Driver.showCounter < 0) ++Driver.showCounter;
      break;
    case 2:  // hide
      ++Driver.hides;
      --Driver.showCounter;
      break;
    case 3:  // position and buttons; the poll lets the host bring the pointer up to date first
      ++Driver.polls;
      CurrentHost().Spend(100);
      TakeQueued();
      r.bx = Driver.buttons;
      r.cx = static_cast<std::uint16_t>(Driver.x);
      r.dx = static_cast<std::uint16_t>(Driver.y);
      break;
    case 4:  // set position; a host that can moves the real pointer there too
      Driver.x = Signed(r.cx);
      Driver.y = Signed(r.dx);
      ClampPosition();
      CurrentHost().WarpPointer(Driver.x, Driver.y);
      break;
    case 7:  // horizontal range
      SetRange(Driver.minX, Driver.maxX, r);
      break;
    case 8:  // vertical range
      SetRange(Driver.minY, Driver.maxY, r);
      break;
    case 9:  // graphics cursor: BX, CX hot spot; ES:DX screen mask then cursor mask
      if (r.esdx) SetShape(r.esdx, r.esdx + 16, Signed(r.bx), Signed(r.cx));
      break;
    default:
      break;
  }
}

MouseDriverState& MouseDriver() {
  return Driver;
}

void ResetMouseDriver(bool installed, int screenWidth, int screenHeight) {
  ScreenWidth = screenWidth;
  ScreenHeight = screenHeight;
  Driver = MouseDriverState{};
  Queued.clear();
  ButtonsTakenAt = INT64_MIN / 2;
  Driver.installed = installed;
  // Power-on looks like a reset that nobody counted.
  Registers r;
  ResetDriver(r);
  Driver.resets = 0;
}

void MouseDriverMoveTo(int x, int y) {
  Driver.x = x;
  Driver.y = y;
  ClampPosition();
}

void MouseDriverSetButtons(std::uint16_t buttons) {
  Driver.buttons = buttons;
}

void MouseDriverQueueMove(int x, int y) {
  if (!Queued.empty() && Queued.back().move) {
    Queued.back().x = x;
    Queued.back().y = y;
    return;
  }
  Queued.push_back({true, x, y, 0});
}

void MouseDriverQueueButtons(std::uint16_t buttons) {
  Queued.push_back({false, 0, 0, buttons});
}

bool MouseDriverInputPending() {
  return !Queued.empty();
}

bool MouseCursorShown() {
  return Driver.installed && Driver.showCounter == 0;
}
