// The toolkit's drawing primitives: 3-D panels, grooves, framed windows, texts on a bar, the beep.
#include "toolkit/panel.h"

#include <algorithm>

#include "platform/graph.h"
#include "platform/mouse.h"
#include "platform/pc.h"

// Draws the toolkit's raised and sunken look from plain lines and bars, and writes text on a
// filled background. Panels pick a light and a dark border colour from two tables indexed by the
// panel colour, which must therefore be 0 to 15. Grooves and windows are built on the panels, and
// a window hides the cursor while it is drawn. These routines put the drawing colour back, but
// apart from the text writer they leave a changed fill style behind.
const std::uint8_t HighlightTable[16] = {7,  9,  10, 11, 12, 13, 14, 15,
                                         15, 15, 15, 15, 15, 15, 15, 15};
const std::uint8_t ShadowTable[16] = {0, 8, 8, 8, 8, 8, 8, 8, 8, 1, 2, 3, 4, 5, 6, 7};
const std::uint8_t TextTopOffset[2][10] = {{2, 2, 2, 3, 3, 4, 5, 6, 7, 9},
                                           {5, 5, 7, 8, 10, 11, 15, 19, 22, 29}};

namespace {

constexpr std::size_t MaxTextLength = 70;

}  // namespace

// Style 1 looks raised, with light upper left edges and three border rings. Higher styles swap the
// shades and look sunken: 2 has two rings, 3 has one, and 4 has none and so only fills. Without
// fill the inside is left as it was.
void DrawPanel(int x1, int y1, int x2, int y2, int colour, int style, bool fill) {
  const int oldColour = GetColor();
  if (fill) {
    SetFillStyle(SolidFill, colour);
    Bar(x1, y1, x2, y2);
  }
  const int rings = 4 - style;
  // Colour 7 gives 15 for the light edges and 8 for the dark ones.
  SetColor(style == 1 ? HighlightTable[colour] : ShadowTable[colour]);
  for (int i = 0; i < rings; ++i) {
    Line(x1 + i, y2 - i, x1 + i, y1 + i);
    Line(x1 + i, y1 + i, x2 - i, y1 + i);
  }
  SetColor(style == 1 ? ShadowTable[colour] : HighlightTable[colour]);
  for (int i = 0; i < rings; ++i) {
    // One pixel in from the upper left edges, so the corner pixels keep the light colour.
    Line(x1 + i + 1, y2 - i, x2 - i, y2 - i);
    Line(x2 - i, y2 - i, x2 - i, y1 + i + 1);
  }
  SetColor(oldColour);
}

// A dark line with a white one right beside it looks engraved. Both ends are drawn, so a length of
// 3 covers 4 pixels.
void DrawGroove(int x, int y, int length, bool vertical) {
  const int oldColour = GetColor();
  SetColor(Colour::DarkGray);
  if (vertical) {
    Line(x, y, x, y + length);
  } else {
    Line(x, y, x + length, y);
  }
  SetColor(Colour::White);
  if (vertical) {
    Line(x + 1, y, x + 1, y + length);
  } else {
    Line(x, y + 1, x + length, y + 1);
  }
  SetColor(oldColour);
}

void DrawWindow(int x1, int y1, int x2, int y2, int frameColour, int titleColour,
                int closeBoxColour, std::string_view title) {
  MouseVisible(false);
  const int oldColour = GetColor();
  DrawPanel(x1, y1, x2, y2, frameColour, 1, true);
  DrawPanel(x1 + 5, y1 + 5, x2 - 5, y2 - 5, frameColour, 2, false);
  // Notches across the outer border, 20 pixels from top and bottom, 30 from left and right.
  DrawGroove(x1 + 1, y2 - 20, 3, false);
  DrawGroove(x2 - 4, y2 - 20, 3, false);
  DrawGroove(x1 + 1, y1 + 20, 3, false);
  DrawGroove(x2 - 4, y1 + 20, 3, false);
  DrawGroove(x1 + 30, y2 - 4, 3, true);
  DrawGroove(x2 - 30, y2 - 4, 3, true);
  DrawGroove(x1 + 30, y1 + 1, 3, true);
  DrawGroove(x2 - 30, y1 + 1, 3, true);
  SetFillStyle(SolidFill, Colour::DarkGray);
  Bar(x1 + 6, y1 + 6, x2 - 6, y1 + 20);
  DrawPanel(x1 + 6, y1 + 6, x1 + 30, y1 + 20, closeBoxColour, 1, true);
  // The dash in the close box: white, then black one pixel lower right, so it looks raised.
  SetLineStyle(SolidLn, 0, NormWidth);
  SetColor(Colour::White);
  Line(x1 + 11, y1 + 14, x1 + 24, y1 + 14);
  Line(x1 + 11, y1 + 13, x1 + 24, y1 + 13);
  SetColor(Colour::Black);
  Line(x1 + 12, y1 + 14, x1 + 25, y1 + 14);
  Line(x1 + 12, y1 + 15, x1 + 25, y1 + 15);
  SetTextJustify(CenterText, TopText);
  SetColor(titleColour);
  // The 15 pixels to the right make up for the close box at the left end: x1 100 and x2 500 put
  // the centre at 315.
  OutTextXY(x1 + (x2 - x1) / 2 + 15, y1 + 10, title);
  // Callers such as OpenBoxFrame compute left edges themselves, so centred text must not stay
  // switched on.
  SetTextJustify(LeftText, TopText);
  MouseVisible(true);
  SetColor(oldColour);
}

// Fills the background before writing, so new text replaces old text in place. Position, fill
// style and colour are restored at the end; an empty text returns before anything is touched.
void WriteText(int x, int y, int foreground, int background, std::string_view text) {
  text = text.substr(0, std::min(text.size(), MaxTextLength));
  if (text.empty()) return;
  const int oldX = GetX();
  const int oldY = GetY();
  FillSettingsType oldFill;
  GetFillSettings(oldFill);
  TextSettingsType settings;
  GetTextSettings(settings);
  const int oldColour = GetColor();

  int h = TextHeight(text);
  int w = TextWidth(text);
  const bool vertical = settings.direction == VertDir;
  // Vertical text runs upwards, so its length becomes the height of the bar.
  if (vertical) SwapInts(h, w);
  SetFillStyle(SolidFill, background);
  if (settings.font == DefaultFont) {
    if (vertical) {
      Bar(x - w - 1, y - h - 1, x, y);
    } else {
      // Reaches one pixel beyond the text on the left and above. For one character this is the
      // rectangle EditLine gives to BlinkCaret.
      Bar(x - 1, y - 1, x + w - 1, y + h - 1);
    }
  } else {
    const int size = std::clamp(settings.charSize, 1, 10);
    // The row depends on the font and the column on the size; clamping to 1..10 keeps the index
    // within the ten columns.
    const int t = TextTopOffset[settings.font == SmallFont ? 0 : 1][size - 1];
    if (vertical) {
      Bar(x + t - 1, y - h, x + w + t, y + 1);
    } else {
      Bar(x - 1, y + t - 1, x + w, y + t + h);
    }
  }
  SetFillStyle(oldFill.pattern, oldFill.color);
  SetColor(foreground);
  OutTextXY(x, y, text);
  SetColor(oldColour);
  MoveTo(oldX, oldY);
}

// Blocks for 300 milliseconds; the 1000 Hz tone would go on without NoSound.
void Beep() {
  Sound(1000);
  Delay(300);
  NoSound();
}
