// The values and position counts of whole subtrees, kept to be taken instead of searching a
// subtree again. Within one search a subtree's result follows from its position, side to move,
// depth (or solved), opening restriction and window alone, so another order of the same moves
// that meets it again, or a child searched anew, may take it.
#pragma once

#include <cstddef>
#include <cstdint>

// Compiled once, outside the two builds of the search (see bitboard.h), which both call it.
namespace subtree {

// What a result depends on besides the position and the window (Key::kind): the depth left and
// whether the opening restriction is lifted (the search's KindOfNode), or that the node is
// solved (its depth no longer matters).
inline constexpr std::uint8_t SolvedKind = 0xFF;

// Zeroed memory for a table read at random, on large pages where the system gives them; null
// when there is none. Given back with std::free.
void* ZeroedTable(std::size_t size);

struct Key {
  std::uint64_t green, red;
  bool greenToMove;
  std::uint8_t kind;
  int alpha, beta;
};

// Results by position, two to a cache line: the place of a result follows from the position
// alone, so that it can be fetched from memory while the position's node is still being made.
// Each result carries the number of the search that stored it and counts only within that
// search, so that a table kept from search to search never needs clearing.
class TranspositionTable {
 public:
  static constexpr std::size_t Buckets = std::size_t{1} << 17;

  // Without memory the table stays empty and finds nothing.
  TranspositionTable();
  ~TranspositionTable();
  TranspositionTable(const TranspositionTable&) = delete;
  TranspositionTable& operator=(const TranspositionTable&) = delete;

  // Starts fetching the place of the position's results.
  void Prefetch(std::uint64_t green, std::uint64_t red, bool greenToMove) const;
  // `search` is never 0 (the mark of a place not yet used).
  bool Find(const Key& key, std::uint32_t search, int& value, std::uint32_t& count) const;
  // Takes the place of a result of an earlier search, else of the smaller subtree.
  void Store(const Key& key, std::uint32_t search, int value, std::uint32_t count);
  // Forgets every result (when the numbers of the searches start again).
  void Clear();
  // Where the position's results are kept: results that share it share one cache line.
  static std::size_t Place(const Key& key);

 private:
  // Windows and values stay far inside 16 bits (the search's window is +-30000).
  struct Entry {
    std::uint64_t green, red;
    std::uint32_t count, search;
    std::int16_t alpha, beta, value;
    std::uint8_t kind;
    bool greenToMove;
  };
  struct alignas(64) Bucket {
    Entry entry[2];
  };
  static_assert(sizeof(Bucket) == 64, "a bucket is one cache line");
  static std::size_t Index(std::uint64_t green, std::uint64_t red, bool greenToMove);
  Bucket* buckets_;
};

}  // namespace subtree
