// What both builds of the search call, built once: the code that reads the game's types (the
// board, the root list) and the count of searches. The standard library's inline code and that
// of board.h stay out of the two builds this way (see search_copies.h).
#include <algorithm>
#include <atomic>
#include <cstdint>

#include "engine/bitboard.h"
#include "engine/board.h"
#include "engine/search.h"
#include "engine/search_copies.h"

void BoardMasks(const Board& board, std::uint64_t& red, std::uint64_t& green) {
  MasksOfBoard(board, red, green);
}

int ListedMoves(const SearchContext& context, bool fromRootList, std::uint64_t moves,
                bool& centreFree, SquareIndex (&listed)[MoveListCapacity]) {
  MoveList list;
  if (fromRootList) {
    list.count = std::clamp(context.RootList.count, 0, MoveListCapacity);
    std::copy_n(context.RootList.entry.begin() + 1, list.count, list.entry.begin() + 1);
  } else {
    list.count = 0;
    for (std::uint64_t ranked = RankedMoves(moves); ranked; ranked &= ranked - 1) {
      list.entry[++list.count] = SquareIndexOfBit(MoveOrder.OrderedBit[LowestBit(ranked)]);
    }
  }
  if (!centreFree) FilterCentralSquares(list, centreFree);
  int count = 0;
  for (int i = 1; i <= list.count; ++i) {
    // A root list holds squares of the board; anything else is passed over.
    if (IsPlayableSquare(list.entry[i])) listed[count++] = list.entry[i];
  }
  return count;
}

std::uint32_t NextSearchNumber() {
  static std::atomic<std::uint32_t> numbers{0};
  std::uint32_t number = ++numbers;
  while (number == 0) number = ++numbers;
  return number;
}
