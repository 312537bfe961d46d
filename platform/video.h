// The emulated video memory as the hosts and the robot see it: palette pixels, the texts that
// were drawn, and the picture a person sees (palette applied, mouse cursor composed).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

bool VideoGraphicsOn();
int VideoWidth();   // 640
int VideoHeight();  // 480 or 350
// width * height palette indexes 0..15, row by row.
const std::vector<std::uint8_t>& VideoFrame();
// Grows with every change of the frame, so hosts and the robot can skip unchanged frames.
std::uint64_t VideoChangeCount();

// A text drawn with OutTextXY, at the top-left pixel of its first character.
struct DrawnText {
  int x = 0, y = 0;
  std::string text;  // CP437
  std::uint8_t color = 0;
  int charSize = 1;
  int direction = 0;  // 0 horizontal
};
// Where a visible text stands on the screen now.
struct TextHit {
  int x = 0, y = 0, width = 0, height = 0;
};
// A text (CP437) is visible when it was drawn, maybe as part of a longer text, and its glyphs
// can still be read on the screen now, pixel for pixel: every glyph pixel in the text's colour
// and every other pixel of its character cells in another colour.
bool FindVisibleText(std::string_view cp437, TextHit* hit = nullptr);
// Every drawn text that is still fully visible, for reports.
std::vector<std::string> VisibleTexts();

// The standard 16-colour palette as 0xRRGGBB.
std::uint32_t PaletteRgb(std::uint8_t index);
// The frame as a person sees it, 0xRRGGBB per pixel, with the mouse cursor composed when shown.
void ComposeRgb(std::vector<std::uint32_t>& out);
