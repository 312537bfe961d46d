// The computer's decision in plain C, cell by cell on the 100-byte board: move generation,
// evaluation and the fail-hard search step for step as the rules have them.
#include "tools/bench/literal_reference.h"

#include <string.h>

enum { Empty = 1, Red = 2, Green = 3, Cells = 100 };

static const int Directions[8] = {-11, -10, -9, -1, 1, 9, 10, 11};

// Corners, the edges, then the rings inwards.
static const uint8_t Order[60] = {11, 18, 81, 88, 12, 13, 14, 15, 16, 17, 21, 31, 41, 51, 61,
                                  71, 28, 38, 48, 58, 68, 78, 82, 83, 84, 85, 86, 87, 22, 23,
                                  24, 25, 26, 27, 37, 47, 57, 67, 77, 76, 75, 74, 73, 72, 62,
                                  52, 42, 32, 33, 34, 35, 36, 46, 56, 66, 65, 64, 63, 53, 43};

static const int16_t Weights[Cells] = {0, 0,    0,    0,  0,  0,  0,  0,    0,    0,  //
                                       0, 900,  -100, 40, 30, 30, 40, -100, 900,  0,  //
                                       0, -100, -400, 2,  1,  1,  2,  -400, -100, 0,  //
                                       0, 40,   2,    5,  2,  2,  5,  2,    40,   0,  //
                                       0, 30,   1,    2,  2,  2,  2,  1,    30,   0,  //
                                       0, 30,   1,    2,  2,  2,  2,  1,    30,   0,  //
                                       0, 40,   2,    5,  2,  2,  5,  2,    40,   0,  //
                                       0, -100, -400, 2,  1,  1,  2,  -400, -100, 0,  //
                                       0, 900,  -100, 40, 30, 30, 40, -100, 900,  0,  //
                                       0, 0,    0,    0,  0,  0,  0,  0,    0,    0};

static const uint8_t Corners[4] = {11, 18, 81, 88};
static const uint8_t CornerNeighbours[4][3] = {
    {12, 21, 22}, {17, 27, 28}, {71, 72, 82}, {77, 78, 87}};

// Added to the value of a node whose side to move cannot move, by that side.
static const int16_t PassBonus[4] = {0, 0, 3000, -3000};

// The cell where a capture from square in direction step ends, or 0 when there is none.
static int CaptureEnd(const uint8_t* board, int square, int side, int step) {
  const int other = 5 - side;
  int t = square + step;
  while (board[t] == other) t += step;
  if (t != square + step && board[t] == side) return t;
  return 0;
}

// The legal moves of side in list[1..], in Order; returns their count.
static int GenerateMoves(const uint8_t* board, int side, uint8_t* list) {
  int count = 0;
  for (int k = 0; k < 60; ++k) {
    const int square = Order[k];
    if (board[square] != Empty) continue;
    for (int d = 0; d < 8; ++d) {
      if (CaptureEnd(board, square, side, Directions[d]) != 0) {
        list[++count] = (uint8_t)square;
        break;
      }
    }
  }
  return count;
}

// The same walk as GenerateMoves, ended by the first legal move: every node asks this first,
// and a list that is not wanted costs a literal search a third of its time.
static bool HasNoMove(const uint8_t* board, int side) {
  for (int k = 0; k < 60; ++k) {
    const int square = Order[k];
    if (board[square] != Empty) continue;
    for (int d = 0; d < 8; ++d) {
      if (CaptureEnd(board, square, side, Directions[d]) != 0) return false;
    }
  }
  return true;
}

static void MakeMove(uint8_t* board, int side, int square) {
  board[square] = (uint8_t)side;
  for (int d = 0; d < 8; ++d) {
    const int step = Directions[d];
    const int end = CaptureEnd(board, square, side, step);
    if (end == 0) continue;
    for (int t = end - step; t != square; t -= step) board[t] = (uint8_t)side;
  }
}

static bool IsCentralSquare(int square) {
  const int column = square / 10, row = square % 10;
  return 3 <= column && column <= 6 && 3 <= row && row <= 6;
}

// The opening restriction: only the central moves while there are any; once none is central,
// the restriction is off from here on. Returns the list's new count.
static int FilterCentral(uint8_t* list, int count, bool* centreFree) {
  if (*centreFree) return count;
  int kept = 0;
  for (int i = 1; i <= count; ++i) {
    if (IsCentralSquare(list[i])) list[++kept] = list[i];
  }
  if (kept > 0) return kept;
  *centreFree = true;
  return count;
}

// Weighted stone counts, green's sum less red's; a side with no stones gives the other 3000.
static int16_t Evaluate(const uint8_t* board, uint32_t* positionCount) {
  *positionCount += 1;
  int16_t work[Cells];
  memcpy(work, Weights, sizeof work);
  for (int c = 0; c < 4; ++c) {
    if (board[Corners[c]] != Empty) {
      for (int n = 0; n < 3; ++n) work[CornerNeighbours[c][n]] = 20;
    }
  }
  int red = 0, green = 0;
  for (int i = 88; i >= 11; --i) {
    if (board[i] == Red) red += work[i] + 1;
    if (board[i] == Green) green += work[i] + 1;
  }
  if (red == 0) return (int16_t)(green + 3000);
  if (green == 0) return (int16_t) - (red + 3000);
  return (int16_t)(green - red);
}

static void Record(LiteralContext* context, bool newBest, int move, int16_t value,
                   uint32_t positionCount) {
  if (context->eventCount == LiteralEventCapacity) return;
  LiteralEvent* e = &context->events[context->eventCount++];
  e->newBest = newBest;
  e->move = (uint8_t)move;
  e->value = value;
  e->positionCount = positionCount;
}

// Fail-hard alpha-beta from green's point of view; bestMove is written at the root only.
static int16_t Search(LiteralContext* context, uint8_t* bestMove, bool centreFree, int depth,
                      const uint8_t* board, int side, int16_t alpha, int16_t beta) {
  if (HasNoMove(board, side)) {
    return (int16_t)(Evaluate(board, &context->PositionCount) + PassBonus[side]);
  }
  if (depth == 0) return Evaluate(board, &context->PositionCount);
  uint8_t list[LiteralMoveCapacity + 1];
  int count;
  const bool root = depth == context->SearchDepth;
  if (root && context->RootListReady) {
    count = context->RootCount;
    memcpy(list, context->RootList, sizeof list);
  } else {
    count = GenerateMoves(board, side, list);
  }
  count = FilterCentral(list, count, &centreFree);
  uint8_t child[Cells];
  int16_t best;
  if (side == Green) {
    best = alpha;
    for (int i = 1; i <= count && best < beta; ++i) {
      const int m = list[i];
      memcpy(child, board, sizeof child);
      MakeMove(child, Green, m);
      const int16_t value =
          Search(context, bestMove, centreFree, depth - 1, child, Red, best, beta);
      if (root && context->ShowEvaluation) {
        Record(context, false, m, value, context->PositionCount);
      }
      if (best < value) {
        best = value;
        if (root) {
          *bestMove = (uint8_t)m;
          if (context->ShowEvaluation) Record(context, true, m, best, 0);
        }
      }
    }
  } else {
    best = beta;
    for (int i = 1; i <= count && best > alpha; ++i) {
      memcpy(child, board, sizeof child);
      MakeMove(child, Red, list[i]);
      const int16_t value =
          Search(context, bestMove, centreFree, depth - 1, child, Green, alpha, best);
      if (value < best) best = value;
    }
  }
  return best;
}

// The depth for a strength at a move number: deeper after move 32, solved after move 44.
static int ScheduleDepth(int level, int moveNumber) {
  int depth = level;
  if (moveNumber > 32 && level > 2) depth = level + 1 < 10 ? level + 1 : 10;
  if (moveNumber > 44 && level > 3) depth = 10;
  if (moveNumber > 44 && level > 5) depth = 16;
  return depth;
}

LiteralDecision LiteralComputerMove(LiteralContext* context, const uint8_t* cells, uint8_t level,
                                    uint8_t moveNumber, bool* centreRuleOff, LiteralRandom random,
                                    void* randomState) {
  LiteralDecision result = {false, false, 0, 0};
  uint8_t list[LiteralMoveCapacity + 1];
  int count = GenerateMoves(cells, Green, list);
  if (count == 0) return result;
  result.moved = true;
  context->PositionCount = 0;
  context->SearchDepth = level;
  if (count == 1) {
    result.move = list[1];
    return result;
  }
  if (moveNumber == 1) {
    result.move = list[random(randomState, (uint32_t)count) % (uint32_t)count + 1];
    return result;
  }
  count = FilterCentral(list, count, centreRuleOff);
  context->SearchDepth = (uint8_t)ScheduleDepth(level, moveNumber);
  context->RootListReady = false;
  if (count == 1) {
    result.move = list[1];
    return result;
  }
  if (context->SearchDepth > 4) {
    // The pre-sort: each candidate valued at depth 3, highest first, equal values in order.
    const bool showEvaluation = context->ShowEvaluation;
    context->ShowEvaluation = false;
    int16_t values[LiteralMoveCapacity + 1];
    uint8_t child[Cells];
    for (int i = 1; i <= count; ++i) {
      memcpy(child, cells, sizeof child);
      MakeMove(child, Green, list[i]);
      uint8_t unused = 0;
      values[i] = Search(context, &unused, *centreRuleOff, 3, child, Red, -30000, 30000);
    }
    bool swapped = true;
    while (swapped) {
      swapped = false;
      for (int i = 1; i < count; ++i) {
        if (values[i] < values[i + 1]) {
          const int16_t v = values[i];
          values[i] = values[i + 1];
          values[i + 1] = v;
          const uint8_t m = list[i];
          list[i] = list[i + 1];
          list[i + 1] = m;
          swapped = true;
        }
      }
    }
    memcpy(context->RootList, list, sizeof list);
    context->RootCount = count;
    context->RootListReady = true;
    context->ShowEvaluation = showEvaluation;
  }
  result.move = list[1];
  result.value = Search(context, &result.move, *centreRuleOff, context->SearchDepth, cells, Green,
                        -30000, 30000);
  context->RootListReady = false;
  result.searched = true;
  return result;
}
