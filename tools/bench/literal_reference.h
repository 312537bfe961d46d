// A second literal reference for the speed tool: the computer's decision written in plain C on
// the 100-byte board, cell by cell, with nothing but arrays, to weigh the engine against code
// that no C++ library or container sits in. It gives the same move, value and count as the
// engine and its twin in the tests.
#pragma once

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum { LiteralMoveCapacity = 60, LiteralEventCapacity = 2 * LiteralMoveCapacity };

// What the root display would show: a root move's value with the count so far, or a new best.
typedef struct {
  bool newBest;
  uint8_t move;
  int16_t value;
  uint32_t positionCount;  // for the move rows only
} LiteralEvent;

// The game state the search reads and writes; moves are addressed from 1.
typedef struct {
  uint8_t SearchDepth;
  bool RootListReady;
  int RootCount;
  uint8_t RootList[LiteralMoveCapacity + 1];
  uint32_t PositionCount;
  bool ShowEvaluation;
  int eventCount;
  LiteralEvent events[LiteralEventCapacity];
} LiteralContext;

typedef struct {
  bool moved;     // green had a move
  bool searched;  // the main search ran and value is its result
  uint8_t move;
  int16_t value;
} LiteralDecision;

// A pseudo-random number below bound (at least 1) from the caller's generator.
typedef uint32_t (*LiteralRandom)(void* state, uint32_t bound);

// The computer's decision for green on cells (100 of them, SquareIndex = 10 * column + row).
LiteralDecision LiteralComputerMove(LiteralContext* context, const uint8_t* cells, uint8_t level,
                                    uint8_t moveNumber, bool* centreRuleOff, LiteralRandom random,
                                    void* randomState);

#ifdef __cplusplus
}
#endif
