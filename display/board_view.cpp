// The board, the stones on it and the ten stone pictures they are copied from.
#include "display/board_view.h"

#include <string>

#include "display/game_state.h"
#include "platform/graph.h"
#include "platform/mouse.h"
#include "toolkit/panel.h"

std::array<std::vector<unsigned char>, 10> StoneImages;

void MakeStoneImages() {
  const int s = GameState.SquareSize;
  const int r = GameState.StoneRadius;
  ClearDevice();
  SetLineStyle(SolidLn, 0, ThickWidth);
  const unsigned size = ImageSize(0, 0, s, s);
  for (int k = 0; k < 10; ++k) {
    // Green flattens from 0 to 4, red opens up again from 5 to 9.
    const bool green = k <= 4;
    const int colour = green ? GameState.GreenColor : GameState.RedColor;
    const int v = green ? r - 4 * k : r - 4 * (9 - k);
    // The top-left corner of the screen serves as the drawing area.
    SetFillStyle(SolidFill, GameState.BackColor);
    Bar(0, 0, s, s);
    StoneImages[k].assign(size, 0);
    SetFillStyle(SolidFill, colour);
    SetColor(colour);
    Ellipse(s / 2, s / 2, 0, 360, r, v);
    FloodFill(s / 2, s / 2, colour);
    SetColor(RimColor);
    Ellipse(s / 2, s / 2, 0, 360, r - 2, v - 2);
    GetImage(0, 0, s, s, StoneImages[k].data());
  }
  SetLineStyle(SolidLn, 0, NormWidth);
}

void FreeStoneImages() {
  for (auto& picture : StoneImages) picture = std::vector<unsigned char>();
}

void DrawBoard() {
  const int s = GameState.SquareSize;
  const int r = GameState.StoneRadius;
  const int text = GameState.TextColor;
  const int back = GameState.BackColor;
  // The cursor stays hidden: DrawStones follows and shows it.
  MouseVisible(false);
  DrawPanel(s - 5, 2 * s - 5, 9 * s + 5, 10 * s + 7, back, 1, true);
  for (int h = 1; h <= 8; ++h) {
    for (int c = 1; c <= 8; ++c) {
      const int x = s * c + s / 2;
      const int y = s * (h + 1) + s / 2;
      SetColor(text);
      Circle(x, y, r);
      SetFillStyle(SolidFill, text);
      FloodFill(x, y, text);
    }
  }
  for (int i = 1; i <= 8; ++i) {
    const std::string letter(1, static_cast<char>(64 + i));
    WriteText(s * i + s / 2, s + s / 2, text, back, letter);
    WriteText(s * i + s / 2, 10 * s + s / 2, text, back, letter);
  }
  for (int i = 1; i <= 8; ++i) {
    const std::string digit(1, static_cast<char>(48 + i));
    WriteText(s / 2, s * (i + 1) + s / 2, text, back, digit);
    WriteText(9 * s + s / 2 - 8, s * (i + 1) + s / 2, text, back, digit);
  }
}

void DrawStones(Board board) {
  const int s = GameState.SquareSize;
  const int r = GameState.StoneRadius;
  MouseVisible(false);
  // The empty cells first, then the stones: in the 640 x 350 mode a stone fills its square
  // edge to edge and touches its neighbours, so the fill of an emptied square runs on into
  // every stone it touches; those are all drawn afresh afterwards. In the 640 x 480 mode the
  // stones stand apart and the order makes no difference.
  for (int c = 1; c <= 8; ++c) {
    for (int h = 1; h <= 8; ++h) {
      if (board[10 * c + h] != CellEmpty) continue;
      // Whatever is not background inside the square (a stone, a mark, the hole itself) turns
      // black; the seed lies inside the hole, a little above and left of the centre.
      SetFillStyle(SolidFill, GameState.TextColor);
      FloodFill(s * c + r, s * (h + 1) + r, GameState.BackColor);
    }
  }
  for (int c = 1; c <= 8; ++c) {
    for (int h = 1; h <= 8; ++h) {
      const std::uint8_t cell = board[10 * c + h];
      if (cell == CellGreen) PutImage(s * c, s * (h + 1), StoneImages[0].data(), CopyPut);
      if (cell == CellRed) PutImage(s * c, s * (h + 1), StoneImages[9].data(), CopyPut);
    }
  }
  MouseVisible(true);
}
