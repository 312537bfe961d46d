// Positions from seeded games, of every stage and for both sides, for comparing the engine with
// its slow twin.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/board.h"

struct PlayedPosition {
  Board board{};
  Side side = Red;              // to move
  std::uint8_t moveNumber = 1;  // turns so far, passes included, plus one
  int empties = 0;
};

// Every position of `games` games played from the start with the given seed: each move is
// random or the best by a one-ply look, so the games go through all stages with natural
// shapes (corners, edges, passes).
std::vector<PlayedPosition> PlayedPositions(int games, std::uint32_t seed);

// A reproducible number below the bound.
inline std::uint32_t RandomBelowBound(std::mt19937& generator, std::uint32_t bound) {
  return static_cast<std::uint32_t>(generator() % bound);
}
