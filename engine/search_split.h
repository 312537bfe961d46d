// A node's loop over its children, and the split points where it shares them out over the team
// of threads.
// Part of the search compiled twice: included only by search.cpp, inside its unnamed namespace
// like the rest of that build's code (see search_copies.h).
#pragma once

#include <cstdint>

#include "engine/search_results.h"
#include "engine/search_walk.h"
#include "engine/split.h"

namespace {

// The threads of a search, started once it has evaluated enough positions.
struct TeamStart {
  unsigned threads;
  std::uint32_t from;   // the count when the search began
  std::uint32_t after;  // how many positions it evaluates alone
  split::Stats* stats;
  // Taken only when the threads start (see split::TakeTeam): a team is big (its table and nodes),
  // and a search that kept room for one on its stack cleared that room every time. A plain
  // pointer, as in ThreadTables.
  split::Team* team = nullptr;

  TeamStart(unsigned threads, std::uint32_t from, std::uint32_t after, split::Stats* stats)
      : threads(threads), from(from), after(after), stats(stats) {}
  TeamStart(const TeamStart&) = delete;
  TeamStart& operator=(const TeamStart&) = delete;
  ~TeamStart() {
    if (team) split::HandBackTeam(team);
  }
};

// Whether the walk has threads to share its children with, starting them if it is time.
inline bool HasTeam(Walk& w) {
  if (w.team) return true;
  if (!w.start || w.count - w.start->from < w.start->after) return false;
  w.start->team = split::TakeTeam(w.start->threads, w.start->stats, w.search);
  w.team = w.start->team;
  return true;
}

// Whether the task this walk searches has been called off (a cut-off above it made it useless).
inline bool CalledOff(const Walk& w) {
  return w.slot && split::Stopped(w.slot);
}

// A subtree's result from the team's table, or searched by `search` and kept there unless the
// search was called off (it may then have returned anything).
template <class SearchSubtree>
[[gnu::always_inline]] inline int SharedRemembered(Walk& w, const subtree::Key& key,
                                                   SearchSubtree&& search) {
  int value;
  std::uint32_t count;
  if (w.team->table.Find(key, w.search, value, count)) {
    w.count += count;
    return value;
  }
  const std::uint32_t before = w.count;
  value = search();
  if (!CalledOff(w)) w.team->table.Store(key, w.search, value, w.count - before);
  return value;
}

// A task's walk: the same search as its owner's, counting from zero.
template <class Children>
int SearchTask(void* node, int index, int bound, split::Slot* slot, std::uint32_t& count) {
  Children& children = *static_cast<Children*>(node);
  // Not a copy of the owner's walk: its count moves on meanwhile.
  const Walk& owner = *children.owner;
  Walk w{.context = owner.context,
         .bestMove = owner.bestMove,
         .searchDepth = owner.searchDepth,
         .rootListReady = owner.rootListReady,
         .loosePassTests = owner.loosePassTests,
         .team = owner.team,
         .slot = slot,
         .taskEmpties = PopCount(~(children.own[index] | children.opp[index])),
         .search = owner.search};
  threadTables.Serve(owner.search, false);
  w.smallTable = threadTables.small;
  const int value = children.Search(w, index, bound);
  count = w.count;
  return value;
}

template <class Children>
void AcceptTask(void* node, int index, int value, std::uint32_t count) {
  Children& children = *static_cast<Children*>(node);
  (void)count;  // already added to the owner's count
  children.Accepted(*children.owner, index, value);
}

// The loop over a node's children (all moves made beforehand), the same with one thread or
// many: with a team, the children after the first are shared out.
template <bool GreenToMove, class Children>
int LoopOverChildren(Walk& w, Children& children, int count, int alpha, int beta) {
  int best = GreenToMove ? alpha : beta;
  if (w.context.pause) w.context.pause();
  for (int i = 0; i < count && (GreenToMove ? best < beta : best > alpha); ++i) {
    if (i >= 1 && HasTeam(w)) {
      if (CalledOff(w)) return best;
      // The task's own child: each move fills a square, so no node below it has as many empty.
      const bool taskChild = PopCount(~(children.own[0] | children.opp[0])) + 1 == w.taskEmpties;
      return w.team->SearchChildren(&SearchTask<Children>, &children, w.slot, taskChild, i, count,
                                    GreenToMove, best, alpha, beta, children.Ahead(), w.count,
                                    Children::Reports ? &AcceptTask<Children> : nullptr);
    }
    const int value = children.Search(w, i, best);
    children.Accepted(w, i, value);
    if (GreenToMove ? value > best : value < best) best = value;
  }
  return best;
}

}  // namespace
