// The menu bar: the geometry of a three-menu table, press-drag-release selection, separators,
// and the screen under every pull-down put back.
#include "toolkit/menu.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/cp437.h"
#include "scene.h"

namespace {

using toolkit_test::ClickAt;
using toolkit_test::GameMenuTable;
using toolkit_test::RightClickAt;

using toolkit_test::BackgroundAt;
using toolkit_test::ExpectPixel;
using toolkit_test::OpenScene;
using toolkit_test::RunDirect;
using toolkit_test::RunScene;


// A blue bar with yellow titles: highlights light blue (9), shadows dark grey (8).
constexpr int BarColour = 1, Light = 9, Dark = 8;

// The table holds a title followed by its four items for each of the three menus. A test that
// calls this also calls MenuFree before its body ends.
void InitGameBar() {
  MenuInit(6, 21, 633, BarColour, 14, GameMenuTable, 3, 4, 20);
}

TEST(MenuInitTest, BarAndTitlesOfTheThreeMenuTable) {
  RunDirect([] {
    toolkit_test::DrawBackground();
    InitGameBar();
    MenuDraw();
    const struct {
      std::string_view title;
      int x;
    } titles[] = {{"  ?  ", 10}, {"Service ", 67}, {"Spielkram ", 148}};
    // Titles are eight pixels per character with 17 pixels between them: 10 + 5 * 8 + 17 = 67, and
    // 67 + 8 * 8 + 17 = 148. The trailing spaces count towards the width.
    for (const auto& t : titles) {
      TextHit hit;
      ASSERT_TRUE(FindVisibleText(t.title, &hit)) << t.title;
      EXPECT_EQ(hit.x, t.x);
      EXPECT_EQ(hit.y, 25);
    }
    // The bar covers x 6 to 633 and y 21 to 36. The last two checks look one pixel beyond its
    // right and lower edge, where the background must be untouched.
    EXPECT_EQ(toolkit_test::Pixel(6, 21), Light);
    EXPECT_EQ(toolkit_test::Pixel(633, 36), Dark);
    EXPECT_EQ(toolkit_test::Pixel(300, 30), BarColour);
    EXPECT_EQ(toolkit_test::Pixel(634, 30), BackgroundAt(634, 30));
    EXPECT_EQ(toolkit_test::Pixel(300, 37), BackgroundAt(300, 37));
    MenuFree();
  });
}

TEST(MenuInitTest, MoreThanFifteenMenusAreCutToFifteen) {
  RunDirect([] {
    std::vector<std::string> texts;
    for (int i = 1; i <= 17; ++i) {
      texts.push_back(std::string("M") + (i < 10 ? "0" : "") + std::to_string(i));
      texts.push_back("x");
    }
    // The views point into the strings owned by `texts`, so the table is built only after the last
    // push_back; a growing vector would move the strings and leave the views dangling.
    const std::vector<std::string_view> table(texts.begin(), texts.end());
    MenuInit(6, 21, 633, BarColour, 14, table.data(), 17, 1, 20);
    MenuDraw();
    EXPECT_TRUE(FindVisibleText("M15"));
    EXPECT_FALSE(FindVisibleText("M16"));
    MenuFree();
  });
}

// -1 stands for no menu or no item. `held` is the button state expected on return: 0 after a
// choice, which is made by releasing, 1 or 2 when a left or right press ended the selection.
struct SelectCase {
  std::string name;
  std::string actions;
  int menu, item, held;
};

class MenuSelectTest : public ::testing::TestWithParam<SelectCase> {};

TEST_P(MenuSelectTest, ReturnsTheItemReleasedOverOrNoChoiceWithTheButtonStillDown) {
  const SelectCase& c = GetParam();
  RunScene("wait 50\n" + c.actions + "expect-exit 0\n", [&c] {
    OpenScene();
    InitGameBar();
    MenuDraw();
    // Taken after MenuDraw, so the bar itself belongs to the picture that must be there again
    // after the selection.
    const std::vector<std::uint8_t> before = VideoFrame();
    int menu = 0, item = 0;
    MenuSelect(menu, item);
    EXPECT_EQ(menu, c.menu);
    EXPECT_EQ(item, c.item);
    // This has to be read before the loop below, which waits until the button is up.
    EXPECT_EQ(MouseButtons(), c.held);
    EXPECT_EQ(VideoFrame(), before);
    EXPECT_EQ(GetColor(), 13);
    while (MouseButtons() != 0) {
    }
    MenuFree();
  });
}

// A release that chooses no item leaves MenuSelect running. Such cases need this press away from
// the bar to end it, which is why they expect button 2 to be held.
const std::string RightClickOnBoard = "wait 100\n" + RightClickAt(400, 300);

std::vector<SelectCase> SelectCases() {
  // In the drag over two items, row y = 52 is both the lower edge of item 1 (42 + 10) and the
  // upper edge of item 2 (55 - 3), so dark there means item 1 is framed and light means item 2.
  // With no item chosen, the menu number stays 2 after a release inside the column but becomes -1
  // after one outside it.
  std::vector<SelectCase> cases = {
      {"PressAndReleaseOnATitleChoosesNothing",
       "move 100 28\nwait 20\npress left\nwait 100\nexpect-text \"Zugvorschlag\"\nrelease\nwait "
       "100\n"
       "expect-no-text \"Zugvorschlag\"\n" +
           RightClickOnBoard,
       2, -1, 2},
      {"DragToTheFirstItemFramesItWhileHeld",
       "move 100 28\nwait 20\npress left\nwait 20\nmove 100 46\nwait 50\n" +
           ExpectPixel(100, 52, Dark) + "move 100 59\nwait 50\n" + ExpectPixel(100, 52, Light) +
           ExpectPixel(100, 65, Dark) + "move 100 46\nwait 50\nrelease\n",
       2, 1, 0},
      {"DragAlongTheBarOpensTheNextMenuPastTheColumn",
       "move 30 28\nwait 20\npress left\nwait 20\nmove 60 28\nwait 50\nexpect-text \"Info\"\nmove "
       "96 28\n"
       "wait 50\nexpect-text \"Info\"\nmove 97 28\nwait 50\nexpect-no-text \"Info\"\n"
       "expect-text \"Zugvorschlag\"\nmove 100 85\nwait 50\nrelease\n",
       2, 4, 0},
      {"ReleaseBelowTheLastItemInsideTheColumn",
       "move 100 28\nwait 20\npress left\nwait 20\nmove 100 60\nwait 50\nmove 100 200\nwait "
       "50\nrelease\n" +
           RightClickOnBoard,
       2, -1, 2},
      {"ReleaseOutsideTheColumn",
       "move 100 28\nwait 20\npress left\nwait 20\nmove 100 60\nwait 50\nmove 400 60\nwait "
       "50\nrelease\n" +
           RightClickOnBoard,
       -1, -1, 2},
      {"SecondItemOfTheThirdMenu",
       "move 180 28\nwait 20\npress left\nwait 20\nmove 180 59\nwait 50\nrelease\n", 3, 2, 0},
      {"RightPressOverTheBoardWithNothingOpened", RightClickAt(400, 300), -1, -1, 2},
      {"LeftPressOnTheBarBesideTheTitlesIsIgnored",
       ClickAt(500, 28) + "wait 100\n" + RightClickAt(59, 28) + "wait 100\n" + ClickAt(400, 300),
       -1, -1, 1},
  };
  // The rows of the second menu: items at y 42, 55, 68 and 81, each ten pixels high.
  const struct {
    // Rows start 13 pixels apart but are only ten high, so y = 51 still belongs to item 1, 53
    // falls into the gap and chooses nothing, and 55 is item 2. 92 lies below the last row, which
    // ends at 90.
    int y, item;
  } rows[] = {{42, 1}, {51, 1}, {53, -1}, {55, 2}, {68, 3}, {81, 4}, {90, 4}, {92, -1}};
  for (const auto& r : rows) {
    cases.push_back({"ServiceRowAtY" + std::to_string(r.y),
                     "move 100 28\nwait 20\npress left\nwait 20\nmove 100 " + std::to_string(r.y) +
                         "\nwait 50\nrelease\n" + (r.item < 0 ? RightClickOnBoard : ""),
                     2, r.item, r.item < 0 ? 2 : 0});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Drags, MenuSelectTest, ::testing::ValuesIn(SelectCases()),
                         [](const auto& info) { return info.param.name; });

// The box starts four pixels left of its title (67 - 4 = 63) and ends twelve below the top of its
// last item: 81 + 12 = 93 with four items, 55 + 12 = 67 with two.
struct PullDownCase {
  const char* name;
  int pressX;
  int x1, y1, x2, y2;  // the box as drawn
  int titleX1;
  std::string firstItem;
};

class PullDownTest : public ::testing::TestWithParam<PullDownCase> {};

TEST_P(PullDownTest, BoxAndPressedTitleWhileOpenAndTheBarAfresh) {
  const PullDownCase& c = GetParam();
  std::string script =
      "wait 50\nmove " + std::to_string(c.pressX) + " 28\nwait 20\npress left\nwait 50\n";
  script += "expect-text \"" + c.firstItem + "\"\n";
  script += ExpectPixel(c.x1, c.y1, Light) + ExpectPixel(c.x2, c.y2, Dark);
  // The pixels just right of and just below the dark corner must still be background, which fixes
  // the size of the box exactly.
  script += ExpectPixel(c.x2 + 1, c.y2, BackgroundAt(c.x2 + 1, c.y2));
  script += ExpectPixel(c.x2, c.y2 + 1, BackgroundAt(c.x2, c.y2 + 1));
  script += ExpectPixel(c.titleX1 - 3, 22, Dark);  // the title pressed
  // Releasing on the title closes the pull-down: the title's edge turns light again and the box
  // corner shows the background, while the selection itself goes on until the right click.
  script += "release\nwait 50\n" + ExpectPixel(c.titleX1 - 3, 22, Light);
  script += ExpectPixel(c.x2, c.y2, BackgroundAt(c.x2, c.y2));
  script += RightClickOnBoard + "expect-exit 0\n";
  // MenuDraw is not called here, so the selection must work without it.
  RunScene(script, [] {
    OpenScene();
    InitGameBar();
    int menu = 0, item = 0;
    MenuSelect(menu, item);
    while (MouseButtons() != 0) {
    }
    MenuFree();
  });
}

INSTANTIATE_TEST_SUITE_P(
    Menus, PullDownTest,
    ::testing::Values(PullDownCase{"First", 30, 6, 37, 100, 67, 10, "Info"},
                      PullDownCase{"Second", 100, 63, 37, 229, 93, 67, "Zugvorschlag"},
                      PullDownCase{"Third", 180, 144, 37, 318, 67, 148, "Cursor ändern"}),
    [](const auto& info) { return std::string(info.param.name); });

// "Datei" with " Neu  ", a blank item, " -----", " ─────" and " Ende ": six characters wide, the
// items at y 42, 55, 68, 81 and 94 from x = 10; a frame's edges run 3 above and 10 below.
TEST(MenuSelectTest, SeparatorsAreNeverFramedButStillReturnTheirNumber) {
  std::string script = "wait 50\nmove 20 28\nwait 20\npress left\nwait 50\n";
  // The pointer rests four pixels inside each separator row, where an ordinary item would be
  // framed. Both places for a frame edge, y - 3 and y + 10, must keep the bar's colour.
  for (int y : {55, 68, 81}) {
    script += "move 20 " + std::to_string(y + 4) + "\nwait 50\n";
    script += ExpectPixel(30, y - 3, BarColour) + ExpectPixel(30, y + 10, BarColour);
  }
  // The counterpart: over the first item, the same column does show a frame, with its lower edge
  // at 42 + 10 = 52.
  script += "move 20 46\nwait 50\n" + ExpectPixel(30, 52, Dark);
  // y = 72 lies in the row starting at 68, the third item, so its number 3 is returned although it
  // is a separator.
  script += "move 20 72\nwait 50\nrelease\nexpect-exit 0\n";
  RunScene(script, [] {
    OpenScene();
    // Equally long items, so that none is centred behind two spaces.
    const std::string_view table[] = {"Datei", "Neu  ", "", "-----", "\xC4\xC4\xC4\xC4\xC4",
                                      "Ende "};
    MenuInit(6, 21, 633, BarColour, 14, table, 1, 5, 20);
    int menu = 0, item = 0;
    MenuSelect(menu, item);
    EXPECT_EQ(menu, 1);
    EXPECT_EQ(item, 3);
    MenuFree();
  });
}

}  // namespace
