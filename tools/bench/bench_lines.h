// The line commands of reversi-bench: parsing a position line and running it on the engine.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/board.h"
#include "engine/split.h"

enum class BenchCommand { Search, Choose, Hint };

// "search", "choose" or "hint".
bool ParseBenchCommand(std::string_view word, BenchCommand& command);

std::vector<std::string_view> Words(std::string_view line);
// A whole word that is a decimal number in low..high.
bool ParseNumber(std::string_view word, int low, int high, int& number);

// One input line's fields, or the reason they do not parse.
struct Fields {
  Board board{};
  int a = 0, b = 0, c = 0;  // the three numbers after the board (a side as 2 or 3)
  std::string error;
};
Fields ParseBenchLine(BenchCommand command, std::string_view line);

// What --stats gathers over a run: the positions the answers count, and what the teams of
// the shared searches did.
struct BenchStats {
  std::uint64_t positions = 0;
  split::Stats team;
};

// The output line of a parsed line; the searches may use `threads` threads (the same output).
std::string RunBenchLine(BenchCommand command, const Fields& fields, unsigned threads = 1,
                         BenchStats* stats = nullptr);
// The computer's whole decision for green; adds its evaluated positions to *positions.
std::string RunChoose(const Board& board, int level, int moveNumber, bool centreRuleOff,
                      std::uint64_t* positions = nullptr, unsigned threads = 1,
                      split::Stats* teamStats = nullptr);
