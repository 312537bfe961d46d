// The engine's fast core: a position as two 64-bit masks, legal moves by shifts, flips by rays.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "engine/board.h"

// Bit 8 * (row - 1) + (column - 1): A1 is bit 0, H1 bit 7, A8 bit 56, H8 bit 63. This is also
// the order of the 64 characters of a board written as text (rows top to bottom, columns A..H).
constexpr int BitOfSquareIndex(SquareIndex square) {
  return 8 * (square % 10 - 1) + square / 10 - 1;
}
constexpr SquareIndex SquareIndexOfBit(int bit) {
  return static_cast<SquareIndex>(10 * (bit % 8 + 1) + bit / 8 + 1);
}
constexpr std::uint64_t BitMask(int bit) {
  return std::uint64_t{1} << bit;
}

// C3..F6, the squares of the opening restriction.
inline constexpr std::uint64_t CentralMask = 0x00003C3C3C3C0000;
// The 60 squares move generation examines: all but D4, E4, D5, E5.
inline constexpr std::uint64_t ExaminedMask = ~std::uint64_t{0x0000001818000000};

// The fixed examination order, as bit numbers: OrderedBit[r] is the square of rank r. Ranks
// 60..63 hold the four starting squares, which are never listed.
struct MoveOrderTables {
  std::array<std::uint8_t, 64> OrderedBit{};
  std::array<std::uint64_t, 64> RankMaskOfBit{};  // 1 << rank, indexed by bit
};

constexpr MoveOrderTables MakeMoveOrderTables() {
  MoveOrderTables t;
  const SquareIndex starting[4] = {44, 45, 54, 55};
  for (int r = 0; r < 64; ++r) {
    const SquareIndex square = r < 60 ? SquareOrder[r] : starting[r - 60];
    const int bit = BitOfSquareIndex(square);
    t.OrderedBit[r] = static_cast<std::uint8_t>(bit);
    t.RankMaskOfBit[bit] = BitMask(r);
  }
  return t;
}
inline constexpr MoveOrderTables MoveOrder = MakeMoveOrderTables();

// The same set of squares re-indexed by rank, so that scanning it from the lowest bit visits
// the squares in the fixed examination order.
inline std::uint64_t RankedMoves(std::uint64_t moves) {
  std::uint64_t ranked = 0;
  for (; moves; moves &= moves - 1) ranked |= MoveOrder.RankMaskOfBit[std::countr_zero(moves)];
  return ranked;
}

// One line direction of the board: moves from own stones over a run of opponent stones, in
// both senses of the shift. `passable` is the set of opponent stones a run may cross; for
// shifts with a sideways component it leaves out columns A and H, so that no run wraps
// from one row into the next. Runs are grown 1, 2, then 4 at a time (at most 6 are needed).
template <int Shift>
inline std::uint64_t MovesAlong(std::uint64_t own, std::uint64_t passable) {
  std::uint64_t up = passable & (own << Shift);
  std::uint64_t down = passable & (own >> Shift);
  up |= passable & (up << Shift);
  down |= passable & (down >> Shift);
  const std::uint64_t pairUp = passable & (passable << Shift);
  const std::uint64_t pairDown = pairUp >> Shift;
  up |= pairUp & (up << 2 * Shift);
  down |= pairDown & (down >> 2 * Shift);
  up |= pairUp & (up << 2 * Shift);
  down |= pairDown & (down >> 2 * Shift);
  return (up << Shift) | (down >> Shift);
}

// The squares where `own` may play: empty, examined, and capturing in some direction.
inline std::uint64_t LegalMoveMask(std::uint64_t own, std::uint64_t opp) {
  const std::uint64_t inner = opp & 0x7E7E7E7E7E7E7E7E;
  const std::uint64_t moves = MovesAlong<1>(own, inner) | MovesAlong<8>(own, opp) |
                              MovesAlong<7>(own, inner) | MovesAlong<9>(own, inner);
  return moves & ~(own | opp) & ExaminedMask;
}

// Rays from each square, not including it: Rays[d][bit] for the four directions that raise
// the bit number (east, south-west, south, south-east) and the four that lower it.
struct RayTables {
  std::array<std::array<std::uint64_t, 64>, 4> Up{};
  std::array<std::array<std::uint64_t, 64>, 4> Down{};
};

constexpr RayTables MakeRayTables() {
  RayTables t;
  // (column step, row step) for bit steps +1, +7, +8, +9.
  const int dc[4] = {1, -1, 0, 1};
  const int dr[4] = {0, 1, 1, 1};
  for (int d = 0; d < 4; ++d) {
    for (int bit = 0; bit < 64; ++bit) {
      for (int sense = 1; sense >= -1; sense -= 2) {
        std::uint64_t ray = 0;
        int c = bit % 8 + sense * dc[d], r = bit / 8 + sense * dr[d];
        for (; c >= 0 && c < 8 && r >= 0 && r < 8; c += sense * dc[d], r += sense * dr[d]) {
          ray |= BitMask(8 * r + c);
        }
        (sense > 0 ? t.Up : t.Down)[d][bit] = ray;
      }
    }
  }
  return t;
}
inline constexpr RayTables Rays = MakeRayTables();

// The opponent stones that a stone of `own` on `bit` captures. Along a ray the nearest square
// that is not an opponent stone ends the run; the run is captured when that square is own.
// Upward rays find it as the lowest set bit, downward rays as the highest. Example: own on
// A1, opponent on B1 and C1, own on D1: the east ray's non-opponent squares start at D1,
// which is own, so the ray bits below D1 (B1, C1) are taken.
inline std::uint64_t FlipMask(std::uint64_t own, std::uint64_t opp, int bit) {
  std::uint64_t flips = 0;
  for (int d = 0; d < 4; ++d) {
    const std::uint64_t ray = Rays.Up[d][bit];
    const std::uint64_t stop = ray & ~opp;
    const std::uint64_t first = stop & (0 - stop);
    if (first & own) flips |= ray & (first - 1);
  }
  for (int d = 0; d < 4; ++d) {
    const std::uint64_t ray = Rays.Down[d][bit];
    const std::uint64_t stop = ray & ~opp;
    if (stop) {
      const std::uint64_t first = std::uint64_t{1} << (63 - std::countl_zero(stop));
      if (first & own) flips |= ray & ~((first << 1) - 1);
    }
  }
  return flips;
}

// The two masks of a board; cells other than red and green stones count as empty.
inline void MasksOfBoard(const Board& board, std::uint64_t& red, std::uint64_t& green) {
  red = green = 0;
  for (int bit = 0; bit < 64; ++bit) {
    const std::uint8_t cell = board[SquareIndexOfBit(bit)];
    if (cell == CellRed) red |= BitMask(bit);
    if (cell == CellGreen) green |= BitMask(bit);
  }
}
