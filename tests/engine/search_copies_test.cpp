// The search built for BMI2 and AVX2 against the portable build: the same value, best move,
// position count and progress reports everywhere, threads or not.
#include "engine/search_copies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/engine_fixtures.h"
#include "tests/engine/played_games.h"

namespace {

// Both builds go through this one call with equal arguments, so a difference in the outcome can
// only come from the search function passed in.
SearchOutcome RunCopy(SearchFunction search, const PlayedPosition& p, std::uint8_t depth,
                      bool centreFree, std::int16_t alpha, std::int16_t beta,
                      unsigned threads = 1) {
  return RootSearch(search, p.board, p.side, depth, centreFree, alpha, beta, threads);
}

std::string Describe(const PlayedPosition& p, int depth, bool centreFree) {
  return BoardText(p.board) + (p.side == Red ? " R" : " G") + " depth " + std::to_string(depth) +
         (centreFree ? " centre free" : " centre restricted");
}

class SearchCopies : public testing::Test {
 protected:
  // A skip in SetUp keeps the test body from running, so the tests can call fast_ without checking
  // it for null.
  void SetUp() override {
    fast_ = Bmi2Search();
    if (!fast_) GTEST_SKIP() << "no BMI2 build, or the processor lacks BMI2/AVX2";
  }
  SearchFunction fast_ = nullptr;
};

TEST_F(SearchCopies, AgreeOnPlayedPositionsAtSeveralDepthsAndWindows) {
  struct Window {
    std::int16_t alpha, beta;
  };
  // A full window, a narrow one around zero, and one of width 1 that has no whole number strictly
  // between its bounds, so that cut-offs happen at different places.
  const Window windows[] = {{-30000, 30000}, {-40, 40}, {200, 201}};
  for (const PlayedPosition& p : PlayedPositions(30, 20251222)) {
    for (bool centreFree : {true, false}) {
      for (int depth = 1; depth <= 5; ++depth) {
        for (const Window& w : windows) {
          SCOPED_TRACE(Describe(p, depth, centreFree));
          const auto d = static_cast<std::uint8_t>(depth);
          ASSERT_EQ(RunCopy(fast_, p, d, centreFree, w.alpha, w.beta),
                    RunCopy(&SearchPortable, p, d, centreFree, w.alpha, w.beta));
        }
      }
    }
  }
}

// Solved to the end: the one- and two-empty flips of the solver, alone and with threads.
TEST_F(SearchCopies, AgreeOnSolvedEndgames) {
  int solved = 0;
  for (const PlayedPosition& p : PlayedPositions(40, 7)) {
    if (p.empties < 8 || p.empties > 13) continue;
    // Each move fills one square, so a depth equal to the empty squares is enough to reach a full
    // board.
    const auto depth = static_cast<std::uint8_t>(p.empties);
    for (unsigned threads : {1u, 4u}) {
      SCOPED_TRACE(Describe(p, depth, true) + " threads " + std::to_string(threads));
      ASSERT_EQ(RunCopy(fast_, p, depth, true, -30000, 30000, threads),
                RunCopy(&SearchPortable, p, depth, true, -30000, 30000, threads));
    }
    ++solved;
  }
  // Guards the filter above: if few positions had 8 to 13 empty squares, the loop would pass while
  // comparing hardly anything. A position counts once, not once per thread number.
  EXPECT_GT(solved, 100);
}

}  // namespace
