// The stone pictures, the board with its holes and labels, and the stones drawn on it.
#include "display/board_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "display/game_state.h"
#include "display_screen.h"
#include "platform/graph.h"

namespace {

// Each test of this fixture runs once per adapter, because the square size and radius differ: 40
// and 18 on VGA, 29 and 13 on EGA.
class BoardViewTest : public ::testing::TestWithParam<Adapter> {};

INSTANTIATE_TEST_SUITE_P(BothModes, BoardViewTest, ::testing::Values(Adapter::Vga, Adapter::Ega),
                         [](const auto& info) { return std::string(AdapterName(info.param)); });

// Only the vertical radius changes from picture to picture, by 4 pixels a step; the horizontal one
// stays r. So the checks on the horizontal axis are the same for all ten, and those on the
// vertical axis are computed.
TEST_P(BoardViewTest, StonePicturesFlattenFromFullGreenToFullRed) {
  RunOnScreen(GetParam(), [](HeadlessHost&) {
    const int s = GameState.SquareSize;
    const int r = GameState.StoneRadius;
    // On a black screen, to see where the picture ends.
    constexpr int px = 100, py = 100;
    const int cx = px + s / 2, cy = py + s / 2;
    // Both corners are inclusive, so this is the size of an image of (s + 1) x (s + 1) pixels.
    const unsigned size = ImageSize(0, 0, s, s);
    for (int k = 0; k < 10; ++k) {
      SCOPED_TRACE("picture " + std::to_string(k));
      // Stops before PutImage reads a buffer of the wrong size.
      ASSERT_EQ(StoneImages[k].size(), size);
      PutImage(px, py, StoneImages[k].data(), CopyPut);
      const int colour = k <= 4 ? 10 : 12;
      // Pictures 5 to 9 mirror 4 to 0. With r = 18 the radii are 18, 14, 10, 6, 2, 2, 6, 10, 14,
      // 18; with r = 13 pictures 4 and 5 come to -3.
      const int v = k <= 4 ? r - 4 * k : r - 4 * (9 - k);
      // The kernel draws a negative radius as 0: a flat line.
      const int outer = std::max(v, 0), inner = std::max(v - 2, 0);
      EXPECT_EQ(Pixel(px, py), 7);
      EXPECT_EQ(Pixel(px + s, py + s), 7);
      EXPECT_EQ(Pixel(px + s + 1, py + s), 0) << "the picture is (S+1) x (S+1)";
      EXPECT_EQ(Pixel(cx + r + 1, cy), colour) << "outline, three pixels wide";
      EXPECT_EQ(Pixel(cx + r + 2, cy), 7) << "outside the outline";
      EXPECT_EQ(Pixel(cx + r - 2, cy), RimColor) << "rim on the horizontal axis";
      EXPECT_EQ(Pixel(cx, cy - outer - 1), outer > inner ? colour : RimColor) << "top outline";
      // On EGA the full stone fills the picture's height: cy is 114, and 114 - 13 - 2 = 99 lies
      // above py = 100, on the black screen rather than on the picture's grey.
      if (cy - outer - 2 >= py) {
        EXPECT_EQ(Pixel(cx, cy - outer - 2), 7) << "above the stone";
      }
      EXPECT_EQ(Pixel(cx, cy - inner), RimColor) << "top of the rim";
      // The rim, drawn as a flat or nearly flat ellipse, runs through the centre once inner drops
      // below 2. On VGA picture 3 has inner 4 and a coloured centre, picture 4 has inner 0 and
      // shows the rim.
      EXPECT_EQ(Pixel(cx, cy), inner >= 2 ? colour : RimColor) << "centre";
    }
  });
}

// Expected coordinates as plain numbers, so that a wrong formula in the drawing code cannot also
// shift the expectation. The panel runs from (s - 5, 2s - 5) to (9s + 5, 10s + 7); with s = 40
// that is (35, 75) to (365, 407).
struct Geometry {
  Adapter adapter;
  int panelX1, panelY1, panelX2, panelY2;
  int firstHoleX, lastHoleX, firstHoleY, lastHoleY;
};

class BoardGeometryTest : public ::testing::TestWithParam<Geometry> {};

INSTANTIATE_TEST_SUITE_P(
    BothModes, BoardGeometryTest,
    ::testing::Values(Geometry{Adapter::Vga, 35, 75, 365, 407, 60, 340, 100, 380},
                      Geometry{Adapter::Ega, 24, 53, 266, 297, 43, 246, 72, 275}),
    [](const auto& info) { return std::string(AdapterName(info.param.adapter)); });

// The 8 x 8 cell at (x, y) shows text in black on grey exactly as the kernel writes it.
void ExpectLabel(int x, int y, char label) {
  const std::string text(1, label);
  // A spot to the right of the panel that is inside the screen in both modes, including the 350
  // lines of EGA.
  constexpr int scratchX = 600, scratchY = 300;
  SetFillStyle(SolidFill, 7);
  Bar(scratchX - 1, scratchY - 1, scratchX + 8, scratchY + 8);
  SetColor(0);
  OutTextXY(scratchX, scratchY, text);
  // Starting at -1 includes a one-pixel margin on the left and top, so the grey around the glyph
  // is compared too.
  for (int dy = -1; dy < 8; ++dy)
    for (int dx = -1; dx < 8; ++dx)
      ASSERT_EQ(Pixel(x + dx, y + dy), Pixel(scratchX + dx, scratchY + dy))
          << "label " << label << " at (" << x << ", " << y << ")";
}

TEST_P(BoardGeometryTest, PanelHolesAndLabelsStandWhereTheGeometrySays) {
  const Geometry g = GetParam();
  RunOnScreen(g.adapter, [&](HeadlessHost&) {
    const int s = GameState.SquareSize;
    const int r = GameState.StoneRadius;
    ClearDevice();
    DrawBoard();
    // A raised grey panel on the black screen.
    EXPECT_EQ(Pixel(g.panelX1, g.panelY1), 15);
    // Light at the top left and dark at the bottom right make the panel look raised.
    EXPECT_EQ(Pixel(g.panelX2, g.panelY2), 8);
    EXPECT_EQ(Pixel(g.panelX1 - 1, g.panelY1), 0);
    EXPECT_EQ(Pixel(g.panelX2 + 1, g.panelY2), 0);
    EXPECT_EQ(Pixel(g.firstHoleX, g.firstHoleY), 0);
    // The loop below steps from the first hole by s; this ties the far end to an independent
    // number, on VGA 60 + 7 * 40 = 340.
    EXPECT_EQ(Pixel(g.lastHoleX, g.lastHoleY), 0);
    for (int c = 1; c <= 8; ++c) {
      for (int h = 1; h <= 8; ++h) {
        const int x = g.firstHoleX + (c - 1) * s, y = g.firstHoleY + (h - 1) * s;
        SCOPED_TRACE("hole " + std::to_string(10 * c + h));
        EXPECT_EQ(Pixel(x, y), 0);
        EXPECT_EQ(Pixel(x + r - 1, y), 0);
        EXPECT_EQ(Pixel(x + r, y), 0) << "the circle itself";
        EXPECT_EQ(Pixel(x + r + 1, y), 7);
        EXPECT_EQ(Pixel(x - r - 1, y), 7);
      }
    }
    // Letters stand above and below the board, digits left and right of it. For i = 1 on VGA the
    // cells start at (60, 60), (60, 420), (20, 100) and (372, 100), all outside the panel, yet
    // each must have a grey ground.
    for (int i = 1; i <= 8; ++i) {
      const char letter = static_cast<char>('A' + i - 1), digit = static_cast<char>('0' + i);
      ExpectLabel(s * i + s / 2, s + s / 2, letter);
      ExpectLabel(s * i + s / 2, 10 * s + s / 2, letter);
      ExpectLabel(s / 2, s * (i + 1) + s / 2, digit);
      ExpectLabel(9 * s + s / 2 - 8, s * (i + 1) + s / 2, digit);
    }
  });
}

TEST_P(BoardViewTest, StartPositionShowsExactlyFourStones) {
  RunOnScreen(GetParam(), [](HeadlessHost&) {
    const auto pictures = PictureBlocks();
    DrawBoard();
    DrawStones(StartPosition());
    int stones = 0;
    // An empty hole is black at its centre and a full stone is not, so one pixel per square is
    // enough to count stones.
    for (int c = 1; c <= 8; ++c)
      for (int h = 1; h <= 8; ++h)
        if (Pixel(CentreX(10 * c + h), CentreY(10 * c + h)) != 0) ++stones;
    EXPECT_EQ(stones, 4);
    // Green stands on D4 and E5, red on D5 and E4.
    EXPECT_EQ(Block(SquareX(44), SquareY(44)), pictures[0]);
    EXPECT_EQ(Block(SquareX(55), SquareY(55)), pictures[0]);
    EXPECT_EQ(Block(SquareX(45), SquareY(45)), pictures[9]);
    EXPECT_EQ(Block(SquareX(54), SquareY(54)), pictures[9]);
  });
}

// Neighbouring pictures overlap by a pixel, so clearing one square could damage the stone beside
// it. A nearly full board is therefore reduced to the start position, and both the cleared squares
// and the four remaining stones are checked.
TEST_P(BoardViewTest, StonesAndMarksBecomePlainHolesAndTheStonesLeftStayWhole) {
  RunOnScreen(GetParam(), [](HeadlessHost&) {
    const auto pictures = PictureBlocks();
    DrawBoard();
    // Indexed by square number; entries that are no playable square stay empty.
    std::vector<std::vector<int>> holes(100);
    for (int c = 1; c <= 8; ++c)
      for (int h = 1; h <= 8; ++h)
        holes[10 * c + h] = Block(SquareX(10 * c + h), SquareY(10 * c + h));
    // Every square red but A1 and H8, which get a mark.
    Board full = StartPosition();
    for (int c = 1; c <= 8; ++c)
      for (int h = 1; h <= 8; ++h) full[10 * c + h] = CellRed;
    full[11] = full[88] = CellEmpty;
    DrawStones(full);
    SetFillStyle(SolidFill, GameState.MarkColor);
    // The fill spreads from the centre until it meets the background colour, so it needs an empty
    // black hole enclosed by grey.
    FloodFill(CentreX(11), CentreY(11), GameState.BackColor);
    FloodFill(CentreX(88), CentreY(88), GameState.BackColor);
    ASSERT_EQ(Pixel(CentreX(88), CentreY(88)), GameState.MarkColor);

    const Board start = StartPosition();
    DrawStones(start);
    for (int c = 1; c <= 8; ++c) {
      for (int h = 1; h <= 8; ++h) {
        const int q = 10 * c + h;
        SCOPED_TRACE("square " + std::to_string(q));
        const auto now = Block(SquareX(q), SquareY(q));
        if (start[q] != CellEmpty) {
          EXPECT_EQ(now, pictures[start[q] == CellRed ? 9 : 0]);
          continue;
        }
        // The square need not equal the fresh hole pixel for pixel: extra black where there was
        // grey is accepted. What counts is no foreign colour, no gap in the hole and some
        // background left.
        int stray = 0, open = 0, grey = 0;
        for (std::size_t i = 0; i < now.size(); ++i) {
          if (now[i] != 0 && now[i] != 7) ++stray;
          if (holes[q][i] == 0 && now[i] != 0) ++open;
          if (now[i] == 7) ++grey;
        }
        EXPECT_EQ(stray, 0) << "only black and the background";
        EXPECT_EQ(open, 0) << "the whole hole is black";
        EXPECT_GT(grey, 0) << "the background around the hole stays";
      }
    }
  });
}

}  // namespace
