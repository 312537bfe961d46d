// The setup dialog: one or two players, the names (with the master's code), the strength, who
// begins and whether the playable squares are marked.
#include "game/setup_game.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "display/board_view.h"
#include "display/game_state.h"
#include "display/status.h"
#include "platform/cp437.h"
#include "platform/graph.h"
#include "platform/graphics_startup.h"
#include "platform/mouse.h"
#include "toolkit/entry.h"
#include "toolkit/message_box.h"
#include "toolkit/panel.h"
#include "toolkit/text_viewer.h"

namespace {

// Prepares a new game by resetting the state, drawing the board and asking the questions that fill
// GameState. SetupGame clears the previous game's flags first, then the answer to the mode
// question leads to the one-player or the two-player branch. Both branches get their names through
// AskPlayerName, which repeats until a name is long enough and brings it to one spelling.
// PlayOneGame runs this before it stores the starting board as history entry 0.
constexpr int MaxNameLength = 10;
constexpr std::size_t MinNameLength = 3;
constexpr int MaxCodeLength = 6;

// CP437 codes of the umlauts, small and capital.
constexpr char SmallAe = '\x84', SmallOe = '\x94', SmallUe = '\x81';
constexpr char CapitalAe = '\x8E', CapitalOe = '\x99', CapitalUe = '\x9A';

// Letters a to z lie 32 above their capitals, so 'a' (97) becomes 'A' (65). The umlauts have no
// such fixed distance in CP437 and need their own pairs; other characters pass unchanged.
char Capital(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  if (c == SmallAe) return CapitalAe;
  if (c == SmallOe) return CapitalOe;
  if (c == SmallUe) return CapitalUe;
  return c;
}

char Small(char c) {
  if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  if (c == CapitalAe) return SmallAe;
  if (c == CapitalOe) return SmallOe;
  if (c == CapitalUe) return SmallUe;
  return c;
}

void SetupTwoPlayerGame() {
  MouseVisible(false);
  GameState.RedPlayerName = AskPlayerName("Wie heißt Du, Spieler 1?"_cp, "", "");
  GameState.GreenPlayerName = AskPlayerName("Wie heißt Du, Spieler 2?"_cp, "", "");
  GameState.TwoPlayerMode = true;
  ShowOwners();
  GameState.SideToMove = Red;
  // Nobody is asked about marks here; ChooseMarks can still switch them off from the menu.
  GameState.ShowMarks = true;
}

void SetupOnePlayerGame() {
  GameState.GreenPlayerName = "Computer";
  MouseVisible(false);
  GameState.RedPlayerName = AskPlayerName("Der Computer fordert Dich zu", "einer Partie heraus!",
                                          "Wie heißt Du, Spieler?"_cp);
  ShowOwners();
  ChooseLevel();
  const char begins =
      AskBox(500, 270, "Willst du beginnen", "", "", "Ja", "Nein", Colour::Yellow, Colour::Red, 0);
  GameState.SideToMove = begins == 'J' ? Red : Green;
  const char marks = AskBox(500, 270, "soll ich alle", "mögliche Felder für"_cp, "dich markieren",
                            "Ja", "Nein", Colour::LightGray, Colour::LightBlue, 1);
  GameState.ShowMarks = marks == 'J';
  GameState.ShowEvaluation = false;
  // Has to follow ChooseLevel. Levels up to 3 start with the flag set; from level 4 it starts
  // cleared, and HumanTurn sets it once red plays outside the central squares.
  GameState.CentreRuleOff = GameState.Level <= 3;
  DrawStones(GameState.Board);
}

}  // namespace

void ChooseLevel() {
  ListBox(300, 100, Colour::LightGreen, Colour::White, "Auswahl der Spielstärke"_cp,
          GameState.Level);
  GameState.LevelText = std::to_string(GameState.Level);
  const std::string_view levelName = LevelNames[GameState.Level];
  MessageBox(320, 200, std::string("Gewählt wurde die Stärke "_cp) + GameState.LevelText,
             levelName.substr(std::min<std::size_t>(4, levelName.size()), 20), "",
             Colour::LightBlue, Colour::Yellow);
}

void NormaliseName(std::string& name) {
  // The first character is made a capital and the others small, so "mEISTER" becomes "Meister". An
  // empty name is left alone.
  for (std::size_t i = 0; i < name.size(); ++i)
    name[i] = i == 0 ? Capital(name[i]) : Small(name[i]);
}

std::string AskPlayerName(std::string_view line1, std::string_view line2, std::string_view line3) {
  do {
    GameState.EnteredName = InputBox(ScreenMaxX / 2, 100, line1, line2, line3, Colour::Black,
                                     Colour::White, MaxNameLength, LetterChars);
  } while (GameState.EnteredName.size() < MinNameLength);
  // Must come before the comparison with MasterName, which is case-sensitive; this way the name is
  // recognised however it was typed.
  NormaliseName(GameState.EnteredName);
  if (GameState.EnteredName == MasterName) {
    const std::int32_t code = NumberBox(ScreenMaxX / 2, 200, "Gib die Codezahl ein !", "", "",
                                        Colour::Blue, Colour::Yellow, MaxCodeLength);
    // A wrong number replaces the name itself, so the later comparisons with MasterName in
    // SuggestMove and FindHint fail without a separate flag.
    if (code != GameState.AccessCode) GameState.EnteredName = "Betrüger"_cp;
  }
  return GameState.EnteredName;
}

void SetupGame() {
  MouseVisible(false);
  GameState.Level = 0;
  // A game left by quitting keeps this flag set; without the reset the next game would end after
  // its first turn.
  GameState.QuitRequested = false;
  GameState.Board = StartPosition();
  ClearDevice();
  DrawWindow(0, 0, ScreenMaxX, ScreenMaxY, GameState.BackColor, Colour::White, Colour::LightGreen,
             "Reversi");
  DrawBoard();
  DrawStones(GameState.Board);
  // The one-player branch relies on this value, since only SetupTwoPlayerGame sets the mode. Any
  // answer but N leads to the one-player game.
  GameState.TwoPlayerMode = false;
  const char mode = AskBox(500, ScreenMaxY / 2, "Mensch gegen Computer", "", "", "Ja", "Nein",
                           Colour::Blue, Colour::White, 1);
  if (mode == 'N') {
    SetupTwoPlayerGame();
  } else {
    SetupOnePlayerGame();
  }
}
