// The box frame, the message box and the question box: layout, buttons, answers and the screen
// put back afterwards.
#include "toolkit/message_box.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/cp437.h"
#include "platform/host_headless.h"
#include "platform/mouse_driver.h"
#include "platform/pc.h"
#include "platform/video.h"
#include "scene.h"

namespace {

using toolkit_test::ClickAt;
using toolkit_test::RightClickAt;

using toolkit_test::BackgroundAt;
using toolkit_test::ExpectPixel;
using toolkit_test::OpenScene;
using toolkit_test::Pixel;
using toolkit_test::RunDirect;
using toolkit_test::RunScene;

// Boxes in cyan: highlights light cyan (11), shadows dark grey (8).
constexpr int BoxColour = 3, Light = 11, Dark = 8, TextColour = 0;
// X is the middle column of the boxes under test and Y their top row; the expected positions below
// are offsets from this point.
constexpr int X = 320, Y = 200;

// Moves the pointer without a press, for tests that look at the screen while a button is held;
// ClickAt releases again by itself.
std::string Move(int x, int y) {
  return "move " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

std::string Quoted(const std::string& cp437) {
  std::string out = "\"";
  for (char c : Utf8FromCp437(cp437)) {
    // Testing single bytes is enough: in UTF-8 each byte of a character beyond ASCII has its top
    // bit set, so none of them equals a quote or a backslash.
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// h is the expected height: 38 for one line and 12 more for each of line2 and line3 that has text.
struct FrameCase {
  std::string line1, line2, line3;
  int h;
};

class BoxFrameTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(BoxFrameTest, DrawsRaisedBoxEngravedFrameAndCentredLinesAndPutsTheScreenBack) {
  const FrameCase c = GetParam();
  RunDirect([&c] {
    toolkit_test::DrawBackground();
    // The cursor has to be on before the box opens, or the checks of CursorHidden would not show
    // the frame hiding it and bringing it back.
    MouseVisible(true);
    const std::vector<std::uint8_t> before = VideoFrame();
    EXPECT_EQ(BoxHeight(c.line2, c.line3), c.h);
    // The width counts characters: half the box is 4 * 20 + 20 = 100 pixels, hence the edges at X
    // - 100 and X + 100.
    const int w = 20, h = c.h;
    BoxFrame frame;
    OpenBoxFrame(frame, X, Y, w, h, BoxColour, TextColour, c.line1, c.line2, c.line3);
    EXPECT_TRUE(CursorHidden);
    // The raised edge lies one row above Y and one row below Y + h, while its columns are exactly
    // X - 100 and X + 100.
    EXPECT_EQ(Pixel(X - 100, Y - 1), Light);
    EXPECT_EQ(Pixel(X + 100, Y + h + 1), Dark);
    EXPECT_EQ(Pixel(X - 101, Y - 1), BackgroundAt(X - 101, Y - 1));
    EXPECT_EQ(Pixel(X + 100, Y + h + 2), BackgroundAt(X + 100, Y + h + 2));
    EXPECT_EQ(Pixel(X - 95, Y + 2), Dark);  // engraved: sunken, 5 pixels in
    EXPECT_EQ(Pixel(X + 95, Y + h - 2), Light);
    // The sunken frame is two pixels thick: dark at X - 95 and X - 94, and the box colour again
    // from X - 93.
    EXPECT_EQ(Pixel(X - 94, Y + 3), Dark);
    EXPECT_EQ(Pixel(X - 93, Y + 4), BoxColour);
    const std::string* lines[] = {&c.line1, &c.line2, &c.line3};
    for (int i = 0; i < 3; ++i) {
      // An empty line has no text to look for but still uses up its index, so a third line after
      // an empty second is expected at Y + 30.
      if (lines[i]->empty()) continue;
      TextHit hit;
      // A failed ASSERT leaves the lambda at once, so hit is not read unless the search has filled
      // it.
      ASSERT_TRUE(FindVisibleText(*lines[i], &hit)) << *lines[i];
      // Characters are 8 pixels wide, so a centred line starts 4 pixels per character left of X:
      // "Eins" at 320 - 16 = 304.
      EXPECT_EQ(hit.x, X - 4 * static_cast<int>(lines[i]->size()));
      EXPECT_EQ(hit.y, Y + 6 + 12 * i);
    }
    CloseBoxFrame(frame);
    // Compares the whole screen, so a pixel left over outside the probed places fails too.
    EXPECT_EQ(VideoFrame(), before);
    EXPECT_TRUE(frame.saved.empty());
    EXPECT_FALSE(CursorHidden);
  });
}

INSTANTIATE_TEST_SUITE_P(Lines, BoxFrameTest,
                         ::testing::Values(FrameCase{"Eins", "", "", 38},
                                           FrameCase{"Eins", "Zweite", "", 50},
                                           FrameCase{"Eins", "", "Dritte", 50},  // keeps its row
                                           FrameCase{"Eins", "Zweite", "Dritte", 62}));

// halfWidth is 4 * n + 20, where n is the length of the longest line, held between 14 and 70:
// "Kurz" counts as 14 and gives 76, eighty digits count as 70 and give 300. The name becomes part
// of the test's name, so it must be unique in its suite and made of letters, digits or
// underscores.
struct MessageCase {
  const char* name;
  std::string line1, line2, line3;
  int halfWidth, h;
};

class MessageBoxLayoutTest : public ::testing::TestWithParam<MessageCase> {};

TEST_P(MessageBoxLayoutTest, GrowsWithItsLongestLineAndClosesOnItsButton) {
  const MessageCase c = GetParam();
  const int hw = c.halfWidth, h = c.h;
  // The pause after the text appears lets the box finish drawing before single pixels are checked.
  std::string script = "wait-text \"weiter\"\nwait 50\n";
  script += ExpectPixel(X - hw, Y - 1, Light) + ExpectPixel(X + hw, Y + h + 1, Dark);
  script += ExpectPixel(X - hw - 1, Y + 10, BackgroundAt(X - hw - 1, Y + 10));
  script += ExpectPixel(X + hw + 1, Y + h + 1, BackgroundAt(X + hw + 1, Y + h + 1));
  // The button is 60 pixels wide around X and sits at the foot of the box, so it moves down with
  // h. Light at the upper left and dark at the lower right mean that it is not pressed.
  script += ExpectPixel(X - 30, Y + h - 22, Light) + ExpectPixel(X + 30, Y + h - 5, Dark);
  for (const std::string* line : {&c.line1, &c.line2, &c.line3}) {
    if (line->empty()) continue;
    script += "expect-text " + Quoted(line->substr(0, 70)) + "\n";
    // Finding 70 characters alone would also pass for an uncut line; the missing 71st proves the
    // cut.
    if (line->size() > 70) script += "expect-no-text " + Quoted(line->substr(0, 71)) + "\n";
  }
  // Y + h - 13 is about the middle of the button, which reaches from Y + h - 22 to Y + h - 5.
  script += ClickAt(X, Y + h - 13) + "expect-exit 0\n";
  RunScene(script, [&c] {
    OpenScene();
    const std::vector<std::uint8_t> before = VideoFrame();
    MessageBox(X, Y, c.line1, c.line2, c.line3, BoxColour, TextColour);
    EXPECT_EQ(VideoFrame(), before);
    // OpenScene set colour 13, which the box must restore after drawing in its own colours.
    EXPECT_EQ(GetColor(), 13);
  });
}

const std::string Digits80 = [] {
  std::string s;
  for (int i = 0; i < 8; ++i) s += "0123456789";
  return s;
}();

INSTANTIATE_TEST_SUITE_P(
    Lines, MessageBoxLayoutTest,
    ::testing::Values(MessageCase{"NarrowestIsFourteen", "Kurz", "", "", 76, 38},
                      MessageCase{"ThreeLines", "Eins", "Zwei", "Drei", 76, 62},
                      MessageCase{"LongestLine", "Diese Zeile hat 31 Zeichen, ja.", "x", "",
                                  4 * 31 + 20, 50},
                      MessageCase{"CutToSeventy", Digits80, "", "", 4 * 70 + 20, 38}),
    [](const auto& info) { return std::string(info.param.name); });

struct EndingCase {
  const char* name;
  std::string actions;  // from the open box up to the press that ends it
};

class MessageBoxEndingTest : public ::testing::TestWithParam<EndingCase> {};

// h = 38: the button runs from (290, 216) to (350, 233).
TEST_P(MessageBoxEndingTest, EndsByTheLeftButtonOnItsButtonOrTheRightButtonAnywhere) {
  // The actions end with a button still held, so that the pressed look can be checked before the
  // release.
  std::string script = "wait-text \"weiter\"\nwait 50\n" + GetParam().actions;
  // Dark and light have changed places against the raised button. This holds for the right mouse
  // button too, although the pointer is then far from the box.
  script += "wait 10\n" + ExpectPixel(290, 216, Dark) + ExpectPixel(350, 233, Light);
  script += "release\nexpect-exit 0\n";
  RunScene(script, [] {
    OpenScene();
    const std::vector<std::uint8_t> before = VideoFrame();
    MessageBox(X, Y, "Nachricht", "", "", BoxColour, TextColour);
    EXPECT_EQ(VideoFrame(), before);
  });
}

// In the last case the second click, at x = 289, misses the left edge of the button by one pixel.
// Pressing both buttons on it does nothing either; after their release a left press alone ends the
// box.
INSTANTIATE_TEST_SUITE_P(
    Ways, MessageBoxEndingTest,
    ::testing::Values(EndingCase{"LeftOnButton", Move(300, 230) + "wait 20\npress left\n"},
                      EndingCase{"RightAnywhere", Move(10, 10) + "wait 20\npress right\n"},
                      EndingCase{
                          "NotByLeftElsewhereNorBoth",
                          ClickAt(10, 10) + ClickAt(289, 220) +
                              "wait 200\nexpect-text \"weiter\"\n" + Move(320, 220) +
                              "wait 20\npress both\nwait 500\nexpect-text \"weiter\"\nrelease\n"
                              "wait 100\npress left\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The answers are what the box is given, the labels what it should draw: the shorter answer is
// padded with spaces to the length of the longer.
struct AskCase {
  const char* name;
  std::string answer1, answer2, label1, label2;
  int press;  // 1 the left button, 2 the right one, 0 the right mouse button elsewhere
  // The letter comes from the answer, not from the padded label, which may start with a space; 27
  // is the character code of Esc.
  char expected;
};

class AskBoxTest : public ::testing::TestWithParam<AskCase> {};

TEST_P(AskBoxTest, LabelsAreCentredAndTheAnswerIsTheFirstLetterOfTheButtonChosen) {
  const AskCase c = GetParam();
  // n and m are the lengths of the padded labels, since the buttons are sized by what is drawn on
  // them.
  const int h = 38, n = static_cast<int>(c.label1.size()), m = static_cast<int>(c.label2.size());
  const int top = Y + h - 22, bottom = Y + h - 5;
  std::string script =
      "wait-text " + Quoted(c.label1) + "\nwait 50\nexpect-text " + Quoted(c.label2) + "\n";
  // The padding is exact: one space more on either side was not drawn.
  for (const std::string* label : {&c.label1, &c.label2}) {
    script += "expect-no-text " + Quoted(" " + *label) + "\n";
    script += "expect-no-text " + Quoted(*label + " ") + "\n";
  }
  // Each button is its label plus 8 pixels on either side, and starts 8 pixels from X. With four
  // characters the left one spans 264 to 312 and the right one 328 to 376.
  script += ExpectPixel(X - 8 * n - 24, top, Light) + ExpectPixel(X - 8, bottom, Dark);
  script += ExpectPixel(X + 8, top, Light) + ExpectPixel(X + 8 * m + 24, bottom, Dark);
  // The columns just beyond both ends must show the plain box, which catches a button that is too
  // wide.
  script +=
      ExpectPixel(X - 8 * n - 25, top + 5, BoxColour) + ExpectPixel(X - 7, top + 5, BoxColour);
  script +=
      ExpectPixel(X + 7, top + 5, BoxColour) + ExpectPixel(X + 8 * m + 25, top + 5, BoxColour);
  // Presses 4 pixels inside the outer edge, beside the label, to show that the margin of the
  // button counts as well.
  if (c.press == 1) script += Move(X - 8 * n - 20, top + 8) + "wait 20\npress left\n";
  if (c.press == 2) script += Move(X + 8 * m + 20, top + 8) + "wait 20\npress left\n";
  if (c.press == 0) script += Move(20, 400) + "wait 20\npress right\n";
  script += "wait 10\n";
  // Checked while the mouse button is down: the chosen button looks pressed, and after a right
  // click both stay raised.
  script += ExpectPixel(X - 8 * n - 24, top, c.press == 1 ? Dark : Light);
  script += ExpectPixel(X + 8, top, c.press == 2 ? Dark : Light);
  script += "wait 500\nrelease\nexpect-exit 0\n";
  RunScene(script, [&c] {
    OpenScene();
    const std::vector<std::uint8_t> before = VideoFrame();
    const char answer =
        AskBox(X, Y, "Frage?", "", "", c.answer1, c.answer2, BoxColour, TextColour, 0);
    EXPECT_EQ(answer, c.expected);
    EXPECT_EQ(MouseButtons(), 0);
    EXPECT_EQ(VideoFrame(), before);
    EXPECT_EQ(GetColor(), 13);
  });
}

// An odd number of spaces puts the extra one in front: "Aber sicher" lacks 5 characters, 3 go
// before it and 2 after. With 34 characters the buttons reach from 24 to 616.
INSTANTIATE_TEST_SUITE_P(
    Answers, AskBoxTest,
    ::testing::Values(
        AskCase{"JaLeft", "Ja", "Nein", " Ja ", "Nein", 1, 'J'},
        AskCase{"NeinRight", "Ja", "Nein", " Ja ", "Nein", 2, 'N'},
        AskCase{"RightMouseIsEsc", "Ja", "Nein", " Ja ", "Nein", 0, 27},
        AskCase{"OddDifference", "Aber sicher", "Brauch ich nicht", "   Aber sicher  ",
                "Brauch ich nicht", 1, 'A'},
        AskCase{"LongerFirst", "Weiterspielen", "Ende", "Weiterspielen", "     Ende    ", 2, 'E'},
        AskCase{"WidestPadding", "A", std::string(34, 'B'),
                std::string(17, ' ') + "A" + std::string(16, ' '), std::string(34, 'B'), 1, 'A'}),
    [](const auto& info) { return std::string(info.param.name); });

// A browser's click comes as the move, the press and the release in one moment. Queued in the
// driver's latch, it answers the question whichever button it lands on: the box reads each
// button's position and the buttons in polls of their own.
TEST(AskBoxTest, AClickQueuedInOneMomentAnswersOnEitherButton) {
  for (const char* button : {" Ja ", "Nein"}) {
    SCOPED_TRACE(button);
    HeadlessHost host;
    bool clicked = false;
    std::int64_t shownAt = -1;
    host.onTick = [&clicked, &shownAt, button](std::int64_t now) {
      // Stands ahead of the return below, so it still runs after the click has been queued. A box
      // that missed the click would wait forever; Halt(1) ends the program and the check of the
      // exit code fails.
      if (shownAt >= 0 && now - shownAt > 5'000'000) Halt(1);  // the click was lost
      TextHit hit;
      // Until graphics are on and the label is drawn there is nothing to aim at, and the time of
      // appearance stays unset.
      if (clicked || !VideoGraphicsOn() || !FindVisibleText(button, &hit)) return;
      // As a person clicks: once the box has put the cursor in place and waits.
      if (shownAt < 0) shownAt = now;
      if (now - shownAt < 100'000) return;
      clicked = true;
      // The order matters: the move comes first so that the press belongs to the new position, and
      // the release follows in the same tick.
      MouseDriverQueueMove(hit.x + hit.width / 2, hit.y + hit.height / 2);
      MouseDriverQueueButtons(1);
      MouseDriverQueueButtons(0);
    };
    // Zero matches neither expected letter, so a run that ends without an answer fails.
    char answer = 0;
    const int code = RunProgram(host, MachineConfig{}, [&answer] {
      OpenScene();
      answer = AskBox(X, Y, "Frage?", "", "", "Ja", "Nein", BoxColour, TextColour, 0);
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(answer, button[0] == ' ' ? 'J' : 'N');
  }
}

struct CursorCase {
  const char* name;
  // 1 asks for the first button, 0 for the gap between the two; 2 and the unlisted value 9 both
  // lead to the second.
  int cursorAt;
  char expected;  // 0: a press where the cursor was put hits no button
};

class AskBoxCursorTest : public ::testing::TestWithParam<CursorCase> {};

// The box opens while the button that led to it is still held: it waits for the release and only
// then puts the cursor where cursorAt says.
TEST_P(AskBoxCursorTest, WaitsForTheReleaseThenPutsTheCursorWhereAsked) {
  const CursorCase c = GetParam();
  // The first press lets the scene go on to open the box. The box must survive 1500 ms of holding,
  // and the press after the release comes without a move, so it lands where the box put the
  // cursor.
  std::string script =
      "move 5 5\nwait 20\npress left\nwait-text \" Ja \"\n"
      "wait 1500\nexpect-text \" Ja \"\nrelease\n"
      "wait 100\npress left\nwait 100\nrelease\n";
  // In the gap the press changes nothing and the box stays open, so a right click has to end it,
  // with answer 27.
  if (c.expected == 0) script += "wait 1500\nexpect-text \" Ja \"\n" + RightClickAt(5, 5);
  script += "expect-exit 0\n";
  RunScene(script, [&c] {
    OpenScene();
    // Waits for the robot's press, so that the box opens with the button already down.
    while (MouseButtons() == 0) {
    }
    const char answer =
        AskBox(X, Y, "Frage?", "", "", "Ja", "Nein", BoxColour, TextColour, c.cursorAt);
    EXPECT_EQ(answer, c.expected == 0 ? 27 : c.expected);
  });
}

INSTANTIATE_TEST_SUITE_P(Places, AskBoxCursorTest,
                         ::testing::Values(CursorCase{"Between", 0, 0}, CursorCase{"First", 1, 'J'},
                                           CursorCase{"Second", 2, 'N'},
                                           CursorCase{"AnyOther", 9, 'N'}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MessageBoxTest, WaitsForTheReleaseThenPutsTheCursorOnItsButton) {
  // The second press has no move before it: the box closes because it has placed the cursor on
  // "weiter" itself.
  RunScene(
      "move 5 5\nwait 20\npress left\nwait-text \"weiter\"\n"
      "wait 1500\nexpect-text \"weiter\"\nrelease\n"
      "wait 100\npress left\nwait 100\nrelease\nexpect-exit 0\n",
      [] {
        OpenScene();
        while (MouseButtons() == 0) {
        }
        MessageBox(X, Y, "Nachricht", "", "", BoxColour, TextColour);
      });
}

struct HoldCase {
  const char* name;
  std::function<void()> box;
  // The value of MouseButtons() right after the box returns: 1 for the left button still down, 0
  // for none.
  int heldOnReturn;
};

class BoxReturnTest : public ::testing::TestWithParam<HoldCase> {};

// The message box hands back control with the button still down, the question box only after
// all buttons are up.
TEST_P(BoxReturnTest, ReturnsWithOrWithoutTheButtonHeld) {
  const HoldCase& c = GetParam();
  // The script does not move the mouse; it relies on each box placing the cursor on a button. The
  // long hold leaves time to see whether the box returns before the release.
  RunScene("wait 200\npress left\nwait 3000\nrelease\nexpect-exit 0\n", [&c] {
    OpenScene();
    c.box();
    EXPECT_EQ(MouseButtons(), c.heldOnReturn);
    // After the message box the button is still down; without this loop the scene would end while
    // the script has its release to come.
    while (MouseButtons() != 0) {
    }
  });
}

// The question box gets 2 for the cursor, because with 0 the press would fall between the buttons
// and answer nothing.
INSTANTIATE_TEST_SUITE_P(
    Boxes, BoxReturnTest,
    ::testing::Values(
        HoldCase{"MessageBox", [] { MessageBox(X, Y, "Nachricht", "", "", BoxColour, TextColour); },
                 1},
        HoldCase{"AskBox",
                 [] { AskBox(X, Y, "Frage?", "", "", "Ja", "Nein", BoxColour, TextColour, 2); },
                 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
