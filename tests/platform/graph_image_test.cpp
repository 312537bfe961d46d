// Pictures: ImageSize, a GetImage/PutImage round trip, clipping at the screen's edges and the
// five ways of putting a picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/graph.h"
#include "platform/video.h"
#include "tests/platform/graph_test_screen.h"

namespace {

using graph_test::WithScreen;

std::vector<std::uint8_t> Take(int x1, int y1, int x2, int y2) {
  std::vector<std::uint8_t> picture(ImageSize(x1, y1, x2, y2));
  GetImage(x1, y1, x2, y2, picture.data());
  return picture;
}

TEST(ImageTest, SavedAreaPutBackRestoresTheScreenExactly) {
  WithScreen([] {
    graph_test::DrawTiles();
    const std::vector<std::uint8_t> before = VideoFrame();
    EXPECT_EQ(ImageSize(10, 20, 49, 29), 4u + 40u * 10u);
    EXPECT_EQ(ImageSize(49, 29, 10, 20), 4u + 40u * 10u);
    EXPECT_EQ(ImageSize(0, 0, 40, 40), 4u + 41u * 41u);
    // Corners in any order; the picture starts with width - 1 and height - 1.
    const std::vector<std::uint8_t> picture = Take(49, 29, 10, 20);
    EXPECT_EQ(picture[0] | (picture[1] << 8), 39);
    EXPECT_EQ(picture[2] | (picture[3] << 8), 9);
    SetFillStyle(SolidFill, 3);
    Bar(10, 20, 49, 29);
    PutImage(10, 20, picture.data(), CopyPut);
    EXPECT_TRUE(VideoFrame() == before);
  });
}

TEST(ImageTest, ClipsAtTheScreenEdgesOnTakingAndPutting) {
  WithScreen([] {
    graph_test::DrawTiles();
    // Taken across the top-left corner: what lies off the screen comes back as 0.
    const std::vector<std::uint8_t> corner = Take(-3, -2, 4, 5);
    ASSERT_EQ(corner.size(), 4u + 8u * 8u);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        const int expected = x < 3 || y < 2 ? 0 : GetPixel(x - 3, y - 2);
        EXPECT_EQ(corner[static_cast<std::size_t>(4 + 8 * y + x)], expected) << x << "," << y;
      }

    SetFillStyle(SolidFill, 9);
    Bar(0, 0, 7, 3);
    const std::vector<std::uint8_t> block = Take(0, 0, 7, 3);
    ClearDevice();
    const int right = GetMaxX() - 3, bottom = GetMaxY() - 1;
    PutImage(right, bottom, block.data(), CopyPut);
    PutImage(-5, -2, block.data(), CopyPut);
    EXPECT_EQ(GetPixel(GetMaxX(), GetMaxY()), 9);
    EXPECT_EQ(GetPixel(right, bottom), 9);
    EXPECT_EQ(GetPixel(right - 1, bottom), 0);
    EXPECT_EQ(GetPixel(2, 1), 9);
    EXPECT_EQ(GetPixel(3, 1), 0);
    EXPECT_EQ(GetPixel(2, 2), 0);
    // Nothing wrapped round into the other rows or columns.
    int coloured = 0;
    for (const std::uint8_t p : VideoFrame()) coloured += p == 9;
    EXPECT_EQ(coloured, 4 * 2 + 3 * 2);
  });
}

TEST(ImageTest, PutsByCopyXorOrAndNot) {
  struct Case {
    int operation, result;
  };
  // Screen 0110 under picture 1100.
  for (const Case c :
       {Case{CopyPut, 12}, Case{XORPut, 10}, Case{OrPut, 14}, Case{AndPut, 4}, Case{NotPut, 3}}) {
    SCOPED_TRACE(c.operation);
    WithScreen([&c] {
      PutPixel(0, 0, 12);
      const std::vector<std::uint8_t> picture = Take(0, 0, 0, 0);
      PutPixel(5, 5, 6);
      PutImage(5, 5, picture.data(), c.operation);
      EXPECT_EQ(GetPixel(5, 5), c.result);
    });
  }
}

}  // namespace
