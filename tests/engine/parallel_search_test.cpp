// A search shared over several threads finds what one thread finds: the same value, best move,
// position count and progress reports in the same order, also where younger children searched
// ahead turn out stale (the best value rose) or unneeded (a cut-off).
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "engine/board_text.h"
#include "engine/decision.h"
#include "engine/search.h"
#include "tests/engine/engine_fixtures.h"
#include "tests/engine/played_games.h"

namespace {

SearchOutcome RootSearch(const PlayedPosition& p, unsigned threads, std::uint8_t depth,
                         std::int16_t alpha, std::int16_t beta) {
  return RootSearch(&Search, p.board, p.side, depth, true, alpha, beta, threads);
}

std::string Describe(const PlayedPosition& p) {
  return BoardText(p.board) + (p.side == Red ? " R" : " G");
}

// Positions of a few seeded games: the end solved from 12 to 14 empty squares (which shares out
// nodes of 11 and more), and deep searches of the middle game (which shares out nodes of depth
// 6 and more), with the full window and narrow ones that cut off at the root's children.
TEST(ParallelSearch, RootSearchesMatchOneThread) {
  const std::vector<PlayedPosition> positions = PlayedPositions(6, 7031);
  int endgames = 0, middles = 0;
  for (const PlayedPosition& p : positions) {
    const bool endgame = p.empties >= 12 && p.empties <= 14;
    const bool middle = p.empties >= 30 && p.empties <= 40 && p.empties % 3 == 0;
    if (!endgame && !middle) continue;
    SCOPED_TRACE(Describe(p));
    const auto depth = static_cast<std::uint8_t>(endgame ? p.empties : 7);
    const std::tuple<std::int16_t, std::int16_t> windows[] = {
        {-SearchWindow, SearchWindow}, {-200, 200}, {0, 1}};
    for (const auto& [alpha, beta] : windows) {
      const SearchOutcome one = RootSearch(p, 1, depth, alpha, beta);
      for (unsigned threads : {2u, 5u}) {
        ASSERT_EQ(RootSearch(p, threads, depth, alpha, beta), one)
            << threads << " threads, window " << alpha << ".." << beta;
      }
    }
    (endgame ? endgames : middles)++;
  }
  EXPECT_GE(endgames, 6);
  EXPECT_GE(middles, 6);
}

// The computer's whole turn at depth 16 from move 45 on, and at level 8 in the middle game: the
// pre-sorted root list is shared out in its order.
TEST(ParallelSearch, ComputerDecisionsMatchOneThread) {
  const std::vector<PlayedPosition> positions = PlayedPositions(8, 99);
  int decided = 0;
  for (const PlayedPosition& p : positions) {
    if (p.side != Green || !(p.empties == 13 || p.empties == 34)) continue;
    SCOPED_TRACE(Describe(p));
    const std::uint8_t level = p.empties == 13 ? 10 : 8;
    const std::uint8_t moveNumber = p.empties == 13 ? 48 : p.moveNumber;
    std::vector<SearchOutcome> outcomes;
    for (unsigned threads : {1u, 4u, 3u}) {
      RecordingProgress progress;
      SearchContext context;
      context.Threads = threads;
      context.ThreadsAfter = threads == 4 ? 0 : 20000;  // from the start, and in mid-search
      context.ShowEvaluation = true;
      context.progress = &progress;
      bool centreRuleOff = true;
      SearchOutcome o;
      ChooseComputerMove(
          context, p.board, level, moveNumber, centreRuleOff, [](std::uint32_t) { return 0u; },
          o.move);
      o.count = context.PositionCount;
      o.value = context.SearchDepth;
      o.events = progress.events;
      outcomes.push_back(o);
    }
    ASSERT_EQ(outcomes[1], outcomes[0]);
    ASSERT_EQ(outcomes[2], outcomes[0]);
    ++decided;
  }
  EXPECT_GE(decided, 4);
}

}  // namespace
