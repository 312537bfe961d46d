// Where things stand on the screen. All of it follows from the square size s, a twelfth of the
// screen height: the menu bar, a row of letters, eight rows of squares, letters, the move list.
#pragma once

struct ScreenPoint {
  int x = 0, y = 0;
};
struct ScreenRect {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// 40 pixels at 640 x 480, 29 at 640 x 350.
constexpr int SquareSizeFor(int screenHeight) {
  return screenHeight / 12;
}
constexpr int StoneRadiusFor(int screenMaxY) {
  return (screenMaxY - screenMaxY / 12) / 24;
}

// The top-left corner of a square's picture (square = 10 * column + row): column c stands c
// squares in, row h h + 1 squares down, below the row of letters.
constexpr ScreenPoint SquareOrigin(int s, int square) {
  return {s * (square / 10), s * (square % 10 + 1)};
}
// The centre of a square's disc: its hole, stone or mark.
constexpr ScreenPoint DiscCentre(int s, int square) {
  const ScreenPoint origin = SquareOrigin(s, square);
  return {origin.x + s / 2, origin.y + s / 2};
}

// A click here is a click on the board; the pointer stays here while the program searches.
constexpr ScreenRect BoardArea(int s) {
  return {s, 2 * s, 9 * s, 10 * s + 5};
}

// The panel right of the board: its left edge, the prompt line ("Dein Zug :"), where the boxes
// saying that a side cannot move open, and the top row of the search's report.
constexpr int PanelLeft(int s) {
  return 10 * s;
}
constexpr int PromptLine(int s) {
  return 3 * s + s / 2;
}
constexpr ScreenPoint NoMoveBox(int s) {
  return {PanelLeft(s), 4 * s + s / 2};
}
constexpr int ReportTop(int s) {
  return 7 * s + s / 2;
}

// The line below the menu bar: the strength at its left, the move number at its right.
inline constexpr int StatusLine = 42;

// The close box of the program's window, which fills the screen from its top-left corner.
inline constexpr ScreenRect CloseBox = {6, 6, 30, 20};
// The menu titles: the left half of the strip below the title bar.
constexpr ScreenRect MenuStrip(int screenMaxX) {
  return {0, 25, screenMaxX / 2, 50};
}
