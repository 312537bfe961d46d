// Perft: the number of move sequences of a given length, to check the move generator.
#pragma once

#include <cstdint>

#include "engine/board.h"

// Leaves of the game tree `depth` plies below the board with `side` to move. A pass uses a
// ply; a finished game is a leaf wherever it ends.
std::uint64_t Perft(const Board& board, Side side, int depth);
