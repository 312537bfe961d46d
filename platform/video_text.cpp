// Reading texts back from the screen: the log of drawn texts, checked pixel for pixel against
// the frame as it is now.
#include "platform/video_text.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/font8x8.h"
#include "platform/video.h"

namespace {

// Enough for every text on a screen full of dialogs, small enough to scan on every query.
constexpr std::size_t LogLimit = 4096;

std::vector<DrawnText> Log;

int CellSize(const DrawnText& text) {
  return 8 * text.charSize;
}

// Top-left pixel of character cell k; vertical texts run upwards from their first character.
void CellOrigin(const DrawnText& text, std::size_t k, int& x, int& y) {
  const int step = CellSize(text) * static_cast<int>(k);
  x = text.direction == 0 ? text.x + step : text.x;
  y = text.direction == 0 ? text.y : text.y - step;
}

// Whether cells first .. first+count-1 of text show exactly its glyphs in its colour.
bool CellsReadable(const DrawnText& text, std::size_t first, std::size_t count) {
  const std::vector<std::uint8_t>& frame = VideoFrame();
  const int width = VideoWidth(), height = VideoHeight();
  if (frame.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    return false;
  const int n = text.charSize, size = CellSize(text);
  for (std::size_t k = first; k < first + count; ++k) {
    int left, top;
    CellOrigin(text, k, left, top);
    if (left < 0 || top < 0 || left + size > width || top + size > height) return false;
    const GlyphRows& glyph = Glyph(static_cast<std::uint8_t>(text.text[k]));
    for (int py = 0; py < size; ++py) {
      const std::uint8_t* row = frame.data() + static_cast<std::size_t>(top + py) * width + left;
      for (int px = 0; px < size; ++px) {
        // Turned a quarter to the left, the glyph's top row lies along the cell's left edge.
        const bool ink = text.direction == 0 ? GlyphPixel(glyph, px / n, py / n)
                                             : GlyphPixel(glyph, 7 - py / n, px / n);
        if (ink != (row[px] == text.color)) return false;
      }
    }
  }
  return true;
}

bool SameCells(const DrawnText& a, const DrawnText& b) {
  return a.x == b.x && a.y == b.y && a.charSize == b.charSize && a.direction == b.direction &&
         a.text.size() == b.text.size();
}

// Forgets texts that can no longer be read; if that is not enough, the oldest ones.
void TrimLog() {
  std::vector<DrawnText> kept;
  for (DrawnText& text : Log)
    if (CellsReadable(text, 0, text.text.size())) kept.push_back(std::move(text));
  Log = std::move(kept);
  if (Log.size() > LogLimit / 2)
    Log.erase(Log.begin(), Log.begin() + static_cast<std::ptrdiff_t>(Log.size() - LogLimit / 2));
}

}  // namespace

void RecordDrawnText(DrawnText text) {
  if (text.text.empty()) return;
  for (std::size_t i = Log.size(); i-- > 0;)
    if (SameCells(Log[i], text)) Log.erase(Log.begin() + static_cast<std::ptrdiff_t>(i));
  Log.push_back(std::move(text));
  if (Log.size() > LogLimit) TrimLog();
}

void ClearDrawnTexts() {
  Log.clear();
}

bool FindVisibleText(std::string_view cp437, TextHit* hit) {
  if (cp437.empty()) return false;
  for (std::size_t i = Log.size(); i-- > 0;) {
    const DrawnText& text = Log[i];
    for (std::size_t at = text.text.find(cp437); at != std::string::npos;
         at = text.text.find(cp437, at + 1)) {
      if (!CellsReadable(text, at, cp437.size())) continue;
      if (hit) {
        const int size = CellSize(text), length = size * static_cast<int>(cp437.size());
        int x, y;
        CellOrigin(text, at, x, y);
        if (text.direction == 0) {
          *hit = TextHit{x, y, length, size};
        } else {
          *hit = TextHit{x, y + size - length, size, length};
        }
      }
      return true;
    }
  }
  return false;
}

std::vector<std::string> VisibleTexts() {
  std::vector<std::string> texts;
  for (const DrawnText& text : Log)
    if (CellsReadable(text, 0, text.text.size())) texts.push_back(text.text);
  return texts;
}
