/*
 * Supplies zeroed, large-page memory and, on top of it, a two-way table of search results. A
 * position and side to move are hashed to one bucket; Find compares both entries there in full,
 * and Store overwrites one of them. No step takes a lock, so one table must not be stored to while
 * another thread uses it. When the allocation fails, buckets_ stays null and each method that
 * would touch the memory returns early.
 */
#include "engine/subtree_results.h"

#include <cstdlib>
#include <cstring>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace subtree {

// A table is read at random: on large pages its look-ups miss the address cache less often.
constexpr std::size_t LargePage = std::size_t{2} << 20;

void* ZeroedTable(std::size_t size) {
  void* table = nullptr;
  if (posix_memalign(&table, LargePage, size) != 0) return nullptr;
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  // Advised before the memset, whose writes are the first to touch the pages: that is when the
  // system picks their size. The result is ignored because small pages serve as well, only slower.
  madvise(table, size, MADV_HUGEPAGE);
#endif
  std::memset(table, 0, size);
  return table;
}

TranspositionTable::TranspositionTable()
    : buckets_(static_cast<Bucket*>(ZeroedTable(Buckets * sizeof(Bucket)))) {}

TranspositionTable::~TranspositionTable() {
  std::free(buckets_);
}

std::size_t TranspositionTable::Index(std::uint64_t green, std::uint64_t red, bool greenToMove) {
  std::uint64_t h = green * 0x9E3779B97F4A7C15 ^ (red + 0x632BE59BD9B4E019) * 0xC2B2AE3D27D4EB4F ^
                    (greenToMove ? 0x165667B19E3779F9 : 0);
  // A product's low bits depend only on the low bits of its factor, so this folds bits 29 to 45
  // into the 17 that the mask keeps. The mask needs Buckets to be a power of two.
  h ^= h >> 29;
  return static_cast<std::size_t>(h & (Buckets - 1));
}

std::size_t TranspositionTable::Place(const Key& key) {
  return Index(key.green, key.red, key.greenToMove);
}

void TranspositionTable::Prefetch(std::uint64_t green, std::uint64_t red, bool greenToMove) const {
  if (buckets_) __builtin_prefetch(&buckets_[Index(green, red, greenToMove)]);
}

bool TranspositionTable::Find(const Key& key, std::uint32_t search, int& value,
                              std::uint32_t& count) const {
  if (!buckets_) return false;
  for (const Entry& e : buckets_[Place(key)].entry) {
    // Zeroed entries have search 0 and so never match. On a miss, value and count are left
    // untouched.
    if (e.search == search && e.green == key.green && e.red == key.red && e.alpha == key.alpha &&
        e.beta == key.beta && e.kind == key.kind && e.greenToMove == key.greenToMove) {
      value = e.value;
      count = e.count;
      return true;
    }
  }
  return false;
}

void TranspositionTable::Store(const Key& key, std::uint32_t search, int value,
                               std::uint32_t count) {
  if (!buckets_) return;
  Entry* entries = buckets_[Place(key)].entry;
  // With counts 50 and 80 from this search, the 50 goes, even if the new result is smaller still;
  // on equal counts the first entry goes. An entry of another search goes before either, the first
  // one if both are old.
  Entry& kept = entries[0].search != search ||
                        (entries[1].search == search && entries[0].count <= entries[1].count)
                    ? entries[0]
                    : entries[1];
  kept = {key.green,
          key.red,
          count,
          search,
          static_cast<std::int16_t>(key.alpha),
          static_cast<std::int16_t>(key.beta),
          static_cast<std::int16_t>(value),
          key.kind,
          key.greenToMove};
}

void TranspositionTable::Clear() {
  if (buckets_) std::memset(static_cast<void*>(buckets_), 0, Buckets * sizeof(Bucket));
}

}  // namespace subtree
