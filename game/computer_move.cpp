// The computer's turn: the engine decides, this file shows it. The search runs on the host's
// busy path so the window stays alive; every other screen step runs here, in order.
#include "game/computer_move.h"

#include <string>

#include "display/board_view.h"
#include "display/game_state.h"
#include "display/layout.h"
#include "display/status.h"
#include "engine/decision.h"
#include "game/game_common.h"
#include "game/search_report.h"
#include "game/turn_common.h"
#include "platform/cp437.h"
#include "platform/graph.h"
#include "platform/mouse.h"
#include "platform/pc.h"
#include "toolkit/message_box.h"
#include "toolkit/panel.h"

// Either announces a pass and returns before the hourglass or any panel text is touched, or
// carries one move from generation to the placed stone. The move comes from the preparation alone
// or, if that asks for it, from the search.
void ComputerMove() {
  const int s = GameState.SquareSize;
  const int x = PanelLeft(s), y0 = ReportTop(s);
  MoveList generated;
  GenerateMoves(GameState.Board, Green, generated);
  if (generated.count == 0) {
    MouseVisible(true);
    const ScreenPoint box = NoMoveBox(s);
    MessageBox(box.x, box.y, "Du hast Glück, der"_cp, "Computer kann nicht ziehen!", "",
               Colour::Black, Colour::White);
    MouseVisible(false);
    return;
  }

  HourglassOn();
  MouseVisible(true);
  WriteText(11 * s, 7 * s, GameState.BackColor, GameState.BackColor, std::string(20, ' '));
  ShowMoveList(Green, generated.count, generated);
  ReplaceText(x, y0, 15, GameState.GreenColor, "PC denkt nach!");

  SearchContext context = SearchContextFromGameState();
  // A copy, so that the full list remains for painting the marks after the search, whatever
  // becomes of the candidates.
  MoveList candidates = generated;
  bool centreRuleOff = GameState.CentreRuleOff;
  const MovePreparation preparation =
      PrepareComputerMove(context, candidates, GameState.Level, GameState.MoveNumber, centreRuleOff,
                          [](std::uint32_t bound) { return Random(bound); });
  // The preparation works on a local flag and context; both go back to GameState here, before the
  // depth is read from it below and before the search starts.
  GameState.CentreRuleOff = centreRuleOff;
  StoreSearchContext(context);
  if (preparation.DepthScheduled) {
    ReplaceText(x, y0 + 15, 20, GameState.TextColor,
                "Suchtiefe : " + std::to_string(GameState.SearchDepth));
  }

  SquareIndex move = preparation.Move;
  if (preparation.SearchNeeded) {
    const Board board = GameState.Board;
    // The lambda holds references to these locals and sets `move`, which is read right after the
    // call, so RunShownSearch must not return before the search has ended.
    RunShownSearch(context, [&](SearchContext& shown) {
      move = RunComputerSearch(shown, board, candidates, centreRuleOff);
    });
  }

  // Lands on the spot that was blanked with 20 spaces at the start of the turn.
  WriteText(11 * s, 7 * s, GameState.GreenColor, GameState.BackColor,
            "Mein Zug : " + SpacedSquareName(move));
  if (GameState.ShowMarks) {
    MouseVisible(false);
    PaintDiscs(generated, generated.count, GameState.TextColor);
  }
  MouseVisible(false);
  // Fifteen spaces cover the 14 characters of "PC denkt nach!" written at the same place.
  WriteText(x, y0, GameState.BackColor, GameState.BackColor, std::string(15, ' '));
  PlaceStone(move, Green, 800);
  HourglassOff();
}
