// The window host (SDL2): runs the program in a real window.
#pragma once

#include <functional>

// Runs program with the window host on the emulated PC equipped as the environment says
// (REVERSI_ADAPTER); returns the exit code.
//
// The window starts full screen; REVERSI_WINDOWED=1 starts it as a window (as tests under a
// virtual display do). Alt+Enter toggles between the two at any time; nothing is remembered.
int RunInWindow(const std::function<void()>& program);
