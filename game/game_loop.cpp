// The loop over games: setup, the turns until the game is over or quit, the verdict, the
// replay of the game record and the question whether to play again; then the shutdown.
#include "game/game_loop.h"

#include <limits>
#include <string>

#include "display/board_view.h"
#include "display/game_state.h"
#include "display/layout.h"
#include "display/status.h"
#include "game/computer_move.h"
#include "game/game_common.h"
#include "game/human_turn.h"
#include "game/setup_game.h"
#include "game/two_player_turn.h"
#include "platform/cp437.h"
#include "platform/graph.h"
#include "platform/graphics_startup.h"
#include "platform/mouse.h"
#include "platform/pc.h"
#include "toolkit/menu.h"
#include "toolkit/message_box.h"
#include "toolkit/panel.h"

namespace {

void PlayTurn() {
  if (GameState.TwoPlayerMode) {
    TwoPlayerTurn();
  } else if (GameState.SideToMove == Red) {
    HumanTurn();
  } else {
    ComputerMove();
  }
}

void StoreTurn() {
  // The history has room for every turn a move number can count.
  static_assert(GameHistorySize > std::numeric_limits<decltype(GameState.MoveNumber)>::max());
  GameState.GameHistory[GameState.MoveNumber] = GameState.Board;
}

void Replay() {
  for (int k = 1; k <= GameState.MoveNumber; ++k) {
    ShowMoveNumber(k);
    GameState.Board = GameState.GameHistory[k];
    DrawStones(GameState.Board);
    if (k < GameState.MoveNumber &&
        AskBox(500, 270, "Weiter", "", "", "Ja", "Nein", Colour::Red, Colour::White, 1) == 'N')
      return;
  }
}

// One game from the setup to the question whether to play another one.
bool PlayOneGame() {
  SetupGame();
  ShowScore(false);
  MouseVisible(false);
  GameState.MoveNumber = 0;
  GameState.GameHistory[0] = GameState.Board;
  DrawPanel(6, 37, ScreenMaxX - 6, 52, GameState.BackColor, 1, false);
  GameState.LevelText = std::to_string(GameState.Level);
  if (!GameState.TwoPlayerMode) {
    WriteText(10, StatusLine, GameState.TextColor, GameState.BackColor,
              std::string("Spielstärke "_cp) + GameState.LevelText);
  }
  MenuDraw();
  do {
    ++GameState.MoveNumber;
    ShowMoveNumber(GameState.MoveNumber);
    PlayTurn();
    StoreTurn();
    GameState.SideToMove = NextSide[GameState.SideToMove];
  } while (!GameOver(GameState.Board) && !GameState.QuitRequested);

  if (!GameState.QuitRequested) ShowScore(true);
  MouseVisible(true);
  if (GameState.MoveNumber > 1 && AskBox(500, 270, "Soll ich den ganzen", "Spielverlauf zeigen", "",
                                         "Ja", "Nein", Colour::Yellow, Colour::Blue, 2) == 'J')
    Replay();
  const char again = AskBox(500, 270, "Willst Du noch", "eine Runde spielen ?", "", "Ja", "Nein",
                            Colour::LightCyan, Colour::Black, 1);
  MouseVisible(false);
  return again != 'N';
}

}  // namespace

void PlayGames() {
  while (PlayOneGame()) {
  }
  ShutDown();
}

void ShutDown() {
  MenuFree();
  FreeStoneImages();
  Halt(0);
}
