// The robot runner on small scene programs: waits, pointer and keys reaching the program, checks,
// the machine options, the end of the program and of the script, and failure reports.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/cp437.h"
#include "platform/graph.h"
#include "platform/graphics_startup.h"
#include "platform/mouse.h"
#include "platform/pc.h"
#include "platform/video.h"
#include "tools/robot/robot.h"

namespace {

// Replaces the text line at y with text in colour.
void ShowLine(int y, std::string_view cp437, int colour = 15) {
  SetFillStyle(SolidFill, 0);
  Bar(0, y, GetMaxX(), y + 7);
  SetColor(colour);
  OutTextXY(0, y, cp437);
}

void WaitForRelease() {
  while (MouseButtons() != 0) {
  }
}

// Waits for a left click on the button text, answers with where it landed and a green mark
// there, then collects typed keys until Enter and reports the next key's codes; Esc ends with 7.
void FormScene() {
  MouseReset();
  StartGraphics();
  MouseVisible(true);
  SetColor(14);
  OutTextXY(200, 100, "Klick mich");
  int x = 0, y = 0;
  while ((MouseButtons() & 1) == 0) {
  }
  MouseGetPos(x, y);
  WaitForRelease();
  SetFillStyle(SolidFill, 0);
  Bar(200, 100, 279, 107);  // the button goes away
  PutPixel(x, y, 10);
  ShowLine(300, "Geklickt bei " + std::to_string(x) + " " + std::to_string(y));
  std::string typed;
  for (std::uint8_t key = ReadKey(); key != 13; key = ReadKey()) typed += static_cast<char>(key);
  ShowLine(320, "Eingabe: " + typed);
  const int first = ReadKey();
  const int second = first == 0 ? ReadKey() : -1;
  ShowLine(340, "Taste " + std::to_string(first) + " " + std::to_string(second));
  while (ReadKey() != 27) {
  }
  Halt(7);
}

TEST(RobotRunnerTest, PointerAndKeysReachTheProgramAndChecksSeeItsAnswers) {
  const RobotResult result = RunRobot({},
                                      "wait-text \"Klick\"\n"
                                      "click-text \"Klick mich\"\n"
                                      "wait-gone \"Klick mich\" 1000\n"
                                      "expect-text \"Geklickt bei 240 104\"\n"
                                      "expect-pixel 240 104 10\n"
                                      "expect-pixel 241 104 0\n"
                                      "type \"Grüße\"\n"
                                      "key enter\n"
                                      "wait-text \"Eingabe: Grüße\" 100\n"
                                      "key f1\n"
                                      "expect-text \"Taste 0 59\"\n"
                                      "key del\n"
                                      "key esc\n"
                                      "expect-exit 7 1000\n",
                                      "form", FormScene);
  EXPECT_TRUE(result.ok) << RobotReport(result);
  EXPECT_EQ(result.exitCode, 7);
}

TEST(RobotRunnerTest, WaitingSeesATextThatIsShownOnlyBriefly) {
  const RobotResult result = RunRobot({}, "wait-text \"Kurz\" 5000\n", "brief", [] {
    StartGraphics();
    Delay(100);
    ShowLine(50, "Kurz");
    Delay(300);
    ShowLine(50, "");
    ReadKey();
  });
  EXPECT_TRUE(result.ok) << RobotReport(result);
}

// Reports every press with the pointer's position and the buttons held.
void PointerScene() {
  MouseReset();
  StartGraphics();
  while (true) {
    int buttons = 0;
    while ((buttons = MouseButtons()) == 0) {
    }
    int x = 0, y = 0;
    MouseGetPos(x, y);
    ShowLine(0, "Punkt " + std::to_string(x) + " " + std::to_string(y) + " Tasten " +
                    std::to_string(buttons));
    WaitForRelease();
  }
}

TEST(RobotRunnerTest, PointerCommandsLandWhereTheModeAndTheDriverPutThem) {
  struct Case {
    bool ega;
    const char* script;
    const char* report;
  };
  const Case cases[] = {
      // A disc's centre: squares of a twelfth of the height, A1 one square in and two down.
      {false, "click-square C4\n", "Punkt 140 220 Tasten 1"},
      {false, "click-square h8\n", "Punkt 340 380 Tasten 1"},
      {true, "click-square C4\n", "Punkt 101 159 Tasten 1"},
      {true, "click-square A1\n", "Punkt 43 72 Tasten 1"},
      {false, "right-click 5 6\n", "Punkt 5 6 Tasten 2"},
      // The pointer stops at the edges of the screen, as a real one does.
      {false, "move -5 999\npress left\n", "Punkt 0 479 Tasten 1"},
      {true, "press right\nwait 10\nrelease\nwait 10\nmove 700 400\npress left\n",
       "Punkt 639 349 Tasten 1"},
      {false, "move 9 9\npress both\n", "Punkt 9 9 Tasten 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    RobotOptions options;
    options.ega = c.ega;
    const std::string script =
        std::string(c.script) + "wait-text \"" + c.report + "\" 1000\nrelease\nwait 10\n";
    const RobotResult result = RunRobot(options, script, "pointer", PointerScene);
    EXPECT_TRUE(result.ok) << RobotReport(result);
    // The robot stopped the program when the script was through; its code is not reported.
    EXPECT_FALSE(result.exitCode.has_value());
  }
}

// A question as the boxes ask it, again and again: a second of animation that reads the mouse but
// takes no click, the buttons awaited up, then the two answers checked in turn (the right button
// would cancel), then a second's pause with the answer shown.
void QuestionScene() {
  MouseReset();
  StartGraphics();
  MouseVisible(true);
  for (int answers = 1;; ++answers) {
    for (int i = 0; i < 100; ++i) {
      PutPixel(i, 10, i % 2 ? 14 : 0);
      for (int poll = 0; poll < 100; ++poll) MouseButtons();  // 10 ms, buttons ignored
    }
    ShowLine(100, "Ja    Nein");
    WaitForRelease();  // as a box does first: a press read here is lost
    bool yes = false, no = false;
    do {
      yes = MouseClickInRect(0, 100, 15, 107, 1);
      no = MouseClickInRect(48, 100, 79, 107, 1);
    } while (!yes && !no && MouseButtons() != 2);
    ShowLine(100, "");
    ShowLine(120, "Antwort " + std::to_string(answers) + (yes ? " J" : " N"));
    Delay(1000);
  }
}

TEST(RobotRunnerTest, ClicksWaitUntilTheProgramListensAndTapsDoNot) {
  struct Case {
    const char* script;
    const char* why;
  };
  const Case cases[] = {
      // A click at once waits for the animation; the second answer, the second button, waits
      // for the pause after the first one and is held while both buttons are checked.
      {"click 5 104\nclick-text \"Nein\"\nwait-text \"Antwort 2 N\" 10\n", "clicks wait"},
      {"click-text \"Nein\" 3000\nwait-text \"Antwort 1 N\" 10\nclick-text \"Ja\"\n"
       "wait-text \"Antwort 2 J\" 10\n",
       "click-text waits for its text"},
      // Blind taps during the animation and during the pause are lost.
      {"tap 5 104\nwait-text \"Nein\"\nwait 300\nexpect-no-text \"Antwort\"\n"
       "click 60 104\nwait-text \"Antwort 1 N\" 10\ntap 5 104\nwait-text \"Nein\"\n"
       "wait 300\nexpect-text \"Antwort 1 N\"\n",
       "taps are lost"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const RobotResult result = RunRobot({}, c.script, "question", QuestionScene);
    EXPECT_TRUE(result.ok) << RobotReport(result);
  }
}

TEST(RobotRunnerTest, AClickOnAScreenThatNeverRestsFailsWithTheReason) {
  const RobotResult result = RunRobot({}, "click 5 5 300\n", "restless", [] {
    MouseReset();
    StartGraphics();
    for (int i = 0;; ++i) {  // a change every 10 ms while the mouse is read
      PutPixel(0, 0, i % 2 ? 14 : 0);
      for (int poll = 0; poll < 100; ++poll) MouseButtons();
    }
  });
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.reason, "the screen did not come to rest within 300 ms; no text is visible");
}

// Tells on the console what machine it found, then opens graphics and shows the screen height.
void MachineScene() {
  ConsoleWriteLine(MouseReset() ? "Maus da" : "Kann deine Maus NICHT finden!");
  Randomize();
  std::string numbers = "Zufall";
  for (int i = 0; i < 4; ++i) numbers.append(" ").append(std::to_string(Random(1000)));
  ConsoleWriteLine(numbers);
  if (!MousePresent) {
    ConsoleReadKey();
    Halt(0);
  }
  StartGraphics();
  ShowLine(10, std::string("Höhe "_cp) + std::to_string(GetMaxY() + 1));
  ReadKey();
}

TEST(RobotRunnerTest, OptionsEquipTheMachine) {
  struct Case {
    RobotOptions options;
    const char* script;
  };
  RobotOptions noMouse, ega, broken;
  noMouse.noMouse = true;
  ega.ega = true;
  broken.graphicsError = -3;
  const Case cases[] = {
      {{}, "expect-console \"Maus da\"\nwait-text \"Höhe 480\"\nkey enter\nexpect-exit 0\n"},
      {ega, "wait-text \"Höhe 350\"\n"},
      {noMouse,
       "wait 10\nexpect-console \"Kann deine Maus NICHT finden!\"\nkey esc\nexpect-exit 0\n"},
      {broken, "expect-exit 1\nexpect-console \"Graphics error: \"\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const RobotResult result = RunRobot(c.options, c.script, "machine", MachineScene);
    EXPECT_TRUE(result.ok) << RobotReport(result) << "\n" << result.console;
  }

  // A seed fixes the game's generator: the same numbers on every run.
  RobotOptions seeded;
  seeded.seed = 7;
  const std::string script = "expect-console \"Zufall\"\n";
  const RobotResult first = RunRobot(seeded, script, "seed", MachineScene);
  const RobotResult second = RunRobot(seeded, script, "seed", MachineScene);
  seeded.seed = 8;
  const RobotResult other = RunRobot(seeded, script, "seed", MachineScene);
  ASSERT_TRUE(first.ok && second.ok && other.ok);
  EXPECT_EQ(first.console, second.console);
  EXPECT_NE(first.console, other.console);
}

bool IsPng(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  char signature[8] = {};
  file.read(signature, sizeof signature);
  return file && std::string(signature + 1, 3) == "PNG";
}

TEST(RobotRunnerTest, AFailingLineStopsTheRunAndIsReportedWithTheScreen) {
  struct Case {
    const char* script;
    int line;
    const char* reason;  // part of the reason
    bool shot;           // the screen was still there to be pictured
  };
  const Case cases[] = {
      {"wait-text \"Klick\"\nwait-text \"Nie\" 500\n", 2,
       "\"Nie\" not visible within 500 ms; visible texts: \"Klick mich\"", true},
      {"wait-gone \"Klick mich\" 300\n", 1, "still visible after 300 ms", true},
      {"wait 1\nexpect-text \"Klack\"\n", 2, "visible texts: \"Klick mich\"", true},
      {"wait 1\nexpect-no-text \"Klick\"\n", 2, "\"Klick\" is visible", true},
      {"wait 1\nclick-text \"Nie\" 500\n", 2,
       "\"Nie\" not visible within 500 ms; visible texts: \"Klick mich\"", true},
      // Once clicked, the form only reads keys.
      {"click-text \"Klick mich\"\nclick 5 5 300\n", 2,
       "the program did not read the mouse within 300 ms; visible texts: \"Geklickt bei", true},
      {"wait 1\nexpect-pixel 0 0 3\n", 2, "colour 0, expected 3", true},
      {"wait 1\nexpect-pixel 640 0 3\n", 2, "outside the screen", true},
      {"wait 1\nexpect-console \"Hallo\"\n", 2, "not in the console output", true},
      {"expect-exit 7 200\n", 1, "still runs after 200 ms", true},
      {"click-text \"Klick mich\"\nkey enter\nkey enter\nkey esc\nexpect-exit 0\n", 5,
       "exit code 7, expected 0", false},
      {"click-text \"Klick mich\"\nkey enter\nkey enter\nkey esc\nwait-text \"Ende\"\n", 5,
       "program ended with exit code 7", false},
  };
  const std::string shot = ::testing::TempDir() + "robot_runner_test_failure.png";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    std::remove(shot.c_str());
    RobotOptions options;
    options.failureShot = shot;
    const RobotResult result = RunRobot(options, c.script, "fail.robot", FormScene);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.line, c.line);
    EXPECT_NE(result.reason.find(c.reason), std::string::npos) << result.reason;
    EXPECT_EQ(RobotReport(result).rfind("fail.robot:" + std::to_string(c.line) + ": ", 0), 0u)
        << RobotReport(result);
    EXPECT_EQ(!result.failureShot.empty(), c.shot);
    EXPECT_EQ(IsPng(shot), c.shot);
  }
  std::remove(shot.c_str());
}

TEST(RobotRunnerTest, AMalformedScriptRunsNothing) {
  bool ran = false;
  const RobotResult result = RunRobot({}, "wait 10\nclick 1\n", "bad", [&ran] { ran = true; });
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(ran);
  EXPECT_EQ(RobotReport(result), "bad:2: click 1: click: missing argument");
}

TEST(RobotRunnerTest, TheScriptsEndStopsAProgramThatStillRuns) {
  bool passedTheWait = false;
  const RobotResult result = RunRobot({}, "wait 100\n", "stop", [&passedTheWait] {
    Delay(50);
    ReadKey();
    passedTheWait = true;
  });
  EXPECT_TRUE(result.ok) << RobotReport(result);
  EXPECT_FALSE(passedTheWait);
  EXPECT_FALSE(result.exitCode.has_value());
}

}  // namespace
