// The game in a real window.
#include "dist/window_icon.h"
#include "game/program.h"
#include "platform/host_sdl.h"

int main() {
  return RunInWindow(ReversiMain, ReversiWindowIcon());
}
