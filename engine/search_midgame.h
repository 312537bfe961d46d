// The middle game: nodes with depth left, the root and its list, and the nodes of depth 2.
// Part of the search compiled twice: included only by search.cpp, inside its unnamed namespace
// like the rest of that build's code (see search_copies.h).
#pragma once

#include <cstdint>

#include "engine/search_endgame.h"
#include "engine/search_last_ply.h"
#include "engine/search_results.h"
#include "engine/search_split.h"
#include "engine/search_walk.h"

namespace {

template <bool GreenToMove>
int Node(Walk& w, std::uint64_t own, std::uint64_t opp, bool centreFree, unsigned depth, int alpha,
         int beta);
template <bool GreenToMove>
int DepthOneNode(Walk& w, std::uint64_t own, std::uint64_t opp, bool centreFree, int alpha,
                 int beta);
template <bool GreenToMove>
int DepthTwoNode(Walk& w, std::uint64_t own, std::uint64_t opp, bool centreFree, int alpha,
                 int beta);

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
  if (depth == 3 && w.searchDepth != 2 && PopCount(childEmpty) > FewEmpties) {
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
  // Whether the children are solved tells how many may be searched at once.
  int Ahead() const {
    const bool solved = static_cast<int>(depth) - 1 >= PopCount(~(own[0] | opp[0]));
    return solved ? SolvedAhead : MiddleGameAhead;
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
  SquareIndex listed[MoveListCapacity];
  const int count = ListedMoves(w.context, w.rootListReady, moves, centreFree, listed);
  RootChildren<GreenToMove> children(w, centreFree, depth, alpha, beta);
  for (int i = 0; i < count; ++i) {
    const SquareIndex move = listed[i];
    const std::uint64_t stone = BitMask(BitOfSquareIndex(move));
    const std::uint64_t flips = FlipMask(own, opp, BitOfSquareIndex(move));
    children.own[i] = opp & ~(flips | stone);
    children.opp[i] = own | flips | stone;
    children.move[i] = move;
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
    const int bit = MoveOrder.OrderedBit[LowestBit(ranked)];
    const std::uint64_t flips = FlipMask(own, opp, bit);
    children.own[count] = opp & ~flips;
    children.opp[count] = own | flips | BitMask(bit);
    if (fetch) {
      w.table->Prefetch(GreenToMove ? children.opp[count] : children.own[count],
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
    const int bit = MoveOrder.OrderedBit[LowestBit(squares)];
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
  // Kept in the small table too (see SmallSubtreeTable), for its own window only: its children
  // count most of their leaves without valuing them.
  const std::uint8_t kind = (GreenToMove ? 1 : 0) | (centreFree ? 2 : 0);
  DepthTwoResult& r = w.smallTable->depthTwo[SmallPlace(own, opp)];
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
  const int emptyCount = PopCount(empty);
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
    return Remembered(w, KeyOf<GreenToMove>(own, opp, KindOfNode(depth, centreFree), alpha, beta),
                      searchMoves);
  }
  if (depth >= SharedDepth && w.team) {
    return SharedRemembered(
        w, KeyOf<GreenToMove>(own, opp, KindOfNode(depth, centreFree), alpha, beta), searchMoves);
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
    const int bit = MoveOrder.OrderedBit[LowestBit(ranked)];
    ranked &= ranked - 1;
    const std::uint64_t flips = FlipMask(own, opp, bit);
    const int value = ChildValue<GreenToMove>(w, opp & ~flips, own | flips | BitMask(bit),
                                              centreFree, depth, alpha, beta, best);
    if (GreenToMove ? value > best : value < best) best = value;
  }
  return best;
}

}  // namespace
