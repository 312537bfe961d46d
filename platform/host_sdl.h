// The window host (SDL2): runs the program in a real window.
#pragma once

#include <functional>

// Runs program with the window host on the emulated PC equipped as the environment says
// (REVERSI_ADAPTER); returns the exit code.
int RunInWindow(const std::function<void()>& program);
