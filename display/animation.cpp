// The move animation: the captured stones lit up for a second, then turned over in ten frames.
#include "display/animation.h"

#include "display/board_view.h"
#include "display/game_state.h"
#include "display/layout.h"
#include "platform/graph.h"
#include "platform/mouse.h"
#include "platform/pc.h"

void CollectFlips(Board& position, SquareIndex square, Side side, FlipList& flips) {
  position[square] = side;
  flips.count = 0;
  const int opponent = 5 - side;
  for (const int d : DirectionTable) {
    const int first = square + d;
    int p = first;
    while (position[p] == opponent) p += d;
    if (position[p] == side && p != first) {
      // Back from the bracketing stone to the placed one.
      for (p -= d; p != square; p -= d) flips.entry[++flips.count] = static_cast<SquareIndex>(p);
    }
  }
}

void AnimateMove(Board board, SquareIndex square, Side side) {
  const int s = GameState.SquareSize;
  const int r = GameState.StoneRadius;
  FlipList flips;
  CollectFlips(board, square, side, flips);
  const int n = flips.count;
  MouseVisible(false);
  SetLineStyle(SolidLn, 0, ThickWidth);
  const int highlight = side == CellRed ? Colour::LightCyan : Colour::LightMagenta;
  for (int i = 1; i <= n; ++i) {
    const ScreenPoint centre = DiscCentre(s, flips.entry[i]);
    SetFillStyle(SolidFill, highlight);
    SetColor(highlight);
    Ellipse(centre.x, centre.y, 0, 360, r, r);
    FloodFill(centre.x, centre.y, highlight);
    SetColor(RimColor);
    Ellipse(centre.x, centre.y, 0, 360, r - 2, r - 2);
  }
  Delay(1000);
  SetLineStyle(SolidLn, 0, NormWidth);
  // Red stones become green through pictures 9..0, green ones red through 0..9.
  const bool toGreen = side == CellGreen;
  for (int step = 0; step < 10; ++step) {
    const int k = toGreen ? 9 - step : step;
    for (int i = 1; i <= n; ++i) {
      const ScreenPoint origin = SquareOrigin(s, flips.entry[i]);
      PutImage(origin.x, origin.y, StoneImages[k].data(), CopyPut);
    }
    // The more stones turn, the shorter each frame.
    Delay(static_cast<unsigned>(200 - n));
  }
}
