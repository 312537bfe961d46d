// Reading drawn texts back from the screen: visible while every cell shows its glyph exactly,
// and again once the screen under a box is put back; substrings, scaled and vertical texts,
// and a log that keeps what can still be read.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/graph.h"
#include "platform/video.h"
#include "tests/platform/graph_test_screen.h"

namespace {

using graph_test::WithScreen;

// A pixel of colour within the character cell at (x, y).
bool FindPixel(int x, int y, int color, int& px, int& py) {
  for (py = y; py < y + 8; ++py)
    for (px = x; px < x + 8; ++px)
      if (GetPixel(px, py) == color) return true;
  return false;
}

TEST(VisibleTextTest, AChangedPixelHidesItAndPuttingTheScreenBackShowsItAgain) {
  WithScreen([] {
    graph_test::DrawTiles();
    SetFillStyle(SolidFill, 1);
    Bar(99, 99, 188, 108);
    SetColor(15);
    const std::string_view text = "Spiel läuft"_cp;
    OutTextXY(100, 100, text);
    std::vector<std::uint8_t> saved(ImageSize(90, 90, 200, 120));
    GetImage(90, 90, 200, 120, saved.data());

    struct Case {
      const char* name;
      int cellX, fromColor, toColor;
      bool whole, first, last;  // "Spiel läuft", "Spiel", "läuft"
    };
    const Case cases[] = {
        {"as drawn", 0, 0, 0, true, true, true},
        {"a glyph pixel of the l in another colour", 100 + 6 * 8, 15, 1, false, true, false},
        {"a pixel of the text colour in the blank", 100 + 5 * 8, 1, 15, false, true, true},
        {"a pixel of the text colour beside the S", 100, 1, 15, false, false, true},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      PutImage(90, 90, saved.data(), CopyPut);
      if (c.fromColor != c.toColor) {
        int x, y;
        ASSERT_TRUE(FindPixel(c.cellX, 100, c.fromColor, x, y));
        PutPixel(x, y, c.toColor);
      }
      EXPECT_EQ(FindVisibleText(text), c.whole);
      EXPECT_EQ(FindVisibleText("Spiel"), c.first);
      EXPECT_EQ(FindVisibleText("läuft"_cp), c.last);
    }
    PutImage(90, 90, saved.data(), CopyPut);
    TextHit hit;
    ASSERT_TRUE(FindVisibleText("läuft"_cp, &hit));
    EXPECT_EQ(hit.x, 148);
    EXPECT_EQ(hit.y, 100);
    EXPECT_EQ(hit.width, 40);
    EXPECT_EQ(hit.height, 8);
    EXPECT_FALSE(FindVisibleText(""));
    EXPECT_FALSE(FindVisibleText("Spiel  "));

    // Wiped as the toolkit wipes a field: drawn again in the colour of its background.
    SetFillStyle(SolidFill, 15);
    Bar(99, 99, 188, 108);
    EXPECT_FALSE(FindVisibleText("Spiel"));
  });
}

TEST(VisibleTextTest, PrefersTheNewestCopyAndForgetsEverythingOnClearDevice) {
  WithScreen([] {
    SetColor(14);
    OutTextXY(10, 10, "Zug");
    OutTextXY(10, 50, "Zug");
    TextHit hit;
    ASSERT_TRUE(FindVisibleText("Zug", &hit));
    EXPECT_EQ(hit.y, 50);
    SetFillStyle(SolidFill, 0);
    Bar(10, 50, 40, 60);
    ASSERT_TRUE(FindVisibleText("Zug", &hit));
    EXPECT_EQ(hit.y, 10);

    // The same pixels put back after a clear were not drawn as text.
    std::vector<std::uint8_t> saved(ImageSize(0, 0, 50, 20));
    GetImage(0, 0, 50, 20, saved.data());
    ClearDevice();
    PutImage(0, 0, saved.data(), CopyPut);
    EXPECT_FALSE(FindVisibleText("Zug"));
    EXPECT_TRUE(VisibleTexts().empty());
  });
}

TEST(VisibleTextTest, ScaledAndVerticalTextsAreFoundWhereTheyStand) {
  WithScreen([] {
    SetColor(10);
    SetTextStyle(DefaultFont, HorizDir, 2);
    OutTextXY(20, 20, "Ab");
    SetTextStyle(DefaultFont, VertDir, 1);
    OutTextXY(300, 100, "Cd");
    SetTextStyle(DefaultFont, HorizDir, 1);
    OutTextXY(GetMaxX() - 11, 200, "Ef");  // runs off the screen
    struct Case {
      const char* text;
      int x, y, width, height;
    };
    for (const Case c :
         {Case{"Ab", 20, 20, 32, 16}, Case{"b", 36, 20, 16, 16}, Case{"Cd", 300, 100, 8, 16},
          Case{"d", 300, 100, 8, 8}, Case{"C", 300, 108, 8, 8}}) {
      TextHit hit;
      ASSERT_TRUE(FindVisibleText(c.text, &hit)) << c.text;
      EXPECT_EQ(hit.x, c.x) << c.text;
      EXPECT_EQ(hit.y, c.y) << c.text;
      EXPECT_EQ(hit.width, c.width) << c.text;
      EXPECT_EQ(hit.height, c.height) << c.text;
    }
    EXPECT_TRUE(FindVisibleText("E"));
    EXPECT_FALSE(FindVisibleText("Ef"));
  });
}

TEST(VisibleTextTest, AFieldRewrittenManyTimesLeavesOnlyWhatCanBeRead) {
  WithScreen([] {
    SetColor(15);
    OutTextXY(10, 10, "Titel");
    // Numbers of changing length in one field, each on a fresh background bar.
    std::string last;
    for (int i = 0; i < 20000; ++i) {
      last = std::to_string(i * 7 % 100003);
      SetFillStyle(SolidFill, 1);
      Bar(99, 99, 160, 108);
      OutTextXY(100, 100, last);
    }
    EXPECT_EQ(VisibleTexts(), (std::vector<std::string>{"Titel", last}));
    EXPECT_TRUE(FindVisibleText("Titel"));
  });
}

}  // namespace
