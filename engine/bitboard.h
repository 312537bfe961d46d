// The engine's fast core: a position as two 64-bit masks, legal moves by shifts, flips by rays.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "engine/board.h"

#if defined(__BMI2__) || defined(__AVX2__)
#include <immintrin.h>
#endif

// The search is compiled twice, once for every x86-64 processor and once for those with BMI2 and
// AVX2. The inline code of the engine's headers gets a namespace of its own in each build, so
// that the linker never merges the two builds' copies of a function.
#if defined(__BMI2__) && defined(__AVX2__)
#define ENGINE_CODE_NAMESPACE bmi2_code
#else
#define ENGINE_CODE_NAMESPACE portable_code
#endif
inline namespace ENGINE_CODE_NAMESPACE {

// A table of fixed size, and the bit counts, for the code of these namespaces in place of
// std::array, std::popcount and std::countr_zero: those are inline functions of the standard
// library, which an unoptimised build emits under the same names in both builds, and the linker
// would then keep one build's copy for both (see search_copies.h).
template <class T, std::size_t N>
struct Table {
  T at[N];
  constexpr const T& operator[](std::size_t i) const { return at[i]; }
  constexpr T& operator[](std::size_t i) { return at[i]; }
};
constexpr int PopCount(std::uint64_t x) {
  return __builtin_popcountll(x);
}
// The number of the lowest set bit; 64 for none.
constexpr int LowestBit(std::uint64_t x) {
  return x == 0 ? 64 : __builtin_ctzll(x);
}
constexpr int Lesser(int a, int b) {
  return b < a ? b : a;
}
constexpr int Greater(int a, int b) {
  return a < b ? b : a;
}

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
  Table<std::uint8_t, 64> OrderedBit{};
  Table<std::uint64_t, 64> RankMaskOfBit{};  // 1 << rank, indexed by bit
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

// The rank masks of the squares of each byte of a mask, for every value of the byte.
using RankByteTables = Table<Table<std::uint64_t, 256>, 8>;
constexpr RankByteTables MakeRankByteTables() {
  RankByteTables t{};
  for (int k = 0; k < 8; ++k) {
    for (int byte = 0; byte < 256; ++byte) {
      for (int j = 0; j < 8; ++j) {
        if (byte >> j & 1) t[k][byte] |= MoveOrder.RankMaskOfBit[8 * k + j];
      }
    }
  }
  return t;
}
inline constexpr RankByteTables RankOfByte = MakeRankByteTables();

// The same set of squares re-indexed by rank, so that scanning it from the lowest bit visits
// the squares in the fixed examination order. A byte at a time, without branches.
[[gnu::always_inline]] inline std::uint64_t RankedMoves(std::uint64_t moves) {
  std::uint64_t ranked = 0;
#pragma GCC unroll 8
  for (int k = 0; k < 8; ++k) ranked |= RankOfByte[k][(moves >> (8 * k)) & 255];
  return ranked;
}

// One line direction of the board: moves from own stones over a run of opponent stones, in
// both senses of the shift. `passable` is the set of opponent stones a run may cross; for
// shifts with a sideways component it leaves out columns A and H, so that no run wraps
// from one row into the next. Runs are grown 1, 2, then 4 at a time (at most 6 are needed).
template <int Shift>
[[gnu::always_inline]] inline std::uint64_t MovesAlong(std::uint64_t own, std::uint64_t passable) {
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

// The squares just past a run of `runs` stones that starts next to a square of `from`, in any
// direction (for the moves of a side: from its stones over the opponent's).
[[gnu::always_inline]] inline std::uint64_t PastRuns(std::uint64_t from, std::uint64_t runs) {
  const std::uint64_t inner = runs & 0x7E7E7E7E7E7E7E7E;
#ifdef __AVX2__
  // The four directions side by side in the lanes of two registers, the same steps as
  // MovesAlong. 128-bit registers rather than one of 256 bits: with those in a function GCC
  // realigns its stack and gives up a register for the frame.
  const __m128i shiftA = _mm_set_epi64x(8, 1), shiftB = _mm_set_epi64x(9, 7);
  const __m128i shiftA2 = _mm_add_epi64(shiftA, shiftA), shiftB2 = _mm_add_epi64(shiftB, shiftB);
  const __m128i start = _mm_set1_epi64x(static_cast<long long>(from));
  const __m128i passA = _mm_set_epi64x(static_cast<long long>(runs), static_cast<long long>(inner));
  const __m128i passB = _mm_set1_epi64x(static_cast<long long>(inner));
  __m128i upA = _mm_and_si128(passA, _mm_sllv_epi64(start, shiftA));
  __m128i upB = _mm_and_si128(passB, _mm_sllv_epi64(start, shiftB));
  __m128i downA = _mm_and_si128(passA, _mm_srlv_epi64(start, shiftA));
  __m128i downB = _mm_and_si128(passB, _mm_srlv_epi64(start, shiftB));
  upA = _mm_or_si128(upA, _mm_and_si128(passA, _mm_sllv_epi64(upA, shiftA)));
  upB = _mm_or_si128(upB, _mm_and_si128(passB, _mm_sllv_epi64(upB, shiftB)));
  downA = _mm_or_si128(downA, _mm_and_si128(passA, _mm_srlv_epi64(downA, shiftA)));
  downB = _mm_or_si128(downB, _mm_and_si128(passB, _mm_srlv_epi64(downB, shiftB)));
  const __m128i pairUpA = _mm_and_si128(passA, _mm_sllv_epi64(passA, shiftA));
  const __m128i pairUpB = _mm_and_si128(passB, _mm_sllv_epi64(passB, shiftB));
  const __m128i pairDownA = _mm_srlv_epi64(pairUpA, shiftA);
  const __m128i pairDownB = _mm_srlv_epi64(pairUpB, shiftB);
#pragma GCC unroll 2
  for (int twice = 0; twice < 2; ++twice) {
    upA = _mm_or_si128(upA, _mm_and_si128(pairUpA, _mm_sllv_epi64(upA, shiftA2)));
    upB = _mm_or_si128(upB, _mm_and_si128(pairUpB, _mm_sllv_epi64(upB, shiftB2)));
    downA = _mm_or_si128(downA, _mm_and_si128(pairDownA, _mm_srlv_epi64(downA, shiftA2)));
    downB = _mm_or_si128(downB, _mm_and_si128(pairDownB, _mm_srlv_epi64(downB, shiftB2)));
  }
  const __m128i lanes =
      _mm_or_si128(_mm_or_si128(_mm_sllv_epi64(upA, shiftA), _mm_srlv_epi64(downA, shiftA)),
                   _mm_or_si128(_mm_sllv_epi64(upB, shiftB), _mm_srlv_epi64(downB, shiftB)));
  const auto moves = static_cast<std::uint64_t>(
      _mm_cvtsi128_si64(_mm_or_si128(lanes, _mm_unpackhi_epi64(lanes, lanes))));
#else
  const std::uint64_t moves = MovesAlong<1>(from, inner) | MovesAlong<8>(from, runs) |
                              MovesAlong<7>(from, inner) | MovesAlong<9>(from, inner);
#endif
  return moves;
}

// The squares where `own` may play: empty, examined, and capturing in some direction.
[[gnu::always_inline]] inline std::uint64_t LegalMoveMask(std::uint64_t own, std::uint64_t opp) {
  return PastRuns(own, opp) & ~(own | opp) & ExaminedMask;
}

// Flips by lines. Each of the four lines through a square is gathered into a byte, indexed by
// column (by row for the column itself); two small tables then give the captured part of the
// line, which is spread back onto the board.
struct LineTables {
  // Outflank[p][opp]: the ends of the runs of opponent stones next to p on either side, when
  // a run is not empty and ends on the line; the stone on p itself is ignored.
  Table<Table<std::uint8_t, 256>, 8> Outflank{};
  // Between[p][ends]: the squares strictly between p and each end.
  Table<Table<std::uint8_t, 256>, 8> Between{};
  Table<std::uint64_t, 256> ColumnOfByte{};  // bit k to row k of column A
  Table<std::uint64_t, 64> Diagonal{};       // through the square, from A1 towards H8
  Table<std::uint64_t, 64> AntiDiagonal{};   // through the square, from H1 towards A8
  // The square's place among the squares of its diagonal and anti-diagonal, by bit number.
  Table<std::uint8_t, 64> DiagonalPlace{};
  Table<std::uint8_t, 64> AntiDiagonalPlace{};
};

constexpr LineTables MakeLineTables() {
  LineTables t;
  for (int p = 0; p < 8; ++p) {
    for (int opp = 0; opp < 256; ++opp) {
      int q = p + 1;
      while (q < 8 && (opp >> q & 1)) ++q;
      if (q > p + 1 && q < 8) t.Outflank[p][opp] |= static_cast<std::uint8_t>(1 << q);
      q = p - 1;
      while (q >= 0 && (opp >> q & 1)) --q;
      if (q < p - 1 && q >= 0) t.Outflank[p][opp] |= static_cast<std::uint8_t>(1 << q);
    }
    for (int ends = 0; ends < 256; ++ends) {
      for (int q = 0; q < 8; ++q) {
        if (!(ends >> q & 1)) continue;
        for (int k = Lesser(p, q) + 1; k < Greater(p, q); ++k) {
          t.Between[p][ends] |= static_cast<std::uint8_t>(1 << k);
        }
      }
    }
  }
  for (int byte = 0; byte < 256; ++byte) {
    for (int k = 0; k < 8; ++k) {
      if (byte >> k & 1) t.ColumnOfByte[byte] |= BitMask(8 * k);
    }
  }
  for (int bit = 0; bit < 64; ++bit) {
    for (int s = 0; s < 64; ++s) {
      if (s % 8 - s / 8 == bit % 8 - bit / 8) t.Diagonal[bit] |= BitMask(s);
      if (s % 8 + s / 8 == bit % 8 + bit / 8) t.AntiDiagonal[bit] |= BitMask(s);
    }
    t.DiagonalPlace[bit] =
        static_cast<std::uint8_t>(PopCount(t.Diagonal[bit] & (BitMask(bit) - 1)));
    t.AntiDiagonalPlace[bit] =
        static_cast<std::uint8_t>(PopCount(t.AntiDiagonal[bit] & (BitMask(bit) - 1)));
  }
  return t;
}
inline constexpr LineTables Lines = MakeLineTables();

inline constexpr std::uint64_t ColumnA = 0x0101010101010101;

#ifdef __BMI2__
// What the flip code of a square reads, side by side in one cache line: the masks of its
// column and diagonals, and per line (row, column, diagonal, anti-diagonal) the tables of its
// place on that line in PlaceTables: Outflank, then Between, then the captures of a full line
// (FullLineCaptures below), 256 entries each. Pointers rather than offsets: a look-up then
// needs no register for the base of PlaceTables.
struct alignas(64) SquareLines {
  std::uint64_t column, diagonal, antiDiagonal;
  Table<const std::uint8_t*, 4> place;  // row, column, diagonal, anti-diagonal
  std::uint64_t neighbours;             // the eight squares around it
};
inline constexpr int PlaceTableSize = 3 * 256;
#endif
// The eight neighbours of each square. A square none of whose neighbours is the opponent's
// captures nothing, which saves the line work for it.
constexpr Table<std::uint64_t, 64> MakeNeighbourMasks() {
  Table<std::uint64_t, 64> t{};
  for (int bit = 0; bit < 64; ++bit) {
    for (int rowStep = -1; rowStep <= 1; ++rowStep) {
      for (int columnStep = -1; columnStep <= 1; ++columnStep) {
        const int row = bit / 8 + rowStep, column = bit % 8 + columnStep;
        if ((rowStep || columnStep) && row >= 0 && row < 8 && column >= 0 && column < 8) {
          t[bit] |= BitMask(8 * row + column);
        }
      }
    }
  }
  return t;
}
inline constexpr Table<std::uint64_t, 64> NeighbourMasks = MakeNeighbourMasks();

// Multiplying column A by this moves row k to bit 56 + k; no two products meet, so nothing
// carries into the top byte.
inline constexpr std::uint64_t ColumnGather = 0x0102040810204080;

// A line gathered into a byte: a diagonal has one square per column, so summing its rows
// (multiplying by ColumnA) lines its squares up in the top byte.
[[gnu::always_inline]] inline unsigned DiagonalByte(std::uint64_t stones, std::uint64_t line) {
  return static_cast<unsigned>(((stones & line) * ColumnA) >> 56);
}

// With no other square empty, the stones of a line that are not the mover's are the
// opponent's, so its captures follow from the mover's byte alone. Squares beyond the ends of a
// short diagonal gather as 0, count as the opponent's and end no run on an own stone.
using CaptureTable = Table<Table<std::uint8_t, 256>, 8>;
constexpr CaptureTable MakeFullLineCaptures() {
  CaptureTable t{};
  for (int p = 0; p < 8; ++p) {
    for (int own = 0; own < 256; ++own) {
      const int opp = ~own & ~(1 << p) & 255;
      t[p][own] = Lines.Between[p][Lines.Outflank[p][opp] & own];
    }
  }
  return t;
}
inline constexpr CaptureTable FullLineCaptures = MakeFullLineCaptures();

#ifdef __BMI2__
constexpr Table<std::uint8_t, 8 * PlaceTableSize> MakePlaceTables() {
  Table<std::uint8_t, 8 * PlaceTableSize> t{};
  for (int p = 0; p < 8; ++p) {
    for (int byte = 0; byte < 256; ++byte) {
      t[p * PlaceTableSize + byte] = Lines.Outflank[p][byte];
      t[p * PlaceTableSize + 256 + byte] = Lines.Between[p][byte];
      t[p * PlaceTableSize + 512 + byte] = FullLineCaptures[p][byte];
    }
  }
  return t;
}
alignas(64) inline constexpr Table<std::uint8_t, 8 * PlaceTableSize> PlaceTables =
    MakePlaceTables();

constexpr Table<SquareLines, 64> MakeSquareLineTable() {
  Table<SquareLines, 64> t{};
  for (int bit = 0; bit < 64; ++bit) {
    const int row = bit >> 3, column = bit & 7;
    t[bit].column = ColumnA << column;
    t[bit].diagonal = Lines.Diagonal[bit];
    t[bit].antiDiagonal = Lines.AntiDiagonal[bit];
    const int places[4] = {column, row, Lines.DiagonalPlace[bit], Lines.AntiDiagonalPlace[bit]};
    for (int line = 0; line < 4; ++line) {
      t[bit].place[line] = PlaceTables.at + places[line] * PlaceTableSize;
    }
    t[bit].neighbours = NeighbourMasks[bit];
  }
  return t;
}
alignas(64) inline constexpr Table<SquareLines, 64> SquareLineTable = MakeSquareLineTable();

// The captured part of one line, gathered into a byte, from the tables of the square's place.
[[gnu::always_inline]] inline std::uint64_t LineCaptures(const std::uint8_t* tables,
                                                         std::uint64_t ownLine,
                                                         std::uint64_t oppLine) {
  return (tables + 256)[tables[oppLine] & ownLine];
}
#endif

// The ends of the captures of a stone of `own` on `bit`, line by line (row, column, diagonal,
// anti-diagonal), each as a byte of its line: the own stones that close a run of opponent stones
// next to the square. A square captures exactly when some line has an end, which is known
// before the captured squares are worked out.
struct LineEnds {
  std::uint64_t line[4];  // 64 bits wide, so that a look-up by them needs no widening
  bool Any() const { return (line[0] | line[1] | line[2] | line[3]) != 0; }
};

[[gnu::always_inline]] inline LineEnds LineEndsOf(std::uint64_t own, std::uint64_t opp, int bit) {
#ifdef __BMI2__
  // PEXT gathers a line into a byte; a diagonal's byte then holds its squares in bit order, and
  // the square's place on it stands for its column.
  const SquareLines& lines = SquareLineTable[bit];
  const unsigned shift = bit & 56;
  return {
      {lines.place[0][(opp >> shift) & 255] & ((own >> shift) & 255),
       lines.place[1][_pext_u64(opp, lines.column)] & _pext_u64(own, lines.column),
       lines.place[2][_pext_u64(opp, lines.diagonal)] & _pext_u64(own, lines.diagonal),
       lines.place[3][_pext_u64(opp, lines.antiDiagonal)] & _pext_u64(own, lines.antiDiagonal)}};
#else
  const int row = bit >> 3, column = bit & 7;
  const std::uint64_t rowOwn = (own >> (8 * row)) & 255, rowOpp = (opp >> (8 * row)) & 255;
  const std::uint64_t columnOwn = (((own >> column) & ColumnA) * ColumnGather) >> 56;
  const std::uint64_t columnOpp = (((opp >> column) & ColumnA) * ColumnGather) >> 56;
  const std::uint64_t diagonal = Lines.Diagonal[bit], antiDiagonal = Lines.AntiDiagonal[bit];
  return {
      {Lines.Outflank[column][rowOpp] & rowOwn, Lines.Outflank[row][columnOpp] & columnOwn,
       Lines.Outflank[column][DiagonalByte(opp, diagonal)] & DiagonalByte(own, diagonal),
       Lines.Outflank[column][DiagonalByte(opp, antiDiagonal)] & DiagonalByte(own, antiDiagonal)}};
#endif
}

// The squares between `bit` and the ends of its captures: the stones they flip, spread back
// onto the board (PDEP in the BMI2 build).
[[gnu::always_inline]] inline std::uint64_t FlipsOfEnds(const LineEnds& ends, int bit) {
#ifdef __BMI2__
  // The square's record read again rather than kept from LineEndsOf: it is in cache, and kept
  // it takes registers that the compiler then spills.
  const SquareLines* record = &SquareLineTable[bit];
  asm("" : "+r"(record));
  const SquareLines& lines = *record;
  const unsigned shift = bit & 56;
  return (std::uint64_t{(lines.place[0] + 256)[ends.line[0]]} << shift) |
         _pdep_u64((lines.place[1] + 256)[ends.line[1]], lines.column) |
         _pdep_u64((lines.place[2] + 256)[ends.line[2]], lines.diagonal) |
         _pdep_u64((lines.place[3] + 256)[ends.line[3]], lines.antiDiagonal);
#else
  const int row = bit >> 3, column = bit & 7;
  return (std::uint64_t{Lines.Between[column][ends.line[0]]} << (8 * row)) |
         (Lines.ColumnOfByte[Lines.Between[row][ends.line[1]]] << column) |
         ((Lines.Between[column][ends.line[2]] * ColumnA) & Lines.Diagonal[bit]) |
         ((Lines.Between[column][ends.line[3]] * ColumnA) & Lines.AntiDiagonal[bit]);
#endif
}

// The opponent stones that a stone of `own` on `bit` captures (the walk of the rules: a run
// of opponent stones next to the square, ended by an own stone, in each of the 8 directions).
// Example on a row: own on A1 and D1, opponent on B1 and C1, a stone placed on A1's row at
// position 0: Outflank gives D1 (the end of the run B1 C1), own holds it, Between gives B1 C1.
// The same as FlipsOfEnds(LineEndsOf(...)), written out line by line: that form reads the
// square's record twice, and the search ran 1 % slower with it.
[[gnu::always_inline]] inline std::uint64_t FlipMask(std::uint64_t own, std::uint64_t opp,
                                                     int bit) {
#ifdef __BMI2__
  // PEXT gathers a line into a byte and PDEP spreads it back; a diagonal's byte then holds its
  // squares in bit order, and the square's place on it stands for its column.
  const SquareLines& lines = SquareLineTable[bit];
  const unsigned shift = bit & 56;
  std::uint64_t flips = LineCaptures(lines.place[0], (own >> shift) & 255, (opp >> shift) & 255)
                        << shift;
  flips |= _pdep_u64(
      LineCaptures(lines.place[1], _pext_u64(own, lines.column), _pext_u64(opp, lines.column)),
      lines.column);
  flips |= _pdep_u64(
      LineCaptures(lines.place[2], _pext_u64(own, lines.diagonal), _pext_u64(opp, lines.diagonal)),
      lines.diagonal);
  flips |= _pdep_u64(LineCaptures(lines.place[3], _pext_u64(own, lines.antiDiagonal),
                                  _pext_u64(opp, lines.antiDiagonal)),
                     lines.antiDiagonal);
  return flips;
#else
  const int row = bit >> 3, column = bit & 7;
  const unsigned rowOwn = (own >> (8 * row)) & 255, rowOpp = (opp >> (8 * row)) & 255;
  std::uint64_t flips =
      std::uint64_t{Lines.Between[column][Lines.Outflank[column][rowOpp] & rowOwn]} << (8 * row);
  const auto columnOwn = static_cast<unsigned>((((own >> column) & ColumnA) * ColumnGather) >> 56);
  const auto columnOpp = static_cast<unsigned>((((opp >> column) & ColumnA) * ColumnGather) >> 56);
  flips |= Lines.ColumnOfByte[Lines.Between[row][Lines.Outflank[row][columnOpp] & columnOwn]]
           << column;
  const std::uint64_t diagonal = Lines.Diagonal[bit];
  const unsigned diagonalEnds =
      Lines.Outflank[column][DiagonalByte(opp, diagonal)] & DiagonalByte(own, diagonal);
  flips |= (Lines.Between[column][diagonalEnds] * ColumnA) & diagonal;
  const std::uint64_t antiDiagonal = Lines.AntiDiagonal[bit];
  const unsigned antiEnds =
      Lines.Outflank[column][DiagonalByte(opp, antiDiagonal)] & DiagonalByte(own, antiDiagonal);
  flips |= (Lines.Between[column][antiEnds] * ColumnA) & antiDiagonal;
  return flips;
#endif
}

// FlipMask on `bit` when every other square is taken (the opponent's stones are ~own).
[[gnu::always_inline]] inline std::uint64_t FullBoardFlipMask(std::uint64_t own, int bit) {
#ifdef __BMI2__
  // The captures of a full line follow the Outflank and Between tables of the place.
  const SquareLines& lines = SquareLineTable[bit];
  const unsigned shift = bit & 56;
  return (std::uint64_t{(lines.place[0] + 512)[(own >> shift) & 255]} << shift) |
         _pdep_u64((lines.place[1] + 512)[_pext_u64(own, lines.column)], lines.column) |
         _pdep_u64((lines.place[2] + 512)[_pext_u64(own, lines.diagonal)], lines.diagonal) |
         _pdep_u64((lines.place[3] + 512)[_pext_u64(own, lines.antiDiagonal)], lines.antiDiagonal);
#else
  const int row = bit >> 3, column = bit & 7;
  std::uint64_t flips = std::uint64_t{FullLineCaptures[column][(own >> (8 * row)) & 255]}
                        << (8 * row);
  const auto columnOwn = static_cast<unsigned>((((own >> column) & ColumnA) * ColumnGather) >> 56);
  flips |= Lines.ColumnOfByte[FullLineCaptures[row][columnOwn]] << column;
  const std::uint64_t diagonal = Lines.Diagonal[bit];
  flips |= (FullLineCaptures[column][DiagonalByte(own, diagonal)] * ColumnA) & diagonal;
  const std::uint64_t antiDiagonal = Lines.AntiDiagonal[bit];
  flips |= (FullLineCaptures[column][DiagonalByte(own, antiDiagonal)] * ColumnA) & antiDiagonal;
  return flips;
#endif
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

// Whether own has a move at all, for the pass test of a leaf. Captures of a single stone first:
// nearly every position has one, and the longer runs are then never worked out (kept out of
// line so that the compiler does not work them out in advance). A full board has no move, and
// a lone empty square is a move when it captures.
[[gnu::noinline]] inline bool HasLongerMove(std::uint64_t own, std::uint64_t opp,
                                            std::uint64_t targets) {
  const std::uint64_t inner = opp & 0x7E7E7E7E7E7E7E7E;
  return ((MovesAlong<8>(own, opp) | MovesAlong<1>(own, inner) | MovesAlong<7>(own, inner) |
           MovesAlong<9>(own, inner)) &
          targets) != 0;
}

[[gnu::always_inline]] inline bool CanMove(std::uint64_t own, std::uint64_t opp) {
  const std::uint64_t empty = ~(own | opp);
  if (!(empty & (empty - 1))) {
    return (empty & ExaminedMask) && FlipMask(own, opp, LowestBit(empty)) != 0;
  }
  const std::uint64_t targets = empty & ExaminedMask;
  const std::uint64_t inner = opp & 0x7E7E7E7E7E7E7E7E;
  const std::uint64_t single = ((opp << 8) & (own << 16)) | ((opp >> 8) & (own >> 16)) |
                               ((inner << 1) & (own << 2)) | ((inner >> 1) & (own >> 2));
  if (single & targets) return true;
  return HasLongerMove(own, opp, targets);
}

// A square's neighbours; in the BMI2 build from the record its flips read, which the solver's
// loops then find in cache.
[[gnu::always_inline]] inline std::uint64_t NeighboursOf(int bit) {
#ifdef __BMI2__
  return SquareLineTable[bit].neighbours;
#else
  return NeighbourMasks[bit];
#endif
}

[[gnu::always_inline]] inline std::uint64_t FlipMaskIfNeighbour(std::uint64_t own,
                                                                std::uint64_t opp, int bit) {
  if (!(NeighboursOf(bit) & opp)) return 0;
  return FlipMask(own, opp, bit);
}

// The flips on `bit` with `other` the only other empty square: as if `other` were the
// opponent's, unless a capture then runs over it (a run is broken by an empty square). No
// neighbour test first: with two empty squares the lines are cheaper than its mispredictions.
[[gnu::always_inline]] inline std::uint64_t TwoEmptyFlipMask(std::uint64_t own, std::uint64_t opp,
                                                             int bit, int other) {
  const std::uint64_t flips = FullBoardFlipMask(own, bit);
  return (flips & BitMask(other)) ? FlipMask(own, opp, bit) : flips;
}

}  // namespace ENGINE_CODE_NAMESPACE
