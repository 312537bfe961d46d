// The team of threads on made-up game trees, away from the board: a fail-hard alpha-beta whose
// nodes share out their younger children gives the value, the leaf count and the order of the
// root's accepted children of the same search on one thread, whatever the shape, the window and
// the number of threads. Trees with wide value spreads raise best values often (stale children)
// and cut off late (children called off).
#include "engine/split.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace {

// A tree given by a seed: the number of children and the leaf values follow from a node's id.
struct Tree {
  std::uint64_t seed;
  int depth;
  int spread;

  static std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 31;
    x *= 0x7FB5D329728EA185;
    x ^= x >> 27;
    x *= 0x81DADEF4BC2DD44D;
    return x ^ (x >> 33);
  }
  int Children(std::uint64_t id) const { return 1 + static_cast<int>(Mix(id ^ seed) % 7); }
  std::uint64_t Child(std::uint64_t id, int i) const { return Mix(id * 31 + i + 1); }
  int Leaf(std::uint64_t id) const {
    return static_cast<int>(Mix(id + seed) % (2 * spread + 1)) - spread;
  }
};

struct Walk {
  const Tree& tree;
  split::Team* team;
  split::Slot* slot;
  std::uint32_t count;
  std::vector<int>* rootOrder;  // the root's children as they are taken, with their values
  int taskDepth = -1;           // the depth of the child a task's walk searches
};

int Node(Walk& w, std::uint64_t id, int depth, bool maximising, int alpha, int beta);

struct Children {
  Walk* owner;
  std::uint64_t ids[MoveListCapacity];
  int depth;
  bool maximising;
  int alpha, beta;

  int Search(Walk& w, int i, int bound) const {
    return maximising ? Node(w, ids[i], depth - 1, false, bound, beta)
                      : Node(w, ids[i], depth - 1, true, alpha, bound);
  }
};

int SearchTask(void* node, int index, int bound, split::Slot* slot, std::uint32_t& count) {
  const Children& c = *static_cast<const Children*>(node);
  Walk w{c.owner->tree, c.owner->team, slot, 0, nullptr, c.depth - 1};
  const int value = c.Search(w, index, bound);
  count = w.count;
  return value;
}

void Accept(void* node, int index, int value, std::uint32_t count) {
  const Children& c = *static_cast<const Children*>(node);
  c.owner->rootOrder->insert(c.owner->rootOrder->end(), {index, value, static_cast<int>(count)});
}

int Node(Walk& w, std::uint64_t id, int depth, bool maximising, int alpha, int beta) {
  if (depth == 0) {
    ++w.count;
    return w.tree.Leaf(id);
  }
  if (w.slot && split::Stopped(w.slot)) return maximising ? alpha : beta;
  Children c{&w, {}, depth, maximising, alpha, beta};
  const int n = w.tree.Children(id);
  for (int i = 0; i < n; ++i) c.ids[i] = w.tree.Child(id, i);
  std::vector<int>* rootOrder = w.rootOrder;
  w.rootOrder = nullptr;  // only the root reports
  int best = maximising ? alpha : beta;
  for (int i = 0; i < n && (maximising ? best < beta : best > alpha); ++i) {
    if (i == 1 && w.team && depth >= 3) {
      w.rootOrder = rootOrder;
      const int value =
          w.team->SearchChildren(&SearchTask, &c, w.slot, depth == w.taskDepth, 1, n, maximising,
                                 best, alpha, beta, 4, w.count, rootOrder ? &Accept : nullptr);
      w.rootOrder = nullptr;
      return value;
    }
    const int value = c.Search(w, i, best);
    if (rootOrder) rootOrder->insert(rootOrder->end(), {i, value, static_cast<int>(w.count)});
    if (maximising ? value > best : value < best) best = value;
  }
  return best;
}

struct Result {
  int value;
  std::uint32_t count;
  std::vector<int> rootOrder;
  bool operator==(const Result&) const = default;
};

Result SearchTree(const Tree& tree, unsigned threads, int alpha, int beta) {
  std::vector<int> rootOrder;
  if (threads == 1) {
    Walk w{tree, nullptr, nullptr, 0, &rootOrder};
    const int value = Node(w, 1, tree.depth, true, alpha, beta);
    return {value, w.count, rootOrder};
  }
  split::Team team(threads);
  Walk w{tree, &team, nullptr, 0, &rootOrder};
  const int value = Node(w, 1, tree.depth, true, alpha, beta);
  return {value, w.count, rootOrder};
}

TEST(SplitTeam, SharedSearchesOfMadeUpTreesMatchOneThread) {
  for (std::uint64_t seed = 1; seed <= 24; ++seed) {
    const Tree tree{seed, 5 + static_cast<int>(seed % 3), seed % 2 ? 1000 : 20};
    const int windows[][2] = {{-30000, 30000}, {-50, 50}, {0, 1}, {-3, 200}};
    for (const auto& window : windows) {
      const Result one = SearchTree(tree, 1, window[0], window[1]);
      for (unsigned threads : {2u, 3u, 8u, 12u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed << " window " << window[0] << ".."
                                        << window[1] << " threads " << threads);
        ASSERT_EQ(SearchTree(tree, threads, window[0], window[1]), one);
      }
    }
  }
}

// A team ends while its helpers are between a look for a task and a wait for one: each must see
// the end, or the team waits for it for good. Many small teams, each ended right after a search.
TEST(SplitTeam, TeamsEndWhileTheirHelpersLookForTasks) {
  const Tree tree{3, 4, 20};
  const Result one = SearchTree(tree, 1, -30000, 30000);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(SearchTree(tree, 2 + i % 3, -30000, 30000), one);
}

// Threads storing and taking results of one position under different windows (one place of the
// table) at once: each result taken is one stored whole, never parts of two.
TEST(SplitTeam, SharedTableGivesOnlyWholeResults) {
  split::SharedTranspositionTable table;
  const auto keyOf = [](int window) {
    return subtree::Key{0x0000001818000000, 0x0000240000240000, true, 7, window, window + 5};
  };
  constexpr int Windows = 6;
  std::atomic<int> found{0}, wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 200000; ++i) {
        const int window = (i + t) % Windows;
        table.Store(keyOf(window), 9, window * 11 - 20, 1000u * window + 7);
        int value = 0;
        std::uint32_t count = 0;
        const int look = (i * 7 + t) % Windows;
        if (table.Find(keyOf(look), 9, value, count)) {
          ++found;
          if (value != look * 11 - 20 || count != 1000u * look + 7) ++wrong;
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_GT(found.load(), 0);
  EXPECT_EQ(wrong.load(), 0);
  int value = 0;
  std::uint32_t count = 0;
  EXPECT_FALSE(table.Find(keyOf(0), 10, value, count)) << "another search's results count not";
}

}  // namespace
