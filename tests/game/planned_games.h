// Games worked out beforehand with the engine, so that a test can play them through the screen
// and know every position on the way: the human's moves drawn at random from a seeded
// generator, the computer's replies as its decision makes them at the given level.
#pragma once

#include <functional>
#include <random>
#include <vector>

#include "engine/board.h"
#include "engine/decision.h"
#include "game/game_common.h"

struct PlannedTurn {
  Side side = Red;
  SquareIndex move = 0;  // 0: the side passes
  Board before{};        // the position the turn starts from
};

struct PlannedGame {
  std::vector<PlannedTurn> turns;  // turns[k - 1] is move number k
  Board final{};
  int Passes(Side side) const {
    int n = 0;
    for (const PlannedTurn& t : turns) n += t.side == side && t.move == 0;
    return n;
  }
  int FirstPass(Side side) const {
    for (std::size_t k = 0; k < turns.size(); ++k)
      if (turns[k].side == side && turns[k].move == 0) return static_cast<int>(k) + 1;
    return 0;
  }
};

// computerLevel 0: two humans, both moving at random.
inline PlannedGame PlanGame(std::uint32_t seed, int computerLevel, Side firstSide = Red) {
  std::mt19937 random(seed);
  PlannedGame game;
  Board board = StartPosition();
  Side side = firstSide;
  bool centreRuleOff = computerLevel <= 3;
  std::uint8_t moveNumber = 0;
  do {
    ++moveNumber;
    PlannedTurn turn{side, 0, board};
    MoveList moves;
    GenerateMoves(board, side, moves);
    if (moves.count > 0) {
      if (computerLevel > 0 && side == Green) {
        SearchContext context;
        ChooseComputerMove(
            context, board, static_cast<std::uint8_t>(computerLevel), moveNumber, centreRuleOff,
            [](std::uint32_t) { return 0u; }, turn.move);
      } else {
        turn.move = moves.entry[1 + random() % static_cast<unsigned>(moves.count)];
        if (computerLevel > 0 && !IsCentralSquare(turn.move)) centreRuleOff = true;
      }
      MakeMove(board, side, turn.move);
    }
    game.turns.push_back(turn);
    side = NextSide[side];
  } while (!GameOver(board));
  game.final = board;
  return game;
}

// The first game from seed 1 on that has what wanted asks for.
inline PlannedGame FindGame(int computerLevel,
                            const std::function<bool(const PlannedGame&)>& wanted,
                            Side firstSide = Red) {
  for (std::uint32_t seed = 1;; ++seed) {
    PlannedGame game = PlanGame(seed, computerLevel, firstSide);
    if (wanted(game)) return game;
  }
}
