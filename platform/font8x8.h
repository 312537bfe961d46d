// The default 8 x 8 bitmap font of the emulated PC: our own glyph table.
#pragma once

#include <array>
#include <cstdint>

// Eight rows from top to bottom; bit 7 of a row is its leftmost pixel.
using GlyphRows = std::array<std::uint8_t, 8>;

// The glyph of a code page 437 character. Codes the font does not draw get a small hollow box.
const GlyphRows& Glyph(std::uint8_t code);
// Whether the font has a drawing of its own for code (not the box).
bool FontHasGlyph(std::uint8_t code);

inline bool GlyphPixel(const GlyphRows& glyph, int column, int row) {
  return ((glyph[static_cast<std::size_t>(row)] >> (7 - column)) & 1) != 0;
}
