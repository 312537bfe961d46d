// The mouse interface on the emulated driver: detection, visibility bookkeeping, ranges,
// rectangle tests and the cursor shapes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/host.h"
#include "platform/host_headless.h"
#include "platform/mouse.h"
#include "platform/mouse_driver.h"
#include "platform/pc.h"

namespace {

using PcMemory::BiosDataSegment;
using PcMemory::VideoModeOffset;

// Runs body on a freshly powered-on PC with the given mouse equipment.
void OnFreshPc(const std::function<void()>& body,
               MouseDriverKind mouse = MouseDriverKind::Installed) {
  // Each call builds its own host and configuration. Tests that loop over cases rely on this,
  // because they compare driver counts such as resets with fixed numbers.
  HeadlessHost host;
  MachineConfig config;
  config.mouse = mouse;
  RunProgram(host, config, body);
}

TEST(MouseResetTest, NoDriverBehindTheVectorMeansNoCallAndNoModeChange) {
  for (MouseDriverKind kind : {MouseDriverKind::NullVector, MouseDriverKind::IretVector}) {
    SCOPED_TRACE(static_cast<int>(kind));
    OnFreshPc(
        [] {
          PokeByte(BiosDataSegment, VideoModeOffset, 7);
          EXPECT_FALSE(MouseReset());
          EXPECT_FALSE(MousePresent);
          EXPECT_EQ(MouseDriver().calls, 0);
          EXPECT_EQ(PeekByte(BiosDataSegment, VideoModeOffset), 7);
        },
        kind);
  }
}

TEST(MouseResetTest, DriverAnswersAndOnlyTheMonochromeModeByteIsChanged) {
  struct Case {
    std::uint8_t before, after;
  };
  for (Case c : {Case{7, 6}, Case{3, 3}, Case{6, 6}, Case{0x12, 0x12}}) {
    SCOPED_TRACE(c.before);
    OnFreshPc([c] {
      PokeByte(BiosDataSegment, VideoModeOffset, c.before);
      EXPECT_TRUE(MouseReset());
      EXPECT_TRUE(MousePresent);
      EXPECT_EQ(MouseDriver().resets, 1);
      EXPECT_EQ(PeekByte(BiosDataSegment, VideoModeOffset), c.after);
      EXPECT_TRUE(CursorHidden);
      EXPECT_FALSE(MouseCursorShown());
    });
  }
}

// Mouse drivers keep a count of hides, so two hides in a row need two shows before the cursor
// appears. MouseVisible therefore compares the request with CursorHidden and passes on only real
// changes.
TEST(MouseVisibleTest, OnlyChangesReachTheDriver) {
  OnFreshPc([] {
    MouseReset();
    // A reference to the live state, so the counts read further down include the calls made in
    // between.
    const MouseDriverState& driver = MouseDriver();
    MouseVisible(false);  // already hidden after the reset
    EXPECT_EQ(driver.hides, 0);
    MouseVisible(true);
    MouseVisible(true);
    EXPECT_EQ(driver.shows, 1);
    EXPECT_TRUE(MouseCursorShown());

    // The second hide is held back, which is why the single show after it is enough to bring the
    // cursor back. In total the driver sees one hide and two shows.
    MouseVisible(false);
    MouseVisible(false);
    MouseVisible(true);
    EXPECT_TRUE(MouseCursorShown());
    EXPECT_FALSE(CursorHidden);
    EXPECT_EQ(driver.hides, 1);
    EXPECT_EQ(driver.shows, 2);
  });
}

TEST(MouseSetRangeTest, ReversedCornersAreOrderedAndThePointerStaysInside) {
  OnFreshPc([] {
    MouseReset();
    // The pointer starts outside the coming range, so setting the range must itself pull it in, to
    // the nearest corner (100, 50).
    MouseDriverMoveTo(300, 300);
    MouseSetRange(100, 50, 10, 5);
    const MouseDriverState& driver = MouseDriver();
    EXPECT_EQ(driver.minX, 10);
    EXPECT_EQ(driver.maxX, 100);
    EXPECT_EQ(driver.minY, 5);
    EXPECT_EQ(driver.maxY, 50);
    int x, y;
    MouseGetPos(x, y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 50);
    MouseSetPos(0, 0);
    MouseGetPos(x, y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 5);
    // Each axis is limited by itself: x = -7 rises to the minimum 10, and y = 1000 drops to the
    // maximum 50.
    MouseDriverMoveTo(-7, 1000);
    MouseGetPos(x, y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 50);
  });
}

// The driver's set-position service, however it is called, takes the host's pointer along.
TEST(MouseSetPosTest, TheDriverMovesTheHostPointerToTheClampedPosition) {
  struct WarpRecorder : HeadlessHost {
    std::vector<std::pair<int, int>> warps;
    void WarpPointer(int x, int y) override { warps.emplace_back(x, y); }
  } host;
  RunProgram(host, {}, [] {
    MouseReset();
    MouseSetRange(10, 5, 100, 50);
    MouseSetPos(40, 30);
    Registers r;
    r.ax = 4;
    r.cx = 500;
    r.dx = 2;
    Int33(r);
    MouseDriverMoveTo(60, 20);  // the host's own move is not echoed back
  });
  EXPECT_EQ(host.warps, (std::vector<std::pair<int, int>>{{40, 30}, {100, 5}}));
}

// After a reset the driver shows its own arrow, the same the program calls ArrowCursor.
TEST(MouseResetTest, TheDriverStartsWithItsOwnArrow) {
  OnFreshPc([] {
    MouseSetCursor(HourglassCursor.hotX, HourglassCursor.hotY, HourglassCursor);
    MouseReset();
    const MouseDriverState& driver = MouseDriver();
    EXPECT_TRUE(std::equal(driver.screenMask, driver.screenMask + 16, ArrowCursor.screenMask));
    EXPECT_TRUE(std::equal(driver.cursorMask, driver.cursorMask + 16, ArrowCursor.cursorMask));
    EXPECT_EQ(driver.hotX, 0);
    EXPECT_EQ(driver.hotY, 0);
  });
}

TEST(MouseInRectTest, BordersBelongToTheRectangleWhateverTheCornerOrder) {
  struct Case {
    int x, y;
    bool inside;
  };
  // The rectangle spans x 10 to 30 and y 20 to 40. The points lie on the edges and corners, which
  // count as inside, and one pixel beyond them, which does not.
  const Case cases[] = {
      {10, 25, true},  {30, 25, true},  {20, 20, true}, {20, 40, true},
      {10, 20, true},  {30, 40, true},  {9, 25, false}, {31, 25, false},
      {20, 19, false}, {20, 41, false}, {9, 19, false}, {31, 41, false},
  };
  OnFreshPc([&cases] {
    MouseReset();
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
      MouseDriverMoveTo(c.x, c.y);
      EXPECT_EQ(MouseInRect(10, 20, 30, 40), c.inside);
      // The same rectangle with both corner coordinates exchanged, then with only the x values
      // exchanged; x and y have to be ordered independently.
      EXPECT_EQ(MouseInRect(30, 40, 10, 20), c.inside);
      EXPECT_EQ(MouseInRect(30, 20, 10, 40), c.inside);
    }
  });
}

TEST(MouseClickInRectTest, TheWholeButtonWordMustMatchAndOutsideTheButtonsAreNotRead) {
  struct Case {
    int x;
    std::uint16_t held;
    int button;
    bool click;
    int driverCalls;
  };
  // The held word is compared as a whole, not tested for a bit: with both buttons down it is 3 and
  // matches neither 1 nor 2. Inside the rectangle two driver calls are expected. Outside, one is
  // enough, since the position already settles the answer.
  const Case cases[] = {
      {20, 1, 1, true, 2},  {20, 2, 2, true, 2},  {20, 2, 1, false, 2}, {20, 3, 1, false, 2},
      {20, 3, 2, false, 2}, {20, 0, 1, false, 2}, {9, 1, 1, false, 1},  {31, 2, 2, false, 1},
  };
  OnFreshPc([&cases] {
    MouseReset();
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.x) + " held " + std::to_string(c.held));
      MouseDriverMoveTo(c.x, 30);
      MouseDriverSetButtons(c.held);
      // The counter runs on over all cases, so only the difference across the one call is
      // compared.
      const int before = MouseDriver().calls;
      EXPECT_EQ(MouseClickInRect(10, 20, 30, 40, c.button), c.click);
      EXPECT_EQ(MouseDriver().calls - before, c.driverCalls);
    }
  });
}

// A browser's click is a press and a release in one moment, often with the move before it.
// Each poll sees one step: the moves so far, or one button change, and each button change stays
// for the hold time, so no click is lost and a press is read where the pointer was last seen.
TEST(MouseQueueTest, PollsTakeTheMovesOrOneButtonChangeHeldForTheHoldTime) {
  OnFreshPc([] {
    MouseReset();
    MouseSetRange(0, 0, 100, 100);
    MouseDriverQueueMove(10, 10);
    MouseDriverQueueMove(500, 40);  // folds into the move before; clamped when it is taken
    MouseDriverQueueButtons(1);
    MouseDriverQueueButtons(0);
    MouseDriverQueueButtons(2);
    MouseDriverQueueMove(20, 30);
    MouseDriverQueueButtons(0);
    struct Step {
      int x, y, buttons;
      bool held;  // came only after the hold time
    };
    const Step steps[] = {{100, 40, 0, false}, {100, 40, 1, false}, {100, 40, 0, true},
                          {100, 40, 2, true},  {20, 30, 2, false},  {20, 30, 0, true}};
    const auto poll = [] {
      Registers r;
      r.ax = 3;
      Int33(r);
      return r;
    };
    Registers r = poll();
    std::int64_t seenAt = CurrentHost().Micros(), buttonsSeenAt = seenAt;
    int buttons = 0;
    for (const Step& want : steps) {
      SCOPED_TRACE(&want - steps);
      EXPECT_EQ(r.cx, want.x);
      EXPECT_EQ(r.dx, want.y);
      EXPECT_EQ(r.bx, want.buttons);
      const std::int64_t now = CurrentHost().Micros();
      if (want.held) {
        EXPECT_GE(now - buttonsSeenAt, MouseHoldMicros);
        EXPECT_LE(now - buttonsSeenAt, MouseHoldMicros + 100);
      } else {
        EXPECT_LE(now - seenAt, 100);
      }
      seenAt = now;
      if (want.buttons != buttons) buttonsSeenAt = now;
      buttons = want.buttons;
      // Poll on until the program sees something new.
      const Registers before = r;
      for (int polls = 0; polls < 2000 && MouseDriverInputPending(); ++polls) {
        r = poll();
        if (r.bx != before.bx || r.cx != before.cx || r.dx != before.dx) break;
      }
    }
    EXPECT_FALSE(MouseDriverInputPending());
  });
}

// The rectangle test reads the position in one poll and the buttons in the next: a click
// queued all at once still reaches the button test pressed.
TEST(MouseQueueTest, AQuickClickIsSeenByTheRectangleTestAndAResetDropsTheQueue) {
  OnFreshPc([] {
    MouseReset();
    MouseDriverQueueMove(20, 30);
    MouseDriverQueueButtons(1);
    MouseDriverQueueButtons(0);
    EXPECT_TRUE(MouseDriverInputPending());
    bool clicked = false;
    for (int poll = 0; poll < 4 && !clicked; ++poll)
      clicked = MouseClickInRect(10, 20, 30, 40, 1);
    EXPECT_TRUE(clicked);
    MouseDriverQueueButtons(1);
    ResetMouseDriver(true, 640, 480);
    EXPECT_FALSE(MouseDriverInputPending());
    EXPECT_EQ(MouseButtons(), 0);
  });
}

// A host that waits for the program to read the mouse counts the polls: only function 3 counts,
// and the count has grown already when the poll lets the host run, so the host can queue input
// that this very poll takes.
TEST(MouseQueueTest, PollsAreCountedBeforeTheHostRuns) {
  HeadlessHost host;
  std::vector<std::uint64_t> seen;
  host.onTick = [&seen](std::int64_t) { seen.push_back(MouseDriver().polls); };
  RunProgram(host, MachineConfig{}, [&seen] {
    MouseReset();
    EXPECT_EQ(MouseDriver().polls, 0u);
    MouseShow();
    MouseSetPos(5, 5);
    MouseSetRange(0, 0, 100, 100);
    EXPECT_EQ(MouseDriver().polls, 0u);
    seen.clear();
    MouseButtons();
    int x = 0, y = 0;
    MouseGetPos(x, y);
    EXPECT_EQ(seen, (std::vector<std::uint64_t>{1, 2}));
    ResetMouseDriver(true, 640, 480);
    EXPECT_EQ(MouseDriver().polls, 0u);
  });
}

// B: both mask bits 0, W: screen 0 and cursor 1, '.': screen 1 and cursor 0.
std::vector<std::string> Picture(const CursorShape& shape) {
  std::vector<std::string> rows;
  for (int row = 0; row < 16; ++row) {
    std::string line;
    // Bit 15 is the leftmost pixel. A row with screen mask 0x1FFF and cursor mask 0x4000, for
    // example, reads "BWB" followed by 13 dots.
    for (int bit = 15; bit >= 0; --bit) {
      const bool screen = (shape.screenMask[row] >> bit) & 1,
                 cursor = (shape.cursorMask[row] >> bit) & 1;
      // Both bits set would invert the background. It is shown as '?', which occurs in none of the
      // expected pictures, so such a pixel fails the comparison.
      line += screen ? (cursor ? '?' : '.') : (cursor ? 'W' : 'B');
    }
    rows.push_back(line);
  }
  return rows;
}

TEST(CursorShapeTest, MasksDrawThePicturesWithTheirHotSpots) {
  struct Case {
    const CursorShape* shape;
    int hotX, hotY;
    std::vector<std::string> picture;
  };
  // The hot spots belong to the pictures: the arrow's tip, the top of the hand's raised finger,
  // and the narrow middle of the hourglass.
  const Case cases[] = {
      {&ArrowCursor,
       0,
       0,
       {"BB..............", "BWB.............", "BWWB............", "BWWWB...........",
        "BWWWWB..........", "BWWWWWB.........", "BWWWWWWB........", "BWWWWWWWB.......",
        "BWWWWWWWWB......", "BWWWWWWWWWB.....", "BWWWWWB.........", "BWB.BWWB........",
        "BB..BWWB........", ".....BWWB.......", ".....BWWB.......", "......BWWB......"}},
      {&HandCursor,
       1,
       0,
       {".BBB............", ".BWWBB..........", "..BWWWB.........", "...BBWWBB.......",
        "....BBWWWB......", "...BWWBWBBBBB...", "..BWBWWBWWWWWB..", ".BBWWBBWWWWBWB..",
        "BWWBWWBBBBBWWWB.", "BBWWBBWWWWBWWWB.", ".BBBWWWWWWBWWWBB", "..BWWWWWBWWBWWWB",
        "...BWWWWWBWWWWWB", "....BBWWWBWWWWB.", "......BWWBWWWWB.", ".......BBBBBBB.."}},
      {&HourglassCursor,
       7,
       7,
       {"BBBBBBBBBBBBBBBB", "BWWWWWWWWWWWWWWB", "BWWBBBBBBBBBBWWB", "BBWWBBBBBBBBWWBB",
        ".BBWWBBBBBBWWBB.", "..BBWWBBBBWWBB..", "...BBWWBBWWBB...", "....BBWWWWBB....",
        "...BBWWBBWWBB...", "..BBWWBBBBWWBB..", ".BBWWBBWWBBWWBB.", "BBWWBBWWWWBBWWBB",
        "BWWBBWWWWWWBBWWB", "BWWWWWWWWWWWWWWB", "BBBBBBBBBBBBBBBB", "................"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hotX);
    EXPECT_EQ(Picture(*c.shape), c.picture);
    EXPECT_EQ(c.shape->hotX, c.hotX);
    EXPECT_EQ(c.shape->hotY, c.hotY);
  }
}

TEST(CursorShapeTest, MouseSetCursorHandsMasksAndHotSpotToTheDriver) {
  OnFreshPc([] {
    MouseReset();
    // The hand's hot spot (1, 0) has two different coordinates, so exchanging them would be
    // noticed.
    MouseSetCursor(HandCursor.hotX, HandCursor.hotY, HandCursor);
    const MouseDriverState& driver = MouseDriver();
    for (int row = 0; row < 16; ++row) {
      EXPECT_EQ(driver.screenMask[row], HandCursor.screenMask[row]) << row;
      EXPECT_EQ(driver.cursorMask[row], HandCursor.cursorMask[row]) << row;
    }
    EXPECT_EQ(driver.hotX, 1);
    EXPECT_EQ(driver.hotY, 0);
  });
}

}  // namespace
