// A search tree shared out over threads without changing what it finds: the younger children of
// a node are searched ahead by other threads with the best bound known for them so far. Any
// search of a child that runs to its end tells the child's value for the node (see
// Team::Settle); its count counts only if its window is the one the children's order gives it.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/board.h"
#include "engine/subtree_results.h"

namespace split {

struct Point;

// A count of changes that threads wait on to move past a value they saw: spinning a while, then
// asleep, woken by a change only while some thread sleeps. (Not std::atomic's wait: where the
// platform has no futex, as in the browser, the standard library polls it instead of sleeping.)
class Signal {
 public:
  std::uint32_t Seen() const { return value_.load(std::memory_order_acquire); }
  // A change: wakes `sleepers` of those asleep (all, when negative).
  void Raise(int sleepers = 1);
  // Returns once the count is no longer `seen`.
  void Wait(std::uint32_t seen);

 private:
  std::atomic<std::uint32_t> value_{0};
  std::atomic<int> sleepers_{0};
  std::mutex mutex_;  // only for the sleepers: never held while another lock is taken
  std::condition_variable woken_;
};

// One child of a split node: searched by some thread with the window that `bound` makes. Under
// its node's lock but for `stop`.
struct Slot {
  enum class State : std::uint8_t { Idle, Queued, Running, Done };
  State state = State::Idle;
  // The search queued or running is one for the child's count alone, with the bound the
  // children's order gives it: an earlier search with a lower bound told its value.
  bool countOnly = false;
  bool known = false;       // a search ran to its end: `result` says what the child does
  bool counted = false;     // a search with the bound the order gives it ran to its end
  bool foretold = false;    // known from the running search's split node (see Team::Foretell)
  int lower = 0;            // the bound the next search starts from (see Team::Settle)
  int bound = 0;            // the bound the last search started from
  int value = 0;            // what it returned
  int result = 0;           // what the first search that ran to its end returned
  std::uint32_t count = 0;  // the positions it evaluated
  // When the running search was taken up: its elders of unknown value, up the nodes it lies
  // within (see Speculation in split.cpp).
  int elders = 0;
  std::atomic<bool> stop{false};
  Point* point = nullptr;  // for good (see Point)
};

// Whether the search running for `slot` has been called off, directly or because a search it
// lies within has been: it may then return anything, and soon.
bool Stopped(const Slot* slot);

// How a split node searches one of its children: child `index` with the node's best value so
// far at `bound`, counting its positions into `count`, running for `slot`.
using ChildSearch = int (*)(void* node, int index, int bound, Slot* slot, std::uint32_t& count);
// Called by the node's own thread for each child whose result counts, in the children's order.
using ChildAccepted = void (*)(void* node, int index, int value, std::uint32_t count);

static_assert(MoveListCapacity <= 64, "a split node's queued children fit in a mask");

// A split node. Each has its own lock: settling one node's children does not wait for another's.
// The team keeps its nodes from search to search (each thread a stack of them), so that a thread
// looking for a task may read any node it finds listed, without a lock, and then take the node's
// lock to make sure. What that look reads comes first, in one cache line, each an atomic written
// under the lock.
struct alignas(64) Point {
  std::atomic<std::uint64_t> queued{0};  // the slots that wait for a thread, a bit each
  std::atomic<std::uint64_t> serial{0};  // the team's count of split nodes when this one was made
  std::atomic<Slot*> within{nullptr};    // the slot whose search made this node (none at the top)
  std::atomic<int> next{0};              // the first child whose value is not known
  std::atomic<int> reach{0};             // the children before this one may be taken up
  std::atomic<int> outerElders{0};       // `elders` of the slot `within`, when the node was made
  std::atomic<bool> open{false};         // children may still be taken up
  ChildSearch search = nullptr;
  void* node = nullptr;
  // The node is the child that search of `within` searches: its value is the search's.
  bool valueOfWithin = false;
  bool toldWithin = false;  // and the node has told it (see Team::Foretell)
  bool maximising = false;
  int alpha = 0, beta = 0;  // the node's window
  int ahead = 1;            // how many of its children may be searched at once
  int best = 0;             // the node's best value before the first shared child
  int first = 0;            // the slots in use begin here
  int count = 0;            // and end here
  int end = 0;              // the children before this one count (the rest come after a cut-off)
  bool finished = false;    // every child that counts has counted
  int value = 0;            // the node's value, once finished
  int listed = -1;          // where the team lists it while open
  std::mutex mutex;
  // Where the node's own thread waits: for a child's result, a task to help with within the
  // node, or the call-off of the search the node lies in. Counts those changes.
  Signal events;
  Slot slots[MoveListCapacity];
  Point();
};

// The values and counts of whole subtrees, by position, side to move, kind and window (as in
// a thread's table). Such a result is the same whichever thread or path reaches the subtree,
// so a thread may take one found by another instead of searching again: a child searched anew
// with a raised bound meets many of its subtrees again with their windows unchanged, and the
// threads of a team meet the same transpositions that one thread's table would give it.
// Each result carries the number of the search that stored it and counts only within it, so the
// table of a team kept from search to search needs no clearing. Without locks: each result has a
// version that a store makes odd while it writes, and a look that finds it odd, or changed by the
// end of the look, finds nothing (a store that finds it odd stores nothing), so that a result is
// only ever taken whole. The version has seven bits, so 64 whole stores to one place within the
// few reads of one look (a thread held up right in its middle) would go unseen: for that, the
// position's masks are kept folded with the result's other words, and a mix of two stores' words
// matches no position but by a chance of one in 2^64. With a lock for each of 4096 stripes of
// the table, the locks took 3.6 % of the cycles of the 88 decisions of
// tools/bench/middle_game_decisions.txt on 14 threads.
class SharedTranspositionTable {
 public:
  SharedTranspositionTable();
  ~SharedTranspositionTable();
  SharedTranspositionTable(const SharedTranspositionTable&) = delete;
  SharedTranspositionTable& operator=(const SharedTranspositionTable&) = delete;

  bool Find(const subtree::Key& key, std::uint32_t search, int& value, std::uint32_t& count);
  // Only for a search that ran to its end (not called off).
  void Store(const subtree::Key& key, std::uint32_t search, int value, std::uint32_t count);
  // Readies the table for the search numbered `search`: emptied when the numbers have come
  // round. Only while no thread uses it.
  void Serve(std::uint32_t search);

 private:
  // A result in four words: the position's two masks (folded with the next two), the count and
  // the search's number, and the window, the value, the kind, the side to move and the version.
  struct Entry {
    std::atomic<std::uint64_t> green, red, counted, rest;
  };
  struct alignas(64) Bucket {
    Entry entry[2];
  };
  static_assert(sizeof(Bucket) == 64, "a bucket is one cache line");
  void Clear();
  Bucket* buckets_ = nullptr;
  std::uint32_t newest_ = 0;
};

// What the teams of a search did, for measuring where a shared search loses its time
// (reversi-bench --stats). Each thread of a team counts its own, and the team adds them up when
// its search ends; a search of one thread makes no team, so it pays nothing for them.
struct Stats {
  std::uint64_t teams = 0;
  std::uint64_t points = 0;    // split nodes
  std::uint64_t runs = 0;      // child searches started, by any thread
  std::uint64_t accepted = 0;  // runs whose results counted
  std::uint64_t stops = 0;     // running searches called off
  // Positions evaluated by all runs, and by the runs that counted: the difference is the work
  // thrown away (runs within a thrown run are counted at their own split node).
  std::uint64_t runPositions = 0, acceptedPositions = 0;
  // Of the thrown: runs called off on their way, and runs that ended but came after a cut-off
  // (the rest ended with a bound below the child's own: their values were taken, their counts
  // searched again).
  std::uint64_t calledOffPositions = 0, unneededPositions = 0;
  double idleSeconds = 0;       // helpers waiting for a task
  double ownerWaitSeconds = 0;  // split nodes' threads waiting for a child's result
  void Add(const Stats& other);
  std::uint64_t ThrownPositions() const { return runPositions - acceptedPositions; }
};

// The threads of a search. The thread that makes the team takes part as well.
class Team {
 public:
  // With `stats`, the team adds what it did there when it ends (or, when kept, when its search
  // hands it back).
  explicit Team(unsigned threads, Stats* stats = nullptr);
  ~Team();
  Team(const Team&) = delete;
  Team& operator=(const Team&) = delete;

  // Children first..count-1 of a node whose elder children have been searched and left `best`
  // (not cut off):
  // the same loop as one thread's, maximising or minimising within (alpha, beta), with the
  // younger children searched ahead by the other threads, at most `ahead` at once. Adds the counts
  // of the children that count to `positions` and returns the node's value (anything, when the
  // search the node lies within has been called off). `search` searches a child of `node`; `within`
  // is the slot whose search made the node (none at the top), and `valueOfWithin` says that the
  // node is the child that search searches, so that its value is the search's.
  int SearchChildren(ChildSearch search, void* node, Slot* within, bool valueOfWithin, int first,
                     int count, bool maximising, int best, int alpha, int beta, int ahead,
                     std::uint32_t& positions, ChildAccepted accepted = nullptr);

  SharedTranspositionTable table;

 private:
  friend Team* TakeTeam(unsigned threads, Stats* stats, std::uint32_t search);
  friend void HandBackTeam(Team* team) noexcept;
  // A search begins to use the team, or is done with it (no split node open).
  void Begin(Stats* stats, std::uint32_t search);
  void End();
  void Work(unsigned helper);
  struct Lane;
  // The calling thread's stack of split nodes and its figures.
  Lane& Mine();
  // Runs a queued slot; its node's lock is held on entry and on return.
  void Run(Slot& slot, std::unique_lock<std::mutex>& lock);
  // Takes in what the finished searches of `point`'s children tell; under its lock.
  void Settle(Point& point);
  // Gives the search of `point.within` its value, known before the search ends (see split.cpp).
  void Foretell(const Point& point, int value);
  // A queued slot of a node within `point` (itself included), or of any node when null: the one
  // whose search is likeliest to count, with its node's lock taken into `lock`.
  Slot* Claim(const Point* point, std::unique_lock<std::mutex>& lock);
  // The node of such a slot, looked for without locks.
  Point* FindQueued(const Point* point);
  static void Enter(Slot& slot, Slot::State state);
  // Calls off the search running for `slot`: whether one ran that was not called off yet.
  bool CallOff(Slot& slot);
  void List(Point& point);
  void Unlist(Point& point);

  // `slots` children of `point` may be taken up now: wakes as many waiting helpers, and the
  // threads of the nodes the point lies within, which may help inside it.
  void Offer(const Point& point, int slots);
  // Wakes the threads of the open nodes within `point`: searches there have been called off.
  void WakeWithin(const Point& point);
  // Waits until `events` moves on from `seen`; the time goes to `seconds` while stats are kept.
  void Wait(Signal& events, std::uint32_t seen, std::atomic<double>& seconds);

  const unsigned threads_;
  std::mutex mutex_;  // for a search's start and end
  // Counts the tasks offered: helpers wait on it, woken one for each task offered. A broadcast
  // to every thread for every change of any node woke threads that found nothing to do and made
  // them contend for the lock: on 8 threads 40 % of the cycles of a small shared decision went
  // to waking and switching threads, and the sixteen decisions took 0.94 s against 0.83 s.
  Signal offered_;
  std::atomic<bool> timed_{false};  // stats are kept
  Stats* statsOut_ = nullptr;
  std::atomic<std::uint32_t> session_{0};  // counts the searches' beginnings and ends
  std::atomic<std::uint64_t> serials_{0};  // counts the split nodes made
  std::atomic<bool> closing_{false};
  std::vector<Lane> lanes_;  // one for each thread
  // The open split nodes, where a thread looking for a task finds them: listed and unlisted
  // under listMutex_, read without it up to `listEnd_`.
  std::mutex listMutex_;
  std::unique_ptr<std::atomic<Point*>[]> list_;
  int listSize_ = 0;
  std::atomic<int> listEnd_{0};
  std::vector<std::thread> workers_;
};

// The team for a search numbered `search` with `threads` threads: the one the process keeps,
// when no other search uses it (made, or made again, with that many threads), else one of the
// search's own. A new team for each search (threads started, its table allocated and cleared)
// took the sixteen decisions of tools/bench/threads_positions.txt on 8 threads from 0.94 s to
// 1.10 s.
Team* TakeTeam(unsigned threads, Stats* stats, std::uint32_t search);
// Given back when the search is done with it. noexcept: it is called from a destructor in the
// search, which must not bring its own terminate handler into either build of the search.
void HandBackTeam(Team* team) noexcept;

}  // namespace split
