// The headless host's text screen: the console's output laid out as the 80 x 25 text mode shows
// it, for screenshots taken while no graphics are open.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp437.h"
#include "platform/font8x8.h"
#include "platform/host_headless.h"
#include "platform/video.h"

namespace {

constexpr std::size_t Columns = 80, Rows = 25;
constexpr int CellWidth = TextScreenWidth / Columns, CellHeight = TextScreenHeight / Rows;
constexpr std::uint8_t ConsoleTextColour = 7, Background = 0;

// The lines on the screen: line ends, returns, tabs and backspaces move the cursor, a full line
// wraps, and only the last 25 lines remain.
std::vector<std::string> Lines(std::string_view console) {
  std::vector<std::string> lines(1);
  std::size_t column = 0;
  for (char c : Cp437FromUtf8(console)) {
    std::string& line = lines.back();
    if (c == '\n') {
      lines.emplace_back();
      column = 0;
    } else if (c == '\r') {
      column = 0;
    } else if (c == '\t') {
      column = (column / 8 + 1) * 8;
    } else if (c == '\b') {
      if (column > 0) --column;
    } else if (c != '\a') {
      if (line.size() <= column) line.resize(column + 1, ' ');
      line[column++] = c;
    }
    if (column >= Columns) {
      lines.emplace_back();
      column = 0;
    }
  }
  if (lines.size() > Rows) lines.erase(lines.begin(), lines.end() - Rows);
  return lines;
}

}  // namespace

void ComposeTextScreen(std::string_view console, std::vector<std::uint32_t>& out) {
  out.assign(static_cast<std::size_t>(TextScreenWidth) * TextScreenHeight, PaletteRgb(Background));
  const std::vector<std::string> lines = Lines(console);
  for (std::size_t row = 0; row < lines.size(); ++row) {
    for (std::size_t column = 0; column < lines[row].size(); ++column) {
      const GlyphRows& glyph = Glyph(static_cast<std::uint8_t>(lines[row][column]));
      for (int y = 0; y < CellHeight; ++y) {
        for (int x = 0; x < CellWidth; ++x) {
          if (!GlyphPixel(glyph, x, y / 2)) continue;
          const std::size_t py = row * CellHeight + static_cast<std::size_t>(y);
          const std::size_t px = column * CellWidth + static_cast<std::size_t>(x);
          out[py * TextScreenWidth + px] = PaletteRgb(ConsoleTextColour);
        }
      }
    }
  }
}

bool WriteTextScreenshot(const std::string& path, std::string_view console) {
  std::vector<std::uint32_t> rgb;
  ComposeTextScreen(console, rgb);
  return WriteRgbPng(path, TextScreenWidth, TextScreenHeight, rgb);
}
