// The pieces every turn is made of: the click tests, the rejected square, the prompt texts, the
// hourglass of a search and the stone placed with its animation.
#include "game/turn_common.h"

#include <cmath>
#include <string>

#include "display/animation.h"
#include "display/board_view.h"
#include "display/game_state.h"
#include "display/layout.h"
#include "display/status.h"
#include "game/game_common.h"
#include "platform/cp437.h"
#include "platform/graph.h"
#include "platform/graphics_startup.h"
#include "platform/mouse.h"
#include "platform/pc.h"
#include "toolkit/message_box.h"
#include "toolkit/panel.h"

namespace {

// Nearest whole number, halves away from zero.
int Nearest(double value) {
  // A bare cast would cut off the fraction and turn 1.5 into 1; SquareFromPoint needs 2 there.
  return static_cast<int>(std::round(value));
}

}  // namespace

// Turns a pixel into column times ten plus row. Subtracting half a square before rounding makes
// each column c cover the pixels from c*s to (c+1)*s-1; rows lie one square lower, hence the extra
// -1. With s = 40 the point (100, 140) gives column 80/40 = 2 and row 120/40 - 1 = 2, so square
// 22. The result is not checked against the board, so the point must come from inside it.
SquareIndex SquareFromPoint(int x, int y) {
  const int s = GameState.SquareSize;
  const int column = Nearest(static_cast<double>(x - s / 2) / s);
  const int row = Nearest(static_cast<double>(y - s / 2) / s) - 1;
  return static_cast<SquareIndex>(10 * column + row);
}

bool AskQuit() {
  // The close box looks pressed while the question stands.
  const ScreenRect box = CloseBox;
  DrawPanel(box.x1 + 1, box.y1 + 1, box.x2 - 1, box.y2 - 1, Colour::LightGreen, 2, false);
  const char answer = AskBox(500, 270, "Willst Du wirklich", "das Spiel beenden?", "", "Ja, leider",
                             "Nein", Colour::Black, Colour::White, 2);
  if (answer == 'J') {
    // On yes the pointer stays hidden and the box stays pressed, as the caller leaves the turn at
    // once. QuitRequested then ends PlayOneGame's loop.
    MouseVisible(false);
    GameState.QuitRequested = true;
    return true;
  }
  DrawPanel(box.x1, box.y1, box.x2, box.y2, Colour::LightGreen, 1, false);
  ParkPointer();
  return false;
}

bool BoardClicked() {
  const ScreenRect board = BoardArea(GameState.SquareSize);
  return MouseClickInRect(board.x1, board.y1, board.x2, board.y2, 1);
}

// Judges the square by the colour of the pixel under the pointer, not by the board array. It
// therefore depends on PaintDiscs and the board drawing using just these two colours for empty
// discs. x and y are set even when the result is false.
bool EmptyDiscUnderPointer(int& x, int& y) {
  MouseGetPos(x, y);
  const int pixel = GetPixel(x, y);
  return pixel == GameState.MarkColor || pixel == Colour::Black;
}

bool MenuStripClicked() {
  const ScreenRect strip = MenuStrip(ScreenMaxX);
  return MouseClickInRect(strip.x1, strip.y1, strip.x2, strip.y2, 1);
}

bool CloseBoxPressed() {
  // Tests the current button state, unlike the two click tests above.
  return MouseButtons() > 0 && MouseInRect(CloseBox.x1, CloseBox.y1, CloseBox.x2, CloseBox.y2);
}

bool IsListed(const MoveList& moves, SquareIndex square) {
  // Entries are numbered from 1 to count, so an empty list gives false at once.
  for (int i = 1; i <= moves.count; ++i) {
    if (moves.entry[i] / 10 == square / 10 && moves.entry[i] % 10 == square % 10) return true;
  }
  return false;
}

void RejectSquare(SquareIndex square) {
  Beep();
  const std::string name{ColumnLetter(square), RowDigit(square)};
  MessageBox(320, 100, "Was soll das?", name + std::string(" ist NICHT zulässig!"_cp), "",
             Colour::LightRed, Colour::Black);
  ParkPointer();
  MouseVisible(true);
}

std::string SpacedSquareName(SquareIndex square) {
  return {ColumnLetter(square), ' ', RowDigit(square)};
}

// The old text is wiped by writing blanks in the background colour, so spaces must cover the
// longest text that can stand there. The callers' 20 covers the 19 characters of "Ich suche für
// Dich!".
void ReplaceText(int x, int y, int spaces, int colour, std::string_view text) {
  WriteText(x, y, GameState.BackColor, GameState.BackColor,
            std::string(static_cast<std::size_t>(spaces), ' '));
  WriteText(x, y, colour, GameState.BackColor, text);
}

void ClearReport() {
  const int s = GameState.SquareSize;
  DrawPanel(PanelLeft(s) - 2, ReportTop(s) - 2, ScreenMaxX - 7, 10 * s, GameState.BackColor, 4,
            true);
}

void HourglassOn() {
  MouseVisible(false);
  // There is one slot for the saved cursor. A second call before HourglassOff would save the
  // hourglass itself and lose the player's cursor.
  GameState.SavedCursor = GameState.CurrentCursor;
  GameState.CurrentCursor = HourglassCursor;
  MouseSetCursor(HourglassCursor.hotX, HourglassCursor.hotY, GameState.CurrentCursor);
  const ScreenRect board = BoardArea(GameState.SquareSize);
  // Keeps the pointer on the board during the search; HourglassOff opens the range to the whole
  // screen again.
  MouseSetRange(board.x1, board.y1, board.x2, board.y2);
}

void HourglassOff() {
  MouseVisible(false);
  GameState.CurrentCursor = GameState.SavedCursor;
  MouseSetCursor(0, 0, GameState.CurrentCursor);
  MouseSetRange(0, 0, ScreenMaxX, ScreenMaxY);
}

void PlaceStone(SquareIndex square, Side side, unsigned pauseMs) {
  const ScreenPoint origin = SquareOrigin(GameState.SquareSize, square);
  PutImage(origin.x, origin.y, StonePicture(side), CopyPut);
  if (pauseMs > 0) Delay(pauseMs);
  // The animation gets the board as it was before the move, so it has to run before MakeMove
  // changes it. The score follows last and counts the new position. A pause of 0 skips the delay,
  // not the animation.
  AnimateMove(GameState.Board, square, side);
  MakeMove(GameState.Board, side, square);
  ShowScore(false);
}
