// The slow twin of the engine: the rules, evaluation, search, computer move and hint written
// cell by cell on the 100-byte board, step for step, to check the fast engine against.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/board.h"

namespace oracle {

void GenerateMoves(const Board& board, Side side, MoveList& list);
void MakeMove(Board& board, Side side, SquareIndex square);
bool HasNoMove(const Board& board, Side side);
bool BoardFull(const Board& board);
bool GameOver(const Board& board);
bool IsCentralSquare(SquareIndex square);
std::int16_t Evaluate(const Board& board, std::uint32_t& positionCount);

// What the root display would show: a move's value with the count, or a new best move.
struct ProgressEvent {
  bool newBest = false;
  SquareIndex move = 0;
  std::int16_t value = 0;
  std::uint32_t positionCount = 0;  // for the move rows only
  bool operator==(const ProgressEvent&) const = default;
};

struct Context {
  std::uint8_t SearchDepth = 0;
  bool RootListReady = false;
  MoveList RootList{};
  std::uint32_t PositionCount = 0;
  bool ShowEvaluation = false;
  std::vector<ProgressEvent> events;  // what the display would have shown
};

void Search(Context& context, SquareIndex& bestMove, std::int16_t& value, bool centreFree,
            std::uint8_t depth, Board board, Side side, std::int16_t alpha, std::int16_t beta);

using Random = std::function<std::uint32_t(std::uint32_t bound)>;

struct ComputerResult {
  bool moved = false;
  SquareIndex move = 0;
  bool depthWritten = false;  // the "Suchtiefe" line was written
  bool searched = false;
  MoveList sorted{};  // the candidates after the pre-sort, when it ran
  bool presorted = false;
};

// The computer's turn for green, without its screen: steps 1, 2 and 8 to 15.
ComputerResult ComputerMove(Context& context, const Board& board, std::uint8_t level,
                            std::uint8_t moveNumber, bool& centreRuleOff, const Random& random);

struct HintResult {
  bool written = false;
  SquareIndex hint = 0;
  std::int16_t lowest = 0;
  MoveList tied{};
};

HintResult FindHint(Context& context, const Board& board, std::uint8_t level, bool master,
                    bool& centreRuleOff, const Random& random);

// Leaves below the board, one node at a time (no bulk counting).
std::uint64_t Perft(const Board& board, Side side, int depth);

}  // namespace oracle
