// The game position and the rules of Reversi: board, sides, squares, move lists, and the
// operations every other part uses.
#pragma once

#include <array>
#include <cstdint>

// 100 cells indexed by SquareIndex = 10 * column + row (both 1..8), with a border ring.
using Board = std::array<std::uint8_t, 100>;
using Side = std::uint8_t;         // 2 red, 3 green; the opponent of s is 5 - s
using SquareIndex = std::uint8_t;  // 10 * column + row

inline constexpr std::uint8_t CellBorder = 0;
inline constexpr std::uint8_t CellEmpty = 1;
inline constexpr std::uint8_t CellRed = 2;
inline constexpr std::uint8_t CellGreen = 3;
inline constexpr Side Red = CellRed;
inline constexpr Side Green = CellGreen;

// Room for every legal move of any position (there are only 60 squares that can be empty).
inline constexpr int MoveListCapacity = 60;

// Addressed from 1: entries 1..count are meaningful.
struct MoveList {
  std::array<SquareIndex, MoveListCapacity + 1> entry{};
  int count = 0;
};

inline constexpr std::int8_t DirectionTable[8] = {-11, -10, -9, -1, 1, 9, 10, 11};

// The order in which GenerateMoves examines the squares: corners, edges, then the rings inwards.
inline constexpr SquareIndex SquareOrder[60] = {
    11, 18, 81, 88, 12, 13, 14, 15, 16, 17, 21, 31, 41, 51, 61, 71, 28, 38, 48, 58,
    68, 78, 82, 83, 84, 85, 86, 87, 22, 23, 24, 25, 26, 27, 37, 47, 57, 67, 77, 76,
    75, 74, 73, 72, 62, 52, 42, 32, 33, 34, 35, 36, 46, 56, 66, 65, 64, 63, 53, 43};

// The start position: D4, E5 green; D5, E4 red.
Board StartPosition();

void GenerateMoves(const Board& board, Side side, MoveList& list);
void MakeMove(Board& board, Side side, SquareIndex square);
bool HasNoMove(const Board& board, Side side);
bool BoardFull(const Board& board);
bool GameOver(const Board& board);
bool IsCentralSquare(SquareIndex square);
// The opening restriction: keeps only the central squares, in order, unless centreRuleOff is
// set; when none is central the list stays whole and centreRuleOff becomes set.
void FilterCentralSquares(MoveList& list, bool& centreRuleOff);

// One of the 64 squares of the board (column and row both 1..8).
constexpr bool IsPlayableSquare(int square) {
  return square >= 11 && square <= 88 && square % 10 >= 1 && square % 10 <= 8;
}

// "C4": the column letter (64 + column) and the row digit (48 + row).
inline char ColumnLetter(SquareIndex square) {
  return static_cast<char>(64 + square / 10);
}
inline char RowDigit(SquareIndex square) {
  return static_cast<char>(48 + square % 10);
}
