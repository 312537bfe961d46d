// The text viewer over TextLines and the list box of the strength names.
#include "toolkit/text_viewer.h"

#include <algorithm>
#include <vector>

#include "platform/cp437.h"
#include "platform/graph.h"
#include "platform/mouse.h"
#include "platform/pc.h"
#include "toolkit/panel.h"

// Runs two modal windows by polling. The screen underneath is saved, the window and its buttons
// are drawn, and a loop reads the mouse until the ok button is clicked; then the saved pixels and
// the old drawing colour are put back. OpenPagingWindow does the setup and PageStep the arrows for
// both. TextViewer scrolls four rows over the shared TextLines, while ListBox shows one entry of
// LevelNames and writes its index to the caller's selection.
std::array<std::string, 21> TextLines = {"",  " ", " ", " ", " ", " ", " ", " ", " ", " ", " ",
                                         " ", " ", " ", " ", " ", " ", " ", " ", " ", " "};

// Names with letters outside ASCII go through _cp, so that each shown character is one byte;
// ListBox centres a name by its size().
const std::array<std::string_view, 11> LevelNames = {
    "",
    "1 - Anfänger"_cp,
    "2 - Geübter"_cp,
    "3 - Erfahrener",
    "4 - Fortgeschrittener",
    "5 - Könner"_cp,
    "6 - Meister",
    "7 - Großmeister"_cp,
    "8 - Weltmeister",
    "9 - Genie",
    "10 - Superhirn",
};

namespace {

// A line of TextLines holds at most this many characters.
constexpr std::size_t TextLineLength = 35;
constexpr std::string_view UpArrow = "\x18";
constexpr std::string_view DownArrow = "\x19";

struct Rect {
  int x1, y1, x2, y2;
};

bool LeftClickIn(const Rect& r) {
  return MouseClickInRect(r.x1, r.y1, r.x2, r.y2, 1);
}

void WaitForNoButton() {
  while (MouseButtons() != 0) {
  }
}

// The screen under a window, taken before it is drawn and put back when it closes.
std::vector<unsigned char> SaveArea(int x1, int y1, int x2, int y2) {
  std::vector<unsigned char> saved(ImageSize(x1, y1, x2, y2));
  GetImage(x1, y1, x2, y2, saved.data());
  return saved;
}

// A press of the left button on an arrow moves value by step, or beeps at the limit; either way
// the step waits for the release, so holding the button moves one line only.
bool PageStep(const Rect& button, int& value, int limit, int step) {
  if (!LeftClickIn(button)) return false;
  // The limit is tested by equality, so value must start in range and step must land on limit
  // exactly. With value 1 and limit 1 a press only beeps.
  const bool moved = value != limit;
  if (moved) {
    value += step;
  } else {
    Beep();
  }
  WaitForNoButton();
  return moved;
}

// The field frame, the two arrow buttons and the "alles klar" button, all in black on the
// window colour.
void DrawControls(const Rect& frame, const Rect& up, const Rect& down, const Rect& ok,
                  int windowColour) {
  SetColor(Colour::Black);
  Rectangle(frame.x1, frame.y1, frame.x2, frame.y2);
  DrawPanel(up.x1, up.y1, up.x2, up.y2, windowColour, 1, false);
  OutTextXY(up.x1 + 3, up.y1 + 4, UpArrow);
  DrawPanel(down.x1, down.y1, down.x2, down.y2, windowColour, 1, false);
  OutTextXY(down.x1 + 3, down.y1 + 4, DownArrow);
  DrawPanel(ok.x1, ok.y1, ok.x2, ok.y2, windowColour, 1, false);
  OutTextXY(ok.x1 + 8, ok.y1 + 7, "alles klar");
}

// Saves the screen under the window, then draws the window with its field and buttons.
std::vector<unsigned char> OpenPagingWindow(const Rect& window, const Rect& frame, const Rect& up,
                                            const Rect& down, const Rect& ok, int windowColour,
                                            int textColour, std::string_view title) {
  // The pointer is hidden first, or its image could be saved with the background and reappear when
  // the window closes.
  MouseVisible(false);
  std::vector<unsigned char> saved = SaveArea(window.x1, window.y1, window.x2, window.y2);
  DrawWindow(window.x1, window.y1, window.x2, window.y2, windowColour, textColour, windowColour,
             title);
  MouseVisible(false);
  DrawControls(frame, up, down, ok, windowColour);
  MouseVisible(true);
  return saved;
}

}  // namespace

void TextViewer(int x, int y, int windowColour, int textColour, std::string_view title) {
  // A line of one space counts as text, so untouched TextLines give last = 20. Empty lines between
  // filled ones stay part of the text.
  int last = 0;
  for (int i = 1; i <= 20; ++i) {
    if (!TextLines[i].empty()) last = i;
  }
  const int maxTop = last >= 4 ? last - 3 : 1;

  const Rect window{x - 170, y, x + 170, y + 105};
  const Rect frame{x - 161, y + 24, x + 141, y + 71};
  // One pixel inside frame, so that clearing the field leaves the frame's lines standing.
  const Rect field{x - 160, y + 25, x + 140, y + 70};
  const Rect up{x + 147, y + 24, x + 160, y + 38};
  const Rect down{x + 147, y + 57, x + 160, y + 71};
  const Rect ok{x - 48, y + 75, x + 48, y + 95};

  const int oldColour = GetColor();
  std::vector<unsigned char> saved =
      OpenPagingWindow(window, frame, up, down, ok, windowColour, textColour, title);
  // The middle of the ok button, so a click without moving the mouse closes the window.
  MouseSetPos(x, y + 85);

  int top = 1;
  bool needsDrawing = true;
  SetFillStyle(SolidFill, Colour::White);
  for (;;) {
    if (needsDrawing) {
      Bar(field.x1, field.y1, field.x2, field.y2);
      for (int i = 0; i < 4; ++i) {
        const std::string& line = TextLines[top + i];
        // 35 characters of 8 pixels end at x + 125, inside the field's right edge at x + 140.
        OutTextXY(x - 155, y + 30 + 10 * i,
                  std::string_view(line).substr(0, std::min(line.size(), TextLineLength)));
      }
      needsDrawing = false;
    }
    if (PageStep(up, top, 1, -1)) needsDrawing = true;
    if (PageStep(down, top, maxTop, +1)) needsDrawing = true;
    if (LeftClickIn(ok)) break;
  }

  MouseVisible(false);
  PutImage(window.x1, window.y1, saved.data(), CopyPut);
  std::vector<unsigned char>().swap(saved);
  MouseVisible(true);
  // The press that closed the window must end here, or the caller could take it for a click of its
  // own.
  WaitForNoButton();
  SetColor(oldColour);
}

void ListBox(int x, int y, int windowColour, int textColour, std::string_view title,
             std::uint8_t& selection) {
  const Rect window{x - 170, y, x + 170, y + 90};
  const Rect frame{x - 101, y + 24, x + 101, y + 41};
  const Rect field{x - 100, y + 25, x + 100, y + 40};
  const Rect up{x + 127, y + 40, x + 140, y + 54};
  const Rect down{x + 127, y + 66, x + 140, y + 80};
  const Rect ok{x - 48, y + 60, x + 48, y + 80};

  const int oldColour = GetColor();
  std::vector<unsigned char> saved =
      OpenPagingWindow(window, frame, up, down, ok, windowColour, textColour, title);
  MouseSetPos(x, y + 45);

  // PageStep needs an int, so the level is stepped here and copied to selection after each move.
  int shown = 1;
  selection = 1;
  bool needsDrawing = true;
  SetFillStyle(SolidFill, Colour::White);
  for (;;) {
    if (needsDrawing) {
      Bar(field.x1, field.y1, field.x2, field.y2);
      const std::string_view name = LevelNames[selection];
      // Half the width is 4 pixels per character: the longest name, 21 characters, starts at x -
      // 84, inside the field.
      OutTextXY(x - 4 * static_cast<int>(name.size()), y + 30, name);
      needsDrawing = false;
    }
    // Both results are taken before they are combined; calling the steps inside the || would skip
    // the down arrow after an up step.
    const bool movedUp = PageStep(up, shown, 1, -1);
    const bool movedDown = PageStep(down, shown, 10, +1);
    if (movedUp || movedDown) {
      selection = static_cast<std::uint8_t>(shown);
      needsDrawing = true;
    }
    if (LeftClickIn(ok)) break;
  }

  MouseVisible(false);
  // Redrawn as sunken, the button looks pressed until the delay ends.
  DrawPanel(ok.x1, ok.y1, ok.x2, ok.y2, windowColour, 2, false);
  Delay(1000);
  PutImage(window.x1, window.y1, saved.data(), CopyPut);
  std::vector<unsigned char>().swap(saved);
  MouseVisible(true);
  WaitForNoButton();
  SetColor(oldColour);
}
