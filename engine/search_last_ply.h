// The last ply: a node of depth 1 values its children from its own weighted sums, and only
// counts those that cannot change it.
// Part of the search compiled twice: included only by search.cpp, inside its unnamed namespace
// like the rest of that build's code (see search_copies.h).
#pragma once

#include <cstdint>

#include "engine/search_walk.h"

namespace {

// The weight + 1 of a stone on a square other than a corner, by bit: as it stands, and while
// its corner is occupied.
struct SquareWeights {
  Table<std::int16_t, 64> Plain{};
  Table<std::int16_t, 64> Raised{};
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

// The squares on the row, the column and the two diagonals through each square (with it).
constexpr Table<std::uint64_t, 64> MakeLinesThrough() {
  Table<std::uint64_t, 64> t{};
  for (int bit = 0; bit < 64; ++bit) {
    t[bit] = (std::uint64_t{255} << (bit & ~7)) | (ColumnA << (bit & 7)) | Lines.Diagonal[bit] |
             Lines.AntiDiagonal[bit];
  }
  return t;
}
inline constexpr Table<std::uint64_t, 64> LinesThrough = MakeLinesThrough();

// The squares a stone placed on each square may flip: on its lines, between it and the last
// square of each direction (a stone there has nothing beyond it to close a run).
constexpr Table<std::uint64_t, 64> MakeFlippable() {
  Table<std::uint64_t, 64> t{};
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
inline constexpr Table<std::uint64_t, 64> Flippable = MakeFlippable();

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
constexpr Table<LastPlySquare, 64> MakeLastPlySquares() {
  Table<LastPlySquare, 64> t{};
  for (int rank = 0; rank < 64; ++rank) {
    const int bit = MoveOrder.OrderedBit[rank];
    const bool corner = BitMask(bit) & Corners;
    t[rank] = {LinesThrough[bit], Flippable[bit], corner ? 1 << 20 : StoneWeights.Plain[bit],
               corner ? 1 << 20 : StoneWeights.Raised[bit], bit};
  }
  return t;
}
inline constexpr Table<LastPlySquare, 64> LastPlySquares = MakeLastPlySquares();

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
  const bool wipeOut = oppSum <= HeaviestWeight * PopCount(heavy) + InnerWeight * PopCount(inner);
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
      const LastPlySquare& square = LastPlySquares[LowestBit(ranked)];
      bit = square.bit;
      opponentMoves = (captureEnds & ~square.lines) != 0;
      if (!opponentMoves) break;
      const int most = HeaviestWeight * PopCount(square.flippable & heavy) +
                       InnerWeight * PopCount(square.flippable & inner);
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

}  // namespace
