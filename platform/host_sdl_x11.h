// What the window host needs of an X server beyond SDL: whether a window manager will grant full
// screen, and a window destroyed by another program (rather than closed) ending the game cleanly.
#pragma once

struct SDL_Window;

// False only on an X server without a window manager, where nobody answers a request for full
// screen; other video drivers leave full screen to their compositor.
bool WindowManagerGrantsFullScreen(SDL_Window* window);

// From now on, X errors about window (once another program has destroyed it) no longer end the
// process; WindowDestroyedElsewhere then says so. No effect on other video drivers.
void WatchForWindowDestroyedElsewhere(SDL_Window* window);
bool WindowDestroyedElsewhere();
// Puts the X error handler of before back (after the window is gone).
void StopWatchingWindow();
