// The static value of a position: weighted stone counts from green's point of view.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "engine/bitboard.h"
#include "engine/board.h"

// Positional weights by SquareIndex; the border entries are 0.
inline constexpr std::array<std::int16_t, 100> WeightTable = {
    0, 0,    0,    0,  0,  0,  0,  0,    0,    0,  //
    0, 900,  -100, 40, 30, 30, 40, -100, 900,  0,  //
    0, -100, -400, 2,  1,  1,  2,  -400, -100, 0,  //
    0, 40,   2,    5,  2,  2,  5,  2,    40,   0,  //
    0, 30,   1,    2,  2,  2,  2,  1,    30,   0,  //
    0, 30,   1,    2,  2,  2,  2,  1,    30,   0,  //
    0, 40,   2,    5,  2,  2,  5,  2,    40,   0,  //
    0, -100, -400, 2,  1,  1,  2,  -400, -100, 0,  //
    0, 900,  -100, 40, 30, 30, 40, -100, 900,  0,  //
    0, 0,    0,    0,  0,  0,  0,  0,    0,    0};

// The weight a stone gets on a neighbour of an occupied corner.
inline constexpr int CornerNeighbourWeight = 20;
// Added to a side's sum when the other side's sum is zero.
inline constexpr int WipeOutBonus = 3000;

// The value of a board; adds 1 to positionCount.
std::int16_t Evaluate(const Board& board, std::uint32_t& positionCount);

// The weights as masks: a sum is the popcount of each class times its weight. The classes
// holding corner neighbours (-100 and -400) lose the neighbours of occupied corners, which
// count 20 instead.
struct WeightMasks {
  std::array<int, 8> Weight{};
  std::array<std::uint64_t, 8> Squares{};
  std::array<std::uint64_t, 16> Neighbours{};  // by occupancy of A1, A8, H1, H8 (bits 0..3)
};

constexpr WeightMasks MakeWeightMasks() {
  WeightMasks m;
  int classes = 0;
  for (int bit = 0; bit < 64; ++bit) {
    const int w = WeightTable[SquareIndexOfBit(bit)];
    int c = 0;
    while (c < classes && m.Weight[c] != w) ++c;
    if (c == classes) m.Weight[classes++] = w;
    m.Squares[c] |= BitMask(bit);
  }
  const SquareIndex neighbours[4][3] = {{12, 21, 22}, {17, 27, 28}, {71, 72, 82}, {77, 78, 87}};
  for (int occupied = 0; occupied < 16; ++occupied) {
    for (int corner = 0; corner < 4; ++corner) {
      if (occupied & (1 << corner)) {
        for (SquareIndex s : neighbours[corner])
          m.Neighbours[occupied] |= BitMask(BitOfSquareIndex(s));
      }
    }
  }
  return m;
}
inline constexpr WeightMasks Weights = MakeWeightMasks();

inline int WeightedSum(std::uint64_t stones, std::uint64_t neighbours) {
  int sum = std::popcount(stones) + CornerNeighbourWeight * std::popcount(stones & neighbours);
  stones &= ~neighbours;
  for (int c = 0; c < 8; ++c) sum += Weights.Weight[c] * std::popcount(stones & Weights.Squares[c]);
  return sum;
}

// Evaluate on masks, without the count. The sums stay far inside 16 bits.
inline int EvaluateMasks(std::uint64_t green, std::uint64_t red) {
  const std::uint64_t occupied = green | red;
  // A1, A8, H1, H8 are bits 0, 56, 7, 63: the corners 11, 18, 81, 88 in that order.
  const int corners = static_cast<int>((occupied & 1) | ((occupied >> 55) & 2) |
                                       ((occupied >> 5) & 4) | ((occupied >> 60) & 8));
  const std::uint64_t neighbours = Weights.Neighbours[corners];
  const int greenSum = WeightedSum(green, neighbours);
  const int redSum = WeightedSum(red, neighbours);
  if (redSum == 0) return greenSum + WipeOutBonus;
  if (greenSum == 0) return -(redSum + WipeOutBonus);
  return greenSum - redSum;
}
