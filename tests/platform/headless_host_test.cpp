// The headless host: its virtual clock and ticks, the cursor composed over the frame, and PNG
// screenshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/font8x8.h"
#include "platform/graph.h"
#include "platform/graphics_startup.h"
#include "platform/host.h"
#include "platform/host_headless.h"
#include "platform/mouse.h"
#include "platform/mouse_driver.h"
#include "platform/pc.h"
#include "platform/video.h"

namespace {

TEST(HeadlessHostTest, TicksAreNeverReenteredAndATickMayEndTheProgram) {
  HeadlessHost host;
  int ticks = 0, depth = 0, deepest = 0;
  std::int64_t haltAt = 0;
  host.onTick = [&](std::int64_t now) {
    ++ticks;
    deepest = std::max(deepest, ++depth);
    KeyPressed();  // a script that polls from inside its tick
    --depth;
    if (now >= haltAt) Halt(4);
  };
  // Twice on the same host: a tick that ended a run must not block the ticks of the next.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    ticks = 0;
    haltAt = host.Micros() + 20'000;
    bool returned = false;
    const int code = RunProgram(host, {}, [&returned] {
      Delay(3);
      ReadKey();  // no key ever comes
      returned = true;
    });
    EXPECT_EQ(code, 4);
    EXPECT_FALSE(returned);
    EXPECT_GE(ticks, 3);
    EXPECT_EQ(deepest, 1);
  }
}

// Opens graphics on a fresh PC and runs body there.
void WithGraphics(Adapter adapter, const std::function<void()>& body) {
  HeadlessHost host;
  MachineConfig config;
  config.adapter = adapter;
  const int code = RunProgram(host, config, [&body] {
    MouseReset();
    StartGraphics();
    body();
  });
  EXPECT_EQ(code, 0);
}

std::uint32_t ComposedAt(int x, int y) {
  std::vector<std::uint32_t> rgb;
  ComposeRgb(rgb);
  return rgb.at(static_cast<std::size_t>(y) * VideoWidth() + x);
}

TEST(ComposeTest, CursorIsAndedAndXoredOntoThePaletteIndexAtItsHotSpot) {
  // Row 0, from the left: black (AND 0), white (AND 0, XOR 1), inverted (XOR 1), transparent.
  CursorShape shape{};
  for (int row = 0; row < 16; ++row) shape.screenMask[row] = 0xFFFF;
  shape.screenMask[0] = 0x3FFF;
  shape.cursorMask[0] = 0x6000;
  struct Case {
    int pointerX, pointerY;
  };
  // The hot spot (1, 0) puts column 1 under the pointer; at the edges the rest is clipped.
  for (Case c : {Case{100, 100}, Case{0, 0}, Case{639, 349}, Case{638, 349}}) {
    SCOPED_TRACE(std::to_string(c.pointerX) + "," + std::to_string(c.pointerY));
    WithGraphics(Adapter::Ega, [&] {
      for (int x = c.pointerX - 2; x <= c.pointerX + 3; ++x) PutPixel(x, c.pointerY, 4);
      MouseSetCursor(1, 0, shape);
      MouseDriverMoveTo(c.pointerX, c.pointerY);
      MouseVisible(true);
      const std::uint32_t expected[] = {0xAA0000, 0x000000, 0xFFFFFF, 0x55FFFF, 0xAA0000};
      for (int column = -1; column <= 3; ++column) {
        const int x = c.pointerX - 1 + column;
        if (x < 0 || x >= 640) continue;
        EXPECT_EQ(ComposedAt(x, c.pointerY), expected[column + 1]) << "column " << column;
      }
      EXPECT_EQ(GetPixel(c.pointerX, c.pointerY), 4);  // the frame beneath is untouched
      MouseVisible(false);
      EXPECT_EQ(ComposedAt(c.pointerX, c.pointerY), 0xAA0000u);
    });
  }
}

TEST(ComposeTest, PaletteIsTheStandardSixteenColours) {
  const std::uint32_t expected[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                      0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                      0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(PaletteRgb(static_cast<std::uint8_t>(i)), expected[i]);
}

std::uint32_t BigEndian(const std::vector<unsigned char>& bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 |
         bytes[at + 3];
}

TEST(ScreenshotTest, WritesAPngOfTheScreenSize) {
  const std::string path = testing::TempDir() + "headless_screenshot.png";
  std::remove(path.c_str());
  WithGraphics(Adapter::Ega, [&] { EXPECT_TRUE(WriteScreenshot(path)); });
  std::ifstream file(path, std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                         std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 24u);
  EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 4), "PNG");
  EXPECT_EQ(BigEndian(bytes, 16), 640u);  // IHDR width and height
  EXPECT_EQ(BigEndian(bytes, 20), 350u);
  EXPECT_FALSE(WriteScreenshot("/nonexistent-directory/shot.png"));
}

// The characters the text screen shows: for each cell, the code whose glyph (rows doubled)
// fills it exactly, '.' for a blank cell and '?' for a picture no glyph makes.
std::vector<std::string> ReadTextScreen(const std::vector<std::uint32_t>& rgb, int rows) {
  const std::uint32_t grey = PaletteRgb(7), black = PaletteRgb(0);
  std::vector<std::string> screen;
  for (int row = 0; row < rows; ++row) {
    std::string line;
    for (int column = 0; column < 80; ++column) {
      char seen = '?';
      for (int code = 32; code < 127 && seen == '?'; ++code) {
        bool same = true;
        for (int y = 0; y < 16 && same; ++y)
          for (int x = 0; x < 8 && same; ++x) {
            const std::uint32_t pixel = rgb[static_cast<std::size_t>(row * 16 + y) * 640 +
                                            static_cast<std::size_t>(column * 8 + x)];
            same = pixel ==
                   (GlyphPixel(Glyph(static_cast<std::uint8_t>(code)), x, y / 2) ? grey : black);
          }
        if (same) seen = code == ' ' ? '.' : static_cast<char>(code);
      }
      line += seen;
    }
    while (!line.empty() && line.back() == '.') line.pop_back();
    screen.push_back(line);
  }
  return screen;
}

TEST(TextScreenTest, TheConsoleIsLaidOutAsTheTextModeShowsIt) {
  struct Case {
    std::string console;
    std::vector<std::string> top;  // the first rows of the screen
  };
  std::string many;
  for (int i = 1; i <= 30; ++i) many += "Zeile " + std::to_string(i) + "\n";
  const Case cases[] = {
      {"Maus?\nNein", {"Maus?", "Nein", ""}},
      {"abc\rX\tY\bZ\a!", {"Xbc.....Z!", ""}},
      {std::string(85, 'w'), {std::string(80, 'w'), "wwwww", ""}},
      // Past the bottom the screen scrolls: the last 25 lines remain, the cursor's empty one too.
      {many, {"Zeile.7", "Zeile.8"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.console);
    std::vector<std::uint32_t> rgb;
    ComposeTextScreen(c.console, rgb);
    ASSERT_EQ(rgb.size(), static_cast<std::size_t>(TextScreenWidth) * TextScreenHeight);
    EXPECT_EQ(ReadTextScreen(rgb, static_cast<int>(c.top.size())), c.top);
  }
  std::vector<std::uint32_t> rgb;
  ComposeTextScreen(many, rgb);
  EXPECT_EQ(ReadTextScreen(rgb, 25).back(), "");
  EXPECT_EQ(ReadTextScreen(rgb, 25)[23], "Zeile.30");
}

TEST(TextScreenTest, WritesAPngOfTheTextScreenAndShowsOnlyWhatCameAfterGraphics) {
  const std::string path = testing::TempDir() + "headless_text_screen.png";
  std::remove(path.c_str());
  EXPECT_TRUE(WriteTextScreenshot(path, "Hallo"));
  std::ifstream file(path, std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                         std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 24u);
  EXPECT_EQ(BigEndian(bytes, 16), 640u);
  EXPECT_EQ(BigEndian(bytes, 20), 400u);

  // Back in text mode the screen was cleared; the console keeps everything.
  HeadlessHost host;
  RunProgram(host, MachineConfig{}, [] {
    ConsoleWriteLine("vorher");
    StartGraphics();
    RestoreCrtMode();
    ConsoleWriteLine("nachher");
  });
  EXPECT_EQ(host.Console(), "vorher\nnachher\n");
  EXPECT_EQ(host.TextScreen(), "nachher\n");
}

}  // namespace
