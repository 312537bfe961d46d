// The human's turn against the computer, and the pieces the two-player turn shares with it.
#pragma once

#include <string>
#include <string_view>

#include "engine/board.h"

// Red's turn in a one-player game: waits for a legal click (or the menu, or the close box).
void HumanTurn();

// The square under a board position; not range-tested, only compared with move lists.
SquareIndex SquareFromPoint(int x, int y);
// The close box question; true when the user ends the game.
bool AskQuit();

// The left button alone on the board area.
bool BoardClicked();
// The pointer rests on an empty square's disc (plain or marked); gives its position.
bool EmptyDiscUnderPointer(int& x, int& y);
// The left button alone on the menu strip.
bool MenuStripClicked();
// Any button on the close box.
bool CloseBoxPressed();
// Some entry of the list has the column and the row of the square.
bool IsListed(const MoveList& moves, SquareIndex square);
// The beep and "Was soll das?" for a square that is not in the list.
void RejectSquare(SquareIndex square);
// "C 4": the square as the prompt line shows it.
std::string SpacedSquareName(SquareIndex square);
// Spaces in the background colour over the old text, then the new text.
void ReplaceText(int x, int y, int spaces, int colour, std::string_view text);
