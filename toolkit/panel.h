// The toolkit's drawing primitives: panels with 3-D borders, grooves, windows, texts on a
// background bar, and the beep.
#pragma once

#include <cstdint>
#include <string_view>

extern const std::uint8_t HighlightTable[16];
extern const std::uint8_t ShadowTable[16];
// [0]: the small font (number 2), [1]: every other stroked font; indexed by size 1..10.
extern const std::uint8_t TextTopOffset[2][10];

// Styles: 1 raised (3 lines), 2 sunken (2 lines), 3 sunken (1 line), 4 flat.
void DrawPanel(int x1, int y1, int x2, int y2, int colour, int style, bool fill);
void DrawGroove(int x, int y, int length, bool vertical);
void DrawWindow(int x1, int y1, int x2, int y2, int frameColour, int titleColour,
                int closeBoxColour, std::string_view title);
// At most the first 70 characters of text (CP437) are used.
void WriteText(int x, int y, int foreground, int background, std::string_view text);
void Beep();
