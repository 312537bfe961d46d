// The human's turn against the computer: the move list, the wait for a legal click with the
// menu and the close box on the way, and the move played with its animation.
#include "game/human_turn.h"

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

// Plays red's turn of a one-player game as a polling loop. Red's legal moves are generated once
// into a list, and the loop then tests board, menu strip and close box in that order until a
// listed square is clicked or quitting is confirmed. Menu commands work on the same list, so a
// take-back changes which squares the next click may choose. Having no move or quitting returns
// without placing a stone, and PlayOneGame then stores the unchanged board as this turn.
void HumanTurn() {
  const int s = GameState.SquareSize;
  MoveList moves;
  GenerateMoves(GameState.Board, Red, moves);
  const int x0 = PanelLeft(s);
  ParkPointer();
  MouseVisible(true);
  if (moves.count == 0) {
    const ScreenPoint box = NoMoveBox(s);
    MessageBox(box.x, box.y, "Spieler kann nicht ziehen!", "", "", Colour::LightMagenta,
               Colour::Black);
    MouseVisible(false);
    return;
  }
  ShowMoveList(Red, moves.count, moves);
  MouseVisible(false);
  ReplaceText(s + x0, PromptLine(s), 20, GameState.RedColor, "Dein Zug :        ");
  MouseVisible(true);

  SquareIndex square = 0;
  for (;;) {
    int x = 0, y = 0;
    if (BoardClicked()) {
      // A disc in neither the mark colour nor black is ignored without a message; an empty but
      // unlisted square gets RejectSquare instead.
      if (!EmptyDiscUnderPointer(x, y)) continue;
      square = SquareFromPoint(x, y);
      if (IsListed(moves, square)) break;
      RejectSquare(square);
    } else if (MenuStripClicked()) {
      int menu = 0, item = 0;
      MenuSelect(menu, item);
      RunMenuCommand(menu, item, MenuForm::OnePlayer, moves);
    } else if (CloseBoxPressed()) {
      if (AskQuit()) return;
    }
  }

  MouseVisible(false);
  ClearReport();
  WriteText(s + x0 + 90, PromptLine(s), GameState.RedColor, GameState.BackColor,
            SpacedSquareName(square));
  if (GameState.ShowMarks) PaintDiscs(moves, moves.count, GameState.TextColor);
  PlaceStone(square, Red, 800);
  if (!IsCentralSquare(square)) GameState.CentreRuleOff = true;
  MouseVisible(false);
}
