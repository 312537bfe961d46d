// The fixed positions of the benchmark: every stage of a game, each decided at levels 1 to 10.
#pragma once

#include <cstdint>
#include <span>

struct BenchPosition {
  const char* board;  // board text, green to move
  std::uint8_t moveNumber;
  bool centreRuleOff;
};

std::span<const BenchPosition> BenchSuite();

// The generator of the opening move's random pick, restarted for each decision so that every
// run gives the same moves.
struct BenchRandom {
  std::uint32_t state = 2463534242u;
  std::uint32_t operator()(std::uint32_t bound) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state % bound;
  }
};
