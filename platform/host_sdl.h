// The window host (SDL2): runs the program in a real window.
#pragma once

#include <cstdint>
#include <functional>

// The picture that the desktop shows for the window (title bar, task switcher): width x height
// RGBA pixels, rows from the top. Empty: the desktop's default.
struct WindowIcon {
  int width = 0, height = 0;
  const std::uint8_t* rgba = nullptr;
};

// Runs program with the window host on the emulated PC equipped as the environment says
// (REVERSI_ADAPTER); returns the exit code.
//
// The window starts full screen; REVERSI_WINDOWED=1 starts it as a window (as tests under a
// virtual display do), at the largest whole multiple of 640 x 480 that fits the desktop.
// Alt+Enter toggles between the two at any time; nothing is remembered.
int RunInWindow(const std::function<void()>& program, const WindowIcon& icon = {});
