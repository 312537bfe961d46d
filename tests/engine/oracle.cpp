// The slow twin: every operation walks the 100-byte board as the rules describe it.
#include "tests/engine/oracle.h"

#include <utility>

namespace oracle {

namespace {

// Plays and values positions on a board indexed by column times ten plus row, with a border around
// the 64 squares. CaptureEnd walks one direction, and both move generation and MakeMove rest on
// it, so they agree on what captures. Search recurses over these and Evaluate, while Context
// carries the running count, the root depth and an optional root list. ComputerMove plays Green
// and FindHint plays Red; both narrow their moves by the centre rule before searching.
const std::int8_t Directions[8] = {-11, -10, -9, -1, 1, 9, 10, 11};
// The order matters beyond speed: moves are listed in it, and the search keeps the first of equal
// moves, so changing it changes the move played. The four middle squares 44, 45, 54 and 55 are
// absent, as the start position fills them and stones never leave the board.
const SquareIndex Order[60] = {11, 18, 81, 88,                  // corners
                               12, 13, 14, 15, 16, 17,          // edge column 1
                               21, 31, 41, 51, 61, 71,          // edge row 1
                               28, 38, 48, 58, 68, 78,          // edge row 8
                               82, 83, 84, 85, 86, 87,          // edge column 8
                               22, 23, 24, 25, 26, 27,          // second ring
                               37, 47, 57, 67, 77, 76, 75, 74,  //
                               73, 72, 62, 52, 42, 32,          //
                               33, 34, 35, 36, 46, 56, 66, 65,  // third ring
                               64, 63, 53, 43};

const std::int16_t Weights[100] = {0, 0,    0,    0,  0,  0,  0,  0,    0,    0,  //
                                   0, 900,  -100, 40, 30, 30, 40, -100, 900,  0,  //
                                   0, -100, -400, 2,  1,  1,  2,  -400, -100, 0,  //
                                   0, 40,   2,    5,  2,  2,  5,  2,    40,   0,  //
                                   0, 30,   1,    2,  2,  2,  2,  1,    30,   0,  //
                                   0, 30,   1,    2,  2,  2,  2,  1,    30,   0,  //
                                   0, 40,   2,    5,  2,  2,  5,  2,    40,   0,  //
                                   0, -100, -400, 2,  1,  1,  2,  -400, -100, 0,  //
                                   0, 900,  -100, 40, 30, 30, 40, -100, 900,  0,  //
                                   0, 0,    0,    0,  0,  0,  0,  0,    0,    0};

// Added to the static value when the side to move is stuck, indexed by the side's own value.
const std::int16_t Pass[4] = {0, 0, 3000, -3000};

std::int16_t Add16(int a, int b) {
  return static_cast<std::int16_t>(a + b);
}

// The capture walk: the cell where it stopped when the direction captures, otherwise 0.
int CaptureEnd(const Board& board, int square, Side side, int step) {
  const Side other = static_cast<Side>(5 - side);
  // There is no bounds check, so the border cells must hold neither side's value. From the start
  // position Green on 35 with step 10 passes red 45 and stops at green 55, which is returned.
  int t = square + step;
  while (board[t] == other) t += step;
  if (t != square + step && board[t] == side) return t;
  return 0;
}

// Compacts the list in place to its central squares. If none is left, the list stays whole and the
// flag goes up, which turns the rule off for later calls that share the flag.
void FilterCentral(MoveList& list, bool& centreFree) {
  if (centreFree) return;
  int kept = 0;
  for (int i = 1; i <= list.count; ++i) {
    if (IsCentralSquare(list.entry[i])) {
      ++kept;
      list.entry[kept] = list.entry[i];
    }
  }
  if (kept > 0) {
    list.count = kept;
  } else {
    centreFree = true;
  }
}

}  // namespace

void GenerateMoves(const Board& board, Side side, MoveList& list) {
  list.count = 0;
  for (SquareIndex square : Order) {
    if (board[square] != CellEmpty) continue;
    for (std::int8_t step : Directions) {
      if (CaptureEnd(board, square, side, step) != 0) {
        ++list.count;
        list.entry[list.count] = square;
        // One capturing direction is enough; going on would list the square twice.
        break;
      }
    }
  }
}

void MakeMove(Board& board, Side side, SquareIndex square) {
  board[square] = side;
  for (std::int8_t step : Directions) {
    const int end = CaptureEnd(board, square, side, step);
    if (end == 0) continue;
    // Recolours backwards from the cell before the end stone, so with square 35 and end 55 just 45
    // turns.
    for (int t = end - step; t != square; t -= step) board[t] = side;
  }
}

bool HasNoMove(const Board& board, Side side) {
  MoveList list;
  oracle::GenerateMoves(board, side, list);
  return list.count == 0;
}

bool BoardFull(const Board& board) {
  // The range also crosses border cells such as 19 and 20, so these must differ from CellEmpty.
  for (int i = 88; i >= 11; --i) {
    if (board[i] == CellEmpty) return false;
  }
  return true;
}

bool GameOver(const Board& board) {
  if (HasNoMove(board, Green)) {
    if (HasNoMove(board, Red)) return true;
  }
  return BoardFull(board);
}

bool IsCentralSquare(SquareIndex square) {
  const int column = square / 10, row = square % 10;
  return 3 <= column && column <= 6 && 3 <= row && row <= 6;
}

std::int16_t Evaluate(const Board& board, std::uint32_t& positionCount) {
  positionCount = positionCount + 1;
  std::int16_t work[100];
  for (int i = 0; i < 100; ++i) work[i] = Weights[i];
  const SquareIndex corners[4] = {11, 18, 81, 88};
  const SquareIndex neighbours[4][3] = {{12, 21, 22}, {17, 27, 28}, {71, 72, 82}, {77, 78, 87}};
  for (int c = 0; c < 4; ++c) {
    if (board[corners[c]] != CellEmpty) {
      // Becomes 21 once the stone's own point is added, whichever side holds the corner.
      for (SquareIndex n : neighbours[c]) work[n] = 20;
    }
  }
  std::int16_t red = 0, green = 0;
  for (int i = 88; i >= 11; --i) {
    if (board[i] == CellRed) red = Add16(red, work[i] + 1);
    if (board[i] == CellGreen) green = Add16(green, work[i] + 1);
  }
  // The test is on the sum, not on the number of stones, so stones that cancel out to zero also
  // bring the bonus. Red is tested first: with both sums zero the result is 3000.
  if (red == 0) return Add16(green, 3000);
  if (green == 0) return static_cast<std::int16_t>(-Add16(red, 3000));
  return Add16(green, -red);
}

// Alpha-beta search in which Green raises the value and Red lowers it. The best value starts at
// the mover's own bound, so a node where no move improves on it returns that bound. A side without
// a move ends the line there, even at depth 0, and the turn does not pass to the opponent. The
// centre flag is a copy, so lifting the rule affects just this node's subtree.
void Search(Context& context, SquareIndex& bestMove, std::int16_t& value, bool centreFree,
            std::uint8_t depth, Board board, Side side, std::int16_t alpha, std::int16_t beta) {
  // The board arrived by value: it is this node's own copy.
  if (HasNoMove(board, side)) {
    value = Add16(Evaluate(board, context.PositionCount), Pass[side]);
    return;
  }
  if (depth == 0) {
    value = Evaluate(board, context.PositionCount);
    return;
  }
  MoveList list;
  // The test is on depth alone: if the search starts deeper than SearchDepth, lower nodes that
  // reach this depth take the root list too.
  if (depth == context.SearchDepth && context.RootListReady) {
    list = context.RootList;
  } else {
    oracle::GenerateMoves(board, side, list);
  }
  FilterCentral(list, centreFree);
  const bool root = depth == context.SearchDepth;
  std::int16_t best;
  if (side == Green) {
    best = alpha;
    int i = 0;
    while (i < list.count && best < beta) {
      const SquareIndex m = list.entry[i + 1];
      Board child = board;
      MakeMove(child, Green, m);
      std::int16_t childValue;
      Search(context, bestMove, childValue, centreFree, static_cast<std::uint8_t>(depth - 1), child,
             Red, best, beta);
      if (root && context.ShowEvaluation) {
        context.events.push_back({false, m, childValue, context.PositionCount});
      }
      // Strictly greater, so the earlier of two equal moves stays, and bestMove is left untouched
      // when nothing beats alpha.
      if (best < childValue) {
        best = childValue;
        if (root) {
          bestMove = m;
          if (context.ShowEvaluation) context.events.push_back({true, m, best, 0});
        }
      }
      i = i + 1;
    }
  } else {
    best = beta;
    int i = 0;
    while (i < list.count && best > alpha) {
      const SquareIndex m = list.entry[i + 1];
      Board child = board;
      MakeMove(child, Red, m);
      std::int16_t childValue;
      Search(context, bestMove, childValue, centreFree, static_cast<std::uint8_t>(depth - 1), child,
             Green, alpha, best);
      if (childValue < best) best = childValue;
      i = i + 1;
    }
  }
  value = best;
}

ComputerResult ComputerMove(Context& context, const Board& board, std::uint8_t level,
                            std::uint8_t moveNumber, bool& centreRuleOff, const Random& random) {
  ComputerResult result;
  MoveList list;
  oracle::GenerateMoves(board, Green, list);
  if (list.count == 0) return result;
  result.moved = true;
  context.PositionCount = 0;
  context.SearchDepth = level;
  if (list.count == 1) {
    result.move = list.entry[1];
    return result;
  }
  if (moveNumber == 1) {
    result.move = list.entry[random(static_cast<std::uint32_t>(list.count)) + 1];
    return result;
  }
  FilterCentral(list, centreRuleOff);
  std::uint8_t depth = level;
  // At move 33 level 3 searches 4 deep and level 9 searches 10. From move 45 level 4 gets 10 and
  // level 6 gets 16, while level 3 keeps its 4.
  if (moveNumber > 32 && level > 2) depth = level + 1 < 10 ? level + 1 : 10;
  if (moveNumber > 44 && level > 3) depth = 10;
  if (moveNumber > 44 && level > 5) depth = 16;
  context.SearchDepth = depth;
  result.depthWritten = true;
  context.RootListReady = false;
  if (list.count == 1) {
    result.move = list.entry[1];
    return result;
  }
  if (context.SearchDepth > 4) {
    const bool remembered = context.ShowEvaluation;
    context.ShowEvaluation = false;
    std::int16_t values[MoveListCapacity + 1];
    for (int i = 1; i <= list.count; ++i) {
      Board copy = board;
      MakeMove(copy, Green, list.entry[i]);
      SquareIndex ignored = 0;
      // Depth 3 lies below the root depth of at least 5, so these searches report no progress, but
      // their positions do stay in the count.
      Search(context, ignored, values[i], centreRuleOff, 3, copy, Red, -30000, 30000);
    }
    bool swapped;
    do {
      swapped = false;
      for (int i = 1; i <= list.count - 1; ++i) {
        // Swapping on strictly smaller values keeps equal moves in their generated order, which
        // decides ties in the main search.
        if (values[i] < values[i + 1]) {
          std::swap(values[i], values[i + 1]);
          std::swap(list.entry[i], list.entry[i + 1]);
          swapped = true;
        }
      }
    } while (swapped);
    result.sorted = list;
    result.presorted = true;
    context.RootList = list;
    context.RootListReady = true;
    context.ShowEvaluation = remembered;
  }
  std::int16_t value;
  Search(context, result.move, value, centreRuleOff, context.SearchDepth, board, Green, -30000,
         30000);
  context.RootListReady = false;
  result.searched = true;
  return result;
}

HintResult FindHint(Context& context, const Board& board, std::uint8_t level, bool master,
                    bool& centreRuleOff, const Random& random) {
  HintResult result;
  Board copy = board;
  MoveList list;
  oracle::GenerateMoves(copy, Red, list);
  if (list.count == 0) return result;
  FilterCentral(list, centreRuleOff);
  const std::uint8_t hintDepth = master ? level : 3;
  // The smaller of the two: at level 6 a master gets 6 and others 3, at level 2 both get 2.
  const std::uint8_t depth = hintDepth < level ? hintDepth : level;
  std::int16_t lowest = 30000;
  result.tied.count = 0;
  const bool remembered = context.ShowEvaluation;
  context.ShowEvaluation = false;
  for (int i = 1; i <= list.count; ++i) {
    const SquareIndex m = list.entry[i];
    Board child = copy;
    MakeMove(child, Red, m);
    SquareIndex ignored = 0;
    std::int16_t v;
    Search(context, ignored, v, centreRuleOff, depth, child, Green, -30000, 30000);
    // Low values favour Red. A new lowest value restarts the tied list, an equal one joins it, and
    // the hint is drawn from what remains.
    if (v < lowest) {
      result.tied.count = 1;
      result.tied.entry[1] = m;
    } else if (v == lowest) {
      ++result.tied.count;
      result.tied.entry[result.tied.count] = m;
    }
    if (v <= lowest) lowest = v;
  }
  result.hint = result.tied.entry[random(static_cast<std::uint32_t>(result.tied.count)) + 1];
  result.written = true;
  result.lowest = lowest;
  context.ShowEvaluation = remembered;
  return result;
}

std::uint64_t Perft(const Board& board, Side side, int depth) {
  if (depth == 0) return 1;
  MoveList list;
  oracle::GenerateMoves(board, side, list);
  const Side other = static_cast<Side>(5 - side);
  // A pass uses up one ply, and a finished game counts as one leaf whatever depth is left.
  if (list.count == 0) {
    if (HasNoMove(board, other)) return 1;
    return Perft(board, other, depth - 1);
  }
  std::uint64_t leaves = 0;
  for (int i = 1; i <= list.count; ++i) {
    Board child = board;
    MakeMove(child, side, list.entry[i]);
    leaves += Perft(child, other, depth - 1);
  }
  return leaves;
}

}  // namespace oracle
