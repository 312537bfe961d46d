// Reading robot scripts: one command a line, checked completely before anything runs.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp437.h"
#include "tools/robot/robot.h"

namespace {

// One minute, used when a command that takes a time limit is written without one.
constexpr std::int64_t DefaultLimitMs = 60000;

// The quoted flag keeps an empty text "" apart from no argument, and lets a text that looks like a
// number or a command name be told from the bare word.
struct Token {
  std::string text;
  bool quoted = false;
};

// What a command takes: T a quoted text, M milliseconds, I an integer, C a colour, B a button,
// Q a square, K a key name, F a file name; the arguments after '[' may be left out.
struct CommandForm {
  std::string_view name;
  RobotOp op;
  std::string_view arguments;
};

// Names are compared whole, so "wait" cannot catch "wait-text" and the order of rows is free. In
// "II[M" two integers are required and a time limit may follow.
constexpr CommandForm Commands[] = {
    {"wait-text", RobotOp::WaitText, "T[M"},
    {"wait-gone", RobotOp::WaitGone, "T[M"},
    {"wait", RobotOp::Wait, "M"},
    {"move", RobotOp::Move, "II"},
    {"press", RobotOp::Press, "B"},
    {"release", RobotOp::Release, ""},
    {"click", RobotOp::Click, "II[M"},
    {"right-click", RobotOp::RightClick, "II[M"},
    {"click-text", RobotOp::ClickText, "T[M"},
    {"click-square", RobotOp::ClickSquare, "Q[M"},
    {"tap", RobotOp::Tap, "II"},
    {"type", RobotOp::Type, "T"},
    {"key", RobotOp::Key, "K"},
    {"expect-text", RobotOp::ExpectText, "T"},
    {"expect-no-text", RobotOp::ExpectNoText, "T"},
    {"expect-pixel", RobotOp::ExpectPixel, "IIC"},
    {"expect-console", RobotOp::ExpectConsole, "T"},
    {"expect-exit", RobotOp::ExpectExit, "I[M"},
    {"shot", RobotOp::Shot, "F"},
};

// The flag says which kind of code the number is: false for a character, true for a scan code. The
// two ranges overlap, so the number alone does not identify a key.
constexpr RobotKey NamedKeys[] = {
    {"enter", 13, false}, {"esc", 27, false}, {"backspace", 8, false}, {"tab", 9, false},
    {"del", 83, true},    {"up", 72, true},   {"down", 80, true},      {"left", 75, true},
    {"right", 77, true},  {"home", 71, true}, {"end", 79, true},       {"f1", 59, true},
    {"f2", 60, true},     {"f3", 61, true},   {"f4", 62, true},        {"f5", 63, true},
    {"f6", 64, true},     {"f7", 65, true},   {"f8", 66, true},        {"f9", 67, true},
    {"f10", 68, true},
};

// '\r' counts as space so that scripts with CRLF line endings read the same.
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

// Splits a line into words and quoted texts; a '#' outside a text ends the line. Returns an
// error message, empty when the line is well formed; end is where the command text ends.
std::string Tokenize(std::string_view line, std::vector<Token>& tokens, std::size_t& end) {
  std::size_t i = 0;
  end = 0;
  while (true) {
    while (i < line.size() && IsSpace(line[i])) ++i;
    // A blank line or one with only a comment returns no error and no tokens; ParseRobotScript
    // relies on that to skip it.
    if (i >= line.size() || line[i] == '#') return {};
    Token token;
    if (line[i] == '"') {
      token.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\') {
          // A backslash as the last character leaves closed false, so the line is reported as
          // lacking its closing quote.
          if (i >= line.size()) break;
          const char escaped = line[i++];
          if (escaped != '"' && escaped != '\\')
            return std::string("unknown escape \\") + escaped + " (only \\\" and \\\\)";
          token.text += escaped;
        } else {
          token.text += c;
        }
      }
      if (!closed) return "text without its closing quote";
      // A comment may follow the quote directly, but "a"b is refused rather than read as two
      // arguments.
      if (i < line.size() && !IsSpace(line[i]) && line[i] != '#')
        return "no space after the closing quote";
    } else {
      // Only a space ends a word, so a '#' inside one belongs to it: shot a#1.png keeps the whole
      // name.
      while (i < line.size() && !IsSpace(line[i])) {
        if (line[i] == '"') return "a quote inside a word";
        token.text += line[i++];
      }
    }
    // Set after each token, so end leaves out trailing spaces and the comment.
    end = i;
    tokens.push_back(std::move(token));
  }
}

bool ParseInt(const std::string& text, int& value) {
  const char* first = text.data();
  const char* last = first + text.size();
  const auto [ptr, ec] = std::from_chars(first, last, value);
  return ec == std::errc() && ptr == last && !text.empty();
}

// The text converted for the screen; false when a character has no form the program draws.
bool ToCp437(const std::string& utf8, std::string& cp437, std::string& bad) {
  cp437.clear();
  std::size_t i = 0;
  while (i < utf8.size()) {
    // DecodeUtf8 moves i past one character, and start to i are then that character's own bytes,
    // to convert and to name in an error.
    const std::size_t start = i;
    cp437_detail::DecodeUtf8(utf8.data(), utf8.size(), i);
    const std::string_view character(utf8.data() + start, i - start);
    const std::string converted = Cp437FromUtf8(character);
    // A '?' counts as a failed conversion unless the script itself wrote '?', so a check cannot
    // silently look for the wrong text.
    if (converted.size() != 1 || (converted == "?" && character != "?")) {
      bad = std::string(character);
      return false;
    }
    cp437 += converted;
  }
  return true;
}

// Reads one argument of kind into command; returns an error message or empty.
std::string ReadArgument(char kind, const Token& token, int index, RobotCommand& command) {
  if (kind == 'T') {
    if (!token.quoted) return "expected a text in double quotes, got " + token.text;
    command.utf8 = token.text;
    std::string bad;
    if (!ToCp437(token.text, command.cp437, bad))
      return "the character " + bad + " cannot appear on this screen";
    return {};
  }
  // A file name may be quoted, which is how it can contain spaces; the other kinds handled below
  // must be bare words.
  if (token.quoted && kind != 'F') return "expected a word, got a quoted text";
  switch (kind) {
    case 'M': {
      int ms = 0;
      if (!ParseInt(token.text, ms) || ms < 0)
        return "expected milliseconds (0 or more), got " + token.text;
      command.ms = ms;
      return {};
    }
    case 'I':
    case 'C': {
      int value = 0;
      if (!ParseInt(token.text, value)) return "expected a number, got " + token.text;
      // Where the number goes depends on the command as well as its place: in "expect-pixel 10 20
      // 4" index 0 sets x, index 1 sets y and the colour sets value, while expect-exit puts its
      // only integer in value.
      if (kind == 'C') {
        if (value < 0 || value > 15) return "expected a colour 0..15, got " + token.text;
        command.value = value;
      } else if (command.op == RobotOp::ExpectExit) {
        command.value = value;
      } else if (index == 0) {
        command.x = value;
      } else {
        command.y = value;
      }
      return {};
    }
    case 'B':
      if (token.text == "left") {
        command.value = 1;
      } else if (token.text == "right") {
        command.value = 2;
      } else if (token.text == "both") {
        // The buttons are bits, left 1 and right 2, so both is 1 + 2.
        command.value = 3;
      } else {
        return "expected left, right or both, got " + token.text;
      }
      return {};
    case 'Q': {
      const std::string& s = token.text;
      // Clearing bit 0x20 turns a small letter into its capital, so "d3" and "D3" both give x 4
      // and y 3. A word of another length gets column 0 without its characters being read.
      const char column = s.size() == 2 ? static_cast<char>(s[0] & ~0x20) : 0;
      if (s.size() != 2 || column < 'A' || column > 'H' || s[1] < '1' || s[1] > '8')
        return "expected a square A1..H8, got " + s;
      command.x = column - 'A' + 1;
      command.y = s[1] - '0';
      return {};
    }
    case 'K':
      for (const RobotKey& key : NamedKeys) {
        if (key.name == token.text) {
          command.keyCode = key.code;
          command.keyScan = key.scan;
          return {};
        }
      }
      return "unknown key " + token.text +
             " (enter, esc, backspace, del, tab, up, down, left, right, home, end, f1..f10)";
    case 'F':
      if (token.text.empty()) return "expected a file name";
      command.utf8 = token.text;
      return {};
  }
  return "bad argument";
}

// Fills command from the tokens of one line; returns an error message or empty.
std::string ReadCommand(const std::vector<Token>& tokens, RobotCommand& command) {
  // The caller must pass at least one token; ParseRobotScript skips lines that have none.
  const Token& word = tokens.front();
  const CommandForm* form = nullptr;
  for (const CommandForm& s : Commands)
    if (!word.quoted && s.name == word.text) form = &s;
  if (!form) return "unknown command " + word.text;
  // Must be set before the arguments are read, since ReadArgument looks at op to place an integer.
  command.op = form->op;
  // Every command that waits for the program has a time limit.
  if (form->arguments.find('M') != std::string_view::npos && form->op != RobotOp::Wait)
    command.ms = DefaultLimitMs;

  std::size_t next = 1;
  bool optional = false;
  int index = 0;
  for (char kind : form->arguments) {
    if (kind == '[') {
      // The bracket takes no token; it only makes the arguments after it optional.
      optional = true;
      continue;
    }
    if (next >= tokens.size()) {
      // Leaving here keeps the default set above: "click 10 20" has a limit of 60000 ms, "click 10
      // 20 500" one of 500.
      if (optional) break;
      return std::string(form->name) + ": missing argument";
    }
    const std::string error = ReadArgument(kind, tokens[next++], index++, command);
    if (!error.empty()) return std::string(form->name) + ": " + error;
  }
  if (next < tokens.size()) return std::string(form->name) + ": unexpected " + tokens[next].text;
  return {};
}

}  // namespace

// The span points into a table that lives as long as the program, so callers may keep it.
std::span<const RobotKey> RobotKeys() {
  return NamedKeys;
}

// The first malformed line ends the reading, and the commands gathered so far are dropped, so a
// caller gets either the full script or an error and no commands.
RobotScript ParseRobotScript(std::string_view text) {
  RobotScript script;
  int lineNumber = 0;
  std::size_t start = 0;
  // With <= the last line is read even without a newline; a final newline only adds an empty line,
  // which is skipped. Setting start one past the end stops the loop.
  while (start <= text.size()) {
    std::size_t stop = text.find('\n', start);
    if (stop == std::string_view::npos) stop = text.size();
    const std::string_view line = text.substr(start, stop - start);
    ++lineNumber;
    start = stop + 1;

    std::vector<Token> tokens;
    std::size_t end = 0;
    std::string error = Tokenize(line, tokens, end);
    std::size_t first = 0;
    while (first < line.size() && IsSpace(line[first])) ++first;
    // end stays 0 on a blank or comment line, so the comparison keeps end - first from wrapping
    // around.
    const std::string source(line.substr(first, end > first ? end - first : 0));
    RobotCommand command;
    // The line has already been counted, so skipped lines do not shift the reported numbers.
    if (error.empty() && tokens.empty()) continue;
    if (error.empty()) error = ReadCommand(tokens, command);
    if (!error.empty()) {
      script.commands.clear();
      script.errorLine = lineNumber;
      // After a failed Tokenize, end may lie before the fault, so the error quotes the whole line,
      // comment included, with the outer spaces trimmed.
      std::size_t last = line.size();
      while (last > first && IsSpace(line[last - 1])) --last;
      script.errorSource = std::string(line.substr(first, last - first));
      script.error = error;
      return script;
    }
    command.line = lineNumber;
    command.source = source;
    script.commands.push_back(std::move(command));
  }
  return script;
}
