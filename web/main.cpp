// The game on a web page.
#include "game/program.h"
#include "platform/host_web.h"

int main(int argc, char** argv) {
  return RunInBrowser(ReversiMain, argc, argv);
}
