// The drawing primitives by their pixels and the drawing state they leave.
#include "toolkit/panel.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/pc.h"
#include "scene.h"

namespace {

using toolkit_test::Pixel;
using toolkit_test::RunDirect;

constexpr int Ground = 6;  // a colour no panel below uses for its edges

struct PanelCase {
  int colour, style;
  bool fill;
  int rings, upperLeft, lowerRight;
};

class DrawPanelTest : public ::testing::TestWithParam<PanelCase> {};

// Probes every ring at its corners and the middle of each side: ring i lies i pixels inside,
// the upper left corner and the top right and bottom left ends belong to the upper left colour.
TEST_P(DrawPanelTest, RingsLieInsideTheRectangleInTheirColours) {
  const PanelCase c = GetParam();
  RunDirect([&c] {
    SetFillStyle(SolidFill, Ground);
    Bar(0, 0, 639, 479);
    SetColor(13);
    const int x1 = 100, y1 = 50, x2 = 160, y2 = 90, mx = 130, my = 70;
    DrawPanel(x1, y1, x2, y2, c.colour, c.style, c.fill);
    EXPECT_EQ(GetColor(), 13);
    const int inside = c.fill ? c.colour : Ground;
    for (int i = 0; i <= 3; ++i) {
      SCOPED_TRACE("ring " + std::to_string(i));
      const bool drawn = i < c.rings;
      const int ul = drawn ? c.upperLeft : inside, lr = drawn ? c.lowerRight : inside;
      EXPECT_EQ(Pixel(x1 + i, y1 + i), ul);
      EXPECT_EQ(Pixel(mx, y1 + i), ul);
      EXPECT_EQ(Pixel(x1 + i, my), ul);
      EXPECT_EQ(Pixel(x1 + i, y2 - i), ul);
      EXPECT_EQ(Pixel(x2 - i, y1 + i), ul);
      EXPECT_EQ(Pixel(x1 + i + 1, y2 - i), lr);
      EXPECT_EQ(Pixel(mx, y2 - i), lr);
      EXPECT_EQ(Pixel(x2 - i, my), lr);
      EXPECT_EQ(Pixel(x2 - i, y1 + i + 1), lr);
      EXPECT_EQ(Pixel(x2 - i, y2 - i), lr);
    }
    EXPECT_EQ(Pixel(x1 - 1, my), Ground);
    EXPECT_EQ(Pixel(x2 + 1, my), Ground);
    EXPECT_EQ(Pixel(mx, y2 + 1), Ground);
  });
}

INSTANTIATE_TEST_SUITE_P(Styles, DrawPanelTest,
                         ::testing::Values(PanelCase{7, 1, true, 3, 15, 8},     // raised grey
                                           PanelCase{0, 1, true, 3, 7, 0},      // raised black
                                           PanelCase{12, 1, false, 3, 15, 4},   // unfilled
                                           PanelCase{7, 2, false, 2, 8, 15},    // sunken
                                           PanelCase{1, 3, true, 1, 8, 9},      // thin sunken
                                           PanelCase{14, 4, true, 0, 0, 0},     // fill only
                                           PanelCase{14, 4, false, 0, 0, 0}));  // nothing

TEST(DrawPanelTest, FillingLeavesTheFillSettingsAndPressingTurnsTheOuterRings) {
  RunDirect([] {
    DrawPanel(10, 10, 60, 30, 9, 1, true);
    FillSettingsType fill;
    GetFillSettings(fill);
    EXPECT_EQ(fill.pattern, SolidFill);
    EXPECT_EQ(fill.color, 9);
    // The pressed look: style 2 over a raised button swaps the two outer rings, the third stays.
    DrawPanel(10, 10, 60, 30, 9, 2, false);
    EXPECT_EQ(Pixel(10, 20), 1);
    EXPECT_EQ(Pixel(11, 20), 1);
    EXPECT_EQ(Pixel(12, 20), 15);
    EXPECT_EQ(Pixel(60, 20), 15);
    EXPECT_EQ(Pixel(58, 20), 1);
  });
}

struct TextCase {
  std::string text;
  int barRight;  // -1: nothing drawn
};

class WriteTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(WriteTextTest, ClearsABarBehindAtMostSeventyCharactersAndKeepsTheState) {
  const TextCase c = GetParam();
  RunDirect([&c] {
    SetFillStyle(SolidFill, Ground);
    Bar(0, 0, 639, 479);
    const std::vector<std::uint8_t> before = VideoFrame();
    SetFillStyle(SolidFill, 3);
    SetColor(13);
    MoveTo(200, 210);
    WriteText(10, 20, 14, 1, c.text);
    EXPECT_EQ(GetColor(), 13);
    FillSettingsType fill;
    GetFillSettings(fill);
    EXPECT_EQ(fill.color, 3);
    EXPECT_EQ(GetX(), 200);
    EXPECT_EQ(GetY(), 210);
    if (c.barRight < 0) {
      EXPECT_EQ(VideoFrame(), before);
      return;
    }
    EXPECT_EQ(Pixel(9, 19), 1);
    EXPECT_EQ(Pixel(c.barRight, 19), 1);
    EXPECT_EQ(Pixel(9, 27), 1);
    EXPECT_EQ(Pixel(c.barRight + 1, 20), Ground);
    EXPECT_EQ(Pixel(8, 20), Ground);
    EXPECT_EQ(Pixel(10, 28), Ground);
    const std::string shown = c.text.substr(0, 70);
    EXPECT_TRUE(FindVisibleText(shown));
    if (c.text.size() > 70) {
      EXPECT_FALSE(FindVisibleText(c.text.substr(0, 71)));
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Lengths, WriteTextTest,
                         ::testing::Values(TextCase{"abc", 33}, TextCase{std::string(80, 'x'), 569},
                                           TextCase{"", -1}));

TEST(WriteTextTest, SameColoursWipeTheField) {
  RunDirect([] {
    WriteText(100, 100, 0, 7, "Name");
    WriteText(100, 100, 7, 7, "    ");
    for (int x = 99; x <= 131; ++x) EXPECT_EQ(Pixel(x, 103), 7) << x;
    EXPECT_FALSE(FindVisibleText("Name"));
  });
}

TEST(DrawWindowTest, FullScreenWindowHasItsBarCloseBoxNotchesAndCentredTitle) {
  RunDirect([] {
    SetColor(13);
    DrawWindow(0, 0, 639, 479, 7, 15, 10, "Titel");
    EXPECT_EQ(GetColor(), 13);
    EXPECT_EQ(Pixel(320, 240), 7);  // body
    EXPECT_EQ(Pixel(0, 240), 15);   // raised outer border
    EXPECT_EQ(Pixel(639, 240), 8);
    EXPECT_EQ(Pixel(5, 240), 8);  // sunken inner frame
    EXPECT_EQ(Pixel(634, 240), 15);
    EXPECT_EQ(Pixel(100, 6), 8);  // title bar
    EXPECT_EQ(Pixel(633, 20), 8);
    EXPECT_EQ(Pixel(100, 21), 7);
    EXPECT_EQ(Pixel(6, 6), 15);  // close box, raised light green
    EXPECT_EQ(Pixel(30, 20), 2);
    EXPECT_EQ(Pixel(10, 10), 10);
    EXPECT_EQ(Pixel(11, 13), 15);  // its dash: white above, black lower right
    EXPECT_EQ(Pixel(11, 14), 15);
    EXPECT_EQ(Pixel(12, 14), 0);
    EXPECT_EQ(Pixel(25, 15), 0);
    EXPECT_EQ(Pixel(1, 459), 8);  // a notch across the left border
    EXPECT_EQ(Pixel(1, 460), 15);
    EXPECT_EQ(Pixel(609, 477), 8);  // and one across the bottom
    EXPECT_EQ(Pixel(610, 477), 15);
    TextHit hit;
    ASSERT_TRUE(FindVisibleText("Titel", &hit));
    EXPECT_EQ(hit.x, 334 - 20);
    EXPECT_EQ(hit.y, 10);
    EXPECT_FALSE(CursorHidden);
    FillSettingsType fill;
    GetFillSettings(fill);
    EXPECT_EQ(fill.color, 10);
    TextSettingsType text;
    GetTextSettings(text);
    EXPECT_EQ(text.horiz, LeftText);
    EXPECT_EQ(text.vert, TopText);
  });
}

TEST(BeepTest, SoundsAThousandHertzAndSwitchesTheSpeakerOff) {
  HeadlessHost host;
  RunProgram(host, MachineConfig{}, [] { Beep(); });
  ASSERT_EQ(host.Tones().size(), 2u);
  EXPECT_EQ(host.Tones()[0].hz, 1000u);
  EXPECT_EQ(host.Tones()[1].hz, 0u);
}

}  // namespace
