// The board, the stones on it and the ten stone pictures they are copied from.
#include "display/board_view.h"

#include <string>

#include "display/game_state.h"
#include "display/layout.h"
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

const unsigned char* StonePicture(Side side) {
  return StoneImages[side == Red ? 9 : 0].data();
}

void FreeStoneImages() {
  for (auto& picture : StoneImages) picture = std::vector<unsigned char>();
}

namespace {

// The black hole of an empty square: a circle filled from its centre.
void DrawHole(int c, int h) {
  const ScreenPoint centre = DiscCentre(GameState.SquareSize, 10 * c + h);
  const int text = GameState.TextColor;
  SetColor(text);
  Circle(centre.x, centre.y, GameState.StoneRadius);
  SetFillStyle(SolidFill, text);
  FloodFill(centre.x, centre.y, text);
}

}  // namespace

void DrawBoard() {
  const int s = GameState.SquareSize;
  const int text = GameState.TextColor;
  const int back = GameState.BackColor;
  // The cursor stays hidden: DrawStones follows and shows it.
  MouseVisible(false);
  DrawPanel(s - 5, 2 * s - 5, 9 * s + 5, 10 * s + 7, back, 1, true);
  for (int h = 1; h <= 8; ++h) {
    for (int c = 1; c <= 8; ++c) DrawHole(c, h);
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

void PaintDiscs(const MoveList& list, int count, int colour) {
  for (int i = 1; i <= count; ++i) {
    const ScreenPoint centre = DiscCentre(GameState.SquareSize, list.entry[i]);
    SetFillStyle(SolidFill, colour);
    FloodFill(centre.x, centre.y, GameState.BackColor);
  }
}

void DrawStones(Board board) {
  const int s = GameState.SquareSize;
  MouseVisible(false);
  for (int c = 1; c <= 8; ++c) {
    for (int h = 1; h <= 8; ++h) {
      const std::uint8_t cell = board[10 * c + h];
      const ScreenPoint origin = SquareOrigin(s, 10 * c + h);
      if (cell == CellGreen || cell == CellRed)
        PutImage(origin.x, origin.y, StonePicture(cell), CopyPut);
      if (cell == CellEmpty) {
        // A stone is larger than a hole in the 640 x 350 mode (holes are round on the screen,
        // stones are not) and touches its neighbours, so flooding it black would leave an
        // oversized disc that later marks leak out of. The square is wiped and its hole drawn
        // afresh instead, exactly as the board first showed it.
        SetFillStyle(SolidFill, GameState.BackColor);
        Bar(origin.x, origin.y, origin.x + s - 1, origin.y + s - 1);
        DrawHole(c, h);
      }
    }
  }
  MouseVisible(true);
}
