// Scenes for the toolkit tests: graphics on the headless host over a busy background, worked by
// robot scripts.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <string_view>

#include "platform/cp437.h"
#include "platform/graph.h"
#include "platform/graphics_startup.h"
#include "platform/host.h"
#include "platform/host_headless.h"
#include "platform/mouse.h"
#include "platform/video.h"
#include "tools/robot/robot.h"

namespace toolkit_test {

// Three menus of a title and four item slots of 20 characters, as the game has them.
inline const std::string_view GameMenuTable[] = {
    "  ?  ",
    "Info      ",
    "Anleitung ",
    "",
    "",
    "Service ",
    "Zug zurücknehmen   "_cp,
    "Zugvorschlag       ",
    "Spielstärke ändern "_cp,
    "Felder markieren   ",
    "Spielkram ",
    "Cursor ändern       "_cp,
    "Zugbewertung an/aus ",
    "",
    "",
};

// Tiles in all 16 colours: any pixel that a box fails to put back shows in a frame comparison.
inline int BackgroundAt(int x, int y) {
  return (x / 16 + 3 * (y / 16)) % 16;
}

inline void DrawBackground() {
  for (int y = 0; y <= GetMaxY(); y += 16) {
    for (int x = 0; x <= GetMaxX(); x += 16) {
      SetFillStyle(SolidFill, BackgroundAt(x, y));
      Bar(x, y, x + 15, y + 15);
    }
  }
}

// Graphics open, the background drawn, the cursor shown, and a drawing colour to keep.
inline void OpenScene() {
  MouseReset();
  StartGraphics();
  DrawBackground();
  MouseVisible(true);
  SetColor(13);
}

// Runs scene on the headless host without a script, for the primitives that do not wait.
inline void RunDirect(const std::function<void()>& scene) {
  HeadlessHost host;
  const int code = RunProgram(host, MachineConfig{}, [&scene] {
    MouseReset();
    StartGraphics();
    scene();
  });
  EXPECT_EQ(code, 0);
}

// Runs scene under the robot following script; the test fails with the robot's reason.
inline void RunScene(const std::string& script, const std::function<void()>& scene) {
  RobotOptions options;
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string name = std::string(info->test_suite_name()) + "." + info->name();
  std::string shot;
  for (char c : name) shot += (c == '/' || c == '.') ? '_' : c;
  options.failureShot = ::testing::TempDir() + "toolkit_failure_" + shot + ".png";
  const RobotResult result = RunRobot(options, script, name, scene);
  EXPECT_TRUE(result.ok) << RobotReport(result);
}

inline int Pixel(int x, int y) {
  return VideoFrame()[static_cast<std::size_t>(y) * VideoWidth() + static_cast<std::size_t>(x)];
}

// A click as a hand makes it, in the robot's raw commands: the pointer comes to rest before the
// button goes down, at moments the test chooses.
inline std::string ClickAt(int x, int y, const std::string& button = "left") {
  return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 20\npress " + button +
         "\nwait 100\nrelease\nwait 100\n";
}

inline std::string RightClickAt(int x, int y) {
  return ClickAt(x, y, "right");
}

// A script line that checks one pixel while a box is open.
inline std::string ExpectPixel(int x, int y, int colour) {
  return "expect-pixel " + std::to_string(x) + " " + std::to_string(y) + " " +
         std::to_string(colour) + "\n";
}

}  // namespace toolkit_test
