// The two-player turn: like the human's turn against the computer, but for the side to move,
// with the player's name and colour, two prompt lines and no pause before the animation.
#include "game/two_player_turn.h"

#include <string>

#include "display/board_view.h"
#include "display/game_state.h"
#include "display/layout.h"
#include "display/status.h"
#include "game/game_common.h"
#include "game/menu_commands.h"
#include "game/turn_common.h"
#include "platform/graph.h"
#include "platform/mouse.h"
#include "toolkit/menu.h"
#include "toolkit/message_box.h"
#include "toolkit/panel.h"

// Generates the moves of the side to move once, then polls the mouse until a click hits a square
// in that list, which PlaceStone plays. An empty list ends the turn with a message box instead,
// and a confirmed quit ends it with no stone placed.
void TwoPlayerTurn() {
  const int s = GameState.SquareSize;
  const Side side = GameState.SideToMove;
  MoveList moves;
  GenerateMoves(GameState.Board, side, moves);
  const int x0 = PanelLeft(s);
  ParkPointer();
  MouseVisible(true);
  const bool red = side == Red;
  const std::string& name = red ? GameState.RedPlayerName : GameState.GreenPlayerName;
  const int colour = red ? GameState.RedColor : GameState.GreenColor;
  const int y = PromptLine(s);
  if (moves.count == 0) {
    const ScreenPoint box = NoMoveBox(s);
    MessageBox(box.x, box.y, name + " kann nicht ziehen!", "", "", colour, Colour::Black);
    return;
  }
  ShowMoveList(side, moves.count, moves);
  MouseVisible(false);
  ReplaceText(x0, y, 29, colour, name + " zieht auf :   ");
  ReplaceText(x0, y + 4 * s, 29, colour, name + " ist dran!");
  Beep();
  MouseVisible(true);

  SquareIndex square = 0;
  for (;;) {
    // Read before the menu runs, so a button still down when the menu returns is not taken as a
    // move in this pass.
    const bool boardClick = BoardClicked();
    if (MenuStripClicked()) {
      int menu = 0, item = 0;
      MenuSelect(menu, item);
      RunMenuCommand(menu, item, MenuForm::TwoPlayer, moves);
    }
    int px = 0, py = 0;
    if (boardClick) {
      // A click off every empty disc is ignored without the beep that an unlisted empty square
      // gets.
      if (!EmptyDiscUnderPointer(px, py)) continue;
      square = SquareFromPoint(px, py);
      if (IsListed(moves, square)) break;
      RejectSquare(square);
    } else if (CloseBoxPressed()) {
      if (AskQuit()) return;
    }
  }

  // ClearReport needs the cursor hidden.
  MouseVisible(false);
  ClearReport();
  WriteText(4 * s + x0 + 20, y, colour, GameState.BackColor, SpacedSquareName(square));
  // The chosen square is in moves too, so this precedes PlaceStone; afterwards its disc would
  // cover the new stone.
  if (GameState.ShowMarks) PaintDiscs(moves, moves.count, GameState.TextColor);
  MouseVisible(false);
  PlaceStone(square, side, 0);
}
