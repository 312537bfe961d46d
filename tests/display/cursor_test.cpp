// Every display operation hides the mouse cursor and leaves it as its callers expect.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "display/animation.h"
#include "display/board_view.h"
#include "display/game_state.h"
#include "display/status.h"
#include "display_screen.h"
#include "platform/mouse.h"
#include "platform/mouse_driver.h"

namespace {

// hiddenAfter is true for operations whose caller goes on drawing and shows the cursor itself
// later.
struct Operation {
  const char* name;
  std::function<void()> run;
  bool hiddenAfter;
};

class CursorTest : public ::testing::TestWithParam<Operation> {};

// The operation starts with a visible cursor and must hide it exactly once; a nested second hide
// would fail the count.
TEST_P(CursorTest, HidesTheCursorAndShowsItAgainUnlessTheCallerDrawsOn) {
  const Operation& op = GetParam();
  RunOnScreen(Adapter::Vga, [&](HeadlessHost&) {
    GameState.Board = StartPosition();
    GameState.RedPlayerName = "Anna";
    GameState.GreenPlayerName = "Bert";
    DrawBoard();
    DrawStones(GameState.Board);
    // DrawBoard leaves the cursor hidden and DrawStones shows it again, so the set-up must end
    // with a visible one.
    ASSERT_FALSE(CursorHidden);
    // The driver's counter already includes the set-up, so only the difference is checked.
    const int hides = MouseDriver().hides;
    op.run();
    EXPECT_EQ(MouseDriver().hides, hides + 1);
    EXPECT_EQ(CursorHidden, op.hiddenAfter);
    // The program's own flag and the driver's state must agree.
    EXPECT_EQ(MouseCursorShown(), !op.hiddenAfter);
  });
}

MoveList RedOpeningMoves() {
  MoveList moves;
  GenerateMoves(StartPosition(), Red, moves);
  return moves;
}

// AnimateMove gets a move that really turns a stone: red on 43 encloses green 44 with red 45.
INSTANTIATE_TEST_SUITE_P(
    Operations, CursorTest,
    ::testing::Values(
        // DrawStones follows DrawBoard, and the caller plays the move after AnimateMove.
        Operation{"DrawBoard", [] { DrawBoard(); }, true},
        Operation{"AnimateMove", [] { AnimateMove(GameState.Board, 43, Red); }, true},
        Operation{"DrawStones", [] { DrawStones(GameState.Board); }, false},
        Operation{"ShowMoveNumber", [] { ShowMoveNumber(3); }, false},
        Operation{"ShowOwners", [] { ShowOwners(); }, false},
        Operation{"ShowScore", [] { ShowScore(false); }, false},
        Operation{"ShowMoveList",
                  [] {
                    const MoveList moves = RedOpeningMoves();
                    ShowMoveList(Red, moves.count, moves);
                  },
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
