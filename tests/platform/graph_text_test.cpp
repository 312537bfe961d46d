// Text in the 8 x 8 font: where justification puts it, its measures, the current position,
// scaling, the vertical direction, and a background that shows through.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/cp437.h"
#include "platform/graph.h"
#include "platform/video.h"
#include "tests/platform/graph_test_screen.h"

namespace {

using graph_test::WithScreen;

// The expected picture is not stored: the same text is drawn with left and top justification at
// the corner worked out in the table, and the whole frame is kept. The justified text at (100, 50)
// must then give the same frame, so the test does not depend on the shapes of the letters.
TEST(TextTest, JustificationPlacesTheTextAroundTheGivenPoint) {
  struct Case {
    int horiz, vert, size;
    int left, top;  // where "Abc" drawn at (100, 50) must stand
  };
  // "Abc" is 24 x 8 pixels at size 1. Centred it starts at 100 - 12 = 88, right-justified at 100 -
  // 24 = 76, and centred vertically at 50 - 4 = 46. Bottom justification puts the last pixel row
  // on the point, so the top is 50 - 7 = 43, not 42. At size 2 the text is 48 x 16, which gives
  // 100 - 48 = 52 and 50 - 15 = 35.
  const Case cases[] = {
      {LeftText, TopText, 1, 100, 50},    {CenterText, TopText, 1, 88, 50},
      {RightText, TopText, 1, 76, 50},    {LeftText, CenterText, 1, 100, 46},
      {LeftText, BottomText, 1, 100, 43}, {CenterText, CenterText, 2, 76, 42},
      {RightText, BottomText, 2, 52, 35},
  };
  WithScreen([&cases] {
    SetColor(14);
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.horiz << "/" << c.vert << " size " << c.size);
      SetTextStyle(DefaultFont, HorizDir, c.size);
      ClearDevice();
      // Justification stays set from the case before, so it has to go back to left and top before
      // the reference is drawn.
      SetTextJustify(LeftText, TopText);
      OutTextXY(c.left, c.top, "Abc");
      const std::vector<std::uint8_t> expected = VideoFrame();
      ClearDevice();
      SetTextJustify(c.horiz, c.vert);
      OutTextXY(100, 50, "Abc");
      EXPECT_TRUE(VideoFrame() == expected);
      TextHit hit;
      ASSERT_TRUE(FindVisibleText("Abc", &hit));
      EXPECT_EQ(hit.x, c.left);
      EXPECT_EQ(hit.y, c.top);
      EXPECT_EQ(hit.width, 24 * c.size);
      EXPECT_EQ(hit.height, 8 * c.size);
    }
  });
}

TEST(TextTest, MeasuresEightPixelsPerCharacterTimesTheSizeAndKnowsOnlyTheDefaultFont) {
  WithScreen([] {
    struct Case {
      std::string_view text;
      int size, width, height;
    };
    // The umlaut is one byte in CP437, so the word counts as 11 characters and 11 * 8 = 88 pixels.
    // An empty text has no width but keeps the height of a line.
    for (const Case c : {Case{"", 1, 0, 8}, Case{"X", 1, 8, 8}, Case{"Spielstärke"_cp, 1, 88, 8},
                         Case{"ab", 3, 48, 24}}) {
      SetTextStyle(DefaultFont, HorizDir, c.size);
      EXPECT_EQ(TextWidth(c.text), c.width) << c.text;
      EXPECT_EQ(TextHeight(c.text), c.height) << c.text;
    }
    // Reading the result also clears it, so the next reading can only report the request for the
    // small font.
    GraphResult();
    // The missing font is refused, but direction and size from the same call still take effect.
    // "abc" then measures 3 * 8 * 2 = 48, along the text even though it runs vertically.
    SetTextStyle(SmallFont, VertDir, 2);
    EXPECT_EQ(GraphResult(), grFontNotFound);
    TextSettingsType settings;
    GetTextSettings(settings);
    EXPECT_EQ(settings.font, DefaultFont);
    EXPECT_EQ(settings.direction, VertDir);
    EXPECT_EQ(settings.charSize, 2);
    EXPECT_EQ(TextWidth("abc"), 48);
  });
}

TEST(TextTest, OutTextAdvancesTheCurrentPositionOnlyForLeftJustifiedHorizontalText) {
  struct Case {
    int horiz, direction, advance;
  };
  WithScreen([] {
    for (const Case c : {Case{LeftText, HorizDir, 24}, Case{CenterText, HorizDir, 0},
                         Case{RightText, HorizDir, 0}, Case{LeftText, VertDir, 0}}) {
      SetTextStyle(DefaultFont, c.direction, 1);
      SetTextJustify(c.horiz, TopText);
      // The left-justified case moves the position, so each case starts again from the same point.
      MoveTo(200, 100);
      OutText("abc");
      EXPECT_EQ(GetX(), 200 + c.advance) << c.horiz << "/" << c.direction;
      EXPECT_EQ(GetY(), 100);
    }
  });
}

TEST(TextTest, SizeScalesEveryPixelVerticalTurnsLeftAndTheBackgroundShowsThrough) {
  WithScreen([] {
    SetColor(14);
    SetTextJustify(LeftText, TopText);
    SetTextStyle(DefaultFont, HorizDir, 1);
    OutTextXY(0, 0, "Ag"_cp);
    auto plain = [](int x, int y) {
      return x >= 0 && x < 16 && y >= 0 && y < 8 ? GetPixel(x, y) : 0;
    };
    std::vector<int> ink(16 * 8);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 16; ++x) ink[static_cast<std::size_t>(y * 16 + x)] = plain(x, y);
    // Guards against an empty reference: with nothing drawn, the comparisons below would hold on a
    // blank screen.
    ASSERT_GT(std::count(ink.begin(), ink.end(), 14), 12);

    SetTextStyle(DefaultFont, HorizDir, 3);
    OutTextXY(100, 100, "Ag"_cp);
    SetTextStyle(DefaultFont, VertDir, 1);
    // The 16 x 8 text turns into 8 columns from x = 300 and 16 rows from y = 100. Its top left
    // pixel (0, 0) lands at (300, 115), and the first column of the second letter, x = 8, at row
    // 107.
    OutTextXY(300, 100, "Ag"_cp);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 16; ++x) {
        const int p = ink[static_cast<std::size_t>(y * 16 + x)];
        // s runs through the 3 x 3 block that one pixel becomes at size 3; s = 5, for example, is
        // column 2, row 1 of the block.
        for (int s = 0; s < 9; ++s)
          ASSERT_EQ(GetPixel(100 + 3 * x + s % 3, 100 + 3 * y + s / 3), p) << x << "," << y;
        // Turned a quarter to the left: the first character at the bottom, reading upwards.
        ASSERT_EQ(GetPixel(300 + y, 100 + 15 - x), p) << x << "," << y;
      }

    // Over a busy background only the glyph pixels change.
    graph_test::DrawTiles();
    // Taken before the text is drawn, as the reference for the pixels between the strokes. The two
    // letters stand on tiles of colours 0 and 1, so a background painted black would show under
    // the second one.
    const std::vector<std::uint8_t> tiles = VideoFrame();
    SetTextStyle(DefaultFont, HorizDir, 1);
    OutTextXY(0, 0, "Ag"_cp);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 16; ++x) {
        const int expected = ink[static_cast<std::size_t>(y * 16 + x)] == 14
                                 ? 14
                                 : tiles[static_cast<std::size_t>(y * VideoWidth() + x)];
        ASSERT_EQ(GetPixel(x, y), expected) << x << "," << y;
      }
  });
}

}  // namespace
