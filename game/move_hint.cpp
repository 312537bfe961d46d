// The move hint: the no-move message here, the valuing searches on the host's busy path, and
// the random pick among the moves of lowest value.
#include "game/move_hint.h"

#include "display/game_state.h"
#include "display/layout.h"
#include "engine/hint.h"
#include "game/search_report.h"
#include "game/setup_game.h"
#include "platform/graph.h"
#include "platform/mouse.h"
#include "platform/pc.h"
#include "toolkit/message_box.h"

void FindHint(SquareIndex& hint, const Board& board) {
  MoveList moves;
  GenerateMoves(board, Red, moves);
  if (moves.count == 0) {
    const ScreenPoint box = NoMoveBox(GameState.SquareSize);
    MouseVisible(true);
    MessageBox(box.x, box.y, "Tut mir leid, aber,", "Du kannst nicht ziehen!", "", Colour::LightRed,
               Colour::Black);
    MouseVisible(false);
    return;
  }
  SearchContext context = SearchContextFromGameState();
  const Board position = board;
  const std::uint8_t level = GameState.Level;
  const bool master = GameState.EnteredName == MasterName;
  bool centreRuleOff = GameState.CentreRuleOff;
  HintValues values;
  RunShownSearch(context, [&](SearchContext& shown) {
    values = ValueHintMoves(shown, position, level, master, centreRuleOff);
  });
  GameState.CentreRuleOff = centreRuleOff;
  hint = PickHintMove(values, [](std::uint32_t bound) { return Random(bound); });
}
