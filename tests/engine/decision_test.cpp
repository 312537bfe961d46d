// The computer's decision (depth schedule, opening restriction, lone and opening moves,
// pre-sort) and the hint (depth, ties, the pass rule, the opening restriction).
#include "engine/decision.h"

#include <gtest/gtest.h>

#include "engine/evaluate.h"
#include "engine/hint.h"
#include "tests/engine/engine_fixtures.h"

namespace {

// One empty row of eight squares, so that the boards below read as drawings for BoardFromRows.
const std::string e = "--------";

// The table's row is the level less one and its column is the stage of the game. Testing the first
// and last move number of each stage catches a boundary that is off by one: level 4 searches 5
// deep at move 44 but 10 deep at move 45.
TEST(Decision, DepthSchedule) {
  // Depth by level for move numbers 1..32, 33..44 and 45 on, tested at both ends of each.
  const int table[10][3] = {{1, 1, 1},  {2, 2, 2},  {3, 4, 4},  {4, 5, 10},  {5, 6, 10},
                            {6, 7, 16}, {7, 8, 16}, {8, 9, 16}, {9, 10, 16}, {10, 10, 16}};
  // 255 is the largest move number a std::uint8_t can hold, so the last stage has no upper end.
  const std::uint8_t firsts[3] = {1, 33, 45}, lasts[3] = {32, 44, 255};
  for (int level = 1; level <= 10; ++level) {
    for (int stage = 0; stage < 3; ++stage) {
      for (std::uint8_t moveNumber : {firsts[stage], lasts[stage]}) {
        EXPECT_EQ(ScheduleDepth(static_cast<std::uint8_t>(level), moveNumber),
                  table[level - 1][stage])
            << level << " " << int(moveNumber);
      }
    }
  }
}

// A SquareIndex is ten times the column plus the row: 53 is E3 and 35 is C5. The three cases are a
// mixed list, which keeps its central squares in their old order; a list with no central square,
// which stays whole and lifts the rule; and a rule already off, which leaves even a mixed list
// alone.
TEST(Decision, CentralFilter) {
  struct Case {
    std::vector<SquareIndex> before;
    bool ruleOff;
    std::vector<SquareIndex> after;
    bool ruleOffAfter;
  };
  const Case cases[] = {
      {{11, 53, 22, 35, 87, 66}, false, {53, 35, 66}, false},
      {{11, 22, 87}, false, {11, 22, 87}, true},
      {{11, 53, 22}, true, {11, 53, 22}, true},
  };
  for (const Case& c : cases) {
    // A MoveList counts its entries from 1, so the squares are copied in from the second slot on.
    MoveList list;
    list.count = static_cast<int>(c.before.size());
    std::copy(c.before.begin(), c.before.end(), list.entry.begin() + 1);
    bool ruleOff = c.ruleOff;
    FilterCentralSquares(list, ruleOff);
    EXPECT_EQ(Entries(list), c.after);
    EXPECT_EQ(ruleOff, c.ruleOffAfter);
  }
}

MoveList Moves(const Board& board, Side side) {
  MoveList list;
  GenerateMoves(board, side, list);
  return list;
}

// PrepareComputerMove can settle the move at several points before a search. Each case stops at a
// different one, and the depth left in the context shows how far it got: the plain level if it
// stopped before the schedule, the scheduled depth otherwise.
TEST(Decision, StepsBeforeTheSearch) {
  // Green's moves: B2 and F4 on `both`, B2 alone on `lone`.
  const Board both = BoardFromRows({e, e, "--R-----", "---GR---", e, e, e, e});
  const Board lone = BoardFromRows({e, e, "--R-----", "---G----", e, e, e, e});
  const Board rim = BoardFromRows({e, "-R------", "-RG-----", e, e, e, e, e});  // A1, A3
  struct Case {
    const char* what;
    const Board* board;
    std::uint8_t level, moveNumber;
    bool ruleOff;
    bool searchNeeded, depthScheduled;
    SquareIndex move;
    std::uint8_t searchDepth;
    bool ruleOffAfter;
    int candidates;
  };
  // At level 9 and move 40 the schedule gives 10. The lone move B2 leaves the depth at 9 and the
  // rule on, though B2 is not central, so neither schedule nor filter ran. With two moves the
  // filter drops B2, and F4 is played without a search, but with the depth already at 10.
  const Case cases[] = {
      {"one legal move", &lone, 9, 40, false, false, false, 22, 9, false, 1},
      {"the opening move is drawn among all moves", &both, 9, 1, false, false, false, 64, 9, false,
       2},
      {"one move left after the filter", &both, 9, 40, false, false, true, 64, 10, false, 1},
      {"no central move lifts the rule", &rim, 5, 50, false, true, true, 0, 10, true, 2},
      {"a search at the scheduled depth", &both, 6, 50, true, true, true, 0, 16, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SearchContext context;
    // Values that a fresh context would not have, so that the checks below can tell a reset from a
    // field left untouched.
    context.PositionCount = 77;
    context.RootListReady = true;
    MoveList candidates = Moves(*c.board, Green);
    bool ruleOff = c.ruleOff;
    std::vector<std::uint32_t> bounds;
    const MovePreparation p = PrepareComputerMove(context, candidates, c.level, c.moveNumber,
                                                  ruleOff, [&](std::uint32_t bound) {
                                                    bounds.push_back(bound);
                                                    return bound - 1;  // the last entry
                                                  });
    EXPECT_EQ(p.SearchNeeded, c.searchNeeded);
    EXPECT_EQ(p.DepthScheduled, c.depthScheduled);
    // When a search is still needed no move has been chosen yet; the 0 in those cases is only a
    // filler.
    if (!c.searchNeeded) {
      EXPECT_EQ(p.Move, c.move);
    }
    EXPECT_EQ(context.SearchDepth, c.searchDepth);
    EXPECT_EQ(context.PositionCount, 0u);
    // The root list is marked as not ready in the same cases in which the depth is scheduled; an
    // earlier exit leaves the flag as it was.
    EXPECT_EQ(context.RootListReady, !c.depthScheduled);
    EXPECT_EQ(ruleOff, c.ruleOffAfter);
    EXPECT_EQ(candidates.count, c.candidates);
    // The random source is asked once, at move 1, with the number of candidates as its bound; in
    // the other cases it must not be called at all.
    EXPECT_EQ(bounds,
              c.moveNumber == 1 ? std::vector<std::uint32_t>{2} : std::vector<std::uint32_t>{});
  }
}

// Feeding in each possible draw shows that draw n picks the n-th generated move, so an even random
// source gives even chances. The position count of 0 shows that nothing was searched, even at
// level 10.
TEST(Decision, TheOpeningMoveGivesEveryMoveTheSameChance) {
  for (std::uint32_t pick = 0; pick < 4; ++pick) {
    SearchContext context;
    bool ruleOff = false;
    SquareIndex move = 0;
    std::uint32_t bound = 0;
    ASSERT_TRUE(ChooseComputerMove(
        context, StartPosition(), 10, 1, ruleOff,
        [&](std::uint32_t b) {
          bound = b;
          return pick;
        },
        move));
    EXPECT_EQ(bound, 4u);
    EXPECT_EQ(move, Entries(Moves(StartPosition(), Green))[pick]);
    EXPECT_EQ(context.PositionCount, 0u);
  }
}

TEST(Decision, NoMoveChangesNothing) {
  // Green's one stone, B1, faces a red row that runs to the edge at H1, so no empty square closes
  // a line.
  const Board greenStuck = BoardFromRows({"-GRRRRRR", e, e, "---RR---", "---RR---", e, e, e});
  SearchContext context;
  // Arbitrary values that must survive: with no move the function returns false before it touches
  // the context or the output square.
  context.SearchDepth = 7;
  context.PositionCount = 1234;
  bool ruleOff = false;
  SquareIndex move = 99;
  EXPECT_FALSE(ChooseComputerMove(
      context, greenStuck, 5, 20, ruleOff, [](std::uint32_t) { return 0u; }, move));
  EXPECT_EQ(move, 99);
  EXPECT_EQ(context.SearchDepth, 7);
  EXPECT_EQ(context.PositionCount, 1234u);
}

struct SearchRun {
  std::vector<MoveList> sorted;
  std::vector<oracle::ProgressEvent> events;
  SearchContext context;
  SquareIndex move = 0;
};

// Prepares and searches as one decision for green, recording the reports. The rule is off from the
// start, so the filter removes no candidates.
SearchRun RunDecision(const Board& board, std::uint8_t level, std::uint8_t moveNumber) {
  SearchRun run;
  RecordingProgress progress;
  run.context.ShowEvaluation = true;
  run.context.progress = &progress;
  bool ruleOff = true;
  MoveList candidates = Moves(board, Green);
  const MovePreparation p = PrepareComputerMove(run.context, candidates, level, moveNumber, ruleOff,
                                                [](std::uint32_t) { return 0u; });
  EXPECT_TRUE(p.SearchNeeded);
  run.move = RunComputerSearch(run.context, board, candidates, ruleOff);
  run.sorted = progress.sortedLists;
  run.events = progress.events;
  // The recorder is local to this function, so the pointer must not leave with the returned
  // context.
  run.context.progress = nullptr;
  return run;
}

TEST(Decision, PreSortOnlyAboveDepthFourAndProgressOnlyForTheMainSearch) {
  // A position of the middle game with a dozen green moves.
  Board board{};
  ASSERT_TRUE(
      ParseBoardText("--RGGR----RGGG----RGGGRR--RGRRR-GGRGRGR-GGGGRGR---GGRR---RG-RRR-", board));
  const SearchRun deep = RunDecision(board, 5, 50);  // depth 10
  ASSERT_EQ(deep.context.SearchDepth, 10);
  ASSERT_EQ(deep.sorted.size(), 1u);
  std::vector<SquareIndex> searched;
  // Reports of a new best move are skipped, which leaves one event for each root move searched.
  // Had the pre-sort search reported too, its moves would show up here as extra entries.
  for (const oracle::ProgressEvent& event : deep.events) {
    if (!event.newBest) searched.push_back(event.move);
  }
  EXPECT_EQ(searched, Entries(deep.sorted[0]));  // the main search alone, in the sorted order
  EXPECT_TRUE(deep.context.ShowEvaluation);
  EXPECT_FALSE(deep.context.RootListReady);

  const SearchRun shallow = RunDecision(board, 3, 50);  // depth 4
  EXPECT_EQ(shallow.context.SearchDepth, 4);
  EXPECT_TRUE(shallow.sorted.empty());
}

// Level 5 at move 2 searches 5 deep, just enough for the pre-sort to run. Equal values must not
// reorder the list, since the order decides which of the tied moves is played, here C5.
TEST(Decision, EqualPreSortValuesKeepTheGeneratedOrder) {
  // From the start the four green moves are mirror images of each other.
  const SearchRun run = RunDecision(StartPosition(), 5, 2);
  ASSERT_EQ(run.sorted.size(), 1u);
  EXPECT_EQ(Entries(run.sorted[0]), Entries(Moves(StartPosition(), Green)));
  EXPECT_EQ(run.move, 35);
}

TEST(Hint, Depth) {
  struct Case {
    std::uint8_t level;
    bool master;
    std::uint8_t depth;
  };
  // Without master the depth follows the level only up to 3, so level 8 gives 3; with master it is
  // the level itself.
  for (const Case& c : {Case{1, false, 1}, Case{1, true, 1}, Case{2, false, 2}, Case{8, false, 3},
                        Case{8, true, 8}, Case{10, true, 10}}) {
    EXPECT_EQ(HintDepth(c.level, c.master), c.depth) << int(c.level) << c.master;
  }
}

TEST(Hint, TiedMovesAndTheRandomPick) {
  SearchContext context;
  context.ShowEvaluation = true;
  RecordingProgress progress;
  context.progress = &progress;
  bool ruleOff = false;
  const HintValues values = ValueHintMoves(context, StartPosition(), 5, false, ruleOff);
  ASSERT_TRUE(values.RedHasMove);
  EXPECT_EQ(Entries(values.TiedMoves), Entries(Moves(StartPosition(), Red)));
  // The flag is on again afterwards although no report arrived, so the hint's searches stay silent
  // without changing the caller's setting.
  EXPECT_TRUE(context.ShowEvaluation);
  EXPECT_TRUE(progress.events.empty());
  EXPECT_GT(context.PositionCount, 0u);
  // The draw counts from 0 and the entries from 1, hence the shift by one in the expected square.
  for (std::uint32_t pick = 0; pick < 4; ++pick) {
    EXPECT_EQ(PickHintMove(values,
                           [&](std::uint32_t bound) {
                             EXPECT_EQ(bound, 4u);
                             return pick;
                           }),
              values.TiedMoves.entry[pick + 1]);
  }
}

TEST(Hint, AMoveThatLeavesGreenWithoutAMoveIsPreferred) {
  // Red's A1 takes the last green stone of the row; its other move, D3, does not.
  const Board board = BoardFromRows({"-GR-----", e, "---G----", "---R----", e, e, e, e});
  bool ruleOff = true;
  SearchContext context;
  const HintValues values = ValueHintMoves(context, board, 3, false, ruleOff);
  ASSERT_TRUE(values.RedHasMove);
  EXPECT_EQ(Entries(values.TiedMoves), std::vector<SquareIndex>{11});
  Board after = board;
  MakeMove(after, Red, 11);
  std::uint32_t unused = 0;
  EXPECT_EQ(values.LowestValue, Evaluate(after, unused) - 3000);
}

TEST(Hint, OpeningRestrictionAndNoMove) {
  // Red may play B2 (over C3) and F4 (over E4), mirrored from the green fixtures.
  const Board both = BoardFromRows({e, e, "--G-----", "---RG---", e, e, e, e});
  const Board rim = BoardFromRows({e, e, "--G-----", "---R----", e, e, e, e});
  struct Case {
    const Board* board;
    std::vector<SquareIndex> considered;
    bool ruleOffAfter;
  };
  // On the first board the filter leaves only F4. On the second, B2 is the sole move and not
  // central, and the rule is lifted; the computer's own decision leaves the rule alone when it has
  // a single move.
  for (const Case& c : {Case{&both, {64}, false}, Case{&rim, {22}, true}}) {
    bool ruleOff = false;
    SearchContext context;
    const HintValues values = ValueHintMoves(context, *c.board, 4, false, ruleOff);
    EXPECT_EQ(Entries(values.TiedMoves), c.considered);
    EXPECT_EQ(ruleOff, c.ruleOffAfter);
  }
  const Board redStuck = BoardFromRows({"-RGGGGGG", e, e, "---GG---", "---GG---", e, e, e});
  bool ruleOff = false;
  SearchContext context;
  // Any value that is not a likely answer would do; it must still be there when no hint is found.
  SquareIndex hint = 42;
  EXPECT_FALSE(FindHintMove(
      context, redStuck, 4, false, ruleOff, [](std::uint32_t) { return 0u; }, hint));
  EXPECT_EQ(hint, 42);
}

}  // namespace
