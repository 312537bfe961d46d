// The two-player turn: like the human's turn against the computer, but for the side to move,
// with the player's name and colour, two prompt lines and no pause before the animation.
#include "game/two_player_turn.h"

#include <string>

#include "display/animation.h"
#include "display/board_view.h"
#include "display/game_state.h"
#include "display/status.h"
#include "game/game_common.h"
#include "game/human_turn.h"
#include "game/menu_commands.h"
#include "platform/graph.h"
#include "platform/graphics_startup.h"
#include "platform/mouse.h"
#include "toolkit/menu.h"
#include "toolkit/message_box.h"
#include "toolkit/panel.h"

// Waits in a polling loop for a listed square, then draws, animates and makes the move. It returns
// with no move made when the side has none or the player confirms quitting, and it does not itself
// switch the side to move.
void TwoPlayerTurn() {
  const int s = GameState.SquareSize;
  const Side side = GameState.SideToMove;
  MoveList moves;
  GenerateMoves(GameState.Board, side, moves);
  const int x0 = 10 * s;
  ParkPointer();
  MouseVisible(true);
  const bool red = side == Red;
  const std::string& name = red ? GameState.RedPlayerName : GameState.GreenPlayerName;
  const int colour = red ? GameState.RedColor : GameState.GreenColor;
  const int y = 3 * s + s / 2;
  if (moves.count == 0) {
    MessageBox(x0, 4 * s + s / 2, name + " kann nicht ziehen!", "", "", colour, 0);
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
    const bool boardClick = BoardClicked();
    if (MenuStripClicked()) {
      int menu = 0, item = 0;
      MenuSelect(menu, item);
      // The command may replace moves, as taking back does, so a later click is checked against
      // the new list.
      RunMenuCommand(menu, item, MenuForm::TwoPlayer, moves);
    }
    int px = 0, py = 0;
    if (boardClick) {
      if (!EmptyDiscUnderPointer(px, py)) continue;
      square = SquareFromPoint(px, py);
      // The only way out of the loop short of returning, so the code below can rely on a legal
      // square.
      if (IsListed(moves, square)) break;
      RejectSquare(square);
    } else if (CloseBoxPressed()) {
      if (AskQuit()) return;
    }
  }

  MouseVisible(false);
  DrawPanel(x0 - 2, 7 * s + s / 2 - 2, ScreenMaxX - 7, 10 * s, GameState.BackColor, 4, true);
  WriteText(4 * s + x0 + 20, y, colour, GameState.BackColor, SpacedSquareName(square));
  // Has to precede the stone: the chosen square is in the list too, and its disc would otherwise
  // cover the picture.
  if (GameState.ShowMarks) PaintDiscs(moves, moves.count, GameState.TextColor);
  MouseVisible(false);
  // The tens of a square number give the column and the units the row, one square further down: 34
  // with 40-pixel squares lands at (120, 200).
  PutImage((square / 10) * s, (square % 10 + 1) * s, StoneImages[red ? 9 : 0].data(), CopyPut);
  // The animation gets the board as it was before the move; MakeMove then changes it, and the
  // score follows last so that it counts the new position.
  AnimateMove(GameState.Board, square, side);
  MakeMove(GameState.Board, side, square);
  ShowScore(false);
}
