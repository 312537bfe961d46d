// The setup dialog (the master's code included), the human's clicks on the board, the close box
// and quitting, the right button on every question, and closing the window at any moment.
#include <gtest/gtest.h>

#include <string>

#include "display/game_state.h"
#include "engine/board.h"
#include "engine/hint.h"
#include "platform/mouse.h"
#include "tests/game/game_driver.h"

namespace {

// The expected count for Suggest: the engine's hint valuation run directly on a position, with a
// fresh context so that no earlier search is counted. The centre rule is off up to level 3, as
// PlanGame has it, so the result fits a game only while its rule is still as it was at the start.
std::uint32_t HintPositions(const Board& board, int level, bool master) {
  SearchContext context;
  bool centreRuleOff = level <= 3;
  ValueHintMoves(context, board, static_cast<std::uint8_t>(level), master, centreRuleOff);
  return context.PositionCount;
}

// One suggestion from the menu; the positions its searches evaluated.
std::uint32_t Suggest(GameDriver& d) {
  // The game's counter is read before and after and only the difference is returned, so searches
  // made earlier in the game do not matter. The second reading must wait for the suggestion's
  // message.
  const std::uint32_t before = GameState.PositionCount;
  d.ChooseMenu(2, 2);
  EXPECT_TRUE(d.Acknowledge("Mein Vorschlag : ")) << d.Screen();
  return GameState.PositionCount - before;
}

// True means only that the prompt came and went, not that the code was accepted: the test with the
// wrong code expects true as well. The result tells the caller whether the setup has moved on.
bool EnterCode(GameDriver& d, std::int32_t code) {
  if (!d.WaitText("Gib die Codezahl ein !")) return false;
  d.Type(std::to_string(code));
  d.Enter();
  return d.WaitGone("Gib die Codezahl ein !");
}

// Clicks the middle of the box and returns without waiting for the question, so callers wait for
// "Willst Du wirklich" themselves.
void PressCloseBox(GameDriver& d, std::uint16_t buttons = 1) {
  d.Click((CloseBox.x1 + CloseBox.x2) / 2, (CloseBox.y1 + CloseBox.y2) / 2, buttons);
}

}  // namespace

TEST(Setup, OnePlayerStrengthMessagesAndTheCentreRule) {
  const struct {
    int level;
    const char* name;
    // Levels 3 and 4 stand on either side of the limit: the rule is off up to 3 and in force from
    // 4 on.
    bool centreRuleOff;
  } cases[] = {{1, "Anfänger", true},
               {3, "Erfahrener", true},
               {4, "Fortgeschrittener", false},
               {10, " Superhirn", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    GameDriver d;
    ASSERT_TRUE(d.Answer("Mensch gegen Computer", "Ja"));
    ASSERT_TRUE(d.EnterName("Wie heißt Du, Spieler?", "Anna"));
    ASSERT_TRUE(d.ChooseLevel(c.level));
    ASSERT_TRUE(d.WaitText("Gewählt wurde die Stärke " + std::to_string(c.level)));
    EXPECT_TRUE(d.Shows(c.name));
    ASSERT_TRUE(d.Acknowledge("Gewählt wurde die Stärke"));
    ASSERT_TRUE(d.Answer("Willst du beginnen", "Ja"));
    ASSERT_TRUE(d.Answer("dich markieren", "Ja"));
    ASSERT_TRUE(d.WaitHumanTurn(1));
    EXPECT_EQ(GameState.CentreRuleOff, c.centreRuleOff);
    EXPECT_TRUE(GameState.ShowMarks);
    EXPECT_FALSE(GameState.ShowEvaluation);
    EXPECT_EQ(GameState.GreenPlayerName, "Computer");
    EXPECT_TRUE(d.Shows("Spielstärke " + std::to_string(c.level)));
  }
}

// "Al" is refused for its two letters, and "ZOË" shrinks to "ZO" and is refused too. Each question
// must still stand after the refusal, for the same player.
TEST(Setup, ShortNamesAreAskedAgainAndNamesAreNormalised) {
  GameDriver d;
  ASSERT_TRUE(d.Answer("Mensch gegen Computer", "Nein"));
  ASSERT_TRUE(d.EnterName("Wie heißt Du, Spieler 1?", "Al"));
  // Gives the program time to deal with the short name. Checked at once, the question might be
  // found merely because nothing had reacted yet.
  d.Run(500);
  ASSERT_TRUE(d.Shows("Wie heißt Du, Spieler 1?"));
  ASSERT_TRUE(d.EnterName("Wie heißt Du, Spieler 1?", "üBERALL"));
  // Ë is no name letter and cannot be typed: two letters are left, too few.
  ASSERT_TRUE(d.EnterName("Wie heißt Du, Spieler 2?", "ZOË"));
  d.Run(500);
  ASSERT_TRUE(d.Shows("Wie heißt Du, Spieler 2?"));
  ASSERT_TRUE(d.EnterName("Wie heißt Du, Spieler 2?", "bERND"));
  ASSERT_TRUE(d.WaitPlayerTurn(1)) << d.Screen();
  // Names are kept in CP437, where the umlaut has another encoding than in this source, so this
  // one is converted first. "Bernd" is plain ASCII, the same in both, and is compared directly.
  EXPECT_EQ(Utf8FromCp437(GameState.RedPlayerName), "Überall");
  EXPECT_EQ(GameState.GreenPlayerName, "Bernd");
  EXPECT_EQ(GameState.EnteredName, "Bernd");
  EXPECT_TRUE(d.Shows("Überall besitzt"));
  EXPECT_TRUE(d.Shows("Überall zieht auf :   "));
}

TEST(MasterMode, RightCodeKeepsTheNameAndTheHintSearchesAtFullStrength) {
  GameDriver d;
  ASSERT_TRUE(d.Answer("Mensch gegen Computer", "Ja"));
  ASSERT_TRUE(d.EnterName("Wie heißt Du, Spieler?", "mEISTER"));
  // The argument is evaluated before EnterCode waits for the prompt, so the game must have set
  // AccessCode by the time the name has been entered.
  ASSERT_TRUE(EnterCode(d, GameState.AccessCode));
  ASSERT_TRUE(d.ChooseLevel(6));
  ASSERT_TRUE(d.Acknowledge("Gewählt wurde die Stärke 6"));
  ASSERT_TRUE(d.Answer("Willst du beginnen", "Ja"));
  ASSERT_TRUE(d.Answer("dich markieren", "Nein"));
  ASSERT_TRUE(d.WaitHumanTurn(1));
  EXPECT_EQ(GameState.RedPlayerName, "Meister");
  EXPECT_TRUE(d.Shows("Meister besitzt"));
  EXPECT_EQ(Suggest(d), HintPositions(StartPosition(), 6, true));
  // Guards the check above and its counterpart in the next test: if both searches evaluated
  // equally many positions, the counts could not tell a master from a cheat.
  EXPECT_NE(HintPositions(StartPosition(), 6, true), HintPositions(StartPosition(), 6, false));
}

TEST(MasterMode, WrongCodeMakesACheatWhoseHintStaysShallow) {
  GameDriver d;
  ASSERT_TRUE(d.Answer("Mensch gegen Computer", "Ja"));
  ASSERT_TRUE(d.EnterName("Wie heißt Du, Spieler?", "MEISTER"));
  // One more than the right code is certain to differ from it. The game does not ask again but
  // goes on with the setup, and the name is replaced.
  ASSERT_TRUE(EnterCode(d, GameState.AccessCode + 1));
  ASSERT_TRUE(d.ChooseLevel(6));
  ASSERT_TRUE(d.Acknowledge("Gewählt wurde die Stärke 6"));
  ASSERT_TRUE(d.Answer("Willst du beginnen", "Ja"));
  ASSERT_TRUE(d.Answer("dich markieren", "Nein"));
  ASSERT_TRUE(d.WaitHumanTurn(1));
  EXPECT_EQ(Utf8FromCp437(GameState.RedPlayerName), "Betrüger");
  EXPECT_TRUE(d.Shows("Betrüger besitzt"));
  EXPECT_EQ(Suggest(d), HintPositions(StartPosition(), 6, false));
}

TEST(MasterMode, TwoPlayerSuggestionOnlyForTheRedMasterWhileRedMoves) {
  GameDriver d;
  ASSERT_TRUE(d.Answer("Mensch gegen Computer", "Nein"));
  ASSERT_TRUE(d.EnterName("Wie heißt Du, Spieler 1?", "Meister"));
  ASSERT_TRUE(EnterCode(d, GameState.AccessCode));
  ASSERT_TRUE(d.EnterName("Wie heißt Du, Spieler 2?", "Bernd"));
  ASSERT_TRUE(d.WaitPlayerTurn(1));
  EXPECT_EQ(GameState.Level, 0);
  // The suggestion sets strength 5; its depth follows the name asked last, the second player's.
  EXPECT_EQ(Suggest(d), HintPositions(StartPosition(), 5, false));
  EXPECT_EQ(GameState.Level, 5);
  d.ClickSquare(34);
  ASSERT_TRUE(d.WaitPlayerTurn(2));
  // The same menu entry as in Suggest, which cannot be used here because it expects the message to
  // appear. The time run afterwards gives a suggestion the chance to show up before its absence is
  // checked.
  d.ChooseMenu(2, 2);
  d.Run(3000);
  EXPECT_FALSE(d.Shows("Mein Vorschlag : "));
}

TEST(HumanTurn, ClicksBesideTheListedDiscsAreIgnoredOrRefused) {
  for (bool twoPlayer : {false, true}) {
    SCOPED_TRACE(twoPlayer ? "two players" : "one player");
    GameDriver d;
    ASSERT_TRUE(twoPlayer ? d.StartTwoPlayer("Anna", "Bernd") && d.WaitPlayerTurn(1)
                          : d.StartOnePlayer("Anna", 1, true, true) && d.WaitHumanTurn(1));
    // Positions are built from the square size of the current mode, so the clicks hit the same
    // spots in VGA and EGA.
    const int s = GameDriver::SquareSize();
    // On a stone, on the frame, between two discs, and legal squares with the wrong buttons.
    d.ClickSquare(44);
    // With squares of 40 pixels this is (37, 200), 3 pixels left of the first column, which starts
    // at 40.
    d.Click(s - 3, 5 * s);
    // With squares of 40 pixels this is (160, 200), the corner shared by squares 33, 34, 43 and
    // 44. The nearest centres, such as (140, 220), are about 28 pixels away, beyond the disc
    // radius of 18.
    d.Click(4 * s, 5 * s);
    d.Click(GameDriver::DiscX(34), GameDriver::DiscY(34), 2);
    d.Click(GameDriver::DiscX(34), GameDriver::DiscY(34), 3);
    // One wait serves all the clicks above: had any of them been taken, the message, the board or
    // the move number would show it.
    d.Run(1500);
    EXPECT_FALSE(d.Shows("Was soll das?"));
    EXPECT_EQ(GameState.Board, StartPosition());
    EXPECT_EQ(GameState.MoveNumber, 1);

    const std::size_t tones = d.Host().Tones().size();
    // A left click on an empty square that is no legal move is refused with a message and a sound,
    // whereas the clicks above are passed over silently.
    d.ClickSquare(11);
    ASSERT_TRUE(d.WaitText("Was soll das?"));
    EXPECT_TRUE(d.Shows("A1 ist NICHT zulässig!"));
    EXPECT_GT(d.Host().Tones().size(), tones);
    ASSERT_TRUE(d.Acknowledge("Was soll das?"));
    // A marked disc is taken as well as a plain one.
    d.ClickSquare(34);
    ASSERT_TRUE(d.RunUntil([] { return GameState.MoveNumber == 2; }));
    // Entry n of the history holds the position after move n, so the stone just placed is found in
    // entry 1.
    EXPECT_EQ(GameState.GameHistory[1][34], CellRed);
  }
}

TEST(HumanTurn, AMoveOutsideTheCentreLiftsTheRule) {
  GameDriver d;
  // Strength 5 is above 3, so the game starts with the rule in force and only a move can lift it.
  ASSERT_TRUE(d.StartOnePlayer("Anna", 5, true, false));
  // The first listed move is the first in the fixed square order: corners and edges first.
  for (int k = 1;; k += 2) {
    // The human has the odd move numbers as long as nobody passes. A pass would upset the count,
    // and the test would stop here instead of looping on.
    ASSERT_TRUE(d.WaitHumanTurn(k)) << d.Screen();
    const SquareIndex first = GameDriver::ScreenMoveList().front();
    // Also checks the round before: if the first move was central, the rule must still be in force
    // at move 3.
    EXPECT_FALSE(GameState.CentreRuleOff);
    d.ClickSquare(first);
    // Waits for more than k, not for exactly k + 1, because the computer's reply may already have
    // been counted when the condition is next tested.
    ASSERT_TRUE(d.RunUntil([k] { return GameState.MoveNumber > k; }));
    if (!IsCentralSquare(first)) break;
  }
  EXPECT_TRUE(GameState.CentreRuleOff);
}

TEST(Quitting, InTheFirstTurnThereIsNoVerdictAndNoReplay) {
  GameDriver d;
  ASSERT_TRUE(d.StartOnePlayer("Anna", 1, true, false));
  ASSERT_TRUE(d.WaitHumanTurn(1));
  PressCloseBox(d);
  ASSERT_TRUE(d.WaitText("Willst Du wirklich"));
  EXPECT_TRUE(d.Shows("das Spiel beenden?"));
  EXPECT_EQ(GameDriver::Pixel(8, 12), 2);  // the close box pressed: its left edge in shadow
  ASSERT_TRUE(d.Answer("Willst Du wirklich", "Ja, leider"));
  // Either text could come and go before the last question appears, so the flag gathers them at
  // every test of the condition. A single look at the end would miss them.
  bool verdictOrReplay = false;
  ASSERT_TRUE(d.RunUntil([&] {
    verdictOrReplay = verdictOrReplay || GameDriver::Shows("Das Spiel ist nun zu Ende") ||
                      GameDriver::Shows("Soll ich den ganzen");
    return GameDriver::Shows("Willst Du noch");
  }));
  EXPECT_FALSE(verdictOrReplay);
  EXPECT_TRUE(GameState.QuitRequested);
  ASSERT_TRUE(d.Answer("Willst Du noch", "Nein"));
  EXPECT_EQ(d.RunToExit(), 0);
  EXPECT_FALSE(d.Host().DisplayOpen());
}

TEST(Quitting, LaterTheReplayIsOfferedAndItsFirstNoLeavesMoveOne) {
  GameDriver d;
  ASSERT_TRUE(d.StartOnePlayer("Anna", 1, true, false));
  ASSERT_TRUE(d.WaitHumanTurn(1));
  d.ClickSquare(34);
  ASSERT_TRUE(d.WaitHumanTurn(3));
  // "Nein" keeps the game going.
  PressCloseBox(d);
  ASSERT_TRUE(d.Answer("Willst Du wirklich", "Nein"));
  d.Run(200);
  EXPECT_FALSE(GameState.QuitRequested);
  d.ClickSquare(GameDriver::ScreenMoveList().front());
  ASSERT_TRUE(d.WaitHumanTurn(5));
  // The close box reacts to the right button as well.
  PressCloseBox(d, 2);
  ASSERT_TRUE(d.Answer("Willst Du wirklich", "Ja, leider"));
  // Quitting on request leaves out the verdict in later turns too. It is watched for all the way
  // to the replay question, as in the test above.
  bool verdict = false;
  ASSERT_TRUE(d.RunUntil([&] {
    verdict = verdict || GameDriver::Shows("Das Spiel ist nun zu Ende");
    return GameDriver::Shows("Soll ich den ganzen");
  }));
  EXPECT_FALSE(verdict);
  ASSERT_TRUE(d.Answer("Soll ich den ganzen", "Ja"));
  // The right button goes on with the replay; "Nein" stops it.
  ASSERT_TRUE(d.WaitText("Weiter"));
  EXPECT_TRUE(d.Shows("Zug-Nr.: 1 "));
  ASSERT_TRUE(d.Answer("Weiter", ""));
  // "Weiter" alone could still belong to the first step, so the number of the second move must be
  // on the screen together with it.
  ASSERT_TRUE(
      d.RunUntil([] { return GameDriver::Shows("Zug-Nr.: 2 ") && GameDriver::Shows("Weiter"); }));
  EXPECT_TRUE(GameDriver::ScreenShows(GameState.GameHistory[2]));
  ASSERT_TRUE(d.Answer("Weiter", "Nein"));
  ASSERT_TRUE(d.WaitText("Willst Du noch"));
  // Stopping the replay leaves the position of the step reached on the board, here the one after
  // move 2, and does not jump to the end of the game.
  EXPECT_TRUE(GameDriver::ScreenShows(GameState.GameHistory[2]));
  EXPECT_TRUE(d.Shows("Zug-Nr.: 2 "));
  // The right button on the last question starts another game.
  ASSERT_TRUE(d.Answer("Willst Du noch", ""));
  ASSERT_TRUE(d.WaitText("Mensch gegen Computer"));
  EXPECT_EQ(d.CloseWindow(), 0);
}

TEST(RightButton, EveryQuestionOfTheSetupTakesItsOtherAnswer) {
  GameDriver d;
  ASSERT_TRUE(d.Answer("Mensch gegen Computer", ""));  // one player
  ASSERT_TRUE(d.WaitText("Der Computer fordert Dich zu"));
  d.RightClick(320, 120);
  d.Run(500);
  EXPECT_TRUE(d.Shows("Der Computer fordert Dich zu"));  // the same box again
  ASSERT_TRUE(d.EnterName("Wie heißt Du, Spieler?", "Anna"));
  ASSERT_TRUE(d.WaitText("alles klar"));
  d.RightClick(300, 170);  // ignored by the list
  d.Run(1500);
  ASSERT_TRUE(d.Shows("Auswahl der Spielstärke"));
  ASSERT_TRUE(d.ChooseLevel(2));
  ASSERT_TRUE(d.Answer("Gewählt wurde die Stärke 2", ""));
  ASSERT_TRUE(d.Answer("Willst du beginnen", ""));  // the computer begins
  ASSERT_TRUE(d.Answer("dich markieren", ""));      // no marks
  // The computer has made move 1, so the human's first turn is number 2.
  ASSERT_TRUE(d.WaitHumanTurn(2)) << d.Screen();
  EXPECT_FALSE(GameState.ShowMarks);
  EXPECT_FALSE(GameState.TwoPlayerMode);

  // The questions of the menu and the close box.
  d.ChooseMenu(3, 2);
  ASSERT_TRUE(d.Answer("Willst Du die Zugbewertung ?", ""));
  EXPECT_FALSE(GameState.ShowEvaluation);
  PressCloseBox(d);
  ASSERT_TRUE(d.Answer("Willst Du wirklich", ""));
  d.Run(200);
  EXPECT_FALSE(GameState.QuitRequested);
  EXPECT_EQ(GameDriver::Pixel(8, 12), 15);  // raised again: its light edge is back

  PressCloseBox(d);
  ASSERT_TRUE(d.Answer("Willst Du wirklich", "Ja, leider"));
  // One move has been made, so the replay is offered here, unlike when quitting in the first turn.
  ASSERT_TRUE(d.Answer("Soll ich den ganzen", ""));  // no replay
  ASSERT_TRUE(d.Answer("Willst Du noch", ""));       // another game
  ASSERT_TRUE(d.Answer("Mensch gegen Computer", "Nein"));
  ASSERT_TRUE(d.EnterName("Wie heißt Du, Spieler 1?", "Meister"));
  ASSERT_TRUE(d.WaitText("Gib die Codezahl ein !"));
  d.RightClick(320, 210);
  d.Run(500);
  EXPECT_TRUE(d.Shows("Gib die Codezahl ein !"));  // asked again
  ASSERT_TRUE(EnterCode(d, GameState.AccessCode));
  ASSERT_TRUE(d.EnterName("Wie heißt Du, Spieler 2?", "Bernd"));
  ASSERT_TRUE(d.WaitPlayerTurn(1));
  EXPECT_EQ(GameState.RedPlayerName, "Meister");
  // The first game was played without marks, and the setup for two players asks nothing about
  // them. They must be on again and not carried over from the game before.
  EXPECT_TRUE(GameState.ShowMarks);
}

TEST(Closing, TheWindowClosedDuringADialogAMenuOrAnAnimationEndsWithExitCodeZero) {
  const struct {
    const char* moment;
    // Brings a fresh game to the moment in question and returns false if it was not reached, so
    // that the window is never closed at some other point unnoticed.
    std::function<bool(GameDriver&)> reach;
  } moments[] = {
      {"the first question", [](GameDriver& d) { return d.WaitText("Mensch gegen Computer"); }},
      {"the name entry",
       [](GameDriver& d) {
         return d.Answer("Mensch gegen Computer", "Ja") && d.WaitText("Wie heißt Du, Spieler?");
       }},
      {"an open pull-down",
       [](GameDriver& d) {
         if (!d.StartOnePlayer("Anna", 1, true, false) || !d.WaitHumanTurn(1)) return false;
         d.Move(100, 30);
         // The button is not released, so the pull-down is still open when the window is closed.
         d.Press(1);
         return d.WaitText("Zugvorschlag");
       }},
      {"the animation",
       [](GameDriver& d) {
         if (!d.StartOnePlayer("Anna", 1, true, false) || !d.WaitHumanTurn(1)) return false;
         d.ClickSquare(34);
         d.Run(850);
         // The move number still being 1 shows that the move is not finished. If the animation
         // became shorter than the time run, this would fail instead of testing the wrong moment.
         return GameState.MoveNumber == 1;
       }},
  };
  for (const auto& m : moments) {
    SCOPED_TRACE(m.moment);
    GameDriver d;
    ASSERT_TRUE(m.reach(d)) << d.Screen();
    EXPECT_EQ(d.CloseWindow(), 0);
    EXPECT_FALSE(d.Host().DisplayOpen());
  }
}

TEST(Closing, TheWindowClosedDuringTheComputersSearchEndsWithExitCodeZero) {
  // Declared before the driver, which is given its address: locals are destroyed in reverse order,
  // so the host outlives the driver.
  BusyHeadlessHost host;
  GameDriver d(GameMachine(), &host);
  ASSERT_TRUE(d.StartOnePlayer("Anna", 10, true, false));
  ASSERT_TRUE(d.WaitHumanTurn(1));
  d.ClickSquare(34);
  // Closing must wait until the search is really running. Right after the click the human's own
  // move may still be on its way.
  ASSERT_TRUE(d.RunUntil([&] { return host.workRunning; })) << d.Screen();
  EXPECT_TRUE(d.Shows("PC denkt nach!"));
  EXPECT_TRUE(d.Shows("Suchtiefe : 10"));
  EXPECT_EQ(d.CloseWindow(), 0);
  // The search must have ended by the time CloseWindow returns, not run on behind a closed
  // display.
  EXPECT_FALSE(host.workRunning);
  EXPECT_FALSE(host.DisplayOpen());
}
