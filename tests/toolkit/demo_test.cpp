// A demonstration scene: every kind of box, window and pull-down over a board-like background,
// worked by the robot with screenshots taken along the way.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/cp437.h"
#include "scene.h"
#include "toolkit/entry.h"
#include "toolkit/menu.h"
#include "toolkit/message_box.h"
#include "toolkit/panel.h"
#include "toolkit/text_viewer.h"
#include "toolkit/toolkit.h"

#ifndef TOOLKIT_SHOT_DIR
// When the build sets no directory, screenshots go to the directory the test runs in. Shot() and
// the existence check at the end both build their paths from this macro.
#define TOOLKIT_SHOT_DIR "."
#endif

namespace {

using toolkit_test::ClickAt;
using toolkit_test::GameMenuTable;

// A main window, the menu bar and an eight by eight board with a few stones.
void DrawBoardScene() {
  DrawWindow(0, 0, GetMaxX(), GetMaxY(), 7, 15, 10, "Reversi");
  MenuInit(6, 21, GetMaxX() - 6, 1, 14, GameMenuTable, 3, 4, 20);
  MenuDraw();
  MouseVisible(false);
  const int s = 40;
  // With s = 40 the squares cover (40, 80) to (359, 399), and the panel from (34, 74) to (365,
  // 405) leaves a border of six pixels on each side.
  DrawPanel(s - 6, 2 * s - 6, 9 * s + 5, 10 * s + 5, 7, 1, false);
  SetFillStyle(SolidFill, 7);
  Bar(s, 2 * s, 9 * s - 1, 10 * s - 1);
  SetColor(0);
  for (int i = 0; i <= 8; ++i) {
    Line(s + i * s, 2 * s, s + i * s, 10 * s);
    Line(s, 2 * s + i * s, 9 * s, 2 * s + i * s);
  }
  // Columns and rows count from 1. The centre of column 4, row 4 is x = 4 * 40 + 20 = 180, y = 5 *
  // 40 + 20 = 220. Each colour has three stones, which the score text below repeats.
  const struct {
    int column, row, colour;
  } stones[] = {{4, 4, 12}, {5, 5, 12}, {4, 5, 10}, {5, 4, 10}, {6, 4, 12}, {3, 5, 10}};
  for (const auto& stone : stones) {
    const int cx = stone.column * s + s / 2, cy = (stone.row + 1) * s + s / 2;
    SetColor(0);
    Circle(cx, cy, 15);
    SetFillStyle(SolidFill, stone.colour);
    FloodFill(cx, cy, 0);
  }
  DrawPanel(400, 80, 620, 200, 7, 2, false);
  WriteText(410, 90, 0, 7, "Rot:   3 Steine");
  WriteText(410, 105, 0, 7, "Grün:  3 Steine"_cp);
  MouseVisible(true);
}

std::string Shot(const std::string& name) {
  return "shot " + std::string(TOOLKIT_SHOT_DIR) + "/" + name + ".png\n";
}

TEST(DemoTest, EveryBoxOverABoard) {
  // The steps must follow the order of the calls in the body below. Each wait-text holds the
  // script back until the next box is on the screen, so that a click cannot reach the previous
  // one.
  const std::string script =
      "wait-text \"weiter\"\nwait 50\n" + Shot("toolkit_demo_1_message") + ClickAt(320, 187) +
      "wait-text \" Ja \"\nwait 50\n" + Shot("toolkit_demo_2_question") + ClickAt(290, 175) +
      "wait-text \"Wie heißt du, Rot?\"\ntype \"Otto\"\nwait 100\n" + Shot("toolkit_demo_3_entry") +
      "key enter\n" + "wait-text \"Anleitung\"\nwait 50\n" + ClickAt(473, 164) +
      Shot("toolkit_demo_4_viewer") + ClickAt(320, 185) + "wait-text \"alles klar\"\nwait 50\n" +
      ClickAt(433, 173) + ClickAt(433, 173) + Shot("toolkit_demo_5_list") + ClickAt(300, 170) +
      "wait 1500\nmove 100 28\nwait 20\npress left\nwait 20\nmove 100 59\nwait 50\n" +
      Shot("toolkit_demo_6_menu") + "release\nexpect-exit 0\n";
  // Set by the last statement of the body, so the check after RunScene fails if the body was left
  // early.
  bool finished = false;
  toolkit_test::RunScene(script, [&finished] {
    ResetToolkitState();
    toolkit_test::OpenScene();
    DrawBoardScene();
    const std::vector<std::uint8_t> board = VideoFrame();
    MessageBox(320, 150, "Du bist am Zug.", "Klicke auf ein Feld.", "", 7, 0);
    EXPECT_EQ(AskBox(320, 150, "Noch ein Spiel?", "", "", "Ja", "Nein", 7, 0, 1), 'J');
    EXPECT_EQ(InputBox(320, 150, "Wie heißt du, Rot?"_cp, "", "", 7, 0, 15, LetterChars), "Otto");
    const char* rules[] = {"Ziel des Spiels ist es, am Ende", "mehr Steine als der Gegner zu",
                           "haben. Ein Zug muss mindestens",  "einen gegnerischen Stein",
                           "einschließen; eingeschlossene",   "Steine wechseln die Farbe."};
    for (int i = 0; i < 6; ++i) TextLines[i + 1] = Cp437FromUtf8(rules[i]);
    // Entries 7 to 20 are emptied so that no earlier text stays in the shared array behind the six
    // rules.
    for (int i = 7; i <= 20; ++i) TextLines[i].clear();
    TextViewer(320, 100, 12, 15, "Anleitung");
    std::uint8_t level = 0;
    ListBox(300, 100, 10, 15, "Auswahl der Spielstärke"_cp, level);
    EXPECT_EQ(level, 3);
    int menu = 0, item = 0;
    MenuSelect(menu, item);
    EXPECT_EQ(menu, 2);
    EXPECT_EQ(item, 2);
    // One comparison covers every box and the pull-down: whatever any of them failed to put back
    // would still differ here.
    EXPECT_EQ(VideoFrame(), board);
    MenuFree();
    finished = true;
  });
  EXPECT_TRUE(finished);
  // These names repeat the endings passed to Shot() in the script, so both places have to change
  // together.
  for (const char* name : {"1_message", "2_question", "3_entry", "4_viewer", "5_list", "6_menu"}) {
    const std::string path = std::string(TOOLKIT_SHOT_DIR) + "/toolkit_demo_" + name + ".png";
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
  }
}

}  // namespace
