// The computer's turn on screen: the waiting cursor, its search with the live report, and the
// move played with its animation.
#pragma once

// Green's turn in a one-player game; a pass when green has no move.
void ComputerMove();
