// The menu commands in their one-player and two-player forms, worked through the menu bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "display/game_state.h"
#include "display/layout.h"
#include "engine/board.h"
#include "engine/hint.h"
#include "platform/mouse.h"
#include "tests/game/game_driver.h"

namespace {

enum class Form { OnePlayer, TwoPlayer };

// Starts a game of the form and waits for its first turn (the human's, red).
bool StartGame(GameDriver& d, Form form, int level = 1, bool marks = false) {
  // level and marks reach the one-player form alone; a two-player start asks for neither and both
  // arguments are ignored there. The human begins, so move 1 is red's in both forms.
  if (form == Form::OnePlayer) {
    return d.StartOnePlayer("Anna", level, true, marks) && d.WaitHumanTurn(1);
  }
  return d.StartTwoPlayer("Anna", "Bernd") && d.WaitPlayerTurn(1);
}

MoveList Moves(const Board& board, Side side) {
  MoveList list;
  GenerateMoves(board, side, list);
  return list;
}

// Entries count from 1: with count 4 the moves sit in entry[1] to entry[4]. The search ends there,
// so whatever an unused slot holds cannot pass for a move.
bool Listed(const MoveList& list, SquareIndex q) {
  return std::find(list.entry.begin() + 1, list.entry.begin() + 1 + list.count, q) !=
         list.entry.begin() + 1 + list.count;
}

// Every empty disc is marked exactly when it is in the list, when marked is set; else none is.
bool MarksShow(const MoveList& list, bool marked) {
  // The pixel is read beside the centre, where a mark shows as colour 9. A missing mark fails as
  // well as a surplus one, and with marked false a single mark on an empty disc is enough to fail.
  for (SquareIndex q : SquareOrder) {
    if (GameState.Board[q] != CellEmpty) continue;
    const bool mark = GameDriver::DiscPixel(q) == 9;
    if (mark != (marked && Listed(list, q))) return false;
  }
  return true;
}

// The hot spot is passed separately from the shape because the program installs the same shape
// with different ones: the hand has 1,0 after start-up but 0,0 after the menu choice.
bool CursorIs(const CursorShape& shape, int hotX, int hotY) {
  const MouseDriverState& m = MouseDriver();
  return std::equal(shape.screenMask, shape.screenMask + 16, m.screenMask) &&
         std::equal(shape.cursorMask, shape.cursorMask + 16, m.cursorMask) && m.hotX == hotX &&
         m.hotY == hotY;
}

// The bottom edge follows the video height, since the tests run on both VGA and EGA.
bool FullRange() {
  const MouseDriverState& m = MouseDriver();
  return m.minX == 0 && m.minY == 0 && m.maxX == 639 && m.maxY == VideoHeight() - 1;
}

bool BoardRange() {
  const MouseDriverState& m = MouseDriver();
  const ScreenRect board = BoardArea(GameDriver::SquareSize());
  return m.minX == board.x1 && m.minY == board.y1 && m.maxX == board.x2 && m.maxY == board.y2;
}

// The divisions drop the remainder: x is 639 / 4 = 159, and with a height of 480 y is 479 / 2 =
// 239.
bool Parked() {
  return MouseDriver().x == 639 / 4 && MouseDriver().y == (VideoHeight() - 1) / 2;
}

// Square 34 is column 3, row 4 and gives "C 4". The blank keeps it apart from the "C4" in the list
// of possible moves.
std::string Spaced(SquareIndex q) {
  return {ColumnLetter(q), ' ', RowDigit(q)};
}

// The move that the computer's turn added between two positions.
SquareIndex GreenMoveBetween(const Board& before, const Board& after) {
  // Discs turned by the move were red before, so the one that goes from empty to green is the
  // stone just placed. 0, which is no square, means that green placed none.
  for (SquareIndex q : SquareOrder)
    if (before[q] == CellEmpty && after[q] == CellGreen) return q;
  return 0;
}

const Form Forms[] = {Form::OnePlayer, Form::TwoPlayer};

}  // namespace

TEST(MenuCommands, InfoAndInstructionsInBothForms) {
  for (Form form : Forms) {
    SCOPED_TRACE(form == Form::OnePlayer ? "one player" : "two players");
    GameDriver d;
    ASSERT_TRUE(StartGame(d, form));
    d.ChooseMenu(1, 1);
    ASSERT_TRUE(d.WaitText("Dieses SUPER-SPIEL")) << d.Screen();
    EXPECT_TRUE(d.Shows("wurde von Tamuk entwickelt."));
    ASSERT_TRUE(d.ClickText("weiter"));
    ASSERT_TRUE(d.WaitGone("Dieses SUPER-SPIEL"));
    // The box is gone before the command has quite finished; a little more time lets it put the
    // pointer back before the position is read.
    d.Run(100);
    EXPECT_TRUE(Parked());

    d.ChooseMenu(1, 2);
    ASSERT_TRUE(d.WaitText("Jeder Spieler hat Spielmarken")) << d.Screen();
    EXPECT_TRUE(d.Shows("Anleitung"));
    // Thirteen lines, four at a time: the last page begins with line 10.
    for (int i = 0; i < 9; ++i) d.Click(320 + 153, 100 + 64);
    // Nine presses move the four visible lines from 1-4 to 10-13, so the opening line must have
    // scrolled out.
    EXPECT_TRUE(d.Shows("Spielers, der am Zug ist. Kann kein"));
    EXPECT_TRUE(d.Shows("mehr eigene Steine hat."));
    EXPECT_FALSE(d.Shows("Jeder Spieler hat Spielmarken"));
    ASSERT_TRUE(d.ClickText("alles klar"));
    ASSERT_TRUE(d.WaitGone("Anleitung"));
    // Closing the box has to bring back the board and the move list it may have covered.
    EXPECT_TRUE(GameDriver::ScreenShows(GameState.Board));
    EXPECT_TRUE(d.Shows("Deine möglichen Züge : C4-E6-F5-D3"));
  }
}

TEST(MenuCommands, TakeBackAtMoveThreeRestoresTheStartInBothModes) {
  for (Adapter adapter : {Adapter::Vga, Adapter::Ega}) {
    SCOPED_TRACE(adapter == Adapter::Vga ? "VGA" : "EGA");
    GameDriver d(GameMachine(adapter));
    ASSERT_TRUE(StartGame(d, Form::OnePlayer));
    // Nothing to take back yet.
    d.ChooseMenu(2, 1);
    // A command that does nothing leaves no text to wait for, so a fixed stretch of virtual time
    // passes before the state is compared.
    d.Run(500);
    EXPECT_EQ(GameState.MoveNumber, 1);
    EXPECT_EQ(GameState.Board, StartPosition());

    d.ClickSquare(34);
    // Red's move is number 1 and the computer's reply number 2, so the human's next prompt belongs
    // to move 3.
    ASSERT_TRUE(d.WaitHumanTurn(3)) << d.Screen();
    const Board third = GameState.Board;
    d.ChooseMenu(2, 1);
    // One take-back removes the computer's reply together with the human's move, from 3 back to 1.
    ASSERT_TRUE(d.RunUntil([] { return GameState.MoveNumber == 1; })) << d.Screen();
    d.Run(500);
    EXPECT_EQ(GameState.Board, StartPosition());
    EXPECT_TRUE(GameDriver::ScreenShows(StartPosition()));
    // The blank after the 1 stops a longer number such as 10 from matching.
    EXPECT_TRUE(d.Shows("Zug-Nr.: 1 "));
    EXPECT_TRUE(d.Shows("Deine möglichen Züge : C4-E6-F5-D3"));
    EXPECT_TRUE(d.Shows("Dein Zug : "));
    EXPECT_TRUE(d.Shows("2 Felder."));
    EXPECT_TRUE(Parked());

    // The same move again gives the same game: the history is written afresh from move 1.
    d.ClickSquare(34);
    ASSERT_TRUE(d.WaitHumanTurn(3)) << d.Screen();
    EXPECT_EQ(GameState.Board, third);
    // GameHistory[k] holds the position after k moves, so index 2 is the board seen at the prompt
    // of move 3.
    EXPECT_EQ(GameState.GameHistory[2], third);
  }
}

TEST(MenuCommands, ChangeLevelShowsTheNewStrengthAndIsIgnoredByTwoPlayers) {
  GameDriver d;
  ASSERT_TRUE(StartGame(d, Form::OnePlayer));
  EXPECT_TRUE(d.Shows("Spielstärke 1"));
  d.ChooseMenu(2, 3);
  ASSERT_TRUE(d.ChooseLevel(10));
  ASSERT_TRUE(d.WaitText("Gewählt wurde die Stärke 10"));
  EXPECT_TRUE(d.Shows(" Superhirn"));
  ASSERT_TRUE(d.Acknowledge("Gewählt wurde die Stärke 10"));
  ASSERT_TRUE(d.WaitText("Spielstärke 10"));
  EXPECT_EQ(GameState.Level, 10);
  EXPECT_EQ(GameState.LevelText, "10");

  // Going from 10 to 2 makes the strength one digit shorter, which the pixel check further down
  // depends on.
  d.ChooseMenu(2, 3);
  ASSERT_TRUE(d.ChooseLevel(2));
  ASSERT_TRUE(d.WaitText("Gewählt wurde die Stärke 2"));
  EXPECT_TRUE(d.Shows("Geübter"));
  ASSERT_TRUE(d.Acknowledge("Gewählt wurde die Stärke 2"));
  ASSERT_TRUE(d.WaitText("Spielstärke 2"));
  // "Spielstärke 10" starts at x = 10 with 8 pixels a character. Its last digit has index 13 and
  // so covers x = 114 to 121, which must now be plain colour 7.
  d.Run(100);
  // No stray digit of the "10" remains after the "2".
  for (int x = 10 + 13 * 8; x < 10 + 14 * 8; ++x)
    for (int y = 42; y < 50; ++y) EXPECT_EQ(GameDriver::Pixel(x, y), 7) << x << "," << y;
  EXPECT_TRUE(Parked());

  // The computer answers at the new strength.
  d.ClickSquare(34);
  ASSERT_TRUE(d.WaitHumanTurn(3));
  EXPECT_TRUE(d.Shows("Suchtiefe : 2"));

  // The first program stays paused inside its clock while the second runs. Both use the same
  // GameState, so from here on it describes the two-player game and d must not be driven again.
  GameDriver two;
  ASSERT_TRUE(StartGame(two, Form::TwoPlayer));
  two.ChooseMenu(2, 3);
  two.Run(3000);
  EXPECT_FALSE(two.Shows("Auswahl der Spielstärke"));
  EXPECT_FALSE(two.Shows("Spielstärke"));
  EXPECT_EQ(GameState.Level, 0);
}

TEST(MenuCommands, EvaluationRowsOnAndOffAndNotInTwoPlayerGames) {
  GameDriver d;
  ASSERT_TRUE(StartGame(d, Form::OnePlayer, 3));
  d.ChooseMenu(3, 2);
  ASSERT_TRUE(d.Answer("Willst Du die Zugbewertung ?", "Ja"));
  d.ClickSquare(34);
  ASSERT_TRUE(d.WaitHumanTurn(3)) << d.Screen();
  // History entry 1 is the position after the human's move and entry 2 the one after the reply, so
  // they differ by the computer's turn alone.
  const SquareIndex reply = GreenMoveBetween(GameState.GameHistory[1], GameState.GameHistory[2]);
  ASSERT_NE(reply, 0);
  const std::string name{ColumnLetter(reply), RowDigit(reply)};
  EXPECT_TRUE(d.Shows("Wert von Zug ")) << d.Screen();
  EXPECT_TRUE(d.Shows("bester Computerzug " + name + "=")) << d.Screen();
  // No search runs between the reply and this prompt, so the counter still has the value that was
  // drawn.
  EXPECT_TRUE(d.Shows(std::to_string(GameState.PositionCount) + " analysierte Stellungen"))
      << d.Screen();
  EXPECT_TRUE(d.Shows("Suchtiefe : 3"));

  d.ChooseMenu(3, 2);
  ASSERT_TRUE(d.Answer("Willst Du die Zugbewertung ?", "Nein"));
  // The human's move clears the area; the next search writes nothing there.
  d.ClickSquare(GameDriver::ScreenMoveList().front());
  ASSERT_TRUE(d.WaitHumanTurn(5)) << d.Screen();
  EXPECT_FALSE(d.Shows("Wert von Zug "));
  EXPECT_FALSE(d.Shows("bester Computerzug "));
  EXPECT_FALSE(d.Shows("analysierte Stellungen"));
  // The search depth is shown whether or not the evaluation is switched on.
  EXPECT_TRUE(d.Shows("Suchtiefe : 3"));

  GameDriver two;
  ASSERT_TRUE(StartGame(two, Form::TwoPlayer));
  two.ChooseMenu(3, 2);
  two.Run(3000);
  EXPECT_FALSE(two.Shows("Willst Du die Zugbewertung ?"));
  EXPECT_FALSE(GameState.ShowEvaluation);
}

TEST(MenuCommands, MarksAppearAndVanishAtOnceInBothForms) {
  for (Form form : Forms) {
    SCOPED_TRACE(form == Form::OnePlayer ? "one player" : "two players");
    GameDriver d;
    ASSERT_TRUE(StartGame(d, form));
    // One player chose no marks; two players always start with them.
    const bool initially = form == Form::TwoPlayer;
    EXPECT_EQ(GameState.ShowMarks, initially);
    EXPECT_TRUE(MarksShow(Moves(GameState.Board, Red), initially));
    // Marks are on before the last row, so the right click is seen to switch them off and not
    // merely to leave them as they were.
    const struct {
      const char* answer;  // empty: the right button
      bool marks;
    } answers[] = {
        {"Aber sicher", true}, {"Brauch ich nicht", false}, {"Aber sicher", true}, {"", false}};
    for (const auto& a : answers) {
      d.ChooseMenu(2, 4);
      ASSERT_TRUE(d.Answer("Züge angezeigt werden?", a.answer));
      ASSERT_TRUE(d.WaitGone("Züge angezeigt werden?"));
      d.Run(100);
      EXPECT_EQ(GameState.ShowMarks, a.marks) << a.answer;
      EXPECT_TRUE(MarksShow(Moves(GameState.Board, Red), a.marks)) << a.answer;
      EXPECT_TRUE(Parked());
    }
    // With marks on, the marks of a played turn vanish and the next player's appear.
    d.ChooseMenu(2, 4);
    ASSERT_TRUE(d.Answer("Züge angezeigt werden?", "Aber sicher"));
    d.ClickSquare(34);
    // The next prompt differs by form: against the computer it is red's again at move 3, between
    // two players it is green's at move 2.
    if (form == Form::OnePlayer) {
      ASSERT_TRUE(d.WaitHumanTurn(3));
      EXPECT_TRUE(MarksShow(Moves(GameState.Board, Red), true));
    } else {
      ASSERT_TRUE(d.WaitPlayerTurn(2));
      EXPECT_TRUE(MarksShow(Moves(GameState.Board, Green), true));
    }
  }
}

TEST(MenuCommands, CursorChoiceInstallsItsShapeWithHotSpotZero) {
  for (Form form : Forms) {
    SCOPED_TRACE(form == Form::OnePlayer ? "one player" : "two players");
    GameDriver d;
    ASSERT_TRUE(StartGame(d, form));
    EXPECT_TRUE(CursorIs(HandCursor, 1, 0));  // as the start-up installed it
    // The arrow is in place before the last row, which shows that a right click picks the hand and
    // does not just keep the current shape.
    const struct {
      const char* answer;
      const CursorShape* shape;
    } answers[] = {
        {"Pfeil", &ArrowCursor}, {"Hand", &HandCursor}, {"Pfeil", &ArrowCursor}, {"", &HandCursor}};
    for (const auto& a : answers) {
      d.ChooseMenu(3, 1);
      ASSERT_TRUE(d.Answer("Was darf es denn sein:", a.answer));
      ASSERT_TRUE(d.WaitGone("Was darf es denn sein:"));
      d.Run(100);
      EXPECT_TRUE(CursorIs(*a.shape, 0, 0)) << a.answer;
      EXPECT_TRUE(MouseCursorShown());
      EXPECT_TRUE(Parked());
    }
  }
}

TEST(ComputerMove, ShowsTheHourglassOverTheBoardAndGivesTheCursorBack) {
  GameDriver d;
  ASSERT_TRUE(StartGame(d, Form::OnePlayer, 5));
  // The arrow differs from the hand installed at start-up, so the checks below can tell a cursor
  // that was saved and given back from a default one.
  d.ChooseMenu(3, 1);
  ASSERT_TRUE(d.Answer("Was darf es denn sein:", "Pfeil"));
  d.ClickSquare(34);
  // The computer's move is announced 800 ms before it is played.
  ASSERT_TRUE(d.WaitText("Mein Zug : ")) << d.Screen();
  // The program is paused within the announcement, before the move is played, so the hourglass and
  // the narrowed pointer range are still in force.
  EXPECT_TRUE(CursorIs(HourglassCursor, 7, 7));
  EXPECT_TRUE(BoardRange());
  EXPECT_TRUE(GameState.SavedCursor.hotX == ArrowCursor.hotX &&
              std::equal(ArrowCursor.cursorMask, ArrowCursor.cursorMask + 16,
                         GameState.SavedCursor.cursorMask));
  ASSERT_TRUE(d.WaitHumanTurn(3));
  EXPECT_TRUE(CursorIs(ArrowCursor, 0, 0));
  EXPECT_TRUE(FullRange());
  EXPECT_FALSE(d.Shows("PC denkt nach!"));
}

TEST(SuggestMove, OnePlayerSearchesUnderTheHourglassAndShowsOneOfTheBestMoves) {
  // This host lets at least one tick fall into the search, which gives the test a moment to stop
  // in. It is declared before the driver so that it outlives it: the driver's destructor still
  // joins the program and clears onTick on the host.
  BusyHeadlessHost host;
  GameDriver d(GameMachine(), &host);
  ASSERT_TRUE(StartGame(d, Form::OnePlayer, 4));
  const Board position = GameState.Board;
  const std::uint32_t before = GameState.PositionCount;
  d.ChooseMenu(2, 2);
  // While the hint's searches run, the hourglass stays over the board.
  ASSERT_TRUE(d.RunUntil([&] { return host.workRunning; })) << d.Screen();
  EXPECT_TRUE(d.Shows("Ich suche für Dich!"));
  EXPECT_TRUE(CursorIs(HourglassCursor, 7, 7));
  EXPECT_TRUE(BoardRange());
  ASSERT_TRUE(d.WaitText("Mein Vorschlag : ")) << d.Screen();

  SearchContext context;
  bool centreRuleOff = false;
  // The same valuation is repeated here on a context of its own, from the copied position, to give
  // the expected node count and the tied best moves.
  const HintValues values = ValueHintMoves(context, position, 4, false, centreRuleOff);
  EXPECT_EQ(GameState.PositionCount - before, context.PositionCount);  // depth 3, not 4
  int shown = 0;
  for (SquareIndex q : SquareOrder) shown += d.Shows(Spaced(q)) ? 1 : 0;
  // The test cannot say in advance which of the equal moves is suggested, so it asks for exactly
  // one square on screen and then for that square to be among the tied ones.
  EXPECT_EQ(shown, 1);
  bool tied = false;
  for (int i = 1; i <= values.TiedMoves.count; ++i)
    tied |= d.Shows(Spaced(values.TiedMoves.entry[i]));
  EXPECT_TRUE(tied) << d.Screen();

  ASSERT_TRUE(d.ClickText("weiter"));
  ASSERT_TRUE(d.WaitGone("Mein Vorschlag : "));
  d.Run(100);
  EXPECT_TRUE(d.Shows("Dein Zug : "));
  EXPECT_FALSE(d.Shows("Ich suche"));
  // The hand comes back with hot spot 0,0, not with the 1,0 it had after start-up.
  EXPECT_TRUE(CursorIs(HandCursor, 0, 0));
  EXPECT_TRUE(FullRange());
  EXPECT_TRUE(Parked());
  // A suggestion is advice only: the board and the evaluation setting must be as they were before
  // it.
  EXPECT_EQ(GameState.Board, position);
  EXPECT_FALSE(GameState.ShowEvaluation);
}

TEST(SuggestMove, TwoPlayerFormDoesNothingForAnyoneButARedMaster) {
  GameDriver d;
  ASSERT_TRUE(StartGame(d, Form::TwoPlayer));
  d.ChooseMenu(2, 2);
  // Three virtual seconds give a suggestion box ample time to appear if the command were to open
  // one.
  d.Run(3000);
  EXPECT_FALSE(d.Shows("Mein Vorschlag : "));
  EXPECT_EQ(GameState.Level, 0);
}
