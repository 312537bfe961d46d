// What the turns of the game share: the clicks they wait for, the square under a click, the
// texts of the prompt line, the hourglass while the program searches, and a stone placed.
#pragma once

#include <string>
#include <string_view>

#include "engine/board.h"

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

// Wipes the search's report below the prompt line (the cursor must be hidden).
void ClearReport();

// While the program searches: the hourglass instead of the player's cursor, the pointer kept on
// the board. The cursor is left hidden.
void HourglassOn();
// The player's cursor again (hot spot 0, 0) and the whole screen to move on; cursor hidden.
void HourglassOff();

// A move of side on the screen and the board: the stone's picture on its square, a pause of
// pauseMs (none at 0), the captured stones turned, the move played, the score shown.
void PlaceStone(SquareIndex square, Side side, unsigned pauseMs);
