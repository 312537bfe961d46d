// Reading robot scripts: what each command holds, and malformed lines reported by number.
#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"
#include "tools/robot/robot.h"

namespace {

TEST(RobotParserTest, CommandsKeepTheirArgumentsDefaultsAndLineNumbers) {
  const RobotScript script = ParseRobotScript(
      "# a comment line\n"
      "\n"
      "  wait-text \"Spielstärke \\\"1\\\" \\\\\"   # trailing comment\r\n"
      "expect-exit 3\n"
      "expect-exit 0 250\n"
      "move -5 700\n"
      "press both\n"
      "click-square c4\n"
      "key f10\n"
      "key esc\n"
      "expect-pixel 1 2 15\n"
      "shot \"out dir/a b.png\"\n"
      "click 3 4 250\n"
      "tap 5 6\n"
      "click-text \"Ja\" 0\n");
  ASSERT_TRUE(script.ok()) << script.errorLine << ": " << script.error;
  // Fatal on a mismatch, because the indexing below would otherwise run past the end of the
  // vector.
  ASSERT_EQ(script.commands.size(), 13u);

  const RobotCommand& wait = script.commands[0];
  EXPECT_EQ(wait.op, RobotOp::WaitText);
  EXPECT_EQ(wait.line, 3);
  // The source keeps quotes and escapes as written but drops the indentation, the trailing comment
  // and the carriage return. The next two fields hold the text with its escapes resolved, once in
  // UTF-8, where ä takes two bytes, and once in code page 437, where it takes one.
  EXPECT_EQ(wait.source, "wait-text \"Spielstärke \\\"1\\\" \\\\\"");
  EXPECT_EQ(wait.utf8, "Spielstärke \"1\" \\");
  EXPECT_EQ(wait.cp437, std::string("Spielstärke \"1\" \\"_cp));
  // The timeout when the line gives none.
  EXPECT_EQ(wait.ms, 60000);

  struct Expected {
    RobotOp op;
    int line, x, y, value;
    std::int64_t ms;
  };
  // An omitted timeout becomes 60000 where the command waits, while a written one is kept, even
  // the 0 of click-text. Commands that take no timeout leave ms at 0. For press, value is the
  // button mask: left 1 plus right 2 gives 3. A square becomes column and row counted from 1, so
  // c4 is 3, 4.
  const Expected expected[] = {
      {RobotOp::ExpectExit, 4, 0, 0, 3, 60000},
      {RobotOp::ExpectExit, 5, 0, 0, 0, 250},
      {RobotOp::Move, 6, -5, 700, 0, 0},
      {RobotOp::Press, 7, 0, 0, 3, 0},
      {RobotOp::ClickSquare, 8, 3, 4, 0, 60000},
      {RobotOp::Key, 9, 0, 0, 0, 0},
      {RobotOp::Key, 10, 0, 0, 0, 0},
      {RobotOp::ExpectPixel, 11, 1, 2, 15, 0},
      {RobotOp::Shot, 12, 0, 0, 0, 0},
      {RobotOp::Click, 13, 3, 4, 0, 250},
      {RobotOp::Tap, 14, 5, 6, 0, 0},
      {RobotOp::ClickText, 15, 0, 0, 0, 0},
  };
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    // Offset by one, since command 0 was checked above.
    const RobotCommand& c = script.commands[i + 1];
    EXPECT_EQ(c.op, expected[i].op);
    EXPECT_EQ(c.line, expected[i].line);
    EXPECT_EQ(c.x, expected[i].x);
    EXPECT_EQ(c.y, expected[i].y);
    EXPECT_EQ(c.value, expected[i].value);
    EXPECT_EQ(c.ms, expected[i].ms);
  }
  // F10 has no character: its scan code; Esc is a character.
  EXPECT_TRUE(script.commands[6].keyScan);
  // The flag matters because 68 is also the character code of D.
  EXPECT_EQ(script.commands[6].keyCode, 68);
  EXPECT_FALSE(script.commands[7].keyScan);
  EXPECT_EQ(script.commands[7].keyCode, 27);
  EXPECT_EQ(script.commands[9].utf8, "out dir/a b.png");
}

TEST(RobotParserTest, MalformedLinesAreReportedWithTheirNumber) {
  struct Case {
    const char* script;
    int line;
    const char* reason;  // part of the message
  };
  // Arguments must match as whole words: 1x is no number, and A10 is not read as A1 with something
  // left over. A number in quotes is refused too.
  const Case cases[] = {
      {"wiat 100\n", 1, "unknown command wiat"},
      {"wait 10\n\nwait\n", 3, "missing argument"},
      {"wait -1\n", 1, "milliseconds"},
      {"wait 1x\n", 1, "milliseconds"},
      {"wait \"100\"\n", 1, "quoted"},
      {"move 1\n", 1, "missing argument"},
      {"move 1 2 3\n", 1, "unexpected 3"},
      {"release now\n", 1, "unexpected now"},
      {"wait-text Spiel\n", 1, "double quotes"},
      {"wait-text \"Spiel\n", 1, "closing quote"},
      {"wait-text \"Sp\\iel\"\n", 1, "unknown escape"},
      {"wait-text \"a\"b\n", 1, "space after"},
      {"wait-text \"a\" 10 20\n", 1, "unexpected 20"},
      {"type \"€\"\n", 1, "cannot appear"},
      {"press middle\n", 1, "left, right or both"},
      {"click-square I1\n", 1, "A1..H8"},
      {"click-square A9\n", 1, "A1..H8"},
      {"click-square A10\n", 1, "A1..H8"},
      {"click-square A1 -5\n", 1, "milliseconds"},
      {"tap 1 2 100\n", 1, "unexpected 100"},
      {"key space\n", 1, "unknown key space"},
      {"key f11\n", 1, "unknown key f11"},
      {"expect-pixel 1 2 16\n", 1, "colour 0..15"},
      {"expect-exit\n", 1, "missing argument"},
      {"shot\n", 1, "missing argument"},
      {"# ok\nwait 5\nclick 1 2\n  bogus \"x\"  # note\n", 4, "unknown command bogus"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const RobotScript script = ParseRobotScript(c.script);
    EXPECT_FALSE(script.ok());
    EXPECT_EQ(script.errorLine, c.line);
    EXPECT_NE(script.error.find(c.reason), std::string::npos) << script.error;
    // One bad line discards the good ones before it, as in the last case, so no script runs
    // halfway up to its error.
    EXPECT_TRUE(script.commands.empty());
  }
}

}  // namespace
