// The search on masks: a node holds two masks and makes each child with one flip mask, so
// nothing is allocated and nothing bigger than the two masks is copied.
#include "engine/search.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <memory>

#include "engine/bitboard.h"
#include "engine/evaluate.h"
#include "engine/search_copies.h"
#include "engine/split.h"
#include "engine/subtree_results.h"

namespace {

struct SmallResults;

struct Walk {
  SearchContext& context;
  SquareIndex& bestMove;
  std::uint32_t count;  // PositionCount while the search runs
  unsigned searchDepth;
  bool rootListReady;
  // Whether a node of depth 1 may skip the pass test of a child that ends it or cannot
  // change it: not when its own value is read as it stands (the node searched, or a child of
  // a root that reports its children's values).
  bool loosePassTests;
  split::Team* team;        // the threads sharing the search, once they have started
  split::Slot* slot;        // the child of a split node this walk searches for another thread
  struct TeamStart* start;  // where the search may still start its threads
  // The results this thread keeps while no team shares the search, the small subtrees' results
  // it keeps (every walk has them), and the search's number (see NextSearchNumber).
  subtree::Results* results;
  SmallResults* small;
  std::uint32_t search;
  // The lowest and highest leaf values met since the innermost small subtree began (see
  // SmallResults).
  int lowestLeaf, highestLeaf;
};

// No leaf at all counts as lying beyond every value.
constexpr int NoLowestLeaf = 32767, NoHighestLeaf = -32768;

// A leaf of the solver: its value widens the range of leaf values met.
[[gnu::always_inline]] inline int SolvedLeaf(Walk& w, int value) {
  w.lowestLeaf = std::min(w.lowestLeaf, value);
  w.highestLeaf = std::max(w.highestLeaf, value);
  return value;
}

// Solved nodes with FirstSmallEmpties to LastSmallEmpties empty squares, and nodes of depth 2,
// keep their results in a small table of their own, one part per kind of node, that stays in
// the cache: the same small subtree comes again within a search far more often than a big one
// (a few moves in another order), but a look-up that misses the cache costs more than it spares.
// Each result holds the lowest and highest leaf value its search met. A fail-hard search only
// compares values, and the values it compares are its leaves' and its bounds, so another window
// whose bounds each lie on the same side of every leaf as the stored ones (or equal them) takes
// the subtree through the same comparisons: the same leaves, and the same value with each bound
// in place of the stored one.
constexpr int FirstSmallEmpties = 4, LastSmallEmpties = 6, SmallPlaceBits = 12;
// A small result: the position, the window, the value and count found, and what its kind of
// node needs besides (`More`).
template <class More>
struct SmallResultOf {
  std::uint64_t own, opp;
  std::int16_t alpha, beta, value;
  std::uint16_t count;  // at most 6! leaves below six empty squares, 34 * 34 below depth 2
  std::uint32_t search;
  More more;

  bool Holds(const Walk& w, std::uint64_t position, std::uint64_t other) const {
    return own == position && opp == other && search == w.search;
  }
  void Keep(const Walk& w, std::uint64_t position, std::uint64_t other, int low, int high,
            int found, std::uint32_t countBefore, More kept) {
    own = position;
    opp = other;
    alpha = static_cast<std::int16_t>(low);
    beta = static_cast<std::int16_t>(high);
    value = static_cast<std::int16_t>(found);
    count = static_cast<std::uint16_t>(w.count - countBefore);
    search = w.search;
    more = kept;
  }
};
// A solved node: the lowest and highest leaf value its search met.
struct LeafRange {
  std::int16_t lowest, highest;
};
using SmallResult = SmallResultOf<LeafRange>;
// A node of depth 2 that is not solved: its side to move and opening restriction.
using DepthTwoResult = SmallResultOf<std::uint8_t>;
static_assert(sizeof(SmallResult) == 32 && sizeof(DepthTwoResult) == 32);
struct SmallResults {
  SmallResult part[LastSmallEmpties - FirstSmallEmpties + 1][std::size_t{1} << SmallPlaceBits];
  DepthTwoResult depthTwo[std::size_t{1} << SmallPlaceBits];
};

// The numbers of the searches, one sequence for all threads: a result counts only within the
// search that kept it, and a task that another thread searches keeps its small results in that
// thread's table under its search's number. 0 marks a place not yet used.
std::atomic<std::uint32_t> searchNumbers{0};
std::uint32_t NextSearchNumber() {
  std::uint32_t number = ++searchNumbers;
  while (number == 0) number = ++searchNumbers;
  return number;
}

// Each thread's tables of results, kept from search to search.
struct ThreadResults {
  std::unique_ptr<SmallResults> small;
  std::unique_ptr<subtree::Results> table;
  std::uint32_t newest = 0;  // the newest search number the tables have served

  // Readies the tables for the search numbered `number`: emptied when the numbers have come
  // round, so that no old result passes for one of this search.
  void Serve(std::uint32_t number) {
    if (!small || number < newest) small = std::make_unique<SmallResults>();
    if (table && number < newest) table->Clear();
    newest = number;
  }
};
thread_local ThreadResults threadResults;

// Nodes this deep (solved ones: with this many empty squares) keep their results: below them a
// subtree is searched again faster than its result is looked up.
constexpr unsigned RememberedDepth = 4;
constexpr int RememberedEmpties = 8;

// Whether the walk keeps its results in the thread's table: not once a team shares the search
// (the team has a table of its own).
inline bool Remembers(const Walk& w) {
  return w.results && !w.team;
}

// A subtree's result, from the thread's table or searched by `search` and kept there.
template <class SearchSubtree>
[[gnu::always_inline]] inline int Remembered(Walk& w, const subtree::Key& key,
                                             SearchSubtree&& search) {
  int value;
  std::uint32_t count;
  if (w.results->Find(key, w.search, value, count)) {
    w.count += count;
    return value;
  }
  const std::uint32_t before = w.count;
  value = search();
  w.results->Store(key, w.search, value, w.count - before);
  return value;
}

template <bool GreenToMove>
subtree::Key KeyOf(std::uint64_t own, std::uint64_t opp, std::uint8_t kind, int alpha, int beta) {
  return {GreenToMove ? own : opp, GreenToMove ? opp : own, GreenToMove, kind, alpha, beta};
}

// The threads of a search, started once it has evaluated enough positions.
struct TeamStart {
  unsigned threads;
  std::uint32_t from;   // the count when the search began
  std::uint32_t after;  // how many positions it evaluates alone
  // On the heap, made only when the threads start: a team is big (its table's locks), and a
  // search that kept room for one on its stack cleared that room every time.
  std::unique_ptr<split::Team> team;
};

// Whether the walk has threads to share its children with, starting them if it is time.
inline bool HasTeam(Walk& w) {
  if (w.team) return true;
  if (!w.start || w.count - w.start->from < w.start->after) return false;
  w.start->team = std::make_unique<split::Team>(w.start->threads);
  w.team = w.start->team.get();
  return true;
}

// Nodes this deep and with this many empty squares (solved nodes: this many empty squares)
// share out their younger children; below them a subtree is one thread's work. Near the end a
// deep node has few squares left to fill and little work below it.
constexpr unsigned SplitDepth = 6;
constexpr int SplitEmpties = 11;
// Solved nodes this big keep their results in the team's table.
constexpr int SharedEmpties = 8;
// Nodes this big give up at once when the search they serve has been called off.
constexpr unsigned CheckDepth = 3;
constexpr int CheckEmpties = 7;

inline bool CalledOff(const Walk& w) {
  return w.slot && split::Stopped(w.slot);
}

// A task's walk: the same search as its owner's, counting from zero.
template <class Children>
int SearchTask(void* node, int index, int bound, split::Slot* slot, std::uint32_t& count) {
  Children& children = *static_cast<Children*>(node);
  // Not a copy of the owner's walk: its count moves on meanwhile.
  const Walk& owner = *children.owner;
  Walk w{owner.context,
         owner.bestMove,
         0,
         owner.searchDepth,
         owner.rootListReady,
         owner.loosePassTests,
         owner.team,
         slot,
         nullptr,
         nullptr,
         nullptr,
         owner.search,
         NoLowestLeaf,
         NoHighestLeaf};
  threadResults.Serve(owner.search);
  w.small = threadResults.small.get();
  const int value = children.Search(w, index, bound);
  count = w.count;
  return value;
}

template <class Children>
void AcceptTask(void* node, int index, int value, std::uint32_t count) {
  Children& children = *static_cast<Children*>(node);
  (void)count;  // already added to the owner's count
  children.Accepted(*children.owner, index, value);
}

// The loop over a node's children (all moves made beforehand), the same with one thread or
// many: with a team, the children after the first are shared out.
template <bool GreenToMove, class Children>
int LoopOverChildren(Walk& w, Children& children, int count, int alpha, int beta) {
  int best = GreenToMove ? alpha : beta;
  if (w.context.pause) w.context.pause();
  for (int i = 0; i < count && (GreenToMove ? best < beta : best > alpha); ++i) {
    if (i >= 1 && HasTeam(w)) {
      if (CalledOff(w)) return best;
      split::Point point;
      point.search = &SearchTask<Children>;
      point.node = &children;
      point.within = w.slot;
      return w.team->SearchChildren(point, i, count, GreenToMove, best, alpha, beta, w.count,
                                    Children::Reports ? &AcceptTask<Children> : nullptr);
    }
    const int value = children.Search(w, i, best);
    children.Accepted(w, i, value);
    if (GreenToMove ? value > best : value < best) best = value;
  }
  return best;
}

// Green's value of the position (one count is the caller's business).
template <bool GreenToMove>
[[gnu::always_inline]] inline int Value(std::uint64_t own, std::uint64_t opp) {
  if ((own | opp) == ~std::uint64_t{0}) return EvaluateFullBoard(GreenToMove ? own : opp);
  return GreenToMove ? EvaluateMasks(own, opp) : EvaluateMasks(opp, own);
}

constexpr int PassValue(bool greenToMove) {
  return PassBonus[greenToMove ? Green : Red];
}

// The weight + 1 of a stone on a square other than a corner, by bit: as it stands, and while
// its corner is occupied.
struct SquareWeights {
  std::array<std::int16_t, 64> Plain{};
  std::array<std::int16_t, 64> Raised{};
};
constexpr SquareWeights MakeSquareWeights() {
  SquareWeights t;
  for (int bit = 0; bit < 64; ++bit) {
    t.Plain[bit] = static_cast<std::int16_t>(WeightedSum(BitMask(bit), 0));
    t.Raised[bit] = static_cast<std::int16_t>(WeightedSum(BitMask(bit), CornerNeighbours[15]));
  }
  return t;
}
inline constexpr SquareWeights StoneWeights = MakeSquareWeights();
inline constexpr std::uint64_t Corners = Weight900;

// The pass leaf of a position with one empty square, on `bit`. Unless it is a corner, every
// corner is taken, and the sums of the two sides and of the empty square add up to a constant,
// so one sum gives the other.
template <bool GreenToMove>
[[gnu::always_inline]] inline int OneEmptyPassValue(std::uint64_t own, std::uint64_t opp, int bit) {
  if (BitMask(bit) & Corners) {
    return EvaluateMasks(GreenToMove ? own : opp, GreenToMove ? opp : own) + PassValue(GreenToMove);
  }
  const int greenSum = WeightedSum(GreenToMove ? own : opp, CornerNeighbours[15]);
  return ValueOfSums(greenSum, FullBoardSum - StoneWeights.Raised[bit] - greenSum) +
         PassValue(GreenToMove);
}

// A node at depth 0: the pass leaf still comes first.
template <bool GreenToMove>
[[gnu::always_inline]] inline int LeafValue(Walk& w, std::uint64_t own, std::uint64_t opp) {
  ++w.count;
  const int value = Value<GreenToMove>(own, opp);
  return CanMove(own, opp) ? value : value + PassValue(GreenToMove);
}

// Near the end of the game a node finds its moves by working out the flips of each empty
// square, which then serve the children as well (FewEmptiesNode).
constexpr int FewEmpties = 3;

template <bool GreenToMove>
int Node(Walk& w, std::uint64_t own, std::uint64_t opp, bool centreFree, unsigned depth, int alpha,
         int beta);
template <bool GreenToMove>
int DepthOneNode(Walk& w, std::uint64_t own, std::uint64_t opp, bool centreFree, int alpha,
                 int beta);
template <bool GreenToMove>
int DepthTwoNode(Walk& w, std::uint64_t own, std::uint64_t opp, bool centreFree, int alpha,
                 int beta);

// A node with depth left, one empty square and no list of its own: the last move, if it
// captures, fills the board, and a full board is a pass leaf.
template <bool GreenToMove>
[[gnu::always_inline]] inline int OneEmptyValue(Walk& w, std::uint64_t own, std::uint64_t opp,
                                                int alpha, int beta) {
  const std::uint64_t empty = ~(own | opp);
  const std::uint64_t flips =
      (empty & ExaminedMask) ? FlipMask(own, opp, std::countr_zero(empty)) : 0;
  if (!flips) {
    ++w.count;
    return EvaluateMasks(GreenToMove ? own : opp, GreenToMove ? opp : own) + PassValue(GreenToMove);
  }
  if (!(alpha < beta)) return GreenToMove ? alpha : beta;
  ++w.count;
  const int value =
      EvaluateFullBoard(GreenToMove ? own | flips | empty : opp & ~flips) + PassValue(!GreenToMove);
  return GreenToMove ? std::max(alpha, value) : std::min(beta, value);
}

// The value of the child after a move of a node at `depth`, searched in the node's window
// narrowed by its best value so far.
template <bool GreenToMove>
[[gnu::always_inline]] inline int ChildValue(Walk& w, std::uint64_t childOwn,
                                             std::uint64_t childOpp, bool centreFree,
                                             unsigned depth, int alpha, int beta, int best) {
  if (depth == 1) return LeafValue<!GreenToMove>(w, childOwn, childOpp);
  const std::uint64_t childEmpty = ~(childOwn | childOpp);
  if (depth - 1 != w.searchDepth && childEmpty && !(childEmpty & (childEmpty - 1))) {
    return GreenToMove ? OneEmptyValue<false>(w, childOwn, childOpp, best, beta)
                       : OneEmptyValue<true>(w, childOwn, childOpp, alpha, best);
  }
  if (depth == 2 && w.searchDepth != 1) {
    return GreenToMove ? DepthOneNode<false>(w, childOwn, childOpp, centreFree, best, beta)
                       : DepthOneNode<true>(w, childOwn, childOpp, centreFree, alpha, best);
  }
  if (depth == 3 && w.searchDepth != 2 && std::popcount(childEmpty) > FewEmpties) {
    return GreenToMove ? DepthTwoNode<false>(w, childOwn, childOpp, centreFree, best, beta)
                       : DepthTwoNode<true>(w, childOwn, childOpp, centreFree, alpha, best);
  }
  if constexpr (GreenToMove) {
    return Node<false>(w, childOwn, childOpp, centreFree, depth - 1, best, beta);
  } else {
    return Node<true>(w, childOwn, childOpp, centreFree, depth - 1, alpha, best);
  }
}

// The children of a node below which the search goes on as a node (not solved): the moves
// made, and how each child is searched.
template <bool GreenToMove>
struct NodeChildren {
  static constexpr bool Reports = false;
  Walk* owner;
  bool centreFree;
  unsigned depth;
  int alpha, beta;
  std::uint64_t own[MoveListCapacity], opp[MoveListCapacity];

  NodeChildren(Walk& w, bool centreFree, unsigned depth, int alpha, int beta)
      : owner(&w), centreFree(centreFree), depth(depth), alpha(alpha), beta(beta) {}

  int Search(Walk& w, int i, int bound) {
    return ChildValue<GreenToMove>(w, own[i], opp[i], centreFree, depth, alpha, beta, bound);
  }
  void Accepted(Walk&, int, int) {}
};

// The root's children: as any node's, and the root's bookkeeping and progress after each.
template <bool GreenToMove>
struct RootChildren : NodeChildren<GreenToMove> {
  static constexpr bool Reports = true;
  SquareIndex move[MoveListCapacity];
  SearchProgress* progress;
  int best;

  RootChildren(Walk& w, bool centreFree, unsigned depth, int alpha, int beta)
      : NodeChildren<GreenToMove>(w, centreFree, depth, alpha, beta),
        progress(w.context.ShowEvaluation ? w.context.progress : nullptr),
        best(alpha) {}

  void Accepted(Walk& w, int i, int value) {
    if constexpr (GreenToMove) {
      if (progress) {
        w.context.PositionCount = w.count;
        progress->RootMoveSearched(move[i], static_cast<std::int16_t>(value), w.count);
      }
      if (best < value) {
        best = value;
        w.bestMove = move[i];
        if (progress) progress->NewBestMove(move[i], static_cast<std::int16_t>(best));
      }
    }
  }
};

// A node whose moves come as a list: the root (with its bookkeeping and progress), and any
// node at the root's depth while the pre-sorted root list is in use. Rare, so kept plain.
template <bool GreenToMove>
int ListNode(Walk& w, std::uint64_t own, std::uint64_t opp, bool centreFree, unsigned depth,
             int alpha, int beta, std::uint64_t moves) {
  MoveList list;
  if (w.rootListReady) {
    list.count = std::clamp(w.context.RootList.count, 0, MoveListCapacity);
    std::copy_n(w.context.RootList.entry.begin() + 1, list.count, list.entry.begin() + 1);
  } else {
    list.count = 0;
    for (std::uint64_t ranked = RankedMoves(moves); ranked; ranked &= ranked - 1) {
      list.entry[++list.count] = SquareIndexOfBit(MoveOrder.OrderedBit[std::countr_zero(ranked)]);
    }
  }
  if (!centreFree) FilterCentralSquares(list, centreFree);
  RootChildren<GreenToMove> children(w, centreFree, depth, alpha, beta);
  int count = 0;
  for (int i = 1; i <= list.count; ++i) {
    const SquareIndex move = list.entry[i];
    // A root list holds squares of the board; anything else is passed over.
    if (!IsPlayableSquare(move)) continue;
    const std::uint64_t stone = BitMask(BitOfSquareIndex(move));
    const std::uint64_t flips = FlipMask(own, opp, BitOfSquareIndex(move));
    children.own[count] = opp & ~(flips | stone);
    children.opp[count] = own | flips | stone;
    children.move[count++] = move;
  }
  return LoopOverChildren<GreenToMove>(w, children, count, alpha, beta);
}

// A node whose children are all made first: to share them out, or to fetch their kept results
// from memory while the elder ones are searched.
template <bool GreenToMove>
int NodeMadeChildren(Walk& w, std::uint64_t own, std::uint64_t opp, bool centreFree, unsigned depth,
                     int alpha, int beta, std::uint64_t moves) {
  NodeChildren<GreenToMove> children(w, centreFree, depth, alpha, beta);
  int count = 0;
  const bool fetch = Remembers(w);
  for (std::uint64_t ranked = RankedMoves(moves); ranked; ranked &= ranked - 1) {
    const int bit = MoveOrder.OrderedBit[std::countr_zero(ranked)];
    const std::uint64_t flips = FlipMask(own, opp, bit);
    children.own[count] = opp & ~flips;
    children.opp[count] = own | flips | BitMask(bit);
    if (fetch) {
      w.results->Prefetch(GreenToMove ? children.opp[count] : children.own[count],
                          GreenToMove ? children.own[count] : children.opp[count], !GreenToMove);
    }
    ++count;
  }
  return LoopOverChildren<GreenToMove>(w, children, count, alpha, beta);
}

// A node below the root with depth left and at most FewEmpties empty squares, none of them
// central while the opening restriction holds: its moves then free every child of it.
template <bool GreenToMove>
int FewEmptiesNode(Walk& w, std::uint64_t own, std::uint64_t opp, unsigned depth, int alpha,
                   int beta) {
  // All flips at once: they do not depend on each other, so the processor overlaps them.
  int bits[FewEmpties];
  std::uint64_t flips[FewEmpties];
  int count = 0;
  for (std::uint64_t squares = RankedMoves(~(own | opp) & ExaminedMask); squares;
       squares &= squares - 1) {
    const int bit = MoveOrder.OrderedBit[std::countr_zero(squares)];
    bits[count] = bit;
    flips[count] = FlipMask(own, opp, bit);
    count += flips[count] != 0;
  }
  if (count == 0) {
    ++w.count;
    return Value<GreenToMove>(own, opp) + PassValue(GreenToMove);
  }
  int best = GreenToMove ? alpha : beta;
  for (int i = 0; i < count && (GreenToMove ? best < beta : best > alpha); ++i) {
    const int value = ChildValue<GreenToMove>(w, opp & ~flips[i], own | flips[i] | BitMask(bits[i]),
                                              true, depth, alpha, beta, best);
    if (GreenToMove ? value > best : value < best) best = value;
  }
  return best;
}

// The end of the game within reach: a node whose depth is at least its number of empty squares
// (all of them examined, none central while the restriction holds). Every move fills one
// square and a pass is a leaf, so depth minus empties stays the same below it and the depth no
// longer matters. The empty squares travel down as a mask by rank (bit r: the square of rank r
// is empty), so each node tries them in the fixed order without sorting, and works out a
// square's flips only when it comes to it.
constexpr int SolvedEmpties = 16;

// The last empty square, on `bit`, in a window that is not empty: the move if it captures,
// else the pass leaf; one position either way.
template <bool GreenToMove>
[[gnu::always_inline]] inline int SolveLast(Walk& w, std::uint64_t own, std::uint64_t opp, int bit,
                                            int alpha, int beta) {
  const std::uint64_t flips = FullBoardFlipMask(own, bit);
  ++w.count;
  if (!flips) return SolvedLeaf(w, OneEmptyPassValue<GreenToMove>(own, opp, bit));
  const int value =
      SolvedLeaf(w, EvaluateFullBoard(GreenToMove ? own | flips | BitMask(bit) : opp & ~flips) +
                        PassValue(!GreenToMove));
  return GreenToMove ? std::max(alpha, value) : std::min(beta, value);
}

// Two empty squares, `first` before `second` in the examination order.
template <bool GreenToMove>
[[gnu::noinline]] int SolveTwo(Walk& w, std::uint64_t own, std::uint64_t opp, int first, int second,
                               int alpha, int beta) {
  int best = GreenToMove ? alpha : beta;
  // Both squares' flips at once, side by side: the second is needed unless the first cuts off.
  const std::uint64_t flipsFirst = TwoEmptyFlipMask(own, opp, first, second);
  const std::uint64_t flipsSecond = TwoEmptyFlipMask(own, opp, second, first);
  if (flipsFirst) {
    if (!(GreenToMove ? best < beta : best > alpha)) return best;
    const int value =
        SolveLast<!GreenToMove>(w, opp & ~flipsFirst, own | flipsFirst | BitMask(first), second,
                                GreenToMove ? best : alpha, GreenToMove ? beta : best);
    if (GreenToMove ? value > best : value < best) best = value;
    if (!(GreenToMove ? best < beta : best > alpha)) return best;
  }
  if (flipsSecond) {
    if (!(GreenToMove ? best < beta : best > alpha)) return best;
    const int value =
        SolveLast<!GreenToMove>(w, opp & ~flipsSecond, own | flipsSecond | BitMask(second), first,
                                GreenToMove ? best : alpha, GreenToMove ? beta : best);
    if (GreenToMove ? value > best : value < best) best = value;
  } else if (!flipsFirst) {
    ++w.count;
    return SolvedLeaf(w, EvaluateMasks(GreenToMove ? own : opp, GreenToMove ? opp : own) +
                             PassValue(GreenToMove));
  }
  return best;
}

// Solved nodes with fewer empty squares than this are never called off, shared, split or kept
// in a table, so they go without those checks, each kind with its own number of empty squares.
constexpr int ManyEmpties = 7;
static_assert(CheckEmpties >= ManyEmpties && SharedEmpties >= ManyEmpties &&
              SplitEmpties > ManyEmpties && RememberedEmpties >= ManyEmpties);

// A solved node of ManyEmpties or more empty squares.
template <bool GreenToMove>
int Solve(Walk& w, std::uint64_t own, std::uint64_t opp, std::uint64_t ranked, int alpha, int beta);

// A solved node worked out by this thread, with Empties empty squares: 3 to ManyEmpties - 1,
// or ManyEmpties for that many or more (only those may be shared or split).
template <bool GreenToMove, int Empties>
int SolveHere(Walk& w, std::uint64_t own, std::uint64_t opp, std::uint64_t ranked, int alpha,
              int beta);

// A solved node whose number of empty squares its caller knows (Known 2 to ManyEmpties - 1;
// ManyEmpties for that many or more) or not (0). Knowing it, the children of a node call their kind
// at once rather than passing through a test whose outcome changes from node to node.
template <bool GreenToMove, int Known>
[[gnu::always_inline]] inline int SolveNode(Walk& w, std::uint64_t own, std::uint64_t opp,
                                            std::uint64_t ranked, int alpha, int beta) {
  const int empties = Known ? Known : std::popcount(ranked);
  if (Known == ManyEmpties || empties >= ManyEmpties) {
    return Solve<GreenToMove>(w, own, opp, ranked, alpha, beta);
  }
  if (Known == 6 || empties == 6) {
    return SolveHere<GreenToMove, 6>(w, own, opp, ranked, alpha, beta);
  }
  if (Known == 5 || empties == 5) {
    return SolveHere<GreenToMove, 5>(w, own, opp, ranked, alpha, beta);
  }
  if (Known == 4 || empties == 4) {
    return SolveHere<GreenToMove, 4>(w, own, opp, ranked, alpha, beta);
  }
  if (Known == 3 || empties == 3) {
    return SolveHere<GreenToMove, 3>(w, own, opp, ranked, alpha, beta);
  }
  const std::uint64_t rest = ranked & (ranked - 1);
  if (Known == 2 || empties == 2) {
    return SolveTwo<GreenToMove>(w, own, opp, MoveOrder.OrderedBit[std::countr_zero(ranked)],
                                 MoveOrder.OrderedBit[std::countr_zero(rest)], alpha, beta);
  }
  if (!(alpha < beta)) return OneEmptyValue<GreenToMove>(w, own, opp, alpha, beta);
  return SolveLast<GreenToMove>(w, own, opp, MoveOrder.OrderedBit[std::countr_zero(ranked)], alpha,
                                beta);
}

// A solved node big enough to look for in the team's table of results first.
template <bool GreenToMove>
int SharedSolve(Walk& w, std::uint64_t own, std::uint64_t opp, std::uint64_t ranked, int alpha,
                int beta) {
  const std::uint64_t green = GreenToMove ? own : opp, red = GreenToMove ? opp : own;
  int value;
  std::uint32_t count;
  if (w.team->results.Find(green, red, GreenToMove, alpha, beta, value, count)) {
    w.count += count;
    return value;
  }
  const std::uint32_t before = w.count;
  value = SolveHere<GreenToMove, ManyEmpties>(w, own, opp, ranked, alpha, beta);
  // A search called off may have returned anything.
  if (!CalledOff(w))
    w.team->results.Store(green, red, GreenToMove, alpha, beta, value, w.count - before);
  return value;
}

// The children of a solved node: the moves made, with the empty squares left to each.
template <bool GreenToMove>
struct SolveChildren {
  static constexpr bool Reports = false;
  Walk* owner;
  int alpha, beta;
  std::uint64_t own[MoveListCapacity], opp[MoveListCapacity], ranked[MoveListCapacity];

  SolveChildren(Walk& w, int alpha, int beta) : owner(&w), alpha(alpha), beta(beta) {}

  int Search(Walk& w, int i, int bound) {
    return GreenToMove ? Solve<false>(w, own[i], opp[i], ranked[i], bound, beta)
                       : Solve<true>(w, own[i], opp[i], ranked[i], alpha, bound);
  }
  void Accepted(Walk&, int, int) {}
};

// A solved node whose children are all made first: to share them out, or to fetch their kept
// results from memory while the elder ones are searched.
template <bool GreenToMove>
int SolveMadeChildren(Walk& w, std::uint64_t own, std::uint64_t opp, std::uint64_t ranked,
                      int alpha, int beta) {
  SolveChildren<GreenToMove> children(w, alpha, beta);
  int count = 0;
  const bool fetch = Remembers(w);
  for (std::uint64_t squares = ranked; squares; squares &= squares - 1) {
    const int bit = MoveOrder.OrderedBit[std::countr_zero(squares)];
    const std::uint64_t flips = FlipMaskIfNeighbour(own, opp, bit);
    if (!flips) continue;
    children.own[count] = opp & ~flips;
    children.opp[count] = own | flips | BitMask(bit);
    children.ranked[count] = ranked & ~(squares & -squares);
    if (fetch) {
      w.results->Prefetch(GreenToMove ? children.opp[count] : children.own[count],
                          GreenToMove ? children.own[count] : children.opp[count], !GreenToMove);
    }
    ++count;
  }
  if (count == 0) {
    ++w.count;
    return EvaluateMasks(GreenToMove ? own : opp, GreenToMove ? opp : own) + PassValue(GreenToMove);
  }
  return LoopOverChildren<GreenToMove>(w, children, count, alpha, beta);
}

template <bool GreenToMove>
int Solve(Walk& w, std::uint64_t own, std::uint64_t opp, std::uint64_t ranked, int alpha,
          int beta) {
  if (w.slot && std::popcount(ranked) >= CheckEmpties && CalledOff(w)) {
    return GreenToMove ? alpha : beta;
  }
  if (std::popcount(ranked) >= SharedEmpties && HasTeam(w)) {
    return SharedSolve<GreenToMove>(w, own, opp, ranked, alpha, beta);
  }
  if (std::popcount(ranked) >= RememberedEmpties && Remembers(w)) {
    return Remembered(w, KeyOf<GreenToMove>(own, opp, subtree::SolvedKind, alpha, beta), [&] {
      return SolveHere<GreenToMove, ManyEmpties>(w, own, opp, ranked, alpha, beta);
    });
  }
  return SolveHere<GreenToMove, ManyEmpties>(w, own, opp, ranked, alpha, beta);
}

static_assert(FirstSmallEmpties >= 3 && LastSmallEmpties < ManyEmpties,
              "the nodes of the small table are never called off, shared or split");

// Whether a bound of the stored window and the new one compare alike with every leaf.
constexpr bool BoundsAlike(int stored, int wanted, int lowestLeaf, int highestLeaf) {
  return stored == wanted || (stored < lowestLeaf && wanted < lowestLeaf) ||
         (stored > highestLeaf && wanted > highestLeaf);
}

[[gnu::always_inline]] inline bool WindowsAlike(const SmallResult& r, int alpha, int beta) {
  return BoundsAlike(r.alpha, alpha, r.more.lowest, r.more.highest) &&
         BoundsAlike(r.beta, beta, r.more.lowest, r.more.highest) &&
         (r.alpha < r.beta) == (alpha < beta) && (r.alpha == r.beta) == (alpha == beta);
}

inline std::size_t SmallPlace(std::uint64_t own, std::uint64_t opp) {
  // The top bits of the products: they depend on every bit of the masks.
  return static_cast<std::size_t>((own * 0x9E3779B97F4A7C15 ^ opp * 0xC2B2AE3D27D4EB4F) >>
                                  (64 - SmallPlaceBits));
}

// The node's own work, inside SolveHere (as a call of its own it doubled the calls' cost).
template <bool GreenToMove, int Empties>
[[gnu::always_inline]] inline int SolveHereBody(Walk& w, std::uint64_t own, std::uint64_t opp,
                                                std::uint64_t ranked, int alpha, int beta);

template <bool GreenToMove, int Empties>
int SolveHere(Walk& w, std::uint64_t own, std::uint64_t opp, std::uint64_t ranked, int alpha,
              int beta) {
  if constexpr (Empties >= FirstSmallEmpties && Empties <= LastSmallEmpties) {
    SmallResult& r = w.small->part[Empties - FirstSmallEmpties][SmallPlace(own, opp)];
    const int lowest = w.lowestLeaf, highest = w.highestLeaf;
    if (r.Holds(w, own, opp) && WindowsAlike(r, alpha, beta)) {
      w.count += r.count;
      w.lowestLeaf = std::min<int>(lowest, r.more.lowest);
      w.highestLeaf = std::max<int>(highest, r.more.highest);
      return r.value == r.alpha ? alpha : r.value == r.beta ? beta : r.value;
    }
    w.lowestLeaf = NoLowestLeaf;
    w.highestLeaf = NoHighestLeaf;
    const std::uint32_t before = w.count;
    const int value = SolveHereBody<GreenToMove, Empties>(w, own, opp, ranked, alpha, beta);
    r.Keep(w, own, opp, alpha, beta, value, before,
           {static_cast<std::int16_t>(w.lowestLeaf), static_cast<std::int16_t>(w.highestLeaf)});
    w.lowestLeaf = std::min(lowest, w.lowestLeaf);
    w.highestLeaf = std::max(highest, w.highestLeaf);
    return value;
  }
  return SolveHereBody<GreenToMove, Empties>(w, own, opp, ranked, alpha, beta);
}

template <bool GreenToMove, int Empties>
[[gnu::always_inline]] inline int SolveHereBody(Walk& w, std::uint64_t own, std::uint64_t opp,
                                                std::uint64_t ranked, int alpha, int beta) {
  if (Empties == ManyEmpties && ((std::popcount(ranked) >= SplitEmpties && HasTeam(w)) ||
                                 (std::popcount(ranked) > RememberedEmpties && Remembers(w)))) {
    return SolveMadeChildren<GreenToMove>(w, own, opp, ranked, alpha, beta);
  }
  // The children of a node with ManyEmpties or more: counted when they come.
  constexpr int ChildEmpties = Empties == ManyEmpties ? 0 : Empties - 1;
  int best = GreenToMove ? alpha : beta;
  bool moved = false;
  // A node of a known number of empty squares walks them in a loop unrolled: each square's
  // tests then have their own branches, which the processor foresees better than one branch
  // for all of them. With three, the squares' bits come first, so that each child is handed its
  // two at once.
  static_assert(ManyEmpties - 1 <= 6, "the unroll below covers every kind of known size");
  [[maybe_unused]] int bits[3];
  if constexpr (Empties == 3) {
    const std::uint64_t later = ranked & (ranked - 1);
    bits[0] = MoveOrder.OrderedBit[std::countr_zero(ranked)];
    bits[1] = MoveOrder.OrderedBit[std::countr_zero(later)];
    bits[2] = MoveOrder.OrderedBit[std::countr_zero(later & (later - 1))];
  }
  std::uint64_t squares = ranked;
#pragma GCC unroll 6
  for (int i = 0; Empties == ManyEmpties ? squares != 0 : i < Empties;
       ++i, squares &= squares - 1) {
    const int bit = Empties == 3 ? bits[i] : MoveOrder.OrderedBit[std::countr_zero(squares)];
    if (!(NeighboursOf(bit) & opp)) continue;
    // Whether the square is a move is known from the ends of its captures, before the captured
    // squares are worked out: a wrong guess of the branch costs less, a square that is no move
    // costs nothing more.
    const LineEnds ends = LineEndsOf(own, opp, bit);
    if (!ends.Any()) continue;
    const std::uint64_t flips = FlipsOfEnds(ends, bit);
    moved = true;
    if (!(GreenToMove ? best < beta : best > alpha)) break;
    const std::uint64_t childOwn = opp & ~flips, childOpp = own | flips | BitMask(bit);
    int value;
    if constexpr (Empties == 3) {
      const int first = bits[i == 0 ? 1 : 0], second = bits[i == 2 ? 1 : 2];
      value = GreenToMove ? SolveTwo<false>(w, childOwn, childOpp, first, second, best, beta)
                          : SolveTwo<true>(w, childOwn, childOpp, first, second, alpha, best);
    } else {
      const std::uint64_t childRanked = ranked & ~(squares & -squares);
      value = GreenToMove
                  ? SolveNode<false, ChildEmpties>(w, childOwn, childOpp, childRanked, best, beta)
                  : SolveNode<true, ChildEmpties>(w, childOwn, childOpp, childRanked, alpha, best);
    }
    if (GreenToMove ? value > best : value < best) best = value;
    if (!(GreenToMove ? best < beta : best > alpha)) break;
  }
  if (!moved) {
    ++w.count;
    return SolvedLeaf(w, EvaluateMasks(GreenToMove ? own : opp, GreenToMove ? opp : own) +
                             PassValue(GreenToMove));
  }
  return best;
}

// The squares on the row, the column and the two diagonals through each square (with it).
constexpr std::array<std::uint64_t, 64> MakeLinesThrough() {
  std::array<std::uint64_t, 64> t{};
  for (int bit = 0; bit < 64; ++bit) {
    t[bit] = (std::uint64_t{255} << (bit & ~7)) | (ColumnA << (bit & 7)) | Lines.Diagonal[bit] |
             Lines.AntiDiagonal[bit];
  }
  return t;
}
inline constexpr std::array<std::uint64_t, 64> LinesThrough = MakeLinesThrough();

// The squares a stone placed on each square may flip: on its lines, between it and the last
// square of each direction (a stone there has nothing beyond it to close a run).
constexpr std::array<std::uint64_t, 64> MakeFlippable() {
  std::array<std::uint64_t, 64> t{};
  for (int bit = 0; bit < 64; ++bit) {
    for (int rowStep = -1; rowStep <= 1; ++rowStep) {
      for (int columnStep = -1; columnStep <= 1; ++columnStep) {
        if (!rowStep && !columnStep) continue;
        int row = bit / 8 + rowStep, column = bit % 8 + columnStep;
        while (row + rowStep >= 0 && row + rowStep < 8 && column + columnStep >= 0 &&
               column + columnStep < 8) {
          t[bit] |= BitMask(8 * row + column);
          row += rowStep;
          column += columnStep;
        }
      }
    }
  }
  return t;
}
inline constexpr std::array<std::uint64_t, 64> Flippable = MakeFlippable();

// The opponent's stones that end one of its captures (from an empty square over a run of own
// stones). A move of own flips only stones on the lines through its square, so a capture whose
// end lies off them is still there after the move: the opponent then has a move.
[[gnu::always_inline]] inline std::uint64_t CaptureEnds(std::uint64_t own, std::uint64_t opp) {
  return opp & PastRuns(~(own | opp), own);
}

// Bounds on a flipped stone's weight + 1: on the 30- and 40-squares of the edges and on raised
// neighbours (the heavy squares), and on the other squares of positive weight.
inline constexpr int HeaviestWeight = 41, InnerWeight = 6;
constexpr std::uint64_t PositiveSquares(std::uint64_t raised) {
  return ~((WeightMinus100 | WeightMinus400) & ~raised);
}
constexpr std::uint64_t HeavySquares(std::uint64_t raised) {
  return Weight30 | Weight40 | raised;
}
constexpr bool FlipWeightBoundsHold() {
  for (int occupied = 0; occupied < 16; ++occupied) {
    const std::uint64_t raised = CornerNeighbours[occupied];
    const std::uint64_t positive = PositiveSquares(raised), heavy = HeavySquares(raised);
    for (int bit = 0; bit < 64; ++bit) {
      if (BitMask(bit) & Weight900) continue;  // a corner is never flipped
      const int weight = WeightedSumOffCorners(BitMask(bit), raised);
      if (weight > 0 && !(BitMask(bit) & positive)) return false;
      if ((BitMask(bit) & positive) &&
          weight > ((BitMask(bit) & heavy) ? HeaviestWeight : InnerWeight)) {
        return false;
      }
    }
  }
  return true;
}
static_assert(FlipWeightBoundsHold());

// What a depth-1 node reads of a move's square, side by side and by rank (so that its loop
// needs no look-up of the square's bit): its lines, the squares it may flip, the weight + 1 of
// its stone, as it stands and while its corner is taken, and its bit. A corner's weights are
// out of reach of any bound, so that a move there is never only counted (it raises its
// neighbours, and is valued afresh).
struct alignas(32) LastPlySquare {
  std::uint64_t lines, flippable;
  std::int32_t plain, raised;
  int bit;
};
constexpr std::array<LastPlySquare, 64> MakeLastPlySquares() {
  std::array<LastPlySquare, 64> t{};
  for (int rank = 0; rank < 64; ++rank) {
    const int bit = MoveOrder.OrderedBit[rank];
    const bool corner = BitMask(bit) & Corners;
    t[rank] = {LinesThrough[bit], Flippable[bit], corner ? 1 << 20 : StoneWeights.Plain[bit],
               corner ? 1 << 20 : StoneWeights.Raised[bit], bit};
  }
  return t;
}
inline constexpr std::array<LastPlySquare, 64> LastPlySquares = MakeLastPlySquares();

// A node of depth 1 whose children are leaves. A child's value comes from the node's weighted
// sums: the placed stone adds its weight to the mover's sum and the flipped stones move from
// one sum to the other (a move onto a corner raises its neighbours, so it is valued afresh).
// The pass bonus of a child always favours the mover, so its pass test is skipped when the
// child ends the node anyway, when the opponent keeps a capture the move cannot touch, or when
// the bonus could not lift it past the best so far.
// While no corner is taken (AnyCorner false) the raised neighbours drop out of the sums.
// A child that cannot change the node is only counted: a move off the corners whose value, with
// every positively weighted opponent stone it could flip flipped, still falls short of the best
// so far, while the opponent keeps a move (no pass bonus) and a sum (no wipe-out bonus).
template <bool GreenToMove, bool AnyCorner>
[[gnu::always_inline]] inline int LastPlyMoves(Walk& w, std::uint64_t own, std::uint64_t opp,
                                               std::uint64_t moves, int alpha, int beta) {
  const std::uint64_t raised = AnyCorner ? RaisedNeighbours(own | opp) : 0;
  const int ownSum = WeightedSum(own, raised), oppSum = WeightedSum(opp, raised);
  const int bonus = PassValue(!GreenToMove);
  const bool loose = w.loosePassTests;
  const std::uint64_t captureEnds = CaptureEnds(own, opp);
  const std::uint64_t positive = opp & PositiveSquares(raised) & ~Corners;
  const std::uint64_t heavy = positive & HeavySquares(raised), inner = positive & ~heavy;
  // Whether a move could take all of the opponent's sum (then each move is checked for it).
  const bool wipeOut =
      oppSum <= HeaviestWeight * std::popcount(heavy) + InnerWeight * std::popcount(inner);
  std::uint32_t count = w.count;
  int best = GreenToMove ? alpha : beta;
  // A move is only counted when its stone's weight and twice what it may flip stay below this:
  // its value then stays short of the best so far.
  int bar = (GreenToMove ? best : -best) - (ownSum - oppSum);
  std::uint64_t ranked = alpha < beta ? RankedMoves(moves) : 0;
  while (ranked) {
    // The moves that are only counted, up to the next one that may change the node: a loop of
    // its own, so that what it reads stays in registers.
    int bit;
    bool opponentMoves;
    for (;;) {
      const LastPlySquare& square = LastPlySquares[std::countr_zero(ranked)];
      bit = square.bit;
      opponentMoves = (captureEnds & ~square.lines) != 0;
      if (!opponentMoves) break;
      const int most = HeaviestWeight * std::popcount(square.flippable & heavy) +
                       InnerWeight * std::popcount(square.flippable & inner);
      const int placed = (AnyCorner && (raised >> bit & 1)) ? square.raised : square.plain;
      if (!(placed + 2 * most < bar && (!wipeOut || oppSum > most))) break;
      ++count;
      ranked &= ranked - 1;
      if (!ranked) break;
    }
    if (!ranked) break;
    ranked &= ranked - 1;
    const std::uint64_t stone = BitMask(bit);
    const std::uint64_t flips = FlipMask(own, opp, bit);
    const std::uint64_t childOwn = opp & ~flips, childOpp = own | flips | stone;
    ++count;
    int value;
    if (stone & Corners) {
      value = GreenToMove ? EvaluateMasks(childOpp, childOwn) : EvaluateMasks(childOwn, childOpp);
    } else {
      const int moved = WeightedSumOffCorners(flips, raised);
      const int placed = (raised & stone) ? StoneWeights.Raised[bit] : StoneWeights.Plain[bit];
      const int moverSum = ownSum + placed + moved, otherSum = oppSum - moved;
      value = GreenToMove ? ValueOfSums(moverSum, otherSum) : ValueOfSums(otherSum, moverSum);
    }
    if (loose && (GreenToMove ? value >= beta : value <= alpha)) {
      best = value;
      break;
    }
    if (!opponentMoves && (GreenToMove ? value + bonus > best : value + bonus < best) &&
        !CanMove(childOwn, childOpp)) {
      value += bonus;
    }
    if (GreenToMove ? value > best : value < best) {
      best = value;
      if (!(GreenToMove ? best < beta : best > alpha)) break;
      bar = (GreenToMove ? best : -best) - (ownSum - oppSum);
    }
  }
  w.count = count;
  return best;
}

// Out of line: inside Node its loop ran short of registers and kept its counters in memory.
template <bool GreenToMove>
[[gnu::noinline]] int LastPlyNode(Walk& w, std::uint64_t own, std::uint64_t opp,
                                  std::uint64_t moves, int alpha, int beta) {
  return ((own | opp) & Corners)
             ? LastPlyMoves<GreenToMove, true>(w, own, opp, moves, alpha, beta)
             : LastPlyMoves<GreenToMove, false>(w, own, opp, moves, alpha, beta);
}

// The opening restriction on a node's moves: only the central ones while there are any; when
// there are none the restriction is lifted for the node and everything below it.
[[gnu::always_inline]] inline void KeepCentralMoves(std::uint64_t& moves, bool& centreFree) {
  if (centreFree) return;
  if (moves & CentralMask) {
    moves &= CentralMask;
  } else {
    centreFree = true;
  }
}

// A node whose checks are decided by its caller: its pass leaf if it has no move, else `search`
// of its moves under the opening restriction.
template <bool GreenToMove, class SearchMoves>
[[gnu::always_inline]] inline int MovesOrPassLeaf(Walk& w, std::uint64_t own, std::uint64_t opp,
                                                  bool centreFree, SearchMoves&& search) {
  std::uint64_t moves = LegalMoveMask(own, opp);
  if (moves == 0) {
    ++w.count;
    return Value<GreenToMove>(own, opp) + PassValue(GreenToMove);
  }
  KeepCentralMoves(moves, centreFree);
  return search(moves, centreFree);
}

// A node of depth 1 below one of depth 2, not at the root's depth, and with no single empty
// square (ChildValue finishes those): all it needs is its moves. Node would pass a node with
// few empty squares to FewEmptiesNode; the same moves in the same order come out here.
template <bool GreenToMove>
int DepthOneNode(Walk& w, std::uint64_t own, std::uint64_t opp, bool centreFree, int alpha,
                 int beta) {
  return MovesOrPassLeaf<GreenToMove>(w, own, opp, centreFree, [&](std::uint64_t moves, bool) {
    return LastPlyNode<GreenToMove>(w, own, opp, moves, alpha, beta);
  });
}

template <bool GreenToMove>
int NodeMoves(Walk& w, std::uint64_t own, std::uint64_t opp, bool centreFree, unsigned depth,
              int alpha, int beta, std::uint64_t moves);

// A node of depth 2 below one of depth 3, not at the root's depth, with more than FewEmpties
// empty squares: what Node decides of it is decided already, and it goes straight to its moves.
template <bool GreenToMove>
int DepthTwoNode(Walk& w, std::uint64_t own, std::uint64_t opp, bool centreFree, int alpha,
                 int beta) {
  // Kept in the small table too (see SmallResults), for its own window only: its children
  // count most of their leaves without valuing them.
  const std::uint8_t kind = (GreenToMove ? 1 : 0) | (centreFree ? 2 : 0);
  DepthTwoResult& r = w.small->depthTwo[SmallPlace(own, opp)];
  if (r.Holds(w, own, opp) && r.alpha == alpha && r.beta == beta && r.more == kind) {
    w.count += r.count;
    return r.value;
  }
  const std::uint32_t before = w.count;
  const int value = MovesOrPassLeaf<GreenToMove>(
      w, own, opp, centreFree, [&](std::uint64_t moves, bool centreFreeBelow) {
        return NodeMoves<GreenToMove>(w, own, opp, centreFreeBelow, 2, alpha, beta, moves);
      });
  r.Keep(w, own, opp, alpha, beta, value, before, kind);
  return value;
}

template <bool GreenToMove>
int Node(Walk& w, std::uint64_t own, std::uint64_t opp, bool centreFree, unsigned depth, int alpha,
         int beta) {
  if (w.slot && depth >= CheckDepth && CalledOff(w)) return GreenToMove ? alpha : beta;
  const bool listed = depth == w.searchDepth && (GreenToMove || w.rootListReady);
  const std::uint64_t empty = ~(own | opp);
  const int emptyCount = std::popcount(empty);
  // No node of the solved part may be one at the root's depth.
  const bool rootBelow = w.searchDepth < depth && w.searchDepth + emptyCount >= depth;
  if (!listed && !rootBelow && emptyCount <= SolvedEmpties &&
      static_cast<int>(depth) >= emptyCount && emptyCount > 0 && !(empty & ~ExaminedMask) &&
      (centreFree || !(empty & CentralMask))) {
    return SolveNode<GreenToMove, 0>(w, own, opp, RankedMoves(empty), alpha, beta);
  }
  if (depth > 0 && !listed && emptyCount <= FewEmpties && (centreFree || !(empty & CentralMask))) {
    return FewEmptiesNode<GreenToMove>(w, own, opp, depth, alpha, beta);
  }
  std::uint64_t moves = LegalMoveMask(own, opp);
  if (moves == 0) {
    ++w.count;
    return Value<GreenToMove>(own, opp) + PassValue(GreenToMove);
  }
  if (depth == 0) {
    ++w.count;
    return Value<GreenToMove>(own, opp);
  }
  if (listed) return ListNode<GreenToMove>(w, own, opp, centreFree, depth, alpha, beta, moves);
  KeepCentralMoves(moves, centreFree);
  if (depth == 1) return LastPlyNode<GreenToMove>(w, own, opp, moves, alpha, beta);
  const auto searchMoves = [&] {
    if ((depth >= SplitDepth && emptyCount >= SplitEmpties && HasTeam(w)) ||
        (depth > RememberedDepth && Remembers(w))) {
      return NodeMadeChildren<GreenToMove>(w, own, opp, centreFree, depth, alpha, beta, moves);
    }
    return NodeMoves<GreenToMove>(w, own, opp, centreFree, depth, alpha, beta, moves);
  };
  if (depth >= RememberedDepth && Remembers(w)) {
    return Remembered(
        w, KeyOf<GreenToMove>(own, opp, subtree::KindOfNode(depth, centreFree), alpha, beta),
        searchMoves);
  }
  return searchMoves();
}

// The loop over a node's moves, in the fixed order, each child made with its flips.
template <bool GreenToMove>
[[gnu::always_inline]] inline int NodeMoves(Walk& w, std::uint64_t own, std::uint64_t opp,
                                            bool centreFree, unsigned depth, int alpha, int beta,
                                            std::uint64_t moves) {
  std::uint64_t ranked = RankedMoves(moves);
  int best = GreenToMove ? alpha : beta;
  while (ranked && (GreenToMove ? best < beta : best > alpha)) {
    const int bit = MoveOrder.OrderedBit[std::countr_zero(ranked)];
    ranked &= ranked - 1;
    const std::uint64_t flips = FlipMask(own, opp, bit);
    const int value = ChildValue<GreenToMove>(w, opp & ~flips, own | flips | BitMask(bit),
                                              centreFree, depth, alpha, beta, best);
    if (GreenToMove ? value > best : value < best) best = value;
  }
  return best;
}

}  // namespace

// This file is compiled twice (see search_bmi2.cpp); each build has its own entry, and
// search_dispatch.cpp picks one.
#if defined(__BMI2__) && defined(__AVX2__)
#define ENGINE_SEARCH_ENTRY SearchBmi2
#else
#define ENGINE_SEARCH_ENTRY SearchPortable
#endif

void ENGINE_SEARCH_ENTRY(SearchContext& context, SquareIndex& bestMove, std::int16_t& value,
                         bool centreFree, std::uint8_t depth, const Board& board, Side side,
                         std::int16_t alpha, std::int16_t beta) {
  std::uint64_t red, green;
  MasksOfBoard(board, red, green);
  TeamStart start{context.Threads, context.PositionCount, context.ThreadsAfter, nullptr};
  ThreadResults& kept = threadResults;
  // Only a search this deep reaches a node that keeps its result (a solved one of
  // RememberedEmpties needs more).
  static_assert(RememberedEmpties >= static_cast<int>(RememberedDepth));
  if (depth >= RememberedDepth && !kept.table) kept.table = std::make_unique<subtree::Results>();
  const std::uint32_t number = NextSearchNumber();
  kept.Serve(number);
  Walk w{context,
         bestMove,
         context.PositionCount,
         context.SearchDepth,
         context.RootListReady,
         depth != 1 && context.SearchDepth != 2,
         nullptr,
         nullptr,
         context.Threads > 1 && depth >= SplitDepth ? &start : nullptr,
         kept.table.get(),
         kept.small.get(),
         number,
         NoLowestLeaf,
         NoHighestLeaf};
  const int result = side == Green ? Node<true>(w, green, red, centreFree, depth, alpha, beta)
                                   : Node<false>(w, red, green, centreFree, depth, alpha, beta);
  context.PositionCount = w.count;
  value = static_cast<std::int16_t>(result);
}
