// The status around the board: move number, owners panel, counts and verdict, move list.
#pragma once

#include "engine/board.h"

void ShowMoveNumber(int n);
void ShowOwners();
void ShowScore(bool gameOver);
void ShowMoveList(Side side, int count, MoveList moves);
