// Boards and squares as text.
#include "engine/board_text.h"

// Converts boards and square names to and from text, checking input before anything is written to
// the caller's variable. Text runs row by row while the board index is column first, so both board
// functions swap the two.
bool ParseBoardText(std::string_view text, Board& board) {
  if (text.size() != 64) return false;
  // Supplies the border cells; the loop overwrites all 64 playable ones.
  Board parsed = StartPosition();
  for (int i = 0; i < 64; ++i) {
    // For example, i = 10 gives column 3, row 2, so square 32.
    const SquareIndex square = static_cast<SquareIndex>(10 * (i % 8 + 1) + i / 8 + 1);
    switch (text[i]) {
      case 'R':
        parsed[square] = CellRed;
        break;
      case 'G':
        parsed[square] = CellGreen;
        break;
      case '-':
        parsed[square] = CellEmpty;
        break;
      default:
        return false;
    }
  }
  board = parsed;
  return true;
}

std::string BoardText(const Board& board) {
  std::string text;
  for (int row = 1; row <= 8; ++row) {
    for (int column = 1; column <= 8; ++column) {
      const std::uint8_t cell = board[10 * column + row];
      text += cell == CellRed ? 'R' : cell == CellGreen ? 'G' : '-';
    }
  }
  return text;
}

bool ParseSquareName(std::string_view text, SquareIndex& square) {
  if (text.size() != 2 || text[0] < 'A' || text[0] > 'H' || text[1] < '1' || text[1] > '8') {
    return false;
  }
  // "C4" gives 10 * 3 + 4 = 34.
  square = static_cast<SquareIndex>(10 * (text[0] - 'A' + 1) + (text[1] - '0'));
  return true;
}

std::string SquareName(SquareIndex square) {
  return {ColumnLetter(square), RowDigit(square)};
}
