// Whole games played through the screen: one player against the computer at levels 1, 5 and
// 10, two players with passes on both sides, the verdict, the replay and the next game.
#include <gtest/gtest.h>

#include <string>

#include "display/game_state.h"
#include "engine/board.h"
#include "tests/game/game_driver.h"
#include "tests/game/planned_games.h"

namespace {

MoveList Moves(const Board& board, Side side) {
  MoveList list;
  GenerateMoves(board, side, list);
  return list;
}

std::vector<SquareIndex> AsVector(const MoveList& list) {
  return {list.entry.begin() + 1, list.entry.begin() + 1 + list.count};
}

// The screen lists the moves in their order (as far as the first piece of the line shows).
void ExpectListed(const std::vector<SquareIndex>& listed, const MoveList& moves) {
  const std::vector<SquareIndex> all = AsVector(moves);
  ASSERT_GE(listed.size(), std::min<std::size_t>(all.size(), 15));
  EXPECT_EQ(listed, std::vector<SquareIndex>(all.begin(), all.begin() + listed.size()));
}

std::string PlayerName(Side side) {
  return side == Red ? GameState.RedPlayerName : GameState.GreenPlayerName;
}

// Plays the planned turns from move number `from` on through the screen: the humans' moves
// are clicked, the passes acknowledged, and every position is checked against the plan.
void PlayPlanned(GameDriver& d, const PlannedGame& game, int from, bool twoPlayer,
                 const std::function<void(int)>& observe = nullptr) {
  for (int k = from; k <= static_cast<int>(game.turns.size()); ++k) {
    const PlannedTurn& turn = game.turns[static_cast<std::size_t>(k - 1)];
    SCOPED_TRACE("move number " + std::to_string(k));
    if (turn.move == 0) {
      const std::string message = twoPlayer          ? PlayerName(turn.side) + " kann nicht ziehen!"
                                  : turn.side == Red ? "Spieler kann nicht ziehen!"
                                                     : "Computer kann nicht ziehen!";
      ASSERT_TRUE(d.RunUntil([&] {
        return GameState.MoveNumber == k && GameDriver::Visible(Cp437FromUtf8(message));
      })) << d.Screen();
      EXPECT_EQ(GameState.Board, turn.before);
      ASSERT_TRUE(d.ClickText("weiter"));
      continue;
    }
    if (!twoPlayer && turn.side == Green) continue;
    ASSERT_TRUE(twoPlayer ? d.WaitPlayerTurn(k) : d.WaitHumanTurn(k)) << d.Screen();
    ASSERT_EQ(GameState.Board, turn.before);
    EXPECT_TRUE(GameDriver::ScreenShows(turn.before));
    ExpectListed(GameDriver::ScreenMoveList(), Moves(turn.before, turn.side));
    if (observe) observe(k);
    d.ClickSquare(turn.move);
  }
  ASSERT_TRUE(d.WaitText("Das Spiel ist nun zu Ende")) << d.Screen();
  EXPECT_EQ(GameState.Board, game.final);
  EXPECT_EQ(GameState.MoveNumber, game.turns.size());
}

int Count(const Board& board, std::uint8_t cell) {
  int n = 0;
  for (std::uint8_t c : board) n += c == cell;
  return n;
}

// Watches the whole replay: every position after moves 1 .. n, then the last one stays.
void WatchReplay(GameDriver& d, int n) {
  ASSERT_TRUE(d.Answer("Soll ich den ganzen", "Ja"));
  for (int k = 1; k < n; ++k) {
    SCOPED_TRACE("replay of move " + std::to_string(k));
    ASSERT_TRUE(d.RunUntil([&] {
      return GameDriver::Shows("Weiter") && GameDriver::Shows("Zug-Nr.: " + std::to_string(k));
    })) << d.Screen();
    EXPECT_EQ(GameState.Board, GameState.GameHistory[k]);
    EXPECT_TRUE(GameDriver::ScreenShows(GameState.GameHistory[k]));
    ASSERT_TRUE(d.ClickText("Ja"));
    ASSERT_TRUE(d.WaitGone("Weiter"));
  }
  ASSERT_TRUE(d.WaitText("Willst Du noch")) << d.Screen();
  EXPECT_TRUE(GameDriver::ScreenShows(GameState.GameHistory[n]));
}

}  // namespace

TEST(WholeGame, HumanBeginsAtLevelOneWithPassesOnBothSidesThenReplayAndAnotherGame) {
  const PlannedGame game =
      FindGame(1, [](const PlannedGame& g) { return g.Passes(Red) > 0 && g.Passes(Green) > 0; });
  GameDriver d;
  ASSERT_TRUE(d.StartOnePlayer("Anna", 1, true, true));
  PlayPlanned(d, game, 1, false);
  const int red = Count(game.final, CellRed), green = Count(game.final, CellGreen);
  EXPECT_TRUE(GameDriver::Shows(red > green   ? "Du hast mich besiegt!"
                                : green > red ? "Der schlaue PC hat gewonnen!"
                                              : "Keiner ist Sieger!"));
  ASSERT_TRUE(d.ClickText("weiter"));
  WatchReplay(d, static_cast<int>(game.turns.size()));
  ASSERT_TRUE(d.ClickText("Ja"));
  EXPECT_TRUE(d.WaitText("Mensch gegen Computer"));
  EXPECT_EQ(GameState.Board, StartPosition());
  EXPECT_EQ(d.CloseWindow(), 0);
}

TEST(WholeGame, ComputerBeginsAtLevelFiveThenReplayAndAnotherGame) {
  GameDriver d;
  ASSERT_TRUE(d.StartOnePlayer("Bernd", 5, false, false));
  // The computer's opening move is one of its four, chosen without a search; the human plays
  // the first listed move.
  bool five = false, deeperLater = false;
  while (!d.Shows("Das Spiel ist nun zu Ende")) {
    ASSERT_TRUE(d.RunUntil([] {
      return GameDriver::Shows("Das Spiel ist nun zu Ende") ||
             GameDriver::Shows("Spieler kann nicht ziehen!") ||
             (GameState.SideToMove == Red && GameDriver::Shows("Dein Zug :        "));
    })) << d.Screen();
    five = five || d.Shows("Suchtiefe : 5");
    deeperLater = deeperLater || d.Shows("Suchtiefe : 6") || d.Shows("Suchtiefe : 10");
    if (d.Shows("Das Spiel ist nun zu Ende")) break;
    if (d.Shows("Spieler kann nicht ziehen!")) {
      ASSERT_TRUE(d.ClickText("weiter"));
      ASSERT_TRUE(d.WaitGone("Spieler kann nicht ziehen!"));
      continue;
    }
    const std::vector<SquareIndex> listed = GameDriver::ScreenMoveList();
    ExpectListed(listed, Moves(GameState.Board, Red));
    const int before = GameState.MoveNumber;
    d.ClickSquare(listed.front());
    ASSERT_TRUE(d.RunUntil([before] { return GameState.MoveNumber > before; }));
  }
  EXPECT_TRUE(five);
  EXPECT_TRUE(deeperLater);
  EXPECT_TRUE(GameOver(GameState.Board));
  ASSERT_TRUE(d.ClickText("weiter"));
  WatchReplay(d, GameState.MoveNumber);
  ASSERT_TRUE(d.ClickText("Ja"));
  ASSERT_TRUE(d.WaitText("Mensch gegen Computer"));
  EXPECT_EQ(d.CloseWindow(), 0);
}

TEST(WholeGame, HumanBeginsAtLevelTenAndTheComputerSearchesToTheEnd) {
  const PlannedGame game = PlanGame(1, 10);
  GameDriver d;
  ASSERT_TRUE(d.StartOnePlayer("Carla", 10, true, false));
  // The depth of the computer's last turn stays on screen while the human thinks.
  bool ten = false, sixteen = false;
  PlayPlanned(d, game, 1, false, [&](int k) {
    if (k == 1) {
      EXPECT_TRUE(d.Shows("Spielstärke 10"));
    }
    ten = ten || (k < 33 && d.Shows("Suchtiefe : 10"));
    sixteen = sixteen || (k > 45 && d.Shows("Suchtiefe : 16"));
  });
  EXPECT_TRUE(ten);
  EXPECT_TRUE(sixteen);
  ASSERT_TRUE(d.ClickText("weiter"));
  WatchReplay(d, static_cast<int>(game.turns.size()));
  ASSERT_TRUE(d.ClickText("Nein"));
  EXPECT_EQ(d.RunToExit(), 0);
}

TEST(WholeGame, TwoPlayersPassOnBothSidesAndTakeBackStepsOverAPass) {
  // Red passes at move k and can move again at k + 2, green passes somewhere as well.
  const PlannedGame game = FindGame(0, [](const PlannedGame& g) {
    const int k = g.FirstPass(Red);
    return k > 4 && g.Passes(Green) > 0 && k + 2 <= static_cast<int>(g.turns.size()) &&
           g.turns[static_cast<std::size_t>(k + 1)].move != 0;
  });
  const int k = game.FirstPass(Red);
  GameDriver d;
  ASSERT_TRUE(d.StartTwoPlayer("Anna", "Bernd"));
  for (int m = 1; m <= k + 1; ++m) {
    const PlannedTurn& turn = game.turns[static_cast<std::size_t>(m - 1)];
    if (turn.move == 0) {
      ASSERT_TRUE(d.RunUntil([&] {
        return GameState.MoveNumber == m &&
               GameDriver::Shows(PlayerName(turn.side) + " kann nicht ziehen!");
      })) << d.Screen();
      ASSERT_TRUE(d.ClickText("weiter"));
      continue;
    }
    ASSERT_TRUE(d.WaitPlayerTurn(m)) << d.Screen();
    d.ClickSquare(turn.move);
  }
  // At move k + 2 red takes back: the position before move k has no red move, so the pass
  // message comes and the take-back goes two moves further.
  ASSERT_TRUE(d.WaitPlayerTurn(k + 2)) << d.Screen();
  d.ChooseMenu(2, 1);
  ASSERT_TRUE(d.WaitText("Spieler kann nicht ziehen!")) << d.Screen();
  EXPECT_EQ(GameState.MoveNumber, k);
  EXPECT_EQ(GameState.Board, game.turns[static_cast<std::size_t>(k - 1)].before);
  ASSERT_TRUE(d.ClickText("weiter"));
  ASSERT_TRUE(
      d.RunUntil([&] { return GameState.MoveNumber == k - 2 && !GameDriver::Shows("weiter"); }));
  ASSERT_TRUE(d.WaitText("Deine möglichen Züge : "));
  EXPECT_EQ(GameState.Board, game.turns[static_cast<std::size_t>(k - 3)].before);
  EXPECT_EQ(GameState.SideToMove, Red);
  // The game goes on from there as planned, passes and all, to the end.
  PlayPlanned(d, game, k - 2, true);
  const int red = Count(game.final, CellRed), green = Count(game.final, CellGreen);
  EXPECT_TRUE(GameDriver::Shows(red > green   ? "Anna gewinnt!"
                                : green > red ? "Bernd gewinnt!"
                                              : "Keiner ist Sieger!"));
  ASSERT_TRUE(d.ClickText("weiter"));
  ASSERT_TRUE(d.Answer("Soll ich den ganzen", "Nein"));
  ASSERT_TRUE(d.Answer("Willst Du noch", "Nein"));
  EXPECT_EQ(d.RunToExit(), 0);
}
