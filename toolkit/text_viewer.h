// The text viewer and the list box: modal windows that page with two arrow buttons.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The shared text buffer, lines 1..20 (index 0 unused); every line a single space at start.
extern std::array<std::string, 21> TextLines;
// The ten strength names, 1..10 (index 0 unused), CP437.
extern const std::array<std::string_view, 11> LevelNames;

void TextViewer(int x, int y, int windowColour, int textColour, std::string_view title);
// Sets selection to 1 at once; it holds the level shown when the window closes.
void ListBox(int x, int y, int windowColour, int textColour, std::string_view title,
             std::uint8_t& selection);
