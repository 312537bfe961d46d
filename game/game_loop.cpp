// The loop over games, the replay and the shutdown.
#include "game/game_loop.h"

#include "display/board_view.h"
#include "platform/pc.h"
#include "toolkit/menu.h"

void PlayGames() {
  // Until the games are played here, the program waits for a key and ends.
  ReadKey();
  ShutDown();
}

void ShutDown() {
  MenuFree();
  FreeStoneImages();
  Halt(0);
}
