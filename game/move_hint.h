// The move hint on screen: the engine values red's moves, this part reports a missing move.
#pragma once

#include "engine/board.h"

// Suggests a move for red in board; hint is written only when red has a move.
void FindHint(SquareIndex& hint, const Board& board);
