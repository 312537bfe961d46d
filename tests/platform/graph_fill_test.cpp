// FloodFill and Bar by their pixels: borders hold, diagonal gaps do not let a fill through,
// the fill colour may already be inside, and the patterns that matter.
#include <gtest/gtest.h>

#include <tuple>
#include <utility>

#include "platform/graph.h"
#include "tests/platform/graph_test_screen.h"

namespace {

using graph_test::Paint;
using graph_test::Picture;
using graph_test::Read;
using graph_test::Show;
using graph_test::WithScreen;

// '.' 0, '#' 4, 'f' 9, 'o' 2.
struct FillCase {
  const char* name;
  Picture before;
  // Counted from 0, column first: seed (1, 3) is the second character of the fourth row.
  int seedX, seedY, border, pattern, color;
  Picture after;
};

// clang-format off
const FillCase FillCases[] = {
    {"other colours inside are filled over, the fill colour inside does not stop it",
     {"#######.",
      "#..f..#.",
      "#.fff.#.",
      "#f.o.f#.",
      "#######."},
     1, 1, 4, SolidFill, 9,
     {"#######.",
      "#fffff#.",
      "#fffff#.",
      "#fffff#.",
      "#######."}},
    {"a diagonal step in the border holds",
     {"######",
      "#.#..#",
      "#..#.#",
      "#...##",
      "######"},
     1, 3, 4, SolidFill, 9,
     {"######",
      "#f#..#",
      "#ff#.#",
      "#fff##",
      "######"}},
    {"the border colour as fill colour",
     {"#####",
      "#.o.#",
      "#...#",
      "#####"},
     2, 2, 4, SolidFill, 4,
     {"#####",
      "#####",
      "#####",
      "#####"}},
    {"only the given colour is a border",
     {"ooooo",
      "o#.#o",
      "o.#.o",
      "ooooo"},
     2, 2, 2, SolidFill, 9,
     {"ooooo",
      "offfo",
      "offfo",
      "ooooo"}},
    {"a seed on the border does nothing",
     {"#####",
      "#.o.#",
      "#####"},
     0, 0, 4, SolidFill, 9,
     {"#####",
      "#.o.#",
      "#####"}},
    {"the empty pattern fills with colour 0",
     {"#####",
      "#fof#",
      "#f.f#",
      "#####"},
     1, 1, 4, EmptyFill, 9,
     {"#####",
      "#...#",
      "#...#",
      "#####"}},
};
// clang-format on

TEST(FloodFillTest, FillsTheFourConnectedRegionUpToTheBorderColour) {
  WithScreen([] {
    for (const FillCase& c : FillCases) {
      SCOPED_TRACE(c.name);
      // The picture in the top-left corner: the screen's edges close it where it is open.
      ClearDevice();
      Paint(0, 0, c.before);
      SetFillStyle(c.pattern, c.color);
      // In the diagonal case the fill starts at (1, 3), takes columns 1 to 3 of that row and
      // climbs to (2, 2). The pixel (3, 1) touches (2, 2) only at a corner and stays 0, so the
      // fill spreads to four neighbours and not to eight.
      FloodFill(c.seedX, c.seedY, c.border);
      const Picture after =
          Read(0, 0, static_cast<int>(c.after[0].size()), static_cast<int>(c.after.size()));
      EXPECT_EQ(after, c.after) << Show(after);
    }
  });
}

TEST(FloodFillTest, ReachesTheScreenEdgesAndIgnoresSeedsOffTheScreen) {
  WithScreen([] {
    ClearDevice();
    SetColor(4);
    Rectangle(100, 100, 200, 200);
    SetFillStyle(SolidFill, 9);
    // One seed left of the screen and one just below it. Were they moved to the nearest edge, the
    // fill would reach (50, 50), which is checked before the real fill.
    FloodFill(-1, 50, 4);
    FloodFill(50, GetMaxY() + 1, 4);
    EXPECT_EQ(GetPixel(50, 50), 0);
    FloodFill(50, 50, 4);
    // The four corners of the screen and the pixels just outside the square's left and right
    // sides.
    for (const auto& [x, y] : {std::pair{0, 0},
                               {GetMaxX(), 0},
                               {0, GetMaxY()},
                               {GetMaxX(), GetMaxY()},
                               {99, 150},
                               {201, 150}})
      EXPECT_EQ(GetPixel(x, y), 9) << x << "," << y;
    EXPECT_EQ(GetPixel(150, 150), 0);
    EXPECT_EQ(GetPixel(100, 150), 4);
  });
}

TEST(BarTest, FillsInclusiveCornersInAnyOrderWithoutOutlineAndClipsAtTheEdges) {
  WithScreen([] {
    for (const auto& [x1, y1, x2, y2] :
         {std::tuple{1, 1, 3, 2}, {3, 2, 1, 1}, {3, 1, 1, 2}, {1, 2, 3, 1}}) {
      ClearDevice();
      // A drawing colour unlike the fill colour: an outline would show up as 'o' in the picture.
      SetColor(2);
      SetFillStyle(SolidFill, 4);
      Bar(x1, y1, x2, y2);
      const Picture after = Read(0, 0, 5, 4);
      EXPECT_EQ(after, (Picture{".....", ".###.", ".###.", "....."})) << Show(after);
    }
    // Off the right edge nothing wraps round into the next row.
    ClearDevice();
    // Without clipping, the part beyond the right edge would run on into the start of the next
    // row: row 10 into row 11 and row 11 into row 12. The fill colour 4 is still set from the
    // loop.
    Bar(GetMaxX() - 1, 10, GetMaxX() + 30, 11);
    EXPECT_EQ(GetPixel(GetMaxX(), 10), 4);
    EXPECT_EQ(GetPixel(0, 11), 0);
    EXPECT_EQ(GetPixel(0, 12), 0);
    // Only the 2 x 2 pixels from (0, 0) to (1, 1) lie on the screen.
    Bar(-30, -30, 1, 1);
    EXPECT_EQ(GetPixel(0, 0), 4);
    EXPECT_EQ(GetPixel(1, 1), 4);
  });
}

}  // namespace
