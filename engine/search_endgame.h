// The solver: nodes whose depth reaches the end of the game, down to the last empty square.
// Part of the search compiled twice: included only by search.cpp, inside its unnamed namespace
// like the rest of that build's code (see search_copies.h).
#pragma once

#include <cstdint>

#include "engine/search_last_ply.h"
#include "engine/search_results.h"
#include "engine/search_split.h"
#include "engine/search_walk.h"

namespace {

// A leaf of the solver: its value widens the range of leaf values met.
[[gnu::always_inline]] inline int SolvedLeaf(Walk& w, int value) {
  w.lowestLeaf = Lesser(w.lowestLeaf, value);
  w.highestLeaf = Greater(w.highestLeaf, value);
  return value;
}

// The pass leaf of a position with one empty square, on `bit`, with the full-board weight of the
// opponent's stones. Unless it is a corner, every corner is taken, and the sums of the two
// sides and of the empty square add up to a constant, so one sum gives the other.
template <bool GreenToMove>
[[gnu::always_inline]] inline int OneEmptyPassValue(std::uint64_t own, std::uint64_t opp, int bit,
                                                    int oppSum) {
  if (BitMask(bit) & Corners) {
    return EvaluateMasks(GreenToMove ? own : opp, GreenToMove ? opp : own) + PassValue(GreenToMove);
  }
  const int rest = FullBoardSum - StoneWeights.Raised[bit];
  const int greenSum = GreenToMove ? rest - oppSum : oppSum;
  return ValueOfSums(greenSum, rest - greenSum) + PassValue(GreenToMove);
}

// A node with depth left, one empty square and no list of its own: the last move, if it
// captures, fills the board, and a full board is a pass leaf.
template <bool GreenToMove>
[[gnu::always_inline]] inline int OneEmptyValue(Walk& w, std::uint64_t own, std::uint64_t opp,
                                                int alpha, int beta) {
  const std::uint64_t empty = ~(own | opp);
  const std::uint64_t flips = (empty & ExaminedMask) ? FlipMask(own, opp, LowestBit(empty)) : 0;
  if (!flips) {
    ++w.count;
    return EvaluateMasks(GreenToMove ? own : opp, GreenToMove ? opp : own) + PassValue(GreenToMove);
  }
  if (!(alpha < beta)) return GreenToMove ? alpha : beta;
  ++w.count;
  const int value =
      EvaluateFullBoard(GreenToMove ? own | flips | empty : opp & ~flips) + PassValue(!GreenToMove);
  return GreenToMove ? Greater(alpha, value) : Lesser(beta, value);
}

// The last empty square, on `bit`, in a window that is not empty, with the full-board weight of
// the opponent's stones: the move if it captures, else the pass leaf; one position either way.
// The full board's sums follow from the weight of what the move turns over.
template <bool GreenToMove>
[[gnu::always_inline]] inline int SolveLast(Walk& w, std::uint64_t own, std::uint64_t opp, int bit,
                                            int alpha, int beta, int oppSum) {
  const int taken = FullBoardFlipWeight(own, bit);
  ++w.count;
  if (!taken) return SolvedLeaf(w, OneEmptyPassValue<GreenToMove>(own, opp, bit, oppSum));
  const int greenSum = GreenToMove ? FullBoardSum - (oppSum - taken) : oppSum - taken;
  const int value =
      SolvedLeaf(w, ValueOfSums(greenSum, FullBoardSum - greenSum) + PassValue(!GreenToMove));
  return GreenToMove ? Greater(alpha, value) : Lesser(beta, value);
}

// A move's flips with two empty squares (see TwoEmptyFlipMask), and their full-board weight.
struct WeighedFlips {
  std::uint64_t squares;
  int weight;
};
[[gnu::always_inline]] inline WeighedFlips TwoEmptyFlips(std::uint64_t own, std::uint64_t opp,
                                                         int bit, int other) {
  const std::uint64_t flips = FullBoardFlipMask(own, bit);
  if (flips & BitMask(other)) {
    const std::uint64_t real = FlipMask(own, opp, bit);
    return {real, FullBoardWeight(real)};
  }
  return {flips, FullBoardFlipWeight(own, bit)};
}

// Two empty squares, `first` before `second` in the examination order.
template <bool GreenToMove>
[[gnu::noinline]] int SolveTwo(Walk& w, std::uint64_t own, std::uint64_t opp, int first, int second,
                               int alpha, int beta) {
  int best = GreenToMove ? alpha : beta;
  // Both squares' flips at once, side by side: the second is needed unless the first cuts off.
  const WeighedFlips flipsFirst = TwoEmptyFlips(own, opp, first, second);
  const WeighedFlips flipsSecond = TwoEmptyFlips(own, opp, second, first);
  // The full-board weight of the stones own has after a move: the opponent's in the child.
  const int ownSum = FullBoardWeight(own);
  if (flipsFirst.squares) {
    if (!(GreenToMove ? best < beta : best > alpha)) return best;
    const int value = SolveLast<!GreenToMove>(
        w, opp & ~flipsFirst.squares, own | flipsFirst.squares | BitMask(first), second,
        GreenToMove ? best : alpha, GreenToMove ? beta : best,
        ownSum + StoneWeights.Raised[first] + flipsFirst.weight);
    if (GreenToMove ? value > best : value < best) best = value;
    if (!(GreenToMove ? best < beta : best > alpha)) return best;
  }
  if (flipsSecond.squares) {
    if (!(GreenToMove ? best < beta : best > alpha)) return best;
    const int value = SolveLast<!GreenToMove>(
        w, opp & ~flipsSecond.squares, own | flipsSecond.squares | BitMask(second), first,
        GreenToMove ? best : alpha, GreenToMove ? beta : best,
        ownSum + StoneWeights.Raised[second] + flipsSecond.weight);
    if (GreenToMove ? value > best : value < best) best = value;
  } else if (!flipsFirst.squares) {
    ++w.count;
    return SolvedLeaf(w, EvaluateMasks(GreenToMove ? own : opp, GreenToMove ? opp : own) +
                             PassValue(GreenToMove));
  }
  return best;
}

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
  const int empties = Known ? Known : PopCount(ranked);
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
    return SolveTwo<GreenToMove>(w, own, opp, MoveOrder.OrderedBit[LowestBit(ranked)],
                                 MoveOrder.OrderedBit[LowestBit(rest)], alpha, beta);
  }
  if (!(alpha < beta)) return OneEmptyValue<GreenToMove>(w, own, opp, alpha, beta);
  return SolveLast<GreenToMove>(w, own, opp, MoveOrder.OrderedBit[LowestBit(ranked)], alpha, beta,
                                FullBoardWeight(opp));
}

// A solved node big enough to look for in the team's table of results first.
template <bool GreenToMove>
int SharedSolve(Walk& w, std::uint64_t own, std::uint64_t opp, std::uint64_t ranked, int alpha,
                int beta) {
  return SharedRemembered(w, KeyOf<GreenToMove>(own, opp, subtree::SolvedKind, alpha, beta), [&] {
    return SolveHere<GreenToMove, ManyEmpties>(w, own, opp, ranked, alpha, beta);
  });
}

// The children of a solved node: the moves made, with the empty squares left to each.
template <bool GreenToMove>
struct SolveChildren {
  static constexpr bool Reports = false;
  static int Ahead() { return SolvedAhead; }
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
    const int bit = MoveOrder.OrderedBit[LowestBit(squares)];
    const std::uint64_t flips = FlipMaskIfNeighbour(own, opp, bit);
    if (!flips) continue;
    children.own[count] = opp & ~flips;
    children.opp[count] = own | flips | BitMask(bit);
    children.ranked[count] = ranked & ~(squares & -squares);
    if (fetch) {
      w.table->Prefetch(GreenToMove ? children.opp[count] : children.own[count],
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
  if (w.slot && PopCount(ranked) >= CheckEmpties && CalledOff(w)) {
    return GreenToMove ? alpha : beta;
  }
  if (PopCount(ranked) >= SharedEmpties && HasTeam(w)) {
    return SharedSolve<GreenToMove>(w, own, opp, ranked, alpha, beta);
  }
  if (PopCount(ranked) >= RememberedEmpties && Remembers(w)) {
    return Remembered(w, KeyOf<GreenToMove>(own, opp, subtree::SolvedKind, alpha, beta), [&] {
      return SolveHere<GreenToMove, ManyEmpties>(w, own, opp, ranked, alpha, beta);
    });
  }
  return SolveHere<GreenToMove, ManyEmpties>(w, own, opp, ranked, alpha, beta);
}

// The node's own work, inside SolveHere (as a call of its own it doubled the calls' cost).
template <bool GreenToMove, int Empties>
[[gnu::always_inline]] inline int SolveHereBody(Walk& w, std::uint64_t own, std::uint64_t opp,
                                                std::uint64_t ranked, int alpha, int beta);

template <bool GreenToMove, int Empties>
int SolveHere(Walk& w, std::uint64_t own, std::uint64_t opp, std::uint64_t ranked, int alpha,
              int beta) {
  if constexpr (Empties >= FirstSmallEmpties && Empties <= LastSmallEmpties) {
    SmallResult& r = w.smallTable->part[Empties - FirstSmallEmpties][SmallPlace(own, opp)];
    const int lowest = w.lowestLeaf, highest = w.highestLeaf;
    if (r.Holds(w, own, opp) && WindowsAlike(r, alpha, beta)) {
      w.count += r.count;
      w.lowestLeaf = Lesser(lowest, r.more.lowest);
      w.highestLeaf = Greater(highest, r.more.highest);
      return r.value == r.alpha ? alpha : r.value == r.beta ? beta : r.value;
    }
    w.lowestLeaf = NoLowestLeaf;
    w.highestLeaf = NoHighestLeaf;
    const std::uint32_t before = w.count;
    const int value = SolveHereBody<GreenToMove, Empties>(w, own, opp, ranked, alpha, beta);
    r.Keep(w, own, opp, alpha, beta, value, before,
           {static_cast<std::int16_t>(w.lowestLeaf), static_cast<std::int16_t>(w.highestLeaf)});
    w.lowestLeaf = Lesser(lowest, w.lowestLeaf);
    w.highestLeaf = Greater(highest, w.highestLeaf);
    return value;
  }
  return SolveHereBody<GreenToMove, Empties>(w, own, opp, ranked, alpha, beta);
}

template <bool GreenToMove, int Empties>
[[gnu::always_inline]] inline int SolveHereBody(Walk& w, std::uint64_t own, std::uint64_t opp,
                                                std::uint64_t ranked, int alpha, int beta) {
  if (Empties == ManyEmpties && ((PopCount(ranked) >= SplitEmpties && HasTeam(w)) ||
                                 (PopCount(ranked) > RememberedEmpties && Remembers(w)))) {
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
    bits[0] = MoveOrder.OrderedBit[LowestBit(ranked)];
    bits[1] = MoveOrder.OrderedBit[LowestBit(later)];
    bits[2] = MoveOrder.OrderedBit[LowestBit(later & (later - 1))];
  }
  std::uint64_t squares = ranked;
#pragma GCC unroll 6
  for (int i = 0; Empties == ManyEmpties ? squares != 0 : i < Empties;
       ++i, squares &= squares - 1) {
    const int bit = Empties == 3 ? bits[i] : MoveOrder.OrderedBit[LowestBit(squares)];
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

}  // namespace
