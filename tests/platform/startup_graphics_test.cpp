// Opening graphics at start-up: the state a good start leaves, the error reports and exit code
// of a failed open, and the text mode restored once however the program ends.
#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"
#include "platform/graph.h"
#include "platform/graphics_startup.h"
#include "platform/host.h"
#include "platform/host_headless.h"
#include "platform/mouse.h"
#include "platform/mouse_driver.h"
#include "platform/pc.h"
#include "platform/video.h"

namespace {

// Each case runs a lambda as the whole program through RunProgram on a fresh HeadlessHost, with
// MachineConfig choosing the adapter or the error that opening graphics meets. The lambda calls
// MouseReset before StartGraphics; what outlasts the run, such as the exit code, console text and
// GraphCounters, is checked after RunProgram returns. The counters are expected to be 1 in case
// after case, so they must start afresh with each run.
TEST(StartGraphicsTest, OpensTheDetectedModeWithTheMouseOverTheWholeScreen) {
  struct Case {
    Adapter adapter;
    int maxX, maxY;
  };
  for (Case c : {Case{Adapter::Vga, 639, 479}, Case{Adapter::Ega, 639, 349}}) {
    SCOPED_TRACE(c.maxY);
    HeadlessHost host;
    MachineConfig config;
    config.adapter = c.adapter;
    const int code = RunProgram(host, config, [&c] {
      ASSERT_TRUE(MouseReset());
      // Away from the origin, so that reading 0, 0 below shows that StartGraphics moved the
      // pointer.
      MouseDriverMoveTo(200, 100);
      StartGraphics();
      EXPECT_TRUE(VideoGraphicsOn());
      EXPECT_EQ(VideoHeight(), c.maxY + 1);
      EXPECT_EQ(ScreenMaxX, c.maxX);
      EXPECT_EQ(ScreenMaxY, c.maxY);
      const MouseDriverState& mouse = MouseDriver();
      EXPECT_EQ(mouse.minX, 0);
      EXPECT_EQ(mouse.maxX, c.maxX);
      EXPECT_EQ(mouse.minY, 0);
      EXPECT_EQ(mouse.maxY, c.maxY);
      int x, y;
      MouseGetPos(x, y);
      EXPECT_EQ(x, 0);
      EXPECT_EQ(y, 0);
      EXPECT_TRUE(CursorHidden);
      EXPECT_FALSE(MouseCursorShown());
      EXPECT_TRUE(MousePresent);
    });
    EXPECT_EQ(code, 0);
  }
}

TEST(StartGraphicsTest, AFailedOpenReportsOnTheConsoleAndStopsWithCodeOne) {
  struct Case {
    int error;
    bool hints;
  };
  for (Case c : {Case{grFileNotFound, true}, Case{grNotDetected, false},
                 Case{grInvalidDriver, false}, Case{grError, false}}) {
    SCOPED_TRACE(c.error);
    HeadlessHost host;
    MachineConfig config;
    config.graphicsError = c.error;
    // Stays false only if StartGraphics ends the program from within; exit code 1 alone would not
    // show that.
    bool returned = false;
    const int code = RunProgram(host, config, [&returned] {
      MouseReset();
      StartGraphics();
      returned = true;
    });
    EXPECT_EQ(code, 1);
    EXPECT_FALSE(returned);
    // The whole console text is compared, so a missing hint and an extra one both fail.
    std::string expected = "Graphics error: " + Utf8FromCp437(GraphErrorMsg(c.error)) + "\n";
    if (c.hints) expected += "Falscher BGI-Pfad.\nBGI-Dateien ins aktuelle Verzeichnis legen!\n";
    EXPECT_EQ(host.Console(), expected);
    EXPECT_EQ(GraphCounters().restoreCrtModeCalls, 1);
  }
}

int RestoresSeenByEarlierAction = -1;

void EarlierAction() {
  // Taken while the exit actions run: 1 means that the text mode was already back by then, -1 that
  // this action never ran.
  RestoresSeenByEarlierAction = GraphCounters().restoreCrtModeCalls;
}

TEST(GraphicsExitHandlerTest, RestoresTheTextModeOnceAndEarlierActionsStillRun) {
  struct Case {
    const char* name;
    int graphicsError;
    int haltCode;  // -1: return normally
    int exitCode;
  };
  for (Case c : {Case{"return", 0, -1, 0}, Case{"halt", 0, 3, 3},
                 Case{"failed open", grFileNotFound, -1, 1}}) {
    SCOPED_TRACE(c.name);
    RestoresSeenByEarlierAction = -1;
    HeadlessHost host;
    MachineConfig config;
    config.graphicsError = c.graphicsError;
    const int code = RunProgram(host, config, [&c] {
      // Set before StartGraphics, so that the exit handler under test has an earlier action to
      // pass control on to.
      ExitProc = EarlierAction;
      MouseReset();
      StartGraphics();
      // Not reached after a failed open, whose exit code 1 comes from StartGraphics itself.
      if (c.haltCode >= 0) Halt(c.haltCode);
    });
    EXPECT_EQ(code, c.exitCode);
    EXPECT_EQ(RestoresSeenByEarlierAction, 1);
    EXPECT_EQ(GraphCounters().restoreCrtModeCalls, 1);
    EXPECT_EQ(GraphCounters().closeGraphCalls, 1);
    EXPECT_EQ(GraphCounters().initGraphCalls, 1);
  }
}

}  // namespace
