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

// The code below is compiled into each build of the search (see bitboard.h).
inline namespace ENGINE_CODE_NAMESPACE {

// The weights as masks: a sum is the popcount of each weight's squares times the weight.
constexpr std::uint64_t SquaresOfWeight(int weight) {
  std::uint64_t squares = 0;
  for (int bit = 0; bit < 64; ++bit) {
    if (WeightTable[SquareIndexOfBit(bit)] == weight) squares |= BitMask(bit);
  }
  return squares;
}
inline constexpr std::uint64_t Weight900 = SquaresOfWeight(900);
inline constexpr std::uint64_t WeightMinus100 =
    SquaresOfWeight(-100);  // the corners' edge neighbours
inline constexpr std::uint64_t WeightMinus400 = SquaresOfWeight(-400);  // their diagonal neighbours
inline constexpr std::uint64_t Weight40 = SquaresOfWeight(40);
inline constexpr std::uint64_t Weight30 = SquaresOfWeight(30);
inline constexpr std::uint64_t Weight5 = SquaresOfWeight(5);
inline constexpr std::uint64_t Weight2 = SquaresOfWeight(2);
inline constexpr std::uint64_t Weight1 = SquaresOfWeight(1);
static_assert((Weight900 | WeightMinus100 | WeightMinus400 | Weight40 | Weight30 | Weight5 |
               Weight2 | Weight1) == ~std::uint64_t{0},
              "every square has one of the weights summed below");

// The neighbours that weigh CornerNeighbourWeight, by the occupied corners: bit 0 for A1
// (square 11), bit 1 for A8 (18), bit 2 for H1 (81), bit 3 for H8 (88).
constexpr Table<std::uint64_t, 16> MakeCornerNeighbourTable() {
  const SquareIndex neighbours[4][3] = {{12, 21, 22}, {17, 27, 28}, {71, 72, 82}, {77, 78, 87}};
  Table<std::uint64_t, 16> table{};
  for (int occupied = 0; occupied < 16; ++occupied) {
    for (int corner = 0; corner < 4; ++corner) {
      if (!(occupied & (1 << corner))) continue;
      for (SquareIndex s : neighbours[corner]) table[occupied] |= BitMask(BitOfSquareIndex(s));
    }
  }
  return table;
}
inline constexpr Table<std::uint64_t, 16> CornerNeighbours = MakeCornerNeighbourTable();

[[gnu::always_inline]] inline std::uint64_t RaisedNeighbours(std::uint64_t occupied) {
  // A1, A8, H1, H8 are bits 0, 56, 7 and 63.
  return CornerNeighbours[(occupied & 1) | ((occupied >> 55) & 2) | ((occupied >> 5) & 4) |
                          ((occupied >> 60) & 8)];
}

// The sum of (weight + 1) over the stones, with the raised neighbours at 20. Each square's
// weight + 1 is split over a few overlapping classes so that few popcounts are needed: every
// stone 2, the 2-, 5-, 30- and 40-squares one more, the 30- and 40-squares 28 more, the 40s 10
// more, the 5s 3 more, corners 899 more; the corners' neighbours -101 (edge) and -401
// (diagonal) more, or 19 more while raised. The check below holds it to the table.
inline constexpr std::uint64_t WeightAbove1 = Weight2 | Weight5 | Weight30 | Weight40;
inline constexpr std::uint64_t WeightAbove5 = Weight30 | Weight40;

// WeightedSum of stones off the corners, such as flipped ones (a corner is never flipped).
[[gnu::always_inline]] constexpr int WeightedSumOffCorners(std::uint64_t s, std::uint64_t raised) {
  return 2 * PopCount(s) + PopCount(s & WeightAbove1) + 3 * PopCount(s & Weight5) +
         28 * PopCount(s & WeightAbove5) + 10 * PopCount(s & Weight40) -
         101 * PopCount(s & WeightMinus100 & ~raised) -
         401 * PopCount(s & WeightMinus400 & ~raised) +
         (CornerNeighbourWeight - 1) * PopCount(s & raised);
}

[[gnu::always_inline]] constexpr int WeightedSum(std::uint64_t s, std::uint64_t raised) {
  return WeightedSumOffCorners(s, raised) + 899 * PopCount(s & Weight900);
}

constexpr bool WeightedSumMatchesTheTable() {
  for (int occupied = 0; occupied < 16; ++occupied) {
    for (int bit = 0; bit < 64; ++bit) {
      const std::uint64_t raised = CornerNeighbours[occupied];
      const int weight =
          (raised & BitMask(bit)) ? CornerNeighbourWeight : WeightTable[SquareIndexOfBit(bit)];
      if (WeightedSum(BitMask(bit), raised) != weight + 1) return false;
      if (!(Weight900 & BitMask(bit)) &&
          WeightedSumOffCorners(BitMask(bit), raised) != weight + 1) {
        return false;
      }
    }
  }
  return true;
}
static_assert(WeightedSumMatchesTheTable());

[[gnu::always_inline]] inline int ValueOfSums(int greenSum, int redSum) {
  if (redSum == 0) return greenSum + WipeOutBonus;
  if (greenSum == 0) return -(redSum + WipeOutBonus);
  return greenSum - redSum;
}

// Evaluate on masks, without the count. The sums stay far inside 16 bits.
[[gnu::always_inline]] inline int EvaluateMasks(std::uint64_t green, std::uint64_t red) {
  const std::uint64_t raised = RaisedNeighbours(green | red);
  return ValueOfSums(WeightedSum(green, raised), WeightedSum(red, raised));
}

// On a full board every corner is taken, and the two sums add up to a constant.
[[gnu::always_inline]] constexpr int FullBoardWeight(std::uint64_t stones) {
  return WeightedSum(stones, CornerNeighbours[15]);
}
inline constexpr int FullBoardSum = FullBoardWeight(~std::uint64_t{0});
[[gnu::always_inline]] inline int EvaluateFullBoard(std::uint64_t green) {
  const int greenSum = FullBoardWeight(green);
  return ValueOfSums(greenSum, FullBoardSum - greenSum);
}

// The full-board weight of what the last move captures, line by line: by square, line (row,
// column, diagonal, anti-diagonal) and the byte of the mover's stones on the line as
// FullBoardFlipMask gathers it. The solver's leaves then value the full board from the sum of
// the stones it turns over, without spreading them back onto the board. Every weight + 1 there
// is positive, so a weight of 0 is no capture.
using FlipWeightTable = Table<Table<Table<std::uint8_t, 256>, 4>, 64>;
// Captures hold no corner (nor any line's end); off the corners, no line outweighs a byte.
static_assert(FullBoardWeight(~Weight900 & 0xFF) < 256 &&
              FullBoardWeight(~Weight900 & 0x8040201008040201) < 256);
// The diagonals gathered by column (`bitOrder` false) or in bit order, as PEXT gathers them, a
// square's place on them standing for its column.
constexpr FlipWeightTable MakeFullBoardFlipWeights(bool bitOrder) {
  FlipWeightTable t{};
  for (int bit = 0; bit < 64; ++bit) {
    const int row = bit >> 3, column = bit & 7;
    const std::uint64_t lines[4] = {std::uint64_t{255} << (8 * row), ColumnA << column,
                                    Lines.Diagonal[bit], Lines.AntiDiagonal[bit]};
    const int places[4] = {column, row, bitOrder ? Lines.DiagonalPlace[bit] : column,
                           bitOrder ? Lines.AntiDiagonalPlace[bit] : column};
    for (int line = 0; line < 4; ++line) {
      // The weight of the square each bit of the line's byte stands for (none: 0), then of
      // every byte of captures, each from the one without its lowest bit.
      int placeWeight[8] = {};
      std::uint64_t squares = lines[line];
      for (int k = 0; k < 8; ++k) {
        const bool inBitOrder = bitOrder || line < 2;
        const std::uint64_t square =
            inBitOrder ? (squares & (~squares + 1)) : (ColumnA << k) & lines[line];
        if (inBitOrder) squares &= squares - 1;
        placeWeight[k] = FullBoardWeight(square);
      }
      std::uint8_t captured[256] = {};
      for (int byte = 1; byte < 256; ++byte) {
        captured[byte] =
            static_cast<std::uint8_t>(captured[byte & (byte - 1)] + placeWeight[LowestBit(byte)]);
      }
      for (int byte = 0; byte < 256; ++byte) {
        t[bit][line][byte] = captured[FullLineCaptures[places[line]][byte]];
      }
    }
  }
  return t;
}

}  // namespace ENGINE_CODE_NAMESPACE

// Both orders, worked out at compile time in evaluate.cpp, built once: too much for a constant
// of this header (clang gives up evaluating it in every unit and would fill it at start-up, in
// the BMI2 build with that build's instructions, on any processor).
struct FullBoardFlipWeightTable {
  std::uint8_t weight[64][4][256];
};
extern const FullBoardFlipWeightTable FullBoardFlipWeightsByColumn, FullBoardFlipWeightsInBitOrder;

inline namespace ENGINE_CODE_NAMESPACE {

// FullBoardWeight(FullBoardFlipMask(own, bit)).
[[gnu::always_inline]] inline int FullBoardFlipWeight(std::uint64_t own, int bit) {
#ifdef __BMI2__
  const auto& weights = FullBoardFlipWeightsInBitOrder.weight[bit];
  const SquareLines& lines = SquareLineTable[bit];
  return weights[0][(own >> (bit & 56)) & 255] + weights[1][_pext_u64(own, lines.column)] +
         weights[2][_pext_u64(own, lines.diagonal)] +
         weights[3][_pext_u64(own, lines.antiDiagonal)];
#else
  const auto& weights = FullBoardFlipWeightsByColumn.weight[bit];
  const int row = bit >> 3, column = bit & 7;
  return weights[0][(own >> (8 * row)) & 255] +
         weights[1][(((own >> column) & ColumnA) * ColumnGather) >> 56] +
         weights[2][DiagonalByte(own, Lines.Diagonal[bit])] +
         weights[3][DiagonalByte(own, Lines.AntiDiagonal[bit])];
#endif
}

}  // namespace ENGINE_CODE_NAMESPACE
