// Lines and rectangles by their pixels: end points included, thick lines three pixels across,
// square thick corners, XOR drawing that a second drawing undoes, and the current position.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/graph.h"
#include "platform/video.h"
#include "tests/platform/graph_test_screen.h"

namespace {

using graph_test::Picture;
using graph_test::Read;
using graph_test::Show;
using graph_test::WithScreen;

// Checks lines and rectangles in three ways: against small expected pictures, by drawing a shape
// twice in XOR mode and comparing the whole frame, and by following the current position. Colour,
// line style and write mode last from one call to the next, so the tests set them before the
// shapes and go back to CopyPut after XOR drawing. Shapes are stored as functions, so the same
// table entry can be drawn again.
struct ShapeCase {
  const char* name;
  int thickness;
  std::function<void()> draw;
  Picture expected;  // '#' colour 4 on '.' colour 0, from the top-left corner of the screen
};

TEST(LineTest, EndPointsIncludedThickLinesThreeAcrossAndSquareThickCorners) {
  // clang-format off
  const ShapeCase cases[] = {
      {"horizontal", NormWidth, [] { Line(5, 1, 1, 1); },
       {".......",
        ".#####.",
        "......."}},
      {"thick horizontal", ThickWidth, [] { Line(1, 2, 5, 2); },
       {".......",
        ".#####.",
        ".#####.",
        ".#####.",
        "......."}},
      {"thick vertical", ThickWidth, [] { Line(3, 4, 3, 1); },
       {".......",
        "..###..",
        "..###..",
        "..###..",
        "..###..",
        "......."}},
      {"diagonal", NormWidth, [] { Line(1, 1, 4, 4); },
       {"......",
        ".#....",
        "..#...",
        "...#..",
        "....#.",
        "......"}},
      {"a single point, thick as a horizontal line", ThickWidth, [] { Line(2, 2, 2, 2); },
       {".....",
        "..#..",
        "..#..",
        "..#..",
        "....."}},
      {"rectangle, corners in any order", NormWidth, [] { Rectangle(5, 4, 1, 1); },
       {".......",
        ".#####.",
        ".#...#.",
        ".#...#.",
        ".#####.",
        "......."}},
      {"thick rectangle", ThickWidth, [] { Rectangle(2, 2, 8, 7); },
       {"...........",
        ".#########.",
        ".#########.",
        ".#########.",
        ".###...###.",
        ".###...###.",
        ".#########.",
        ".#########.",
        ".#########.",
        "..........."}},
  };
  // clang-format on
  WithScreen([&cases] {
    // On black, XOR mode gives the same picture: every pixel is changed once, even where the
    // sides of a thick rectangle overlap.
    for (const int mode : {CopyPut, XORPut}) {
      for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        SCOPED_TRACE(mode == XORPut ? "xor" : "copy");
        // XOR over the pixels left by the previous shape would give other colours than expected.
        ClearDevice();
        SetColor(4);
        SetLineStyle(SolidLn, 0, c.thickness);
        // In XOR mode a pixel drawn once turns from 0 to 4, but one drawn twice turns back to 0
        // and would leave a hole in the picture.
        SetWriteMode(mode);
        c.draw();
        SetWriteMode(CopyPut);
        const Picture drawn =
            Read(0, 0, static_cast<int>(c.expected[0].size()), static_cast<int>(c.expected.size()));
        EXPECT_EQ(drawn, c.expected) << Show(drawn);
      }
    }
  });
}

TEST(LineTest, InXorModeASecondDrawingRestoresTheScreen) {
  struct Case {
    const char* name;
    int thickness;
    std::function<void()> draw;
  };
  const Case cases[] = {
      {"steep line", NormWidth, [] { Line(100, 100, 130, 190); }},
      {"shallow thick line", ThickWidth, [] { Line(300, 40, 120, 75); }},
      {"thick diagonal", ThickWidth, [] { Line(10, 10, 60, 60); }},
      {"point", NormWidth, [] { Line(7, 7, 7, 7); }},
      {"partly off the screen", ThickWidth, [] { Line(-20, 5, 700, 470); }},
      {"rectangle", NormWidth, [] { Rectangle(200, 300, 260, 340); }},
      {"thick rectangle", ThickWidth, [] { Rectangle(200, 300, 260, 340); }},
      {"flat rectangle", NormWidth, [] { Rectangle(10, 400, 90, 400); }},
      {"line to", ThickWidth,
       [] {
         // Part of the shape, because LineTo moves the current position. Without it the second
         // drawing would start at (90, 200), where the first one ended, and could not undo the
         // line.
         MoveTo(50, 300);
         LineTo(90, 200);
       }},
  };
  WithScreen([&cases] {
    graph_test::DrawTiles();
    // A copy of the frame, to compare with after the drawing has changed the screen.
    const std::vector<std::uint8_t> before = VideoFrame();
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      SetLineStyle(SolidLn, 0, c.thickness);
      SetWriteMode(XORPut);
      // 15 flips all four colour bits, so a touched pixel changes whatever its colour was: 6
      // becomes 9 and then 6 again.
      SetColor(15);
      c.draw();
      // Without this check a shape that drew nothing would pass as restored.
      EXPECT_TRUE(VideoFrame() != before);
      c.draw();
      SetWriteMode(CopyPut);
      // The next shape relies on this as well, since it is compared with the same copy.
      EXPECT_TRUE(VideoFrame() == before);
    }
  });
}

TEST(LineTest, LineToDrawsFromAndMovesTheCurrentPositionAndLineLeavesIt) {
  WithScreen([] {
    ClearDevice();
    SetColor(4);
    MoveTo(1, 1);
    LineTo(3, 1);
    EXPECT_EQ(GetX(), 3);
    EXPECT_EQ(GetY(), 1);
    // Goes on from (3, 1), where the last line ended, down to (3, 3).
    LineTo(3, 3);
    Line(1, 5, 5, 5);
    // Line ended at (5, 5), yet the position is still the one LineTo left.
    EXPECT_EQ(GetX(), 3);
    EXPECT_EQ(GetY(), 3);
    const Picture drawn = Read(0, 0, 6, 6);
    EXPECT_EQ(drawn, (Picture{"......", ".###..", "...#..", "...#..", "......", ".#####"}))
        << Show(drawn);
  });
}

TEST(PixelTest, OffTheScreenNothingIsWrittenAndZeroIsRead) {
  WithScreen([] {
    graph_test::DrawTiles();
    const std::vector<std::uint8_t> before = VideoFrame();
    // One step beyond each of the four sides.
    for (const auto& [x, y] : {std::pair{-1, 0}, {0, -1}, {GetMaxX() + 1, 0}, {0, GetMaxY() + 1}}) {
      PutPixel(x, y, 9);
      EXPECT_EQ(GetPixel(x, y), 0) << x << "," << y;
    }
    // The whole frame is compared, so a pixel that landed in a neighbouring row would be noticed
    // too.
    EXPECT_TRUE(VideoFrame() == before);
    // The last pixel of the screen still counts as inside.
    PutPixel(GetMaxX(), GetMaxY(), 9);
    EXPECT_EQ(GetPixel(GetMaxX(), GetMaxY()), 9);
  });
}

}  // namespace
