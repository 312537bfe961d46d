// The one-line text fields with a blinking caret, their masked twins and the entry boxes.
#include "toolkit/entry.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <string_view>

#include "platform/cp437.h"
#include "platform/graph.h"
#include "platform/mouse.h"
#include "platform/pc.h"
#include "toolkit/message_box.h"
#include "toolkit/panel.h"

namespace {

// Reads text in graphics mode from keyboard and mouse, either in a bare field or inside a box that
// covers part of the screen and later restores it. Both field functions let the blinking caret do
// the waiting: it returns once a key or button is pending, and the field then fetches it. The
// boxes share one routine that opens a frame, repeats its field until the text is not empty, and
// closes the frame. Number entry wraps the masked box and reopens it until the text parses.
// MouseInUse, shared by all of them, turns false once no mouse is present.
constexpr std::uint8_t Backspace = 8;
constexpr std::uint8_t EnterKey = 13;
constexpr std::uint8_t EscKey = 27;
constexpr std::uint8_t DelScanCode = 83;
constexpr int MaxFieldLength = 70;
// The caret's phase lasts (CaretDelay + 1)^2 polls.
constexpr int CaretDelay = 50;

// Sets the bits directly because CharSet::Add is not constexpr and could not run in a constant
// expression. 'A' is code 65, so it sets bit 1 of byte 8.
constexpr CharSet SetOf(std::initializer_list<std::string_view> parts) {
  CharSet set;
  for (const std::string_view chars : parts) {
    for (const char c : chars) {
      // Plain char may be signed; without the cast, codes above 127 such as the umlauts would give
      // a negative index.
      const auto code = static_cast<std::uint8_t>(c);
      set.bits[code / 8] = static_cast<std::uint8_t>(set.bits[code / 8] | (1 << (code % 8)));
    }
  }
  return set;
}

constexpr std::string_view Digits = "0123456789";
constexpr std::string_view Letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// Named first and joined without std::string, so that the sets are constants: clang 14 crashes
// on a code-page literal inside a namespace-scope initialiser that it cannot fold.
constexpr std::string_view GermanLetters = "äöüÄÖÜß"_cp;

std::string_view Cut(std::string_view text) {
  return text.substr(0, std::min<std::size_t>(text.size(), MaxFieldLength));
}

int Length(std::string_view text) {
  return static_cast<int>(text.size());
}

// Hides the cursor for drawing; shows it again afterwards only while the mouse takes part.
void ShowCursorIfInUse() {
  if (MouseInUse) MouseVisible(true);
}

// position counts from 1; 0 would wrap to a huge offset and make substr throw. The view points
// into buffer, so it must be used before buffer changes.
std::string_view CharAt(const std::string& buffer, int position) {
  return std::string_view(buffer).substr(static_cast<std::size_t>(position - 1), 1);
}

}  // namespace

// A const at namespace scope is normally local to its file; the extern declarations in the header
// give these four sets external linkage.
const CharSet DigitChars = SetOf({Digits});
const CharSet DecimalChars = SetOf({",.0123456789"});
const CharSet NameChars = SetOf({" !,-.0123456789?", Letters, GermanLetters});
const CharSet LetterChars = SetOf({Letters, GermanLetters});

bool MouseInUse = true;

// Drawing the same frame twice restores the pixels, which is how BlinkCaret erases its caret. The
// corners may come in any order, as dx and dy carry the direction. From (0,0) to (3,2) the sides
// cover 3, 2, 3 and 2 pixels, the 10 of the outline.
void XorFrame(int x1, int y1, int x2, int y2) {
  const int dx = x1 == x2 ? 0 : (x1 < x2 ? 1 : -1);
  const int dy = y1 == y2 ? 0 : (y1 < y2 ? 1 : -1);
  const int oldColour = GetColor();
  SetColor(GetMaxColor());
  SetWriteMode(XORPut);
  // Each side stops short of the next corner, so every outline pixel flips exactly once.
  Line(x1, y1, x2 - dx, y1);
  Line(x2, y1, x2, y2 - dy);
  if (y1 != y2) Line(x2, y2, x1 + dx, y2);
  if (x1 != x2) Line(x1, y2, x1, y1 + dy);
  // For a single point the first two calls flip the same pixel twice and cancel out; this third
  // one leaves it flipped.
  if (dx == 0 && dy == 0) Line(x1, y1, x2, y2);
  SetColor(oldColour);
  // The write mode is global: left on XORPut, later lines would flip the pixels under them instead
  // of covering them.
  SetWriteMode(CopyPut);
}

// Blocks until a key is waiting or, with the mouse in use, a button is down. The key is left for
// the caller to read, and the frame is erased on return.
void BlinkCaret(int x1, int y1, int x2, int y2, int delay) {
  MouseInUse = MouseInUse && MousePresent;
  bool on = false;
  // A delay of 50 gives 51 * 51 = 2601 polls. The phase is counted in polls, not in time, so it
  // gets shorter as polling gets faster.
  const long polls = static_cast<long>(delay + 1) * (delay + 1);
  for (;;) {
    if (MouseInUse) {
      // Without this wait, the press that opened the field would count as a new one and end the
      // entry at once.
      while (MouseButtons() != 0) {
      }
    }
    MouseVisible(false);
    XorFrame(x1, y1, x2, y2);
    on = !on;
    ShowCursorIfInUse();
    for (long i = 0; i < polls; ++i) {
      if (KeyPressed() || (MouseInUse && MouseButtons() != 0)) {
        // Only a visible frame needs the second XOR; when it is off, another one would leave it on
        // the screen.
        if (on) {
          MouseVisible(false);
          XorFrame(x1, y1, x2, y2);
          ShowCursorIfInUse();
        }
        return;
      }
    }
  }
}

// position is the cell for the next character, from 1 to maxLen + 1, the last meaning that the
// field is full. buffer keeps maxLen characters throughout, blank from position onwards.
std::string EditLine(int /*x1*/, int /*y1*/, int /*x2*/, int /*y2*/, int fx, int fy, int foreground,
                     int background, int maxLen, const CharSet& allowed) {
  CharSet keys = allowed;
  // Zero is needed for mouse presses too: no key is read then, key stays 0, and the inner loop has
  // to end.
  keys.Add(0);  // the prefix of keys without a character
  keys.Add(Backspace);
  keys.Add(EnterKey);
  keys.Add(EscKey);
  MouseInUse = MouseInUse && MousePresent;
  maxLen = std::clamp(maxLen, 1, MaxFieldLength);
  const int cw = TextWidth("0");
  const int ch = TextHeight("0");

  const std::string spaces(static_cast<std::size_t>(maxLen), ' ');
  std::string buffer = spaces;
  MouseVisible(false);
  WriteText(fx, fy, background, background, spaces);
  ShowCursorIfInUse();
  int position = 1;
  std::uint8_t key = 0;
  int buttons = 0;

  for (;;) {
    // In a full field the caret stays on the last cell: with maxLen 3 and "abc" typed, position is
    // 4 but c is 3.
    const int c = std::min(position, maxLen);
    const int cx = fx + (c - 1) * cw;
    MouseVisible(false);
    // This redraw also makes a Backspace visible, since that branch changes only position and
    // buffer.
    WriteText(cx, fy, foreground, background, CharAt(buffer, c));
    ShowCursorIfInUse();

    do {
      key = 0;
      BlinkCaret(cx - 1, fy - 1, cx + cw - 1, fy + ch - 1, CaretDelay);
      buttons = MouseInUse ? MouseButtons() : 0;
      if (buttons == 0) key = ReadKey();
    } while (!keys.Has(key));

    // A press must be caught before the key == 0 branch, whose ReadKey would wait for a scan code
    // that does not follow.
    if (buttons > 0 || key == EscKey || key == EnterKey) {
      // Ends the entry below.
    } else if (key == 0) {
      // Keys without a character take two reads, 0 and then a scan code. The second is fetched
      // whichever key it was, or it would pass for a typed character.
      if (ReadKey() == DelScanCode) {
        buffer = spaces;
        MouseVisible(false);
        WriteText(fx, fy, background, background, spaces);
        ShowCursorIfInUse();
        position = 1;
      }
    } else if (key == Backspace) {
      position = std::max(1, position - 1);
      buffer[static_cast<std::size_t>(position - 1)] = ' ';
    } else if (position <= maxLen) {
      MouseVisible(false);
      WriteText(cx, fy, foreground, background, std::string(1, static_cast<char>(key)));
      buffer[static_cast<std::size_t>(position - 1)] = static_cast<char>(key);
      ShowCursorIfInUse();
      ++position;
    }
    if (key == EscKey || key == EnterKey || (buttons > 0 && MouseInUse)) break;
  }

  // A left click accepts like Enter; the right button (or more than the left) cancels like Esc.
  if (key == EscKey || buttons > 1) return std::string(1, static_cast<char>(EscKey));
  // Cuts off the padding: after "ab", position is 3 and two characters remain. Enter in an
  // untouched field gives an empty string.
  return buffer.substr(0, static_cast<std::size_t>(position - 1));
}

std::string EditText(int x, int y, int maxLen, const CharSet& allowed) {
  return EditLine(x, y, x + 8 * maxLen, y + 8, x, y, 0, 7, maxLen, allowed);
}

// Adds only Enter to the caller's set, so Backspace and Esc are ignored unless allowed contains
// them. The entry also ends by itself when the field is full: with maxLen 4, the fourth character
// finishes it.
std::string MaskedEditLine(int /*x1*/, int /*y1*/, int /*x2*/, int /*y2*/, int fx, int fy,
                           int foreground, int background, int maxLen, const CharSet& allowed) {
  CharSet keys = allowed;
  keys.Add(EnterKey);
  maxLen = std::clamp(maxLen, 1, MaxFieldLength);
  const int cw = TextWidth("0");
  const int ch = TextHeight("0");

  std::string buffer(static_cast<std::size_t>(maxLen), ' ');
  MouseVisible(false);
  WriteText(fx, fy, background, background, buffer);
  int position = 1;
  std::uint8_t key = 0;
  do {
    const int cx = fx + (position - 1) * cw;
    MouseVisible(false);
    WriteText(cx, fy, foreground, background, CharAt(buffer, position));
    do {
      key = 0;
      BlinkCaret(cx - 1, fy - 1, cx + cw - 1, fy + ch - 1, CaretDelay);
      // After a mouse press key stays 0, which this function does not add to the set, so a click
      // neither accepts nor cancels as it does in EditLine.
      if (MouseButtons() == 0) key = ReadKey();
    } while (!keys.Has(key));
    if (key != EnterKey) {
      MouseVisible(false);
      WriteText(cx, fy, foreground, background, "*");
      // The star exists only on the screen; the result is built from the real characters.
      buffer[static_cast<std::size_t>(position - 1)] = static_cast<char>(key);
      ++position;
    }
  } while (key != EnterKey && position <= maxLen);
  MouseVisible(true);
  return buffer.substr(0, static_cast<std::size_t>(position - 1));
}

std::string MaskedEditText(int x, int y, int maxLen, const CharSet& allowed) {
  return MaskedEditLine(x, y, x + 8 * maxLen, y + 8, x, y, 0, 7, maxLen, allowed);
}

namespace {

using EntryField = std::string (*)(int x, int y, int maxLen, const CharSet& allowed);

// InputBox and MaskedInputBox differ only in their field.
std::string EntryBox(int x, int y, std::string_view line1, std::string_view line2,
                     std::string_view line3, int boxColour, int textColour, int maxLen,
                     const CharSet& allowed, EntryField field) {
  line1 = Cut(line1);
  line2 = Cut(line2);
  line3 = Cut(line3);
  const int oldColour = GetColor();
  const int w = std::max({maxLen + 1, Length(line1), Length(line2), Length(line3)});
  const int h = BoxHeight(line2, line3);
  BoxFrame frame;
  OpenBoxFrame(frame, x, y, w, h, boxColour, textColour, line1, line2, line3);
  // The frame is 8 * w pixels wide around x. With x 320, maxLen 10 and short lines, w is 11, the
  // panel runs from 276 to 360 and the text starts at 279.
  DrawPanel(x - 4 * w, y + h - 20, x - 4 * w + 8 * maxLen + 4, y + h - 8, boxColour, 1, false);
  std::string text;
  // A cancelled EditText returns the Esc character, which is not empty and so ends the loop; an
  // empty entry starts the field again.
  do {
    text = field(x - 4 * w + 3, y + h - 17, maxLen, allowed);
  } while (text.empty());
  CloseBoxFrame(frame);
  SetColor(oldColour);
  return text;
}

}  // namespace

std::string InputBox(int x, int y, std::string_view line1, std::string_view line2,
                     std::string_view line3, int boxColour, int textColour, int maxLen,
                     const CharSet& allowed) {
  return EntryBox(x, y, line1, line2, line3, boxColour, textColour, maxLen, allowed, EditText);
}

std::string MaskedInputBox(int x, int y, std::string_view line1, std::string_view line2,
                           std::string_view line3, int boxColour, int textColour, int maxLen,
                           const CharSet& allowed) {
  return EntryBox(x, y, line1, line2, line3, boxColour, textColour, maxLen, allowed,
                  MaskedEditText);
}

// There is no cancel: Esc is not in the set, so the box reopens until a valid number is entered.
std::int32_t NumberBox(int x, int y, std::string_view line1, std::string_view line2,
                       std::string_view line3, int boxColour, int textColour, int maxLen) {
  line1 = Cut(line1);
  line2 = Cut(line2);
  line3 = Cut(line3);
  static const CharSet NumberChars = SetOf({"-0123456789"});
  for (;;) {
    const std::string text =
        MaskedInputBox(x, y, line1, line2, line3, boxColour, textColour, maxLen, NumberChars);
    // An optional leading minus, then digits only, within the 32-bit range.
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    // Both tests are needed: "-" and 2147483648 fail with an error, while "5-3" parses as 5
    // without one but leaves rest short of the end.
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    if (error == std::errc() && rest == end) return value;
  }
}
