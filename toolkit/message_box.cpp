// The box frame shared by all boxes, the message box with "weiter" and the two-answer question box.
#include "toolkit/message_box.h"

#include <algorithm>
#include <string>

#include "platform/graph.h"
#include "platform/mouse.h"
#include "platform/pc.h"
#include "toolkit/panel.h"

namespace {

// Draws modal boxes over the current screen and waits for a mouse answer. Each box computes its
// size in characters, opens a frame that saves the covered screen, adds its buttons, and polls the
// mouse until one is hit or the right button is pressed. It then shows the pressed button for a
// moment and closes the frame, which puts the screen back. Opening leaves the text colour set and
// the cursor hidden, so the boxes restore the colour and show the cursor themselves.
constexpr std::size_t MaxLineLength = 70;
// The padding runs of the shorter answer label are cut from a string of this many spaces.
constexpr std::size_t MaxLabelPadding = 16;
constexpr char EscKey = 27;

std::string_view Cut(std::string_view text) {
  return text.substr(0, std::min(text.size(), MaxLineLength));
}

int Length(std::string_view text) {
  return static_cast<int>(text.size());
}

void WaitForNoButton() {
  while (MouseButtons() != 0) {
  }
}

}  // namespace

int BoxHeight(std::string_view line2, std::string_view line3) {
  return 38 + (line2.empty() ? 0 : 12) + (line3.empty() ? 0 : 12);
}

// Keeps the geometry in frame because CloseBoxFrame computes the same upper left corner from it;
// the fields must not change in between. Half the width is 4 * w, as a character is 8 pixels wide:
// x 320 and w 14 give 244 to 396.
void OpenBoxFrame(BoxFrame& frame, int x, int y, int w, int h, int boxColour, int textColour,
                  std::string_view line1, std::string_view line2, std::string_view line3) {
  frame.x = x;
  frame.y = y;
  frame.w = w;
  frame.h = h;
  MouseVisible(false);
  const int x1 = x - 4 * w - 20, y1 = y - 1, x2 = x + 4 * w + 20, y2 = y + h + 1;
  frame.saved.assign(ImageSize(x1, y1, x2, y2), 0);
  // Captured while the cursor is hidden and before the panel is drawn, so that only the old screen
  // is saved.
  GetImage(x1, y1, x2, y2, frame.saved.data());
  DrawPanel(x1, y1, x2, y2, boxColour, 1, true);
  DrawPanel(x - 4 * w - 15, y + 2, x + 4 * w + 15, y + h - 2, boxColour, 2, false);
  SetColor(textColour);
  OutTextXY(x - 4 * Length(line1), y + 6, line1);
  // Line 3 keeps its row even when line 2 is empty.
  if (!line2.empty()) OutTextXY(x - 4 * Length(line2), y + 18, line2);
  if (!line3.empty()) OutTextXY(x - 4 * Length(line3), y + 30, line3);
}

// Releases the buffer after putting the image back, so each opening allows one closing.
void CloseBoxFrame(BoxFrame& frame) {
  MouseVisible(false);
  PutImage(frame.x - 4 * frame.w - 20, frame.y - 1, frame.saved.data(), CopyPut);
  std::vector<unsigned char>().swap(frame.saved);
  MouseVisible(true);
}

void MessageBox(int x, int y, std::string_view line1, std::string_view line2,
                std::string_view line3, int boxColour, int textColour) {
  line1 = Cut(line1);
  line2 = Cut(line2);
  line3 = Cut(line3);
  const int oldColour = GetColor();
  // The minimum of 14 characters keeps the frame wider than the button, even with very short
  // lines.
  const int w = std::max({14, Length(line1), Length(line2), Length(line3)});
  const int h = BoxHeight(line2, line3);
  BoxFrame frame;
  OpenBoxFrame(frame, x, y, w, h, boxColour, textColour, line1, line2, line3);

  const int bx1 = x - 30, by1 = y + h - 22, bx2 = x + 30, by2 = y + h - 5;
  DrawPanel(bx1, by1, bx2, by2, boxColour, 1, false);
  SetColor(textColour);
  OutTextXY(x - 20, y + h - 17, "weiter");

  MouseVisible(true);
  // The press that led here may still be held; without the wait it could answer the box at once,
  // since the pointer is then moved onto the button.
  WaitForNoButton();
  MouseSetPos(x, y + h - 15);
  // The left button must hit "weiter", while the right button alone, state 2, closes the box from
  // anywhere.
  while (!MouseClickInRect(bx1, by1, bx2, by2, 1) && MouseButtons() != 2) {
  }
  MouseVisible(false);
  DrawPanel(bx1, by1, bx2, by2, boxColour, 2, false);
  SetColor(oldColour);
  // Keeps the sunken button visible for a second before the box disappears.
  Delay(1000);
  CloseBoxFrame(frame);
}

// Both buttons get the width of the longer answer, and 5 extra characters in w leave room for
// their borders and the gap. With answers of 2 and 4 characters, w is at least 13 and the buttons
// span x - 56 to x - 8 and x + 8 to x + 56.
char AskBox(int x, int y, std::string_view line1, std::string_view line2, std::string_view line3,
            std::string_view answer1, std::string_view answer2, int boxColour, int textColour,
            int cursorAt) {
  const int oldColour = GetColor();
  const int a = std::max(Length(answer1), Length(answer2));
  const int w = std::max({2 * a + 5, Length(line1), Length(line2), Length(line3)});

  // The shorter label is centred in the length of the longer one; an odd space goes in front.
  std::string label1(answer1), label2(answer2);
  // With equal lengths this picks label2, but d is 0 and nothing is added.
  std::string& shorter = label1.size() < label2.size() ? label1 : label2;
  const std::size_t d = static_cast<std::size_t>(a) - shorter.size();
  const std::string run(std::min(d / 2, MaxLabelPadding), ' ');
  shorter = run + shorter + run;
  // For lengths 2 and 5, d is 3: one space goes on each side and this adds the third in front.
  if (d % 2 == 1) shorter.insert(shorter.begin(), ' ');
  const int n = Length(label1), m = Length(label2);

  const int h = BoxHeight(line2, line3);
  BoxFrame frame;
  OpenBoxFrame(frame, x, y, w, h, boxColour, textColour, line1, line2, line3);

  const int top = y + h - 22, bottom = y + h - 5;
  const int lx1 = x - 8 * n - 24, lx2 = x - 8;
  const int rx1 = x + 8, rx2 = x + 8 * m + 24;
  DrawPanel(lx1, top, lx2, bottom, boxColour, 1, false);
  // Uses the colour OpenBoxFrame left set; DrawPanel restores it after drawing the button.
  OutTextXY(x - 8 * n - 16, y + h - 17, label1);
  DrawPanel(rx1, top, rx2, bottom, boxColour, 1, false);
  OutTextXY(x + 16, y + h - 17, label2);

  MouseVisible(true);
  WaitForNoButton();
  // The second button is the default position; the tests below move the pointer only for 0 and 1.
  MouseSetPos(x + 4 * m + 8, y + h - 15);
  if (cursorAt == 0) {
    MouseSetPos(x, y + h - 15);
  } else if (cursorAt == 1) {
    MouseSetPos(x - 4 * n - 8, y + h - 15);
  }

  // Stays Esc when the right button ends the loop without a hit.
  char result = EscKey;
  bool leftHit = false, rightHit = false;
  do {
    leftHit = MouseClickInRect(lx1, top, lx2, bottom, 1);
    rightHit = MouseClickInRect(rx1, top, rx2, bottom, 1);
  } while (!leftHit && !rightHit && MouseButtons() != 2);

  MouseVisible(false);
  if (leftHit) {
    // Taken from the answer, not the label, whose first character may be a padding space. An empty
    // answer gives '\0'.
    result = answer1.empty() ? '\0' : answer1.front();
    DrawPanel(lx1, top, lx2, bottom, boxColour, 2, false);
  } else if (rightHit) {
    result = answer2.empty() ? '\0' : answer2.front();
    DrawPanel(rx1, top, rx2, bottom, boxColour, 2, false);
  }
  SetColor(oldColour);
  Delay(1000);
  CloseBoxFrame(frame);
  // Waits for the release so that the caller does not see the same press again.
  WaitForNoButton();
  return result;
}
