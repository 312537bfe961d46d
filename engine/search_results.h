// The results a walk keeps and takes instead of searching a subtree again.
// Part of the search compiled twice: included only by search.cpp, inside its unnamed namespace
// like the rest of that build's code (see search_copies.h).
#pragma once

#include <cstdint>

#include "engine/search_walk.h"

namespace {

// The small subtree table: one part per kind of node, 2^SmallPlaceBits places each (128 KB, so
// that it stays in the second-level cache); a look-up that misses the cache costs more than a
// small subtree spares. Each result holds the lowest and highest leaf value its search met. A
// fail-hard search only compares values, and the values it compares are its leaves' and its
// bounds, so another window whose bounds each lie on the same side of every leaf as the stored
// ones (or equal them) takes the subtree through the same comparisons: the same leaves, and the
// same value with each bound in place of the stored one.
constexpr int SmallPlaceBits = 12;

// A small result: the position, the window, the value and count found, and what its kind of
// node needs besides (`More`).
template <class More>
struct SmallResultOf {
  std::uint64_t own, opp;
  std::int16_t alpha, beta, value;
  std::uint16_t count;  // at most 6! leaves below six empty squares, 34 * 34 below depth 2
  std::uint32_t search;
  More more;

  bool Holds(const Walk& w, std::uint64_t position, std::uint64_t other) const {
    return own == position && opp == other && search == w.search;
  }
  void Keep(const Walk& w, std::uint64_t position, std::uint64_t other, int low, int high,
            int found, std::uint32_t countBefore, More kept) {
    own = position;
    opp = other;
    alpha = static_cast<std::int16_t>(low);
    beta = static_cast<std::int16_t>(high);
    value = static_cast<std::int16_t>(found);
    count = static_cast<std::uint16_t>(w.count - countBefore);
    search = w.search;
    more = kept;
  }
};
// A solved node: the lowest and highest leaf value its search met.
struct LeafRange {
  std::int16_t lowest, highest;
};
using SmallResult = SmallResultOf<LeafRange>;
// A node of depth 2 that is not solved: its side to move and opening restriction.
using DepthTwoResult = SmallResultOf<std::uint8_t>;
static_assert(sizeof(SmallResult) == 32 && sizeof(DepthTwoResult) == 32);
struct SmallSubtreeTable {
  SmallResult part[LastSmallEmpties - FirstSmallEmpties + 1][std::size_t{1} << SmallPlaceBits];
  DepthTwoResult depthTwo[std::size_t{1} << SmallPlaceBits];
};

// Whether a bound of the stored window and the new one compare alike with every leaf.
constexpr bool BoundsAlike(int stored, int wanted, int lowestLeaf, int highestLeaf) {
  return stored == wanted || (stored < lowestLeaf && wanted < lowestLeaf) ||
         (stored > highestLeaf && wanted > highestLeaf);
}

[[gnu::always_inline]] inline bool WindowsAlike(const SmallResult& r, int alpha, int beta) {
  return BoundsAlike(r.alpha, alpha, r.more.lowest, r.more.highest) &&
         BoundsAlike(r.beta, beta, r.more.lowest, r.more.highest) &&
         (r.alpha < r.beta) == (alpha < beta) && (r.alpha == r.beta) == (alpha == beta);
}

inline std::size_t SmallPlace(std::uint64_t own, std::uint64_t opp) {
  // The top bits of the products: they depend on every bit of the masks.
  return static_cast<std::size_t>((own * 0x9E3779B97F4A7C15 ^ opp * 0xC2B2AE3D27D4EB4F) >>
                                  (64 - SmallPlaceBits));
}

// Each thread's tables of results, kept from search to search (numbered by NextSearchNumber).
// Owned by plain pointers: std::unique_ptr's functions would be shared with the other build
// (see search_copies.h).
struct ThreadTables {
  SmallSubtreeTable* small = nullptr;
  subtree::TranspositionTable* table = nullptr;
  std::uint32_t newest = 0;  // the newest search number the tables have served

  ThreadTables() = default;
  ThreadTables(const ThreadTables&) = delete;
  ThreadTables& operator=(const ThreadTables&) = delete;
  ~ThreadTables() {
    delete small;
    delete table;
  }

  // Readies the tables for the search numbered `number`: emptied when the numbers have come
  // round, so that no old result passes for one of this search. The transposition table is
  // made for the first search deep enough to use it.
  void Serve(std::uint32_t number, bool needsTable) {
    if (!small || number < newest) {
      delete small;
      small = new SmallSubtreeTable();
    }
    if (table && number < newest) table->Clear();
    if (needsTable && !table) table = new subtree::TranspositionTable();
    newest = number;
  }
};
thread_local ThreadTables threadTables;

// Whether the walk keeps its results in the thread's table: not once a team shares the search
// (the team has a table of its own).
inline bool Remembers(const Walk& w) {
  return w.table && !w.team;
}

// A subtree's result, from the thread's table or searched by `search` and kept there.
template <class SearchSubtree>
[[gnu::always_inline]] inline int Remembered(Walk& w, const subtree::Key& key,
                                             SearchSubtree&& search) {
  int value;
  std::uint32_t count;
  if (w.table->Find(key, w.search, value, count)) {
    w.count += count;
    return value;
  }
  const std::uint32_t before = w.count;
  value = search();
  w.table->Store(key, w.search, value, w.count - before);
  return value;
}

// The kind of a node that is not solved, for its key: its depth left and whether the opening
// restriction is lifted (a solved node's is subtree::SolvedKind).
constexpr std::uint8_t KindOfNode(unsigned depth, bool centreFree) {
  return static_cast<std::uint8_t>(depth << 1 | (centreFree ? 1 : 0));
}

template <bool GreenToMove>
subtree::Key KeyOf(std::uint64_t own, std::uint64_t opp, std::uint8_t kind, int alpha, int beta) {
  return {GreenToMove ? own : opp, GreenToMove ? opp : own, GreenToMove, kind, alpha, beta};
}

}  // namespace
