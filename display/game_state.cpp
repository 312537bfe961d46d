// Storage of the program-wide game state.
#include "display/game_state.h"

GameStateRecord GameState;

void ResetGameState() {
  GameState = GameStateRecord{};
}
