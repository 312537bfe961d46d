// The human's turn against the computer: the move list, the wait for a legal click with the
// menu and the close box on the way, and the move played with its animation.
#include "game/human_turn.h"

#include <cmath>
#include <string>

#include "display/animation.h"
#include "display/board_view.h"
#include "display/game_state.h"
#include "display/status.h"
#include "game/game_common.h"
#include "game/menu_commands.h"
#include "platform/cp437.h"
#include "platform/graph.h"
#include "platform/graphics_startup.h"
#include "platform/mouse.h"
#include "platform/pc.h"
#include "toolkit/menu.h"
#include "toolkit/message_box.h"
#include "toolkit/panel.h"

namespace {

int PromptLine() {
  const int s = GameState.SquareSize;
  return 3 * s + s / 2;
}

// Nearest whole number, halves away from zero.
int Nearest(double value) {
  return static_cast<int>(std::round(value));
}

}  // namespace

// Turns a pixel back into column * 10 + row by rounding to the nearest disc centre. With 40-pixel
// squares, (130, 210) gives 110 / 40 = 2.75, so column 3, and 190 / 40 = 4.75, so 5 less the
// one-square offset, row 4: square 34. The cast keeps the fractions that integer division would
// drop before the rounding.
SquareIndex SquareFromPoint(int x, int y) {
  const int s = GameState.SquareSize;
  const int column = Nearest(static_cast<double>(x - s / 2) / s);
  const int row = Nearest(static_cast<double>(y - s / 2) / s) - 1;
  return static_cast<SquareIndex>(10 * column + row);
}

// The close box is drawn pressed while the question is open and raised again if the game goes on.
// A yes only sets QuitRequested; PlayOneGame tests it once the turn has returned.
bool AskQuit() {
  DrawPanel(7, 7, 29, 19, 10, 2, false);
  const char answer = AskBox(500, 270, "Willst Du wirklich", "das Spiel beenden?", "", "Ja, leider",
                             "Nein", 0, 15, 2);
  if (answer == 'J') {
    MouseVisible(false);
    GameState.QuitRequested = true;
    return true;
  }
  DrawPanel(6, 6, 30, 20, 10, 1, false);
  ParkPointer();
  return false;
}

// The same rectangle that the pointer is confined to while the computer thinks: with 40-pixel
// squares, x 40 to 360 and y 80 to 405.
bool BoardClicked() {
  const int s = GameState.SquareSize;
  return MouseClickInRect(s, 2 * s, 9 * s, 10 * s + 5, 1);
}

// Judges by the colour on screen, not by the board, so the discs must be painted in MarkColor or 0
// to be clickable. x and y are set even when the answer is false.
bool EmptyDiscUnderPointer(int& x, int& y) {
  MouseGetPos(x, y);
  const int pixel = GetPixel(x, y);
  return pixel == GameState.MarkColor || pixel == 0;
}

bool MenuStripClicked() {
  return MouseClickInRect(0, 25, ScreenMaxX / 2, 50, 1);
}

bool CloseBoxPressed() {
  return MouseButtons() > 0 && MouseInRect(6, 6, 30, 20);
}

bool IsListed(const MoveList& moves, SquareIndex square) {
  for (int i = 1; i <= moves.count; ++i) {
    if (moves.entry[i] / 10 == square / 10 && moves.entry[i] % 10 == square % 10) return true;
  }
  return false;
}

void RejectSquare(SquareIndex square) {
  Beep();
  const std::string name{ColumnLetter(square), RowDigit(square)};
  MessageBox(320, 100, "Was soll das?", name + std::string(" ist NICHT zulässig!"_cp), "", 12, 0);
  ParkPointer();
  MouseVisible(true);
}

std::string SpacedSquareName(SquareIndex square) {
  return {ColumnLetter(square), ' ', RowDigit(square)};
}

// The blanks are needed because a shorter new text would leave the end of the old one standing;
// spaces must therefore cover the longest text shown there.
void ReplaceText(int x, int y, int spaces, int colour, std::string_view text) {
  WriteText(x, y, GameState.BackColor, GameState.BackColor,
            std::string(static_cast<std::size_t>(spaces), ' '));
  WriteText(x, y, colour, GameState.BackColor, text);
}

// Polls the mouse until a listed square is clicked or the user confirms quitting. Without a legal
// move it returns at once with the board unchanged, which makes the turn a pass.
void HumanTurn() {
  const int s = GameState.SquareSize;
  MoveList moves;
  GenerateMoves(GameState.Board, Red, moves);
  const int x0 = 10 * s;
  ParkPointer();
  MouseVisible(true);
  if (moves.count == 0) {
    MessageBox(x0, 4 * s + s / 2, "Spieler kann nicht ziehen!", "", "", 13, 0);
    MouseVisible(false);
    return;
  }
  ShowMoveList(Red, moves.count, moves);
  MouseVisible(false);
  ReplaceText(s + x0, PromptLine(), 20, GameState.RedColor, "Dein Zug :        ");
  MouseVisible(true);

  SquareIndex square = 0;
  for (;;) {
    int x = 0, y = 0;
    if (BoardClicked()) {
      // Clicks on other colours are passed over silently; an empty disc that is not a legal move
      // gets the beep and message below.
      if (!EmptyDiscUnderPointer(x, y)) continue;
      square = SquareFromPoint(x, y);
      if (IsListed(moves, square)) break;
      RejectSquare(square);
    } else if (MenuStripClicked()) {
      int menu = 0, item = 0;
      MenuSelect(menu, item);
      // A take-back refills moves in place, so the next click is tested against the restored
      // position.
      RunMenuCommand(menu, item, MenuForm::OnePlayer, moves);
    } else if (CloseBoxPressed()) {
      if (AskQuit()) return;
    }
  }

  MouseVisible(false);
  DrawPanel(x0 - 2, 7 * s + s / 2 - 2, ScreenMaxX - 7, 10 * s, GameState.BackColor, 4, true);
  WriteText(s + x0 + 90, PromptLine(), GameState.RedColor, GameState.BackColor,
            SpacedSquareName(square));
  // Must come before the stone is drawn: the chosen square is in the list too, and its disc would
  // otherwise be filled over the stone.
  if (GameState.ShowMarks) PaintDiscs(moves, moves.count, GameState.TextColor);
  PutImage((square / 10) * s, (square % 10 + 1) * s, StoneImages[9].data(), CopyPut);
  Delay(800);
  // The animation gets the board as it was before the move, so MakeMove has to follow it.
  AnimateMove(GameState.Board, square, Red);
  MakeMove(GameState.Board, Red, square);
  ShowScore(false);
  // One move outside the central squares is enough; later central moves leave the flag set.
  if (!IsCentralSquare(square)) GameState.CentreRuleOff = true;
  MouseVisible(false);
}
