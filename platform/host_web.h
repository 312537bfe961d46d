// The browser host (WebAssembly): runs the program on the page's canvas.
#pragma once

#include <functional>

// Runs program with the browser host on the emulated PC the page asks for. The page passes its
// query as arguments: `--ega` for the EGA adapter, `--seed N` for fixed random numbers. Tells
// the page when the program has ended; returns the exit code.
int RunInBrowser(const std::function<void()>& program, int argc, char** argv);
