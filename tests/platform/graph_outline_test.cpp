// Circles and ellipses: closed, symmetric outlines of the right extent for every radius the
// board and the stone pictures use, thin and thick, and the aspect correction of Circle.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/graph.h"
#include "tests/platform/graph_test_screen.h"

namespace {

using graph_test::WithScreen;

constexpr int Cx = 100, Cy = 100, Outline = 14, Inside = 9, Outside = 5;

struct Extent {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};

Extent OutlineExtent() {
  Extent e;
  for (int y = Cy - 50; y <= Cy + 50; ++y)
    for (int x = Cx - 50; x <= Cx + 50; ++x)
      if (GetPixel(x, y) == Outline) {
        e.left = std::min(e.left, x);
        e.right = std::max(e.right, x);
        e.top = std::min(e.top, y);
        e.bottom = std::max(e.bottom, y);
      }
  return e;
}

// Fills the inside from the centre and the outside from a corner of the cleared area. A closed
// outline keeps the two fills apart and leaves no pixel of the area unfilled.
std::string CheckOutline(int rx, int ry, int pen) {
  const Extent e = OutlineExtent();
  if (e.left != Cx - rx - pen || e.right != Cx + rx + pen || e.top != Cy - ry - pen ||
      e.bottom != Cy + ry + pen)
    return "extent " + std::to_string(e.left) + "," + std::to_string(e.top) + " - " +
           std::to_string(e.right) + "," + std::to_string(e.bottom);
  for (int dy = 0; dy <= ry + pen; ++dy)
    for (int dx = 0; dx <= rx + pen; ++dx) {
      const bool a = GetPixel(Cx + dx, Cy + dy) == Outline;
      if (a != (GetPixel(Cx - dx, Cy + dy) == Outline) ||
          a != (GetPixel(Cx + dx, Cy - dy) == Outline) ||
          a != (GetPixel(Cx - dx, Cy - dy) == Outline))
        return "not symmetric at offset " + std::to_string(dx) + "," + std::to_string(dy);
    }
  SetFillStyle(SolidFill, Inside);
  FloodFill(Cx, Cy, Outline);
  const bool hollow = rx > pen && ry > pen;
  if (hollow != (GetPixel(Cx, Cy) == Inside))
    return "centre filled: " + std::string(hollow ? "no" : "yes");
  auto inBox = [&e](int x, int y) {
    return x >= e.left && x <= e.right && y >= e.top && y <= e.bottom;
  };
  for (int y = Cy - 50; y <= Cy + 50; ++y)
    for (int x = Cx - 50; x <= Cx + 50; ++x)
      if (GetPixel(x, y) == Inside && !inBox(x, y)) return "the inside fill leaked out";
  SetFillStyle(SolidFill, Outside);
  FloodFill(Cx - 50, Cy - 50, Outline);
  if (hollow && GetPixel(Cx, Cy) != Inside) return "the outside fill leaked in";
  for (int y = Cy - 50; y <= Cy + 50; ++y)
    for (int x = Cx - 50; x <= Cx + 50; ++x)
      if (GetPixel(x, y) == 0)
        return "pixel " + std::to_string(x) + "," + std::to_string(y) + " reached by neither fill";
  return "";
}

// A cleared area in a frame of the outline colour, which keeps the outside fill in the area.
void ClearArea() {
  SetFillStyle(SolidFill, 0);
  Bar(Cx - 50, Cy - 50, Cx + 50, Cy + 50);
  SetColor(Outline);
  SetLineStyle(SolidLn, 0, NormWidth);
  Rectangle(Cx - 51, Cy - 51, Cx + 51, Cy + 51);
}

TEST(EllipseTest, OutlinesAreClosedAndSymmetricForAllRadiiUpTo40ThinAndThick) {
  WithScreen([] {
    for (const int thickness : {NormWidth, ThickWidth}) {
      const int pen = thickness == ThickWidth ? 1 : 0;
      for (int rx = 0; rx <= 40; ++rx) {
        for (int ry = 0; ry <= 40; ++ry) {
          ClearArea();
          SetLineStyle(SolidLn, 0, thickness);
          SetColor(Outline);
          Ellipse(Cx, Cy, 0, 360, rx, ry);
          const std::string fault = CheckOutline(rx, ry, pen);
          ASSERT_EQ(fault, "") << "thickness " << thickness << ", radii " << rx << " x " << ry;
        }
      }
    }
  });
}

TEST(EllipseTest, NegativeRadiiDrawAFlatLineAndArcsKeepToTheirAngles) {
  WithScreen([] {
    ClearArea();
    SetLineStyle(SolidLn, 0, ThickWidth);
    SetColor(Outline);
    Ellipse(Cx, Cy, 0, 360, 13, -3);
    EXPECT_EQ(CheckOutline(13, 0, 1), "");

    // A quarter from 3 o'clock to 12 o'clock lies in the upper right only.
    ClearArea();
    SetLineStyle(SolidLn, 0, NormWidth);
    Ellipse(Cx, Cy, 0, 90, 30, 20);
    EXPECT_EQ(GetPixel(Cx + 30, Cy), Outline);
    EXPECT_EQ(GetPixel(Cx, Cy - 20), Outline);
    const Extent e = OutlineExtent();
    EXPECT_EQ(e.left, Cx);
    EXPECT_EQ(e.bottom, Cy);
    // Start beyond end runs counter-clockwise through 3 o'clock.
    ClearArea();
    Ellipse(Cx, Cy, 270, 90, 30, 20);
    EXPECT_EQ(GetPixel(Cx + 30, Cy), Outline);
    EXPECT_EQ(GetPixel(Cx, Cy + 20), Outline);
    EXPECT_NE(GetPixel(Cx - 30, Cy), Outline);
  });
}

TEST(CircleTest, IsRoundOnAFourToThreeScreenAndClosed) {
  struct Case {
    Adapter adapter;
    int radius, verticalRadius;
  };
  for (const Case c :
       {Case{Adapter::Vga, 18, 18}, Case{Adapter::Vga, 40, 40}, Case{Adapter::Ega, 13, 9},
        Case{Adapter::Ega, 18, 13}, Case{Adapter::Ega, 29, 21}, Case{Adapter::Ega, 40, 29},
        Case{Adapter::Ega, 0, 0}}) {
    SCOPED_TRACE(c.radius);
    WithScreen(c.adapter, [&c] {
      for (const int thickness : {NormWidth, ThickWidth}) {
        ClearArea();
        SetLineStyle(SolidLn, 0, thickness);
        SetColor(Outline);
        Circle(Cx, Cy, c.radius);
        EXPECT_EQ(CheckOutline(c.radius, c.verticalRadius, thickness == ThickWidth ? 1 : 0), "")
            << "thickness " << thickness;
      }
    });
  }
}

}  // namespace
