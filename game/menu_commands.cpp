// The menu commands: info, instructions, take-back, suggestion, strength, marks, cursor and the
// evaluation display.
#include "game/menu_commands.h"

#include <string>

#include "display/board_view.h"
#include "display/game_state.h"
#include "display/layout.h"
#include "display/status.h"
#include "game/game_common.h"
#include "game/move_hint.h"
#include "game/setup_game.h"
#include "game/turn_common.h"
#include "platform/cp437.h"
#include "platform/graph.h"
#include "platform/graphics_startup.h"
#include "platform/mouse.h"
#include "toolkit/message_box.h"
#include "toolkit/panel.h"
#include "toolkit/text_viewer.h"

// Holds the rules text and carries out the menu commands while a turn waits for its move.
// RunMenuCommand maps a menu and item pair to one command, and MenuForm decides whose moves count
// and which commands apply. The commands work directly on GameState and on the waiting turn's move
// list, so the turn loop sees their effect at its next click. Those that write over the one-player
// prompt restore it before they return.
const std::array<std::string_view, 21> InstructionLines = {
    "",
    "Jeder Spieler hat Spielmarken",
    "seiner Farbe. Abwechselnd wird",
    "gezogen. Ein Zug besteht darin,",
    "eine Spielmarke so auf ein leeres",
    "Spielfeld zu setzen, daß mindestens"_cp,
    "eine Marke eingeschlossen wird.",
    "Alle waagerecht, senkrecht und",
    "diagonal eingeschlossenen Marken",
    "des Gegners bekommen die Farbe des",
    "Spielers, der am Zug ist. Kann kein",
    "Spieler mehr ziehen, ist die Partie",
    "zu Ende. Sieger ist derjenige, der",
    "mehr eigene Steine hat.",
};

namespace {

// The one-player prompt again, after a command wrote over it.
void RestorePrompt() {
  // The pointer is hidden while the text changes and is parked before it is shown again.
  MouseVisible(false);
  const int s = GameState.SquareSize;
  ReplaceText(s + PanelLeft(s), PromptLine(s), 20, GameState.RedColor, "Dein Zug : ");
  ParkPointer();
  MouseVisible(true);
}

void ShowSuggestion() {
  MessageBox(ScreenMaxX / 2, 100, "Mein Vorschlag : ", SpacedSquareName(GameState.SuggestedSquare),
             "", Colour::LightBlue, Colour::Yellow);
}

}  // namespace

void ShowInfo() {
  MessageBox(320, 100, "Dieses SUPER-SPIEL", "wurde von Tamuk entwickelt.", "",
             Colour::LightMagenta, Colour::LightGreen);
  ParkPointer();
}

void ShowInstructions() {
  // All twenty lines are copied, the empty ones too, so no text from an earlier use of TextLines
  // stays below the rules.
  for (int i = 1; i <= 20; ++i) TextLines[i] = InstructionLines[i];
  TextViewer(320, 100, Colour::LightRed, Colour::White, "Anleitung");
}

// Goes back two turns at a time, so the same side is to move again and SideToMove needs no change.
// If that side has no move in the restored position, the loop goes back two more, as long as the
// move number is at least 3. At move number 1 or 2 nothing happens and moves keeps its contents.
void TakeBack(MenuForm form, MoveList& moves) {
  const int s = GameState.SquareSize;
  const Side side = form == MenuForm::OnePlayer ? Red : GameState.SideToMove;
  do {
    if (GameState.MoveNumber > 2) {
      GameState.MoveNumber = static_cast<std::uint8_t>(GameState.MoveNumber - 2);
      ShowMoveNumber(GameState.MoveNumber);
      // GameHistory[n] holds the board after turn n, and MoveNumber already counts the waiting
      // turn. From turn 5 the number drops to 3 and the board comes from entry 2, the position
      // before turn 3. Later turns overwrite the entries above it through StoreTurn.
      GameState.Board = GameState.GameHistory[GameState.MoveNumber - 1];
      DrawStones(GameState.Board);
      ShowScore(false);
      GenerateMoves(GameState.Board, side, moves);
      if (moves.count == 0) {
        const ScreenPoint box = NoMoveBox(s);
        MessageBox(box.x, box.y, "Spieler kann nicht ziehen!", "", "", Colour::LightMagenta,
                   Colour::Black);
      } else if (form == MenuForm::OnePlayer) {
        ShowMoveList(Red, moves.count, moves);
        RestorePrompt();
      } else {
        ShowMoveList(GameState.SideToMove, moves.count, moves);
        ParkPointer();
      }
    }
  } while (moves.count == 0 && GameState.MoveNumber >= 3);
}

void SuggestMove(MenuForm form) {
  const Board position = GameState.Board;
  if (form == MenuForm::TwoPlayer) {
    // In a two-player game only a red player with the master's name gets a suggestion, and only on
    // red's turn, because FindHint values red's moves alone.
    if (GameState.RedPlayerName != MasterName || GameState.SideToMove != Red) return;
    MouseVisible(false);
    // Must be set before FindHint, which reads the level from GameState; SetupGame had left it at
    // 0 for a two-player game.
    GameState.Level = 5;
    FindHint(GameState.SuggestedSquare, position);
    ShowSuggestion();
    ParkPointer();
    return;
  }
  const int s = GameState.SquareSize;
  // HourglassOn and HourglassOff enclose the search; the cursor and the mouse range have to be
  // back before the suggestion box and the prompt appear.
  HourglassOn();
  ReplaceText(s + PanelLeft(s), PromptLine(s), 20, Colour::LightMagenta, "Ich suche für Dich!"_cp);
  MouseVisible(true);
  FindHint(GameState.SuggestedSquare, position);
  HourglassOff();
  ShowSuggestion();
  RestorePrompt();
}

// ChooseLevel has already updated Level and LevelText, so only the status line is left to rewrite.
// SearchContextFromGameState does not carry the level; FindHint reads it afresh for each hint.
void ChangeLevel() {
  ChooseLevel();
  MouseVisible(false);
  // The two spaces cover the second digit of a longer earlier level.
  WriteText(10, StatusLine, GameState.TextColor, GameState.BackColor,
            std::string("Spielstärke "_cp) + GameState.LevelText + "  ");
  ParkPointer();
  MouseVisible(true);
}

void ChooseMarks(const MoveList& moves) {
  const char answer =
      AskBox(ScreenMaxX / 2, 100, "Sollen deine möglichen"_cp, "Züge angezeigt werden?"_cp, "",
             "Aber sicher", "Brauch ich nicht", Colour::LightRed, Colour::Black, 1);
  GameState.ShowMarks = answer == 'A';
  // Black stands for unmarked. EmptyDiscUnderPointer accepts both the mark colour and black, so
  // the squares stay clickable with either answer.
  const int colour = GameState.ShowMarks ? GameState.MarkColor : int{Colour::Black};
  MouseVisible(false);
  PaintDiscs(moves, moves.count, colour);
  ParkPointer();
  MouseVisible(true);
}

void ChangeCursor() {
  MouseVisible(true);
  const char answer =
      AskBox(ScreenMaxX / 2, 100, "Bitte einen neuen", "Mauszeiger wählen."_cp,
             "Was darf es denn sein:", "Pfeil", "Hand", Colour::LightBlue, Colour::Yellow, 0);
  // Any answer other than P selects the hand. CurrentCursor is also what HourglassOn saves, so the
  // choice survives a search.
  GameState.CurrentCursor = answer == 'P' ? ArrowCursor : HandCursor;
  MouseVisible(false);
  MouseSetCursor(0, 0, GameState.CurrentCursor);
  ParkPointer();
  MouseVisible(true);
}

void ChooseEvaluation() {
  const char answer = AskBox(ScreenMaxX / 2, 100, "Willst Du die Zugbewertung ?", "", "", "Ja",
                             "Nein", Colour::LightBlue, Colour::Yellow, 2);
  // The running turn is not affected; the flag reaches a search when SearchContextFromGameState
  // copies it.
  GameState.ShowEvaluation = answer == 'J';
}

// The strength and evaluation commands apply only to the one-player form; in a two-player game
// their items do nothing.
void RunMenuCommand(int menu, int item, MenuForm form, MoveList& moves) {
  const bool onePlayer = form == MenuForm::OnePlayer;
  if (menu == 1 && item == 1) {
    ShowInfo();
  } else if (menu == 1 && item == 2) {
    ShowInstructions();
  } else if (menu == 2 && item == 1) {
    TakeBack(form, moves);
  } else if (menu == 2 && item == 2) {
    SuggestMove(form);
  } else if (menu == 2 && item == 3) {
    if (onePlayer) ChangeLevel();
  } else if (menu == 2 && item == 4) {
    ChooseMarks(moves);
  } else if (menu == 3 && item == 1) {
    ChangeCursor();
  } else if (menu == 3 && item == 2) {
    if (onePlayer) ChooseEvaluation();
  }
}
