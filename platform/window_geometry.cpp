// The letterbox of the emulated screen in a real window and the pointer mapping through it.
#include "platform/window_geometry.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int DisplayWidth = 640, DisplayHeight = 480;  // the 4:3 picture at scale 1
// What a window manager's title bar takes above a window, at most; the side borders are thin.
constexpr int TitleBarHeight = 48;

// Floor division that also rounds negative quotients down.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Maps one axis from window coordinates to frame pixels, in exact integer arithmetic: the
// centre of window point w lies at (2w + 1) * drawable / (2 * window) drawable pixels.
int AxisToFrame(int w, int window, int drawable, int viewStart, int viewSize, int frame) {
  if (window <= 0 || drawable <= 0 || viewSize <= 0 || frame <= 0) return 0;
  const std::int64_t numerator =
      (2 * static_cast<std::int64_t>(w) + 1) * drawable - 2LL * window * viewStart;
  const std::int64_t f = FloorDiv(numerator * frame, 2LL * window * viewSize);
  return static_cast<int>(std::clamp<std::int64_t>(f, 0, frame - 1));
}

// The reverse: the centre of frame pixel f lies at viewStart + (2f + 1) * viewSize / (2 * frame)
// drawable pixels; the window point that holds it.
int AxisToWindow(int f, int window, int drawable, int viewStart, int viewSize, int frame) {
  if (window <= 0 || drawable <= 0 || viewSize <= 0 || frame <= 0) return 0;
  f = std::clamp(f, 0, frame - 1);
  const std::int64_t numerator =
      (2LL * frame * viewStart + (2 * static_cast<std::int64_t>(f) + 1) * viewSize) * window;
  const std::int64_t w = FloorDiv(numerator, 2LL * frame * drawable);
  return static_cast<int>(std::clamp<std::int64_t>(w, 0, window - 1));
}

}  // namespace

ViewRect LetterboxRect(int drawableWidth, int drawableHeight) {
  ViewRect r;
  if (drawableWidth <= 0 || drawableHeight <= 0) return r;
  const int scale = std::min(drawableWidth / DisplayWidth, drawableHeight / DisplayHeight);
  if (scale >= 1) {
    r.width = DisplayWidth * scale;
    r.height = DisplayHeight * scale;
  } else {
    r.width = std::min(drawableWidth, drawableHeight * 4 / 3);
    r.height = std::min(drawableHeight, r.width * 3 / 4);
  }
  r.x = (drawableWidth - r.width) / 2;
  r.y = (drawableHeight - r.height) / 2;
  return r;
}

int WindowScale(int usableWidth, int usableHeight) {
  return std::max(
      1, std::min(usableWidth / DisplayWidth, (usableHeight - TitleBarHeight) / DisplayHeight));
}

void WindowToFrame(const WindowGeometry& g, int wx, int wy, int& fx, int& fy) {
  const ViewRect v = LetterboxRect(g.drawableWidth, g.drawableHeight);
  fx = AxisToFrame(wx, g.windowWidth, g.drawableWidth, v.x, v.width, g.frameWidth);
  fy = AxisToFrame(wy, g.windowHeight, g.drawableHeight, v.y, v.height, g.frameHeight);
}

void FrameToWindow(const WindowGeometry& g, int fx, int fy, int& wx, int& wy) {
  const ViewRect v = LetterboxRect(g.drawableWidth, g.drawableHeight);
  wx = AxisToWindow(fx, g.windowWidth, g.drawableWidth, v.x, v.width, g.frameWidth);
  wy = AxisToWindow(fy, g.windowHeight, g.drawableHeight, v.y, v.height, g.frameHeight);
}
