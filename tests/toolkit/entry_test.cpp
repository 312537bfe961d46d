// Text and number entry: the XOR caret, the keys of the plain and the masked field, the mouse
// ending an entry, and the boxes around the fields.
#include "toolkit/entry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "platform/cp437.h"
#include "platform/pc.h"
#include "scene.h"
#include "toolkit/toolkit.h"

namespace {

using toolkit_test::ClickAt;
using toolkit_test::RightClickAt;

using toolkit_test::BackgroundAt;
using toolkit_test::ExpectPixel;
using toolkit_test::OpenScene;
using toolkit_test::Pixel;
using toolkit_test::RunDirect;
using toolkit_test::RunScene;

// A cancelled entry returns this one-character string, which keeps it distinct from an empty text.
const std::string EscKey(1, '\x1b');

// A click that ends an entry is still held when the entry returns.
void WaitForRelease() {
  // Polls until the script has let go of the button, so the body does not end in the middle of a
  // click. After an entry ended by a key, no button is down and the loop ends at once.
  while (MouseButtons() != 0) {
  }
}

// The corners may come in either order. `changed` counts distinct outline pixels, which for a
// frame of w by h is 2 * (w + h) - 4: 11 by 6 gives 30. A single point gives 1.
struct XorCase {
  int x1, y1, x2, y2;
  int changed;
};

class XorFrameTest : public ::testing::TestWithParam<XorCase> {};

TEST_P(XorFrameTest, FlipsEachOutlinePixelOnceAndASecondCallUndoesIt) {
  const XorCase c = GetParam();
  RunDirect([&c] {
    // A uniform colour 5 over the whole 640 by 480 screen makes each flipped pixel predictable: 5
    // ^ 15 = 10.
    SetFillStyle(SolidFill, 5);
    Bar(0, 0, 639, 479);
    const std::vector<std::uint8_t> before = VideoFrame();
    // Colour 13 serves twice: XorFrame must leave it as the current colour, and the line at the
    // end must appear in it.
    SetColor(13);
    XorFrame(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(GetColor(), 13);
    int changed = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
      if (VideoFrame()[i] != before[i]) {
        EXPECT_EQ(VideoFrame()[i], 5 ^ 15);
        ++changed;
      }
    }
    // A pixel drawn twice in XOR mode returns to 5 and is not counted. If the sides overlapped at
    // the four corners, the 11 by 6 frame would give 26 instead of 30.
    EXPECT_EQ(changed, c.changed);
    EXPECT_EQ(Pixel(std::min(c.x1, c.x2), std::min(c.y1, c.y2)), 5 ^ 15);
    // The same XOR applied again restores the old value, 10 ^ 15 = 5, so no copy of the background
    // is needed to remove the frame.
    XorFrame(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(VideoFrame(), before);
    // Back in copy mode: a line now overwrites instead of flipping.
    Line(0, 0, 3, 0);
    EXPECT_EQ(Pixel(1, 0), 13);
  });
}

INSTANTIATE_TEST_SUITE_P(Shapes, XorFrameTest,
                         ::testing::Values(XorCase{10, 10, 20, 15, 30},   // 11 x 6
                                           XorCase{20, 15, 10, 10, 30},   // corners reversed
                                           XorCase{30, 30, 30, 30, 1}));  // a single point

TEST(BlinkCaretTest, ReturnsOnAWaitingKeyWithTheFrameRemovedAndTheKeyStillThere) {
  RunDirect([] {
    ResetToolkitState();
    const std::vector<std::uint8_t> before = VideoFrame();
    // The key is pushed first so that the caret has a reason to return. It must not be consumed,
    // because the caller still has to read it, and the second call below relies on it too.
    KeyboardPush('a');
    BlinkCaret(99, 99, 107, 107, 50);
    EXPECT_EQ(VideoFrame(), before);
    EXPECT_TRUE(KeyPressed());
    EXPECT_TRUE(MouseInUse);
    // Without a driver the mouse stays out of text entry for good.
    MousePresent = false;
    BlinkCaret(99, 99, 107, 107, 50);
    MousePresent = true;
    EXPECT_FALSE(MouseInUse);
  });
}

TEST(CharSetTest, PredefinedSetsHoldTheirCharacters) {
  // The `out` strings probe the neighbours of each range: '/' and ':' enclose the digits, '@' and
  // '[' the capitals, '`' and '{' the small letters. An off-by-one range end would show here.
  const struct {
    const CharSet* set;
    std::string_view in, out;
  } cases[] = {
      {&DigitChars, "0123456789", ",.-aA /:"},
      {&DecimalChars, "0123456789,.", "-aA /:"},
      {&NameChars, " !,-.09?AZazäöüÄÖÜß"_cp, "\"#'()+/:;@[`{~\x1b"},
      {&LetterChars, "AZazäöüÄÖÜß"_cp, " !,-.09?@[`{"},
  };
  for (const auto& c : cases) {
    // Umlauts lie above 127 in CP437 and are negative where char is signed, so the cast comes
    // before the lookup.
    for (char ch : c.in) EXPECT_TRUE(c.set->Has(static_cast<std::uint8_t>(ch))) << int(ch);
    for (char ch : c.out) EXPECT_FALSE(c.set->Has(static_cast<std::uint8_t>(ch))) << int(ch);
  }
}

// `actions` holds script lines, each ending in a newline, because the test appends the final
// expect-exit directly behind them.
struct EditCase {
  const char* name;
  const CharSet* set;
  std::string actions;
  std::string expected;  // CP437
};

class EditTextTest : public ::testing::TestWithParam<EditCase> {};

// The field at (100, 100), ten places, black on light grey.
TEST_P(EditTextTest, KeysBuildTheTextAndEnterEscOrTheMouseEndIt) {
  const EditCase& c = GetParam();
  std::string script = "wait 100\n";
  // Ten places of eight pixels reach from x = 100 to 179, so 179 still has the field's colour and
  // 180 already shows the background.
  script += ExpectPixel(150, 99, 7) + ExpectPixel(179, 107, 7) +
            ExpectPixel(180, 100, BackgroundAt(180, 100));
  script += c.actions + "expect-exit 0\n";
  RunScene(script, [&c] {
    ResetToolkitState();
    OpenScene();
    EXPECT_EQ(EditText(100, 100, 10, *c.set), c.expected);
    // The caret is gone: its frame would show as dark grey on the light grey field.
    for (int x = 99; x <= 179; ++x) EXPECT_EQ(Pixel(x, 99), 7) << x;
    // Nothing in this body sets a colour, so 13 is what the set-up leaves behind, and the entry
    // must not change it.
    EXPECT_EQ(GetColor(), 13);
    WaitForRelease();
  });
}

// A full plain field drops further letters and waits for Enter: of twelve letters, k and l are
// lost. After a backspace, z takes the tenth place. Characters outside the set vanish without
// ending the entry, so "a1 b!" becomes "ab".
INSTANTIATE_TEST_SUITE_P(
    Keys, EditTextTest,
    ::testing::Values(
        EditCase{"TwelveLettersKeepTen", &LetterChars, "type \"abcdefghijkl\"\nkey enter\n",
                 "abcdefghij"},
        EditCase{"BackspaceOnAFullFieldFreesTheTenth", &LetterChars,
                 "type \"abcdefghijkl\"\nkey backspace\ntype \"z\"\nkey enter\n", "abcdefghiz"},
        EditCase{"BackspaceRemovesTheLast", &LetterChars,
                 "type \"abc\"\nkey backspace\nkey enter\n", "ab"},
        EditCase{"BackspaceOnAnEmptyField", &LetterChars, "key backspace\ntype \"ab\"\nkey enter\n",
                 "ab"},
        EditCase{"DelClearsTheField", &LetterChars,
                 "type \"abc\"\nkey del\ntype \"xy\"\nkey enter\n", "xy"},
        EditCase{"OtherKeysWithoutCharacterDoNothing", &LetterChars,
                 "type \"ab\"\nkey left\nkey up\nkey home\nkey f1\ntype \"c\"\nkey enter\n", "abc"},
        EditCase{"KeysOutsideTheSetAreDropped", &LetterChars, "type \"a1 b!\"\nkey enter\n", "ab"},
        EditCase{"UmlautsAreLetters", &LetterChars, "type \"Müßig\"\nkey enter\n",
                 std::string("Müßig"_cp)},
        EditCase{"NameCharacters", &NameChars, "type \"Hi, Otto!\"\nkey enter\n", "Hi, Otto!"},
        EditCase{"DecimalCharacters", &DecimalChars, "type \"3,14.x\"\nkey enter\n", "3,14."},
        EditCase{"EnterOnAnEmptyField", &LetterChars, "key enter\n", ""},
        EditCase{"EscCancels", &LetterChars, "type \"ab\"\nkey esc\n", EscKey},
        EditCase{"LeftClickAnywhereAccepts", &LetterChars, "type \"ab\"\n" + ClickAt(600, 400),
                 "ab"},
        EditCase{"RightClickAnywhereCancels", &LetterChars,
                 "type \"ab\"\n" + RightClickAt(600, 400), EscKey}),
    [](const auto& info) { return std::string(info.param.name); });

// The clicks fall between "ab" and "c". If the left one still ended the entry, the result would be
// "ab"; if the right one did, it would be EscKey. Only "abc" shows that both were ignored.
TEST(EditTextTest, WithoutAMouseOnlyTheKeyboardEndsTheEntry) {
  RunScene("wait 100\ntype \"ab\"\n" + ClickAt(600, 400) + RightClickAt(600, 400) +
               "type \"c\"\nkey enter\n"
               "expect-exit 0\n",
           [] {
             ResetToolkitState();
             OpenScene();
             MousePresent = false;
             EXPECT_EQ(EditText(100, 100, 10, LetterChars), "abc");
             EXPECT_FALSE(MouseInUse);
           });
}

struct BoxCase {
  const char* name;
  bool masked;
  std::string actions;
  std::string expected;
};

class InputBoxTest : public ::testing::TestWithParam<BoxCase> {};

// InputBox(320, 200) with ten places and a 13-character question: w = 13, h = 38; the field's
// frame runs from (268, 218) to (352, 230).
TEST_P(InputBoxTest, TakesOnlyANonEmptyTextAndPutsTheScreenBack) {
  const BoxCase& c = GetParam();
  std::string script = "wait-text \"Wie heißt du?\"\n";
  // The light edge is the box colour 3 plus 8, which is 11, and the dark edge is 8. The third
  // pixel lies inside the frame and has the field's light grey.
  script += ExpectPixel(268, 218, 11) + ExpectPixel(352, 230, 8) + ExpectPixel(271, 221, 7);
  // The outer box is 13 * 8 = 104 pixels of text plus 20 on either side, hence 320 - 72 to 320 +
  // 72. Vertically it reaches one pixel beyond 200 and 200 + 38.
  script += ExpectPixel(320 - 72, 199, 11) + ExpectPixel(320 + 72, 239, 8);
  script += c.actions + "expect-exit 0\n";
  RunScene(script, [&c] {
    ResetToolkitState();
    OpenScene();
    const std::vector<std::uint8_t> before = VideoFrame();
    // Both functions share one signature, so a single pointer selects the plain or the masked box
    // for the same call.
    const auto box = c.masked ? MaskedInputBox : InputBox;
    EXPECT_EQ(box(320, 200, "Wie heißt du?"_cp, "", "", 3, 0, 10, LetterChars), c.expected);
    // This also covers the cases that start again: however often the question was asked, the
    // screen has to match the copy taken before the first time.
    EXPECT_EQ(VideoFrame(), before);
    EXPECT_EQ(GetColor(), 13);
    WaitForRelease();
  });
}

// The masked field has rules of its own. Backspace removes nothing, so "ab", backspace and "c"
// give "abc", and the tenth character ends the entry without Enter, where the plain field would
// keep waiting. An empty text, whether accepted by Enter or by a click, asks the question again.
INSTANTIATE_TEST_SUITE_P(
    Entries, InputBoxTest,
    ::testing::Values(
        BoxCase{"Enter", false, "type \"Otto\"\nkey enter\n", "Otto"},
        BoxCase{"EmptyEnterStartsAgain", false,
                "key enter\nwait 200\nexpect-text \"Wie heißt du?\"\ntype \"Eva\"\nkey enter\n",
                "Eva"},
        BoxCase{"EmptyClickStartsAgain", false,
                ClickAt(600, 400) + "wait 200\ntype \"Eva\"\n" + ClickAt(600, 400), "Eva"},
        BoxCase{"RightClickCancels", false, "type \"Eva\"\n" + RightClickAt(600, 400), EscKey},
        BoxCase{"EscCancels", false, "key esc\n", EscKey},
        BoxCase{"MaskedEchoesStars", true,
                "type \"abc\"\nwait 100\nexpect-text \"*\"\nexpect-no-text \"a\"\n"
                "expect-no-text \"b\"\nkey enter\n",
                "abc"},
        BoxCase{"MaskedIgnoresTheMouseAndEsc", true,
                "type \"ab\"\n" + ClickAt(600, 400) + RightClickAt(600, 400) +
                    "key esc\nkey backspace\n"
                    "type \"c\"\nkey enter\n",
                "abc"},
        BoxCase{"MaskedEndsAtTheLastPlace", true, "type \"abcdefghij\"\n", "abcdefghij"}),
    [](const auto& info) { return std::string(info.param.name); });

// `maxLen` is the number of places. Filling the last one ends the entry, so only shorter inputs
// need "key enter" in their actions.
struct NumberCase {
  const char* name;
  int maxLen;
  std::string actions;
  std::int32_t expected;
};

class NumberBoxTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberBoxTest, ConvertsASignedNumberAndAsksAgainForAnythingElse) {
  const NumberCase& c = GetParam();
  RunScene("wait-text \"Code?\"\n" + c.actions + "expect-exit 0\n", [&c] {
    ResetToolkitState();
    OpenScene();
    const std::vector<std::uint8_t> before = VideoFrame();
    EXPECT_EQ(NumberBox(320, 200, "Code?", "", "", 3, 0, c.maxLen), c.expected);
    EXPECT_EQ(VideoFrame(), before);
  });
}

// "2147483648" is one above the largest 32-bit value and has ten characters, so it needs Enter in
// a field of eleven and is then asked for again. "-2147483648" fills all eleven places, needs no
// Enter and is the smallest valid value. Leading zeros count as places: "000042" ends by itself
// and gives 42.
INSTANTIATE_TEST_SUITE_P(
    Texts, NumberBoxTest,
    ::testing::Values(
        NumberCase{"SixDigitsNeedNoEnter", 6, "type \"123456\"\n", 123456},
        NumberCase{"LeadingMinus", 6, "type \"-12\"\nkey enter\n", -12},
        NumberCase{"LeadingZeros", 6, "type \"000042\"\n", 42},
        NumberCase{
            "MinusAfterADigitAsksAgain", 6,
            "type \"1-2\"\nkey enter\nwait 200\nwait-text \"Code?\"\ntype \"7\"\nkey enter\n", 7},
        NumberCase{"MinusAloneAsksAgain", 6,
                   "type \"-\"\nkey enter\nwait 200\ntype \"5\"\nkey enter\n", 5},
        NumberCase{"EmptyAsksAgain", 6, "key enter\nwait 200\ntype \"9\"\nkey enter\n", 9},
        NumberCase{"StarsOnly", 6,
                   "type \"12\"\nwait 100\nexpect-text \"*\"\nexpect-no-text \"1\"\n"
                   "expect-no-text \"2\"\nkey enter\n",
                   12},
        NumberCase{"OtherKeysAreDropped", 6,
                   "type \"a+ \"\nkey del\nkey esc\ntype \"3\"\nkey enter\n", 3},
        NumberCase{"UpperEndOfTheRange", 11, "type \"2147483647\"\nkey enter\n",
                   std::numeric_limits<std::int32_t>::max()},
        NumberCase{"BeyondTheRangeAsksAgain", 11,
                   "type \"2147483648\"\nkey enter\nwait 200\ntype \"-2147483648\"\n",
                   std::numeric_limits<std::int32_t>::min()}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
