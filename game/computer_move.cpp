// The computer's turn: the engine decides, this file shows it. The search runs on the host's
// busy path so the window stays alive; every other screen step runs here, in order.
#include "game/computer_move.h"

#include <string>

#include "display/animation.h"
#include "display/board_view.h"
#include "display/game_state.h"
#include "display/status.h"
#include "engine/decision.h"
#include "game/game_common.h"
#include "game/human_turn.h"
#include "game/search_report.h"
#include "platform/cp437.h"
#include "platform/graph.h"
#include "platform/graphics_startup.h"
#include "platform/mouse.h"
#include "platform/pc.h"
#include "toolkit/message_box.h"
#include "toolkit/panel.h"

// Prepares the move, runs the search if the preparation asks for one, and draws the result before
// MakeMove, so that the animation still gets the position with the stones unturned. Counting the
// turn, storing the history and changing sides are left to PlayOneGame, which does them after a
// pass too.
void ComputerMove() {
  const int s = GameState.SquareSize;
  const int x = 10 * s, y0 = 7 * s + s / 2;
  MoveList generated;
  GenerateMoves(GameState.Board, Green, generated);
  if (generated.count == 0) {
    MouseVisible(true);
    MessageBox(x, 4 * s + s / 2, "Du hast Glück, der"_cp, "Computer kann nicht ziehen!", "", 0, 15);
    MouseVisible(false);
    return;
  }

  // Saved here and put back after the move. The pass above returns before this point and so has no
  // cursor or pointer range to restore.
  GameState.SavedCursor = GameState.CurrentCursor;
  GameState.CurrentCursor = HourglassCursor;
  MouseVisible(false);
  MouseSetCursor(HourglassCursor.hotX, HourglassCursor.hotY, GameState.CurrentCursor);
  MouseVisible(true);
  WriteText(11 * s, 7 * s, GameState.BackColor, GameState.BackColor, std::string(20, ' '));
  ShowMoveList(Green, generated.count, generated);
  MouseSetRange(s, 2 * s, 9 * s, 10 * s + 5);
  ReplaceText(x, y0, 15, GameState.GreenColor, "PC denkt nach!");

  SearchContext context = SearchContextFromGameState();
  // The preparation and the search work on this copy, so generated keeps the full list for
  // PaintDiscs.
  MoveList candidates = generated;
  bool centreRuleOff = GameState.CentreRuleOff;
  const MovePreparation preparation =
      PrepareComputerMove(context, candidates, GameState.Level, GameState.MoveNumber, centreRuleOff,
                          [](std::uint32_t bound) { return Random(bound); });
  GameState.CentreRuleOff = centreRuleOff;
  StoreSearchContext(context);
  if (preparation.DepthScheduled) {
    ReplaceText(x, y0 + 15, 20, GameState.TextColor,
                "Suchtiefe : " + std::to_string(GameState.SearchDepth));
  }

  // This move stands when no search is needed; otherwise the search overwrites it.
  SquareIndex move = preparation.Move;
  if (preparation.SearchNeeded) {
    QueuedSearchProgress progress;
    context.progress = &progress;
    const Board board = GameState.Board;
    // The lambda writes move and reads the other locals by reference, so the work has to be over
    // when this call returns.
    RunSearchWork([&] { move = RunComputerSearch(context, board, candidates, centreRuleOff); },
                  progress);
    // The progress object ends with this block, so the context must let go of it before it is
    // stored.
    context.progress = nullptr;
    StoreSearchContext(context);
  }

  WriteText(11 * s, 7 * s, GameState.GreenColor, GameState.BackColor,
            "Mein Zug : " + SpacedSquareName(move));
  if (GameState.ShowMarks) {
    MouseVisible(false);
    PaintDiscs(generated, generated.count, GameState.TextColor);
  }
  MouseVisible(false);
  WriteText(x, y0, GameState.BackColor, GameState.BackColor, std::string(15, ' '));
  // The tens are the column and the units the row, drawn one square lower: with s = 40, move 34
  // goes to (120, 200).
  PutImage(s * (move / 10), s * (move % 10 + 1), StoneImages[0].data(), CopyPut);
  Delay(800);
  AnimateMove(GameState.Board, move, Green);
  MakeMove(GameState.Board, Green, move);
  ShowScore(false);
  GameState.CurrentCursor = GameState.SavedCursor;
  MouseSetCursor(0, 0, GameState.CurrentCursor);
  MouseSetRange(0, 0, ScreenMaxX, ScreenMaxY);
  MouseVisible(false);
}
