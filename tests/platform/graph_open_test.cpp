// Opening and closing graphics: the result codes of a failed InitGraph, the modes it opens,
// the messages, and what RestoreCrtMode and CloseGraph give back.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/graph.h"
#include "platform/host.h"
#include "platform/host_headless.h"
#include "platform/video.h"

namespace {

// Opens and closes graphics inside RunProgram for different machines and hosts, and compares the
// result code, the mode and the frame. RefusingHost is a host that opens no display and gives a
// reason, which must come back in the error message. The order of calls matters: a driver is
// registered first, then InitGraph runs, then GraphResult is read, and reading it sets it back to
// grOk.
class RefusingHost : public HeadlessHost {
 public:
  bool OpenDisplay(int, int, std::string& reason) override {
    reason = "no screen in this test";
    return false;
  }
};

struct OpenCase {
  const char* name;
  Adapter adapter;
  // Goes into the machine's configuration; 0 means that the machine reports no error.
  int machineError;
  bool registered;
  int driver, mode;
  bool hostRefuses;
  int result;
  // Failing cases leave these at 0, and the test returns before it would read them.
  int openedDriver = 0, openedMode = 0, maxY = 0;  // on success
};

const OpenCase OpenCases[] = {
    {"broken driver of the machine", Adapter::Vga, grError, true, Detect, 0, false, grError},
    {"no driver registered", Adapter::Vga, 0, false, Detect, 0, false, grFileNotFound},
    {"unknown driver", Adapter::Vga, 0, true, 7, 0, false, grInvalidDriver},
    {"no such VGA mode", Adapter::Vga, 0, true, VGA, 5, false, grInvalidMode},
    {"EGA has no 480-line mode", Adapter::Vga, 0, true, EGA, VGAHi, false, grInvalidMode},
    {"VGA driver on an EGA card", Adapter::Ega, 0, true, VGA, VGAHi, false, grNotDetected},
    {"the host shows no graphics", Adapter::Vga, 0, true, Detect, 0, true, grNotDetected},
    {"detected VGA", Adapter::Vga, 0, true, Detect, 0, false, grOk, VGA, VGAHi, 479},
    {"detected EGA", Adapter::Ega, 0, true, Detect, 0, false, grOk, EGA, EGAHi, 349},
    {"EGA mode on a VGA card", Adapter::Vga, 0, true, EGA, EGAHi, false, grOk, EGA, EGAHi, 349},
};

TEST(InitGraphTest, FailsWithTheMatchingCodeOrOpensTheAskedMode) {
  for (const OpenCase& c : OpenCases) {
    SCOPED_TRACE(c.name);
    HeadlessHost headless;
    RefusingHost refusing;
    // Both choices are bound as a HeadlessHost reference, so nothing is copied and the refusing
    // host keeps its own OpenDisplay.
    HeadlessHost& host = c.hostRefuses ? refusing : headless;
    MachineConfig config;
    config.adapter = c.adapter;
    config.graphicsError = c.machineError;
    RunProgram(host, config, [&c, &host] {
      if (c.registered) {
        EXPECT_GE(RegisterBGIdriver(EgaVgaDriver), 0);
      }
      // Copies, because InitGraph changes both variables and the table is const.
      int driver = c.driver, mode = c.mode;
      InitGraph(driver, mode, "");
      EXPECT_EQ(GraphResult(), c.result);
      // The first reading cleared the code, so a second one must give grOk even after a failure.
      EXPECT_EQ(GraphResult(), grOk);
      EXPECT_EQ(VideoGraphicsOn(), c.result == grOk);
      EXPECT_EQ(host.DisplayOpen(), c.result == grOk);
      if (c.result != grOk) {
        // On failure the error code is also left in the driver variable.
        EXPECT_EQ(driver, c.result);
        return;
      }
      EXPECT_EQ(driver, c.openedDriver);
      EXPECT_EQ(mode, c.openedMode);
      EXPECT_EQ(GetMaxX(), 639);
      EXPECT_EQ(GetMaxY(), c.maxY);
      EXPECT_EQ(GetMaxColor(), 15);
      EXPECT_EQ(VideoHeight(), c.maxY + 1);
      // One byte per pixel, all 0: 640 x 480 = 307200 for VGA and 640 x 350 = 224000 for EGA.
      EXPECT_EQ(VideoFrame(), std::vector<std::uint8_t>(640u * (c.maxY + 1u), 0));
    });
  }
}

TEST(InitGraphTest, OnlyTheLinkedInDriverRegistersAndMessagesSayWhatFailed) {
  RefusingHost host;
  RunProgram(host, {}, [] {
    static const unsigned char other[] = "another driver";
    EXPECT_LT(RegisterBGIdriver(other), 0);
    // The refused registration sets the result code; reading it here clears it before the real
    // driver is registered.
    EXPECT_EQ(GraphResult(), grInvalidDriver);
    RegisterBGIdriver(EgaVgaDriver);
    int driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
    EXPECT_EQ(GraphResult(), grNotDetected);
    EXPECT_NE(GraphErrorMsg(grNotDetected).find("no screen in this test"), std::string::npos);
  });
  std::set<std::string> messages;
  for (int code = grInvalidFontNum; code <= grOk; ++code) messages.insert(GraphErrorMsg(code));
  // The set drops duplicates, so its size matches the number of codes, both ends included, only if
  // no two messages are alike.
  EXPECT_EQ(messages.size(), static_cast<std::size_t>(grOk - grInvalidFontNum + 1));
  EXPECT_EQ(messages.count(""), 0u);
  // A code without a message of its own is named by its number.
  EXPECT_NE(GraphErrorMsg(-99).find("-99"), std::string::npos);
}

TEST(CloseGraphTest, RestoreCrtModeEndsTheDisplayAndCloseGraphReleasesTheFrame) {
  HeadlessHost host;
  RunProgram(host, {}, [&host] {
    // Closing before anything was opened reports an error, yet it counts as a call: with the later
    // one it makes the 2 expected at the end.
    CloseGraph();
    EXPECT_EQ(GraphResult(), grNoInitGraph);
    RegisterBGIdriver(EgaVgaDriver);
    int driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
    ASSERT_TRUE(host.DisplayOpen());
    RestoreCrtMode();
    EXPECT_FALSE(host.DisplayOpen());
    EXPECT_FALSE(VideoGraphicsOn());
    CloseGraph();
    EXPECT_EQ(GraphResult(), grOk);
    EXPECT_TRUE(VideoFrame().empty());
    // Drawing without graphics goes nowhere.
    Bar(0, 0, 10, 10);
    OutTextXY(0, 0, "x");
    // The frame is empty by now, so the answer must be 0 without a pixel to read.
    EXPECT_EQ(GetPixel(0, 0), 0);
    EXPECT_FALSE(FindVisibleText("x"));
    EXPECT_EQ(GraphCounters().initGraphCalls, 1);
    EXPECT_EQ(GraphCounters().restoreCrtModeCalls, 1);
    EXPECT_EQ(GraphCounters().closeGraphCalls, 2);
  });
}

}  // namespace
