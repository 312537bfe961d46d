// The line commands of reversi-bench.
#include "tools/bench/bench_lines.h"

#include <charconv>

#include "engine/board_text.h"
#include "engine/decision.h"
#include "engine/hint.h"
#include "engine/search.h"
#include "tools/bench/bench_suite.h"

// Turns one text line into an engine run and the result into one output line. ParseBenchLine
// splits the line with Words and checks the fields against the command's table, and RunBenchLine
// passes them to that command's runner. What a, b and c mean depends on the command, so both calls
// need the same one, and Fields is fit to run only when its error is empty. Each runner makes its
// own SearchContext; the totals in BenchStats carry over from line to line.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

bool ParseNumber(std::string_view word, int low, int high, int& number) {
  int parsed = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), parsed);
  // from_chars stops at the first character that is no digit, so the end test rejects "12x". An
  // empty word, a leading plus sign or an overflow fails as well, and number then keeps its old
  // value.
  if (error != std::errc() || end != word.data() + word.size() || parsed < low || parsed > high) {
    return false;
  }
  number = parsed;
  return true;
}

namespace {

struct FieldSpec {
  const char* name;
  int low, high;
};

// Stops at the first bad field and reports it in error; fields before it may already be filled.
// With sideFirst the first entry of specs is not used, as the side is a letter.
Fields ParseFields(std::string_view line, bool sideFirst, const FieldSpec (&specs)[3]) {
  Fields f;
  const std::vector<std::string_view> words = Words(line);
  if (words.size() != 4) {
    f.error = "expected 4 fields, found " + std::to_string(words.size());
    return f;
  }
  if (!ParseBoardText(words[0], f.board)) {
    f.error = "the board must be 64 characters of R, G and -";
    return f;
  }
  int* targets[3] = {&f.a, &f.b, &f.c};
  for (int i = 0; i < 3; ++i) {
    const std::string_view word = words[i + 1];
    if (i == 0 && sideFirst) {
      if (word == "R" || word == "G") {
        f.a = word == "R" ? Red : Green;
        continue;
      }
      f.error = "the side must be R or G";
      return f;
    }
    if (!ParseNumber(word, specs[i].low, specs[i].high, *targets[i])) {
      f.error = std::string(specs[i].name) + " must be a number from " +
                std::to_string(specs[i].low) + " to " + std::to_string(specs[i].high);
      return f;
    }
  }
  return f;
}

// Anything but a playable square prints as two dashes, which keeps the number of words in the
// output line fixed.
std::string MoveText(SquareIndex move) {
  return IsPlayableSquare(move) ? SquareName(move) : "--";
}

std::string RunSearch(const Fields& f, unsigned threads, BenchStats* stats) {
  SearchContext context;
  context.Threads = threads;
  if (stats) context.TeamStats = &stats->team;
  // The depth goes into the context and the call alike; in literal_reference.c the root is the
  // node where the two are equal. DEPTH is at most 255, so the cast loses nothing.
  context.SearchDepth = static_cast<std::uint8_t>(f.b);
  SquareIndex move = 0;
  std::int16_t value = 0;
  Search(context, move, value, f.c != 0, static_cast<std::uint8_t>(f.b), f.board,
         static_cast<Side>(f.a), -SearchWindow, SearchWindow);
  if (stats) stats->positions += context.PositionCount;
  return MoveText(move) + " " + std::to_string(value) + " " + std::to_string(context.PositionCount);
}

}  // namespace

std::string RunChoose(const Board& board, int level, int moveNumber, bool centreRuleOff,
                      std::uint64_t* positions, unsigned threads, split::Stats* teamStats) {
  SearchContext context;
  context.Threads = threads;
  context.TeamStats = teamStats;
  BenchRandom random;
  SquareIndex move = 0;
  const bool moved =
      ChooseComputerMove(context, board, static_cast<std::uint8_t>(level),
                         static_cast<std::uint8_t>(moveNumber), centreRuleOff, random, move);
  // Taken after the decision, so that a change the call makes to the flag shows in the output.
  const std::string rule = centreRuleOff ? "1" : "0";
  // A pass still prints four words, with dashes for depth and count, and adds nothing to
  // positions.
  if (!moved) return "pass - - " + rule;
  if (positions) *positions += context.PositionCount;
  return MoveText(move) + " " + std::to_string(context.SearchDepth) + " " +
         std::to_string(context.PositionCount) + " " + rule;
}

namespace {

std::string RunHint(const Fields& f, unsigned threads, BenchStats* stats) {
  SearchContext context;
  context.Threads = threads;
  if (stats) context.TeamStats = &stats->team;
  bool centreRuleOff = f.c != 0;
  const HintValues values =
      ValueHintMoves(context, f.board, static_cast<std::uint8_t>(f.a), f.b != 0, centreRuleOff);
  if (stats) stats->positions += context.PositionCount;
  const std::string rule = centreRuleOff ? "1" : "0";
  if (!values.RedHasMove) return "none - " + rule;
  std::string moves;
  // The tied moves are stored from index 1, so the loop includes count itself.
  for (int i = 1; i <= values.TiedMoves.count; ++i) {
    if (i > 1) moves += ',';
    moves += SquareName(values.TiedMoves.entry[i]);
  }
  return std::to_string(values.LowestValue) + " " + moves + " " + rule;
}

}  // namespace

bool ParseBenchCommand(std::string_view word, BenchCommand& command) {
  if (word == "search")
    command = BenchCommand::Search;
  else if (word == "choose")
    command = BenchCommand::Choose;
  else if (word == "hint")
    command = BenchCommand::Hint;
  else
    return false;
  return true;
}

Fields ParseBenchLine(BenchCommand command, std::string_view line) {
  static const FieldSpec searchSpecs[3] = {{"SIDE", 0, 0}, {"DEPTH", 0, 255}, {"CENTREFREE", 0, 1}};
  static const FieldSpec chooseSpecs[3] = {
      {"LEVEL", 1, 10}, {"MOVENUMBER", 1, 255}, {"CENTRERULEOFF", 0, 1}};
  static const FieldSpec hintSpecs[3] = {
      {"LEVEL", 1, 10}, {"MASTER", 0, 1}, {"CENTRERULEOFF", 0, 1}};
  switch (command) {
    case BenchCommand::Search:
      return ParseFields(line, true, searchSpecs);
    case BenchCommand::Choose:
      return ParseFields(line, false, chooseSpecs);
    case BenchCommand::Hint:
      // Hint leaves the switch for the return below, so a command without a case of its own would
      // be parsed as a hint.
      break;
  }
  return ParseFields(line, false, hintSpecs);
}

std::string RunBenchLine(BenchCommand command, const Fields& f, unsigned threads,
                         BenchStats* stats) {
  switch (command) {
    case BenchCommand::Search:
      return RunSearch(f, threads, stats);
    case BenchCommand::Choose:
      // Without stats both pointers are null, and RunChoose then skips adding up the positions.
      return RunChoose(f.board, f.a, f.b, f.c != 0, stats ? &stats->positions : nullptr, threads,
                       stats ? &stats->team : nullptr);
    case BenchCommand::Hint:
      break;
  }
  return RunHint(f, threads, stats);
}
