// One thread's walk through the search tree, its tuning thresholds, and the values of leaves.
// Part of the search compiled twice: included only by search.cpp, inside its unnamed namespace
// like the rest of that build's code (see search_copies.h).
#pragma once

#include <cstdint>

#include "engine/bitboard.h"
#include "engine/evaluate.h"
#include "engine/search.h"
#include "engine/split.h"
#include "engine/subtree_results.h"

namespace {

// No leaf at all counts as lying beyond every value.
constexpr int NoLowestLeaf = 32767, NoHighestLeaf = -32768;

struct SmallSubtreeTable;
struct TeamStart;

// One thread's state while it searches (the search's own, or a task of a shared search).
struct Walk {
  SearchContext& context;
  SquareIndex& bestMove;
  std::uint32_t count = 0;  // PositionCount while the search runs
  unsigned searchDepth = 0;
  bool rootListReady = false;
  // Whether a node of depth 1 may skip the pass test of a child that ends it or cannot
  // change it: not when its own value is read as it stands (the node searched, or a child of
  // a root that reports its children's values).
  bool loosePassTests = false;
  split::Team* team = nullptr;  // the threads sharing the search, once they have started
  split::Slot* slot = nullptr;  // the child of a split node this walk searches for another thread
  int taskEmpties = -1;         // that child's empty squares: no other node of the walk has as many
  TeamStart* start = nullptr;   // where the search may still start its threads
  // The results this thread keeps while no team shares the search, the small subtrees' results
  // it keeps (every walk has them), and the search's number (see NextSearchNumber).
  subtree::TranspositionTable* table = nullptr;
  SmallSubtreeTable* smallTable = nullptr;
  std::uint32_t search = 0;
  // The lowest and highest leaf values met since the innermost small subtree began (see
  // SmallSubtreeTable).
  int lowestLeaf = NoLowestLeaf, highestLeaf = NoHighestLeaf;
};

// The search's tuning thresholds. Each was measured on the bench suite and the 16-empty
// endgames of reversi-engine-speed; none changes a result, only the time.

// Nodes this deep (solved ones: with this many empty squares) keep their results in the
// thread's transposition table: below them a subtree is searched again faster than its entry
// is fetched. Eight empty squares rather than seven: the suite 0.7 % faster, the 16-empty
// decision 1.4 to 1.7 %; nine was no better, and depth 5 instead of 4 changed nothing.
constexpr unsigned RememberedDepth = 4;
constexpr int RememberedEmpties = 8;

// Nodes this deep and with this many empty squares (solved nodes: this many empty squares)
// share out their younger children; below them a subtree is one thread's work. Near the end a
// deep node has few squares left to fill and little work below it: sharing from depth 5 on, a
// depth-14 search of a 16-empty board took 6.2 s on 15 threads against 2.1 s on one; with
// these, 0.8 s. Depth 7 rather than 6: every task costs a split node's lock, and the 88
// decisions of tools/bench/middle_game_decisions.txt took 0.517 s on 14 threads with 6,
// 0.487 s with 7, 0.551 s with 8 (one thread: 2.2 s).
constexpr unsigned SplitDepth = 7;
constexpr int SplitEmpties = 11;
// Solved nodes this big keep their results in the team's table (a child searched again with a
// raised bound meets them with their windows unchanged): the worst 16-empty decision on 15
// threads 1.19 s -> 0.83 s.
constexpr int SharedEmpties = 8;
// Nodes this deep that are not solved keep their results in the team's table while a team
// shares the search (without it, a team searched again what one thread takes from its own).
constexpr unsigned SharedDepth = 4;
// A split node hands out only its children within this many of the first whose value is not
// known yet: the younger ones are searched with a bound that their elder brothers may still
// raise, and an idle thread may do better to help within a subtree under way. Where the
// children are solved, four: twelve 16-empty decisions on 8 threads, work 3.0 -> 2.4 times the
// answer's positions, wall 1.49 -> 1.12 s against six (two: more threads idle than work saved).
// Where they are not, eight: the 88 depth-10 decisions of
// tools/bench/middle_game_decisions.txt on 14 threads 0.75 -> 0.71 s; six to twelve alike.
// Fewer threads than these take as many as there are.
constexpr int SolvedAhead = 4, MiddleGameAhead = 8;

// Nodes this big give up at once when the search they serve has been called off; smaller ones
// end soon enough without the check.
constexpr unsigned CheckDepth = 3;
constexpr int CheckEmpties = 7;

// Near the end of the game a node finds its moves by working out the flips of each empty
// square, which then serve the children as well (FewEmptiesNode).
constexpr int FewEmpties = 3;

// Nodes whose depth reaches the end of the game are solved (see search_endgame.h) from this
// many empty squares down: the solver's ranked mask of empties and its flips worked out only
// when a square comes took the suite from 28.4 G to 25.1 G instructions.
constexpr int SolvedEmpties = 16;

// Solved nodes with fewer empty squares than this are never called off, shared, split or kept
// in a table, so they go without those checks, each kind with its own number of empty squares
// (five and six as kinds of their own: the suite 0.8 % faster).
constexpr int ManyEmpties = 7;
static_assert(CheckEmpties >= ManyEmpties && SharedEmpties >= ManyEmpties &&
              SplitEmpties > ManyEmpties && RememberedEmpties >= ManyEmpties);

// Solved nodes with FirstSmallEmpties to LastSmallEmpties empty squares (and nodes of depth 2)
// keep their results in the small subtree table, which stays in the processor's cache: about
// one such node in five meets a position already solved in the same search. The 16-empty
// decision 87 -> 77 ms, the suite 36.4 -> 38.4 M positions/s.
constexpr int FirstSmallEmpties = 4, LastSmallEmpties = 6;
static_assert(FirstSmallEmpties >= 3 && LastSmallEmpties < ManyEmpties,
              "the nodes of the small table are never called off, shared or split");

// Values of leaves.

// Green's value of the position (one count is the caller's business).
template <bool GreenToMove>
[[gnu::always_inline]] inline int Value(std::uint64_t own, std::uint64_t opp) {
  if ((own | opp) == ~std::uint64_t{0}) return EvaluateFullBoard(GreenToMove ? own : opp);
  return GreenToMove ? EvaluateMasks(own, opp) : EvaluateMasks(opp, own);
}

constexpr int PassValue(bool greenToMove) {
  return PassBonus[greenToMove ? Green : Red];
}

// A node at depth 0: the pass leaf still comes first.
template <bool GreenToMove>
[[gnu::always_inline]] inline int LeafValue(Walk& w, std::uint64_t own, std::uint64_t opp) {
  ++w.count;
  const int value = Value<GreenToMove>(own, opp);
  return CanMove(own, opp) ? value : value + PassValue(GreenToMove);
}

}  // namespace
