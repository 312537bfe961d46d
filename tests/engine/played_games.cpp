// Seeded games played with the slow twin's rules.
#include "tests/engine/played_games.h"

#include "tests/engine/oracle.h"

// Plays whole games from a seed and records each position before its move, plus the final one. Red
// opens the even games and Green the odd ones. About half the moves are random and the rest are
// the best by static value, which mixes odd positions with sensible ones; the same seed gives the
// same games.
static int Empties(const Board& board) {
  int empties = 0;
  for (int square = 11; square <= 88; ++square) empties += board[square] == CellEmpty;
  return empties;
}

std::vector<PlayedPosition> PlayedPositions(int games, std::uint32_t seed) {
  std::mt19937 generator(seed);
  std::vector<PlayedPosition> positions;
  for (int game = 0; game < games; ++game) {
    Board board = StartPosition();
    Side side = game % 2 ? Green : Red;
    std::uint8_t moveNumber = 1;
    while (!oracle::GameOver(board)) {
      positions.push_back({board, side, moveNumber, Empties(board)});
      MoveList moves;
      oracle::GenerateMoves(board, side, moves);
      if (moves.count > 0) {
        SquareIndex move = moves.entry[RandomBelowBound(generator, moves.count) + 1];
        if (RandomBelowBound(generator, 2) == 0) {
          // The move that is best for the mover by the static value.
          int bestValue = 0;
          for (int i = 1; i <= moves.count; ++i) {
            Board child = board;
            oracle::MakeMove(child, side, moves.entry[i]);
            std::uint32_t unused = 0;
            // Evaluate favours Green when positive, so the sign is turned for Red and the largest
            // value is best for either mover.
            const int value = oracle::Evaluate(child, unused) * (side == Green ? 1 : -1);
            if (i == 1 || value > bestValue) {
              bestValue = value;
              move = moves.entry[i];
            }
          }
        }
        oracle::MakeMove(board, side, move);
      }
      // Also reached without a move: a pass changes sides and still advances the move number.
      side = static_cast<Side>(5 - side);
      ++moveNumber;
    }
    positions.push_back({board, side, moveNumber, Empties(board)});
  }
  return positions;
}
