// The human's turn against the computer.
#pragma once

// Red's turn in a one-player game: waits for a legal click (or the menu, or the close box).
void HumanTurn();
