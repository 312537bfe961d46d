// The emulated screen in a real window: where the 4:3 picture stands, and that the pointer lands
// on the screen pixel under it at every scale, in both modes and on high-DPI displays.
#include <gtest/gtest.h>

#include "platform/window_geometry.h"

namespace {

TEST(WindowGeometryTest, PictureIsTheLargestWholeMultipleOf640x480OrElseTheLargest4To3) {
  struct Case {
    int width, height;
    ViewRect expected;
  } const cases[] = {
      {640, 480, {0, 0, 640, 480}},         {800, 480, {80, 0, 640, 480}},  // bars left and right
      {1280, 1024, {0, 32, 1280, 960}},                                     // bars above and below
      {1920, 1080, {320, 60, 1280, 960}},    // whole scale 2 rather than a blurred 2.25
      {3840, 2160, {640, 120, 2560, 1920}},  // 4K: scale 4
      {400, 400, {0, 50, 400, 300}},         // smaller than one scale: still 4:3
      {640, 479, {1, 0, 638, 478}},         {0, 0, {0, 0, 0, 0}},  // minimised
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    const ViewRect r = LetterboxRect(c.width, c.height);
    EXPECT_EQ(r.x, c.expected.x);
    EXPECT_EQ(r.y, c.expected.y);
    EXPECT_EQ(r.width, c.expected.width);
    EXPECT_EQ(r.height, c.expected.height);
  }
}

TEST(WindowGeometryTest, WindowStartsAtTheLargestWholeScaleThatFitsTheDesktopWithATitleBar) {
  struct Case {
    int usableWidth, usableHeight, scale;
  } const cases[] = {
      {1280, 1024, 2},  // 1280 x 960 and a title bar
      {1280, 960, 1},   // 1280 x 960 exactly: no room for the title bar
      {1920, 1040, 2},  // full HD less a panel
      {1366, 738, 1},   {3840, 2112, 4}, {2560, 1400, 2},
      {1279, 1024, 1},  // a pixel too narrow
      {600, 400, 1},    {0, 0, 1},  // smaller than the picture: still scale 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.usableWidth << " x " << c.usableHeight);
    EXPECT_EQ(WindowScale(c.usableWidth, c.usableHeight), c.scale);
  }
}

// Where a screen pixel is at least one window point large, every pixel can be reached and the
// pointer put on a pixel (MouseSetPos) reads back as that very pixel.
TEST(WindowGeometryTest, PointerPutOnAPixelReadsBackAsThatPixel) {
  const WindowGeometry geometries[] = {
      {640, 480, 640, 480, 640, 480},
      {1920, 1080, 1920, 1080, 640, 480},
      {1920, 1080, 1920, 1080, 640, 350},  // the EGA picture stretched to 4:3
      {1000, 700, 1000, 700, 640, 350},
      {700, 500, 1400, 1000, 640, 480},  // high-DPI: two pixels per point
      {960, 720, 1920, 1440, 640, 350},
  };
  for (const WindowGeometry& g : geometries) {
    SCOPED_TRACE(testing::Message()
                 << "window " << g.windowWidth << " x " << g.windowHeight << ", drawable "
                 << g.drawableWidth << " x " << g.drawableHeight << ", frame " << g.frameHeight);
    for (int x = 0; x < g.frameWidth; ++x) {
      for (int y = 0; y < g.frameHeight; ++y) {
        int wx, wy, fx, fy;
        FrameToWindow(g, x, y, wx, wy);
        WindowToFrame(g, wx, wy, fx, fy);
        if (fx != x || fy != y)
          FAIL() << "pixel " << x << "," << y << " came back as " << fx << "," << fy
                 << " via point " << wx << "," << wy;
      }
    }
  }
}

TEST(WindowGeometryTest, WindowPointsMapOntoPixelsAndTheBarsOntoTheEdges) {
  struct Case {
    WindowGeometry g;
    int wx, wy, fx, fy;
  } const cases[] = {
      // 1920 x 1080 at scale 2: the picture starts at (320, 60).
      {{1920, 1080, 1920, 1080, 640, 480}, 320, 60, 0, 0},
      {{1920, 1080, 1920, 1080, 640, 480}, 321, 61, 0, 0},
      {{1920, 1080, 1920, 1080, 640, 480}, 322, 62, 1, 1},
      {{1920, 1080, 1920, 1080, 640, 480}, 1599, 1019, 639, 479},
      {{1920, 1080, 1920, 1080, 640, 480}, 10, 5, 0, 0},           // in the bars
      {{1920, 1080, 1920, 1080, 640, 480}, 1919, 1079, 639, 479},  // in the bars
      {{1920, 1080, 1920, 1080, 640, 480}, -40, 2000, 0, 479},     // captured outside
      // High-DPI: the same picture, each point two pixels.
      {{960, 540, 1920, 1080, 640, 480}, 160, 30, 0, 0},
      {{960, 540, 1920, 1080, 640, 480}, 161, 31, 1, 1},
      {{960, 540, 1920, 1080, 640, 480}, 799, 509, 639, 479},
      // EGA: 350 rows over 480 window rows.
      {{640, 480, 640, 480, 640, 350}, 0, 479, 0, 349},
      {{640, 480, 640, 480, 640, 350}, 0, 240, 0, 175},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "point " << c.wx << "," << c.wy << " in " << c.g.windowWidth
                                    << " x " << c.g.windowHeight);
    int fx, fy;
    WindowToFrame(c.g, c.wx, c.wy, fx, fy);
    EXPECT_EQ(fx, c.fx);
    EXPECT_EQ(fy, c.fy);
  }
}

}  // namespace
