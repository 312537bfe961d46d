// The text viewer and the strength list: paging, refusals, the closing button and the screen put
// back afterwards.
#include "toolkit/text_viewer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "scene.h"
#include "toolkit/toolkit.h"

namespace {

using toolkit_test::ClickAt;

using toolkit_test::ExpectPixel;
using toolkit_test::OpenScene;
using toolkit_test::RunScene;

// Must be called inside a running scene, as it asks the current host. A beep leaves two entries,
// 1000 Hz and then 0 for silence, so counting the first kind counts beeps.
int BeepsSoFar() {
  int beeps = 0;
  // The cast to a reference throws if the current host is not the headless one, so a wrong host
  // cannot pass as zero beeps.
  for (const auto& tone : dynamic_cast<HeadlessHost&>(CurrentHost()).Tones()) {
    if (tone.hz == 1000) ++beeps;
  }
  return beeps;
}

// Clicks on an arrow, each followed by time for a refusing beep (300 ms): a press during the
// beep would only end the wait for the release that follows it.
std::string Clicks(int x, int y, int times) {
  std::string script;
  for (int i = 0; i < times; ++i) script += ClickAt(x, y) + "wait 300\n";
  return script;
}

// Texts come in CP437 and are put between quotes without escaping, so they must not contain a
// quote or a backslash.
std::string Expectations(const std::vector<std::string>& visible,
                         const std::vector<std::string>& invisible) {
  std::string script;
  for (const auto& t : visible) script += "expect-text \"" + Utf8FromCp437(t) + "\"\n";
  for (const auto& t : invisible) script += "expect-no-text \"" + Utf8FromCp437(t) + "\"\n";
  return script;
}

// Two digits keep the names distinct for the text search: "Zeile 1" would also be found inside
// "Zeile 13".
std::string Numbered(int i) {
  return std::string("Zeile ") + (i < 10 ? "0" : "") + std::to_string(i);
}

// TextViewer(320, 100): up (467, 124)-(480, 138), down (467, 157)-(480, 171), "alles klar"
// (272, 175)-(368, 195).
constexpr int UpX = 473, UpY = 131, DownX = 473, DownY = 164;

// beeps counts the refused clicks over the whole life of the viewer; visible and invisible
// describe the page after the actions.
struct ViewerCase {
  const char* name;
  std::function<void()> fill;  // from the power-on state
  std::string actions;
  std::vector<std::string> visible, invisible;
  int beeps;
};

// TextLines is used from 1 to 20. All are cleared first, so a number left out is an empty line and
// the largest one given is the last filled line.
void Lines(std::initializer_list<int> filled) {
  for (int i = 1; i <= 20; ++i) TextLines[i].clear();
  for (int i : filled) TextLines[i] = Numbered(i);
}

class TextViewerTest : public ::testing::TestWithParam<ViewerCase> {};

TEST_P(TextViewerTest, PagesBetweenTheFirstAndTheLastFilledLineAndBeepsBeyond) {
  const ViewerCase& c = GetParam();
  // The page is checked before the closing click, which goes to the middle of "alles klar" at
  // (320, 185).
  std::string script = "wait-text \"alles klar\"\n" + c.actions +
                       Expectations(c.visible, c.invisible) + ClickAt(320, 185) + "expect-exit 0\n";
  RunScene(script, [&c] {
    // The reset must precede fill: the case with an empty fill depends on the power-on lines, and
    // the others must not inherit lines from an earlier test.
    ResetToolkitState();
    c.fill();
    OpenScene();
    const std::vector<std::uint8_t> before = VideoFrame();
    TextViewer(320, 100, 12, 15, "Anleitung");
    EXPECT_EQ(VideoFrame(), before);
    EXPECT_EQ(GetColor(), 13);
    EXPECT_EQ(BeepsSoFar(), c.beeps);
  });
}

// Four rows show at once, so the last top line is the last filled line minus 3. With 13 lines that
// is 10: one refused click up, nine steps down and a refused tenth make two beeps. With three
// lines there is nowhere to go and each click beeps.
INSTANTIATE_TEST_SUITE_P(
    Pages, TextViewerTest,
    ::testing::Values(
        ViewerCase{"ThirteenLines",
                   [] {
                     Lines({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
                   },
                   Clicks(UpX, UpY, 1) + Clicks(DownX, DownY, 10),
                   {"Zeile 10", "Zeile 13"},
                   {"Zeile 09"},
                   2},
        // Top lines 1 to 17: sixteen steps down, then a beep.
        ViewerCase{"PowerOnStateHasTwentyBlankLines", [] {}, Clicks(DownX, DownY, 17), {}, {}, 1},
        ViewerCase{"FewLinesOnlyBeep",
                   [] {
                     Lines({1, 2, 3});
                   },
                   Clicks(DownX, DownY, 2),
                   {"Zeile 01", "Zeile 03"},
                   {},
                   2},
        ViewerCase{"EmptyLineTakesARow",
                   [] {
                     Lines({1, 3, 4, 5, 6});
                   },
                   "",
                   {"Zeile 01", "Zeile 03", "Zeile 04"},
                   {"Zeile 05"},
                   0},
        ViewerCase{"EmptyLineTakesPartInPaging",
                   [] {
                     Lines({1, 3, 4, 5, 6});
                   },
                   Clicks(DownX, DownY, 3),
                   {"Zeile 03", "Zeile 06"},
                   {"Zeile 01"},
                   1},
        ViewerCase{"HoldingAnArrowMovesOneLine",
                   [] {
                     Lines({1, 2, 3, 4, 5, 6, 7, 8});
                   },
                   "move 473 164\nwait 20\npress left\nwait 2000\nrelease\nwait 100\n",
                   {"Zeile 02", "Zeile 05"},
                   {"Zeile 01", "Zeile 06"},
                   0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextViewerTest, DrawsItsWindowFieldAndButtonsAndOpensWithTheCursorOnItsButton) {
  std::string script = "wait-text \"alles klar\"\n";
  // The codes 18 and 19 (hex) are the up and down arrows of CP437, drawn on the two paging
  // buttons.
  script += Expectations({"Anleitung", "\x18", "\x19", "Zeile 01"}, {});
  // Light red (12) is raised with white (15) above and to the left and red (4) below and to the
  // right; the buttons further down use the same pair.
  script += ExpectPixel(150, 100, 15) + ExpectPixel(490, 205, 4);   // window
  script += ExpectPixel(159, 124, 0) + ExpectPixel(461, 171, 0);    // field frame
  script += ExpectPixel(160, 125, 15) + ExpectPixel(460, 170, 15);  // white field
  script += ExpectPixel(467, 124, 15) + ExpectPixel(480, 138, 4);   // up
  script += ExpectPixel(467, 157, 15) + ExpectPixel(480, 171, 4);   // down
  script += ExpectPixel(272, 175, 15) + ExpectPixel(368, 195, 4);   // "alles klar"
  // No move comes before this press, so the viewer closes only if it opened with the cursor on its
  // button.
  script += "press left\nwait 100\nrelease\nexpect-exit 0\n";
  RunScene(script, [] {
    ResetToolkitState();
    Lines({1});
    OpenScene();
    TextViewer(320, 100, 12, 15, "Anleitung");
  });
}

// ListBox(300, 100): up (427, 140)-(440, 154), down (427, 166)-(440, 180), "alles klar"
// (252, 160)-(348, 180); the cursor opens at (300, 145), on no button.
struct ListCase {
  const char* name;
  std::string actions;
  // Counts from 1 and is also the index into LevelNames of the name that should be on show.
  std::uint8_t selection;
  int beeps;
};

class ListBoxTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(ListBoxTest, StartsOnTheFirstNameAndHandsBackTheOneShown) {
  const ListCase& c = GetParam();
  std::string script = "wait-text \"alles klar\"\n" + c.actions;
  script += Expectations({std::string(LevelNames[c.selection])}, {});
  // Moves to the middle of "alles klar" and holds the button there, so that its pressed look can
  // be checked before the release.
  script += "move 300 170\nwait 20\npress left\nwait 10\n";
  script += ExpectPixel(252, 160, 2) + ExpectPixel(348, 180, 15);  // pressed
  script += "release\nexpect-exit 0\n";
  RunScene(script, [&c] {
    OpenScene();
    const std::vector<std::uint8_t> before = VideoFrame();
    // No case expects 7, so the result has to come from the list box and not from the value passed
    // in.
    std::uint8_t selection = 7;
    ListBox(300, 100, 10, 15, "Auswahl der Spielstärke"_cp, selection);
    EXPECT_EQ(selection, c.selection);
    EXPECT_EQ(VideoFrame(), before);
    EXPECT_EQ(GetColor(), 13);
    EXPECT_EQ(BeepsSoFar(), c.beeps);
  });
}

// The first case presses where the cursor opens, on no button, and the box must stay. From the
// first name, nine clicks down reach the tenth and last, and the tenth click beeps; four down and
// two up end on 1 + 4 - 2 = 3.
INSTANTIATE_TEST_SUITE_P(
    Choices, ListBoxTest,
    ::testing::Values(ListCase{"OpensOnTheFirstWhateverWasSet",
                               "press left\nwait 200\nrelease\nexpect-text \"alles klar\"\n", 1, 0},
                      ListCase{"TwoDownsGiveThree", Clicks(433, 173, 2), 3, 0},
                      ListCase{"UpOnTheFirstBeeps", Clicks(433, 147, 1), 1, 1},
                      ListCase{"DownOnTheLastBeeps", Clicks(433, 173, 10), 10, 1},
                      ListCase{"BackUp", Clicks(433, 173, 4) + Clicks(433, 147, 2), 3, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
