// Text and number entry: the one-line fields with a blinking caret and their boxes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// A set of character codes 0..255: bit c mod 8 of byte c div 8 stands for code c.
struct CharSet {
  std::array<std::uint8_t, 32> bits{};
  bool Has(std::uint8_t c) const { return (bits[c / 8] >> (c % 8)) & 1; }
  void Add(std::uint8_t c) {
    bits[c / 8] = static_cast<std::uint8_t>(bits[c / 8] | (1 << (c % 8)));
  }
};

extern const CharSet DigitChars;
extern const CharSet DecimalChars;
extern const CharSet NameChars;
extern const CharSet LetterChars;

extern bool MouseInUse;  // true at program start; falls to false for good without a driver

void XorFrame(int x1, int y1, int x2, int y2);
void BlinkCaret(int x1, int y1, int x2, int y2, int delay);
// The result is the text entered, or the single character Esc (27) when cancelled.
std::string EditLine(int x1, int y1, int x2, int y2, int fx, int fy, int foreground, int background,
                     int maxLen, const CharSet& allowed);
std::string EditText(int x, int y, int maxLen, const CharSet& allowed);
std::string MaskedEditLine(int x1, int y1, int x2, int y2, int fx, int fy, int foreground,
                           int background, int maxLen, const CharSet& allowed);
std::string MaskedEditText(int x, int y, int maxLen, const CharSet& allowed);
std::string InputBox(int x, int y, std::string_view line1, std::string_view line2,
                     std::string_view line3, int boxColour, int textColour, int maxLen,
                     const CharSet& allowed);
std::string MaskedInputBox(int x, int y, std::string_view line1, std::string_view line2,
                           std::string_view line3, int boxColour, int textColour, int maxLen,
                           const CharSet& allowed);
std::int32_t NumberBox(int x, int y, std::string_view line1, std::string_view line2,
                       std::string_view line3, int boxColour, int textColour, int maxLen);
