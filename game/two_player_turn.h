// One turn of either human in a two-player game.
#pragma once

// Plays for GameState.SideToMove, addressing the player by name in his colour.
void TwoPlayerTurn();
