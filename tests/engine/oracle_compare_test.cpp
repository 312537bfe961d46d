// The fast engine against its slow twin on positions from seeded games: same lists, boards,
// values, best moves, position counts, progress reports and decisions.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/board_text.h"
#include "engine/decision.h"
#include "engine/evaluate.h"
#include "engine/hint.h"
#include "engine/search.h"
#include "tests/engine/engine_fixtures.h"
#include "tests/engine/oracle.h"
#include "tests/engine/played_games.h"

namespace {

// Runs the engine and the oracle on the same inputs and demands equal results, from single rules
// up to whole decisions. The positions are built once, on first use, and shared by the tests,
// which step through them at different strides to limit the running time. CompareSearch checks one
// search and CompareChoose one computer turn; both gather each engine's results into one value, so
// a single comparison covers the move, count and progress events together.
const std::vector<PlayedPosition>& Positions() {
  static const std::vector<PlayedPosition> positions = PlayedPositions(120, 20240601);
  return positions;
}

std::string Describe(const PlayedPosition& p) {
  return BoardText(p.board) + (p.side == Red ? " R" : " G") + " move " +
         std::to_string(p.moveNumber);
}

TEST(OracleCompare, RulesAndEvaluationAgreeOnEveryPlayedPosition) {
  for (const PlayedPosition& p : Positions()) {
    SCOPED_TRACE(Describe(p));
    // Both sides are tried, not just the one to move, so positions where a side is stuck are
    // covered as well.
    for (Side side : {Red, Green}) {
      MoveList fast, slow;
      GenerateMoves(p.board, side, fast);
      oracle::GenerateMoves(p.board, side, slow);
      ASSERT_EQ(Entries(fast), Entries(slow));
      ASSERT_EQ(HasNoMove(p.board, side), oracle::HasNoMove(p.board, side));
      for (int i = 1; i <= slow.count; ++i) {
        Board a = p.board, b = p.board;
        MakeMove(a, side, slow.entry[i]);
        oracle::MakeMove(b, side, slow.entry[i]);
        ASSERT_EQ(a, b) << SquareName(slow.entry[i]);
      }
    }
    ASSERT_EQ(GameOver(p.board), oracle::GameOver(p.board));
    ASSERT_EQ(BoardFull(p.board), oracle::BoardFull(p.board));
    // Starting at 7 and ending at 8 shows that one evaluation adds exactly one to the caller's
    // count.
    std::uint32_t fastCount = 7, slowCount = 7;
    ASSERT_EQ(Evaluate(p.board, fastCount), oracle::Evaluate(p.board, slowCount));
    ASSERT_EQ(fastCount, 8u);
  }
}

// One search by both engines with the same inputs and the progress display on.
void CompareSearch(const Board& board, Side side, std::uint8_t depth, std::uint8_t searchDepth,
                   bool centreFree, std::int16_t alpha, std::int16_t beta,
                   const MoveList* rootList = nullptr) {
  const SearchOutcome fast =
      RootSearch(&Search, board, side, depth, centreFree, alpha, beta, 1, searchDepth, rootList);
  oracle::Context slowContext;
  slowContext.SearchDepth = searchDepth;
  slowContext.ShowEvaluation = true;
  // The count runs on from its start value and is copied into the progress events, so both engines
  // have to begin at the same number.
  slowContext.PositionCount = 1000;
  if (rootList) {
    // The oracle reads RootList only while this flag is up, so the two are set together.
    slowContext.RootListReady = true;
    slowContext.RootList = *rootList;
  }
  SearchOutcome slow;
  oracle::Search(slowContext, slow.move, slow.value, centreFree, depth, board, side, alpha, beta);
  slow.count = slowContext.PositionCount;
  slow.events = slowContext.events;
  ASSERT_EQ(fast, slow) << "depth " << int(depth) << " root depth " << int(searchDepth)
                        << " centre free " << centreFree << " window " << alpha << ".." << beta;
}

TEST(OracleCompare, RootSearchesUpToDepthFiveWithBothCentreSettings) {
  const auto& positions = Positions();
  for (std::size_t i = 0; i < positions.size(); i += 2) {
    const PlayedPosition& p = positions[i];
    SCOPED_TRACE(Describe(p));
    for (std::uint8_t depth = 0; depth <= 5; ++depth) {
      // The flag decides whether the first plies are held to the central squares, which gives
      // different trees from the same position.
      for (bool centreFree : {false, true}) {
        CompareSearch(p.board, p.side, depth, depth, centreFree, -SearchWindow, SearchWindow);
      }
    }
  }
}

TEST(OracleCompare, DepthSixSearchesOfEveryStage) {
  const auto& positions = Positions();
  for (std::size_t i = 1; i < positions.size(); i += 9) {
    const PlayedPosition& p = positions[i];
    SCOPED_TRACE(Describe(p));
    // The stride of 9 makes the index alternate between odd and even (1, 10, 19), so the centre
    // setting alternates as well.
    CompareSearch(p.board, p.side, 6, 6, i % 2 == 0, -SearchWindow, SearchWindow);
  }
}

// Narrow windows, roots deeper than SearchDepth (as in the hint's searches) and pre-sorted
// root lists in an arbitrary order.
TEST(OracleCompare, WindowsRootDepthsAndRootLists) {
  std::mt19937 generator(77);
  const auto& positions = Positions();
  for (std::size_t i = 0; i < positions.size(); i += 5) {
    const PlayedPosition& p = positions[i];
    SCOPED_TRACE(Describe(p));
    const auto depth = static_cast<std::uint8_t>(1 + RandomBelowBound(generator, 4));
    // Ranges from 0 to depth. Below depth, the top node is not the root, and nodes further down
    // report progress and set the best move instead.
    const auto searchDepth = static_cast<std::uint8_t>(RandomBelowBound(generator, depth + 1));
    const auto a =
        static_cast<std::int16_t>(static_cast<int>(RandomBelowBound(generator, 601)) - 300);
    // Lies between a - 20 and a + 179, so some windows are empty or upside down. There the search
    // tries no move and returns the mover's own bound.
    const auto b =
        static_cast<std::int16_t>(a + static_cast<int>(RandomBelowBound(generator, 200)) - 20);
    const bool centreFree = RandomBelowBound(generator, 2) == 1;
    CompareSearch(p.board, p.side, depth, depth, centreFree, a, b);
    CompareSearch(p.board, p.side, depth, searchDepth, centreFree, -SearchWindow, SearchWindow);
    MoveList list;
    oracle::GenerateMoves(p.board, p.side, list);
    // Entry 0 is unused, so the shuffle starts at 1. The new order changes which of several equal
    // moves wins and where cut-offs fall.
    std::shuffle(list.entry.begin() + 1, list.entry.begin() + 1 + list.count, generator);
    CompareSearch(p.board, p.side, depth, depth, centreFree, -SearchWindow, SearchWindow, &list);
  }
}

// Solved searches under windows around their value: narrow, empty, one-sided and upside down.
// Below the root the same small subtrees come again under many windows, and a result kept for
// one window may serve another only where no leaf of the subtree tells the two apart.
TEST(OracleCompare, SolvedSearchesUnderWindowsAroundTheirValue) {
  const auto& positions = Positions();
  int solved = 0;
  for (std::size_t i = 0; i < positions.size(); i += 7) {
    const PlayedPosition& p = positions[i];
    if (p.empties < 8 || p.empties > 10) continue;
    SCOPED_TRACE(Describe(p));
    // Each move fills one square, so a depth equal to the empty squares reaches the end of the
    // game on every line.
    const auto depth = static_cast<std::uint8_t>(p.empties);
    oracle::Context context;
    context.SearchDepth = depth;
    SquareIndex move = 0;
    std::int16_t v = 0;
    // The full window gives the value v that the windows below are built around. With v = 12 they
    // include 11..13, 12..12 and 13..11.
    oracle::Search(context, move, v, true, depth, p.board, p.side, -SearchWindow, SearchWindow);
    const int windows[][2] = {{v - 1, v + 1},     {v, v},           {v, v + 1},
                              {v - 1, v},         {v - 40, v + 40}, {v + 1, v - 1},
                              {-SearchWindow, v}, {v, SearchWindow}};
    for (const auto& window : windows) {
      CompareSearch(p.board, p.side, depth, depth, true, static_cast<std::int16_t>(window[0]),
                    static_cast<std::int16_t>(window[1]));
    }
    ++solved;
  }
  // Guards against a test that passes because the filter on empty squares let hardly any position
  // through.
  EXPECT_GT(solved, 10);
}

// The engine keeps the results of subtrees from search to search; each search must still see
// only its own. Two searches that differ only in the root list, which nodes at the root's depth
// below the top take their moves from, share every subtree's position, depth and window.
TEST(OracleCompare, OneSearchTakesNoResultsOfTheLast) {
  const auto& positions = Positions();
  for (std::size_t i = 30; i < positions.size(); i += 40) {
    const PlayedPosition& p = positions[i];
    SCOPED_TRACE(Describe(p));
    MoveList list;
    oracle::GenerateMoves(p.board, p.side, list);
    // With a start depth of 6 and a root depth of 2, the nodes four plies down, where the same
    // side is to move, take their moves from this list instead of generating them.
    CompareSearch(p.board, p.side, 6, 2, true, -SearchWindow, SearchWindow, &list);
    // The same moves in reverse order, so a result kept from the first search could show up as a
    // different move, count or event.
    std::reverse(list.entry.begin() + 1, list.entry.begin() + 1 + list.count);
    CompareSearch(p.board, p.side, 6, 2, true, -SearchWindow, SearchWindow, &list);
  }
}

// What one computer turn leaves behind, including the depth and count as they stand in the
// context. The sorted lists are kept as a list of lists, so a pre-sort that ran in one engine but
// not in the other shows as a difference.
struct Decision {
  bool moved;
  SquareIndex move;
  std::uint8_t searchDepth;
  std::uint32_t count;
  bool centreRuleOff;
  std::vector<std::vector<SquareIndex>> sorted;
  std::vector<oracle::ProgressEvent> events;
  bool operator==(const Decision&) const = default;
};

// GoogleTest finds this by argument-dependent lookup when a comparison fails. The casts to int
// make the byte-sized fields print as numbers, not as characters.
void PrintTo(const Decision& d, std::ostream* os) {
  *os << "moved " << d.moved << " move " << int(d.move) << " depth " << int(d.searchDepth)
      << " count " << d.count << " rule off " << d.centreRuleOff;
}

void CompareChoose(const PlayedPosition& p, std::uint8_t level, bool centreRuleOff) {
  // Two generators with one seed: each engine draws from its own, yet both get the same numbers
  // for the random first move.
  std::mt19937 fastGenerator(level), slowGenerator(level);
  RecordingProgress progress;
  SearchContext context;
  context.ShowEvaluation = true;
  context.progress = &progress;
  // Start values that show what a turn writes. When Green has no move the oracle returns before
  // touching either, so 99 and 5 must still be there.
  context.SearchDepth = 99;
  context.PositionCount = 5;
  Decision fast{false, 0, 0, 0, centreRuleOff, {}, {}};
  fast.moved = ChooseComputerMove(
      context, p.board, level, p.moveNumber, fast.centreRuleOff,
      [&](std::uint32_t bound) { return RandomBelowBound(fastGenerator, bound); }, fast.move);
  fast.searchDepth = context.SearchDepth;
  fast.count = context.PositionCount;
  for (const MoveList& l : progress.sortedLists) fast.sorted.push_back(Entries(l));
  fast.events = progress.events;
  // A flag left up would make the next search take its root moves from this position's list.
  EXPECT_FALSE(context.RootListReady);

  oracle::Context slowContext;
  slowContext.ShowEvaluation = true;
  slowContext.SearchDepth = 99;
  slowContext.PositionCount = 5;
  Decision slow{false, 0, 0, 0, centreRuleOff, {}, {}};
  const oracle::ComputerResult r = oracle::ComputerMove(
      slowContext, p.board, level, p.moveNumber, slow.centreRuleOff,
      [&](std::uint32_t bound) { return RandomBelowBound(slowGenerator, bound); });
  slow.moved = r.moved;
  slow.move = r.move;
  slow.searchDepth = slowContext.SearchDepth;
  slow.count = slowContext.PositionCount;
  if (r.presorted) slow.sorted.push_back(Entries(r.sorted));
  slow.events = slowContext.events;
  ASSERT_EQ(fast, slow) << "level " << int(level) << " rule off " << centreRuleOff;
}

TEST(OracleCompare, ComputerDecisionsAtEveryLevelOfTheirStage) {
  const auto& positions = Positions();
  int decided = 0;
  for (std::size_t i = 0; i < positions.size(); i += 3) {
    const PlayedPosition& p = positions[i];
    // ComputerMove plays Green only.
    if (p.side != Green) continue;
    SCOPED_TRACE(Describe(p));
    // Depth 16 searches are left to the positions near the end, where the slow twin is quick.
    const int highest = p.empties <= 11 ? 10 : p.moveNumber > 32 ? 5 : 6;
    // Since i is a multiple of 3, it is divided first so that the levels follow one another
    // without gaps. For i = 30 and a highest level of 6 this gives 1 + 10 % 6 = 5.
    const auto level = static_cast<std::uint8_t>(1 + (i / 3) % highest);
    CompareChoose(p, level, (i / 3) % 4 == 0);
    ++decided;
  }
  EXPECT_GT(decided, 100);
}

TEST(OracleCompare, HintsAtSeveralLevelsForMasterAndOthers) {
  const auto& positions = Positions();
  for (std::size_t i = 0; i < positions.size(); i += 4) {
    const PlayedPosition& p = positions[i];
    SCOPED_TRACE(Describe(p));
    const auto level = static_cast<std::uint8_t>(1 + (i / 4) % 6);
    const bool master = (i / 4) % 3 == 0;
    for (bool centreRuleOff : {false, true}) {
      SearchContext context;
      // The oracle's hint leaves SearchDepth as it finds it, so several leftover values are tried,
      // the same for both engines.
      context.SearchDepth = static_cast<std::uint8_t>((i / 4) % 4);
      bool fastRule = centreRuleOff;
      const HintValues fast = ValueHintMoves(context, p.board, level, master, fastRule);
      oracle::Context slowContext;
      slowContext.SearchDepth = context.SearchDepth;
      bool slowRule = centreRuleOff;
      // Drawing 0 picks the first tied move. The pick itself is not compared, just the tied list
      // it comes from.
      const oracle::HintResult slow = oracle::FindHint(slowContext, p.board, level, master,
                                                       slowRule, [](std::uint32_t) { return 0u; });
      ASSERT_EQ(fast.RedHasMove, slow.written);
      // Valuing the hint can lift the centre rule for the caller, so the flag is compared after
      // the call too.
      ASSERT_EQ(fastRule, slowRule);
      ASSERT_EQ(context.PositionCount, slowContext.PositionCount);
      // Without a red move the oracle returns before it fills the lowest value and the tied list.
      if (slow.written) {
        ASSERT_EQ(fast.LowestValue, slow.lowest);
        ASSERT_EQ(Entries(fast.TiedMoves), Entries(slow.tied));
      }
    }
  }
}

}  // namespace
