// The move animation: the captured stones lit up, then turned over in ten frames.
#pragma once

#include <array>

#include "engine/board.h"

struct FlipList {
  std::array<SquareIndex, 33> entry{};  // 1-based; a move turns at most 19 stones
  int count = 0;
};

void CollectFlips(Board& position, SquareIndex square, Side side, FlipList& flips);
void AnimateMove(Board board, SquareIndex square, Side side);
