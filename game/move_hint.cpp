// The move hint: the no-move message here, the valuing searches on the host's busy path, and
// the random pick among the moves of lowest value.
#include "game/move_hint.h"

#include "display/game_state.h"
#include "engine/hint.h"
#include "game/search_report.h"
#include "game/setup_game.h"
#include "platform/mouse.h"
#include "platform/pc.h"
#include "toolkit/message_box.h"

void FindHint(SquareIndex& hint, const Board& board) {
  MoveList moves;
  GenerateMoves(board, Red, moves);
  if (moves.count == 0) {
    const int s = GameState.SquareSize;
    MouseVisible(true);
    MessageBox(10 * s, 4 * s + s / 2, "Tut mir leid, aber,", "Du kannst nicht ziehen!", "", 12, 0);
    MouseVisible(false);
    return;
  }
  SearchContext context = SearchContextFromGameState();
  QueuedSearchProgress progress;
  context.progress = &progress;
  const Board position = board;
  const std::uint8_t level = GameState.Level;
  const bool master = GameState.EnteredName == MasterName;
  bool centreRuleOff = GameState.CentreRuleOff;
  HintValues values;
  RunSearchWork([&] { values = ValueHintMoves(context, position, level, master, centreRuleOff); },
                progress);
  context.progress = nullptr;
  StoreSearchContext(context);
  GameState.CentreRuleOff = centreRuleOff;
  hint = PickHintMove(values, [](std::uint32_t bound) { return Random(bound); });
}
