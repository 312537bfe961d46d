// The threads of a split search and the loop over a split node's children.
#include "engine/split.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <system_error>
#include <vector>

namespace split {

// Out of line: the BMI2 build of the search calls it, and must not emit a copy of its own.
bool Stopped(const Slot* slot) {
  for (; slot; slot = slot->point->within.load(std::memory_order_relaxed)) {
    if (slot->stop.load(std::memory_order_relaxed)) return true;
  }
  return false;
}

namespace {

// The fourth word of a result: the window and the value (each far inside 16 bits: the search's
// window is +-30000), the kind, the side to move, and the version (odd while a store writes).
constexpr std::uint64_t RestOf(const subtree::Key& key, int value) {
  return static_cast<std::uint16_t>(key.alpha) |
         std::uint64_t{static_cast<std::uint16_t>(key.beta)} << 16 |
         std::uint64_t{static_cast<std::uint16_t>(value)} << 32 | std::uint64_t{key.kind} << 48 |
         std::uint64_t{key.greenToMove} << 56;
}
constexpr std::uint64_t VersionOne = std::uint64_t{1} << 57;
constexpr std::uint64_t VersionMask = ~std::uint64_t{0} << 57;
// All of the fourth word but the value and the version: what a look must match.
constexpr std::uint64_t MatchMask = ~(VersionMask | std::uint64_t{0xFFFF} << 32);

}  // namespace

// Without memory the table stays empty and finds nothing.
SharedTranspositionTable::SharedTranspositionTable() {
  void* memory = subtree::ZeroedTable(subtree::TranspositionTable::Buckets * sizeof(Bucket));
  if (!memory) return;
  std::uninitialized_value_construct_n(static_cast<Bucket*>(memory),
                                       subtree::TranspositionTable::Buckets);
  buckets_ = static_cast<Bucket*>(memory);
}

SharedTranspositionTable::~SharedTranspositionTable() {
  if (!buckets_) return;
  std::destroy_n(buckets_, subtree::TranspositionTable::Buckets);
  std::free(buckets_);
}

void SharedTranspositionTable::Clear() {
  if (!buckets_) return;
  for (std::size_t i = 0; i < subtree::TranspositionTable::Buckets; ++i) {
    for (Entry& e : buckets_[i].entry) {
      e.green.store(0, std::memory_order_relaxed);
      e.red.store(0, std::memory_order_relaxed);
      e.counted.store(0, std::memory_order_relaxed);
      e.rest.store(0, std::memory_order_relaxed);
    }
  }
}

bool SharedTranspositionTable::Find(const subtree::Key& key, std::uint32_t search, int& value,
                                    std::uint32_t& count) {
  if (!buckets_) return false;
  const std::uint64_t rest = RestOf(key, 0);
  for (Entry& e : buckets_[subtree::TranspositionTable::Place(key)].entry) {
    const std::uint64_t before = e.rest.load(std::memory_order_acquire);
    if ((before & MatchMask) != rest || (before & VersionOne)) continue;
    // Acquiring what a store released: a word of a store begun since the first look at the
    // version brings the version it made odd with it.
    const std::uint64_t counted = e.counted.load(std::memory_order_acquire);
    const std::uint64_t green = e.green.load(std::memory_order_acquire) ^ counted;
    const std::uint64_t red = e.red.load(std::memory_order_acquire) ^ (before & ~VersionMask);
    if (e.rest.load(std::memory_order_relaxed) != before) continue;
    if (green != key.green || red != key.red || static_cast<std::uint32_t>(counted) != search) {
      continue;
    }
    value = static_cast<std::int16_t>(before >> 32);
    count = static_cast<std::uint32_t>(counted >> 32);
    return true;
  }
  return false;
}

void SharedTranspositionTable::Store(const subtree::Key& key, std::uint32_t search, int value,
                                     std::uint32_t count) {
  if (!buckets_) return;
  // As a thread's own table: the place of a result of an earlier search, else of the smaller
  // subtree.
  Entry* entries = buckets_[subtree::TranspositionTable::Place(key)].entry;
  const std::uint64_t first = entries[0].counted.load(std::memory_order_relaxed);
  const std::uint64_t second = entries[1].counted.load(std::memory_order_relaxed);
  Entry& kept =
      static_cast<std::uint32_t>(first) != search ||
              (static_cast<std::uint32_t>(second) == search && first >> 32 <= second >> 32)
          ? entries[0]
          : entries[1];
  std::uint64_t before = kept.rest.load(std::memory_order_relaxed);
  if ((before & VersionOne) ||
      !kept.rest.compare_exchange_strong(before, before + VersionOne, std::memory_order_acq_rel,
                                         std::memory_order_relaxed)) {
    return;  // another store is writing it
  }
  // The masks folded with the other words: a mix of two stores' words reads as no result.
  const std::uint64_t counted = search | std::uint64_t{count} << 32;
  const std::uint64_t rest = RestOf(key, value);
  kept.green.store(key.green ^ counted, std::memory_order_release);
  kept.red.store(key.red ^ rest, std::memory_order_release);
  kept.counted.store(counted, std::memory_order_release);
  kept.rest.store(rest | ((before + 2 * VersionOne) & VersionMask), std::memory_order_release);
}

void SharedTranspositionTable::Serve(std::uint32_t search) {
  if (search < newest_) Clear();
  newest_ = search;
}

void Stats::Add(const Stats& other) {
  teams += other.teams;
  points += other.points;
  runs += other.runs;
  accepted += other.accepted;
  stops += other.stops;
  runPositions += other.runPositions;
  acceptedPositions += other.acceptedPositions;
  calledOffPositions += other.calledOffPositions;
  unneededPositions += other.unneededPositions;
  idleSeconds += other.idleSeconds;
  ownerWaitSeconds += other.ownerWaitSeconds;
}

// A thread's split nodes are at most this deep in one another: each lies deeper in the tree.
constexpr int MostNested = 64;

namespace {

// A figure of one thread's, written only by that thread and read when the search ends.
template <class T>
void Add(std::atomic<T>& figure, T amount) {
  figure.store(figure.load(std::memory_order_relaxed) + amount, std::memory_order_relaxed);
}

// The thread a helper of a team is, for its stack of split nodes; any other thread is the
// search's own (the team's first lane).
struct ThreadOfTeam {
  const void* team = nullptr;
  unsigned lane = 0;
};
thread_local ThreadOfTeam threadOfTeam;

}  // namespace

struct Team::Lane {
  std::vector<std::unique_ptr<Point>> stack;  // kept: other threads may still read them
  int depth = 0;                              // those in use
  std::atomic<std::uint64_t> points{0}, runs{0}, accepted{0}, stops{0}, runPositions{0},
      acceptedPositions{0}, calledOffPositions{0}, unneededPositions{0};
  std::atomic<double> idleSeconds{0}, ownerWaitSeconds{0};
};

// A node's slots are its own for good.
Point::Point() {
  for (Slot& slot : slots) slot.point = this;
}

Team::Team(unsigned threads, Stats* stats)
    : threads_(threads),
      statsOut_(stats),
      lanes_(threads),
      list_(std::make_unique<std::atomic<Point*>[]>(threads * MostNested)) {
  timed_.store(stats != nullptr, std::memory_order_relaxed);
  for (unsigned i = 1; i < threads; ++i) {
    // Where the system gives no more threads, the search goes on with those it has.
    try {
      workers_.emplace_back([this, i] { Work(i); });
    } catch (const std::system_error&) {
      break;
    }
  }
}

Team::~Team() {
  End();
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    closing_.store(true, std::memory_order_relaxed);
  }
  offered_.Raise(-1);
  for (std::thread& worker : workers_) worker.join();
}

void Team::Begin(Stats* stats, std::uint32_t search) {
  const std::lock_guard<std::mutex> lock(mutex_);
  statsOut_ = stats;
  timed_.store(stats != nullptr, std::memory_order_relaxed);
  session_.fetch_add(1, std::memory_order_relaxed);
  table.Serve(search);
}

void Team::End() {
  const std::lock_guard<std::mutex> lock(mutex_);
  Stats stats;
  for (Lane& lane : lanes_) {
    const auto take = [](auto& figure) { return figure.exchange(0, std::memory_order_relaxed); };
    stats.points += take(lane.points);
    stats.runs += take(lane.runs);
    stats.accepted += take(lane.accepted);
    stats.stops += take(lane.stops);
    stats.runPositions += take(lane.runPositions);
    stats.acceptedPositions += take(lane.acceptedPositions);
    stats.calledOffPositions += take(lane.calledOffPositions);
    stats.unneededPositions += take(lane.unneededPositions);
    stats.idleSeconds += take(lane.idleSeconds);
    stats.ownerWaitSeconds += take(lane.ownerWaitSeconds);
  }
  if (statsOut_) {
    stats.teams = 1;
    statsOut_->Add(stats);
  }
  statsOut_ = nullptr;
  timed_.store(false, std::memory_order_relaxed);
  session_.fetch_add(1, std::memory_order_relaxed);
}

Team::Lane& Team::Mine() {
  return lanes_[threadOfTeam.team == this ? threadOfTeam.lane : 0];
}

// A thread about to wait spins this long first, the lock released: most waits of a split
// node's thread for a child's result, and of a helper for a task, are shorter than the kernel
// takes to put a thread to sleep and wake it. The sixteen decisions of
// tools/bench/threads_positions.txt on 8 threads: 0.82 s without, 0.79 s spinning 20 us,
// 0.73 s 50 us, 0.71 to 0.75 s from 100 us to 400 us. With every thread of 14 at work in the
// middle game, 300 us: the decisions of tools/bench/middle_game_decisions.txt 0.583 -> 0.560 s
// (1 ms: 0.557 s), the sixteen alike.
constexpr auto SpinTime = std::chrono::microseconds(300);
constexpr int LockTries = 100;

static void Pause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

// Takes a lock of the team's, trying a while before sleeping on it: it is held a microsecond or two
// at a time, shorter than putting a thread to sleep and waking it takes. The sixteen decisions
// of tools/bench/threads_positions.txt: on 8 threads 0.57 -> 0.52 s, on 14 0.55 -> 0.49 s
// (perf: 5 % of the cycles had gone to sleeping on the lock and waking its sleepers).
static void LockSoon(std::unique_lock<std::mutex>& lock) {
  for (int i = 0; i < LockTries; ++i) {
    if (lock.try_lock()) return;
    for (int j = 0; j < 8; ++j) Pause();
  }
  lock.lock();
}

// Whether `events` moves on from `seen` within SpinTime.
static bool SpinUntilChanged(const std::atomic<std::uint32_t>& events, std::uint32_t seen) {
  const auto end = std::chrono::steady_clock::now() + SpinTime;
  for (;;) {
    for (int i = 0; i < 32; ++i) {
      if (events.load(std::memory_order_relaxed) != seen) return true;
      Pause();
    }
    if (std::chrono::steady_clock::now() >= end) return false;
  }
}

void Signal::Raise(int sleepers) {
  // Either a thread about to sleep sees the new count, or this sees it among the sleepers and
  // takes their lock, so that it wakes the thread once the thread is asleep.
  value_.fetch_add(1, std::memory_order_seq_cst);
  if (sleepers_.load(std::memory_order_seq_cst) == 0) return;
  { const std::lock_guard<std::mutex> lock(mutex_); }
  if (sleepers < 0) {
    woken_.notify_all();
  } else {
    for (int i = 0; i < sleepers; ++i) woken_.notify_one();
  }
}

void Signal::Wait(std::uint32_t seen) {
  if (SpinUntilChanged(value_, seen)) return;
  sleepers_.fetch_add(1, std::memory_order_seq_cst);
  {
    std::unique_lock<std::mutex> lock(mutex_);
    while (value_.load(std::memory_order_seq_cst) == seen) woken_.wait(lock);
  }
  sleepers_.fetch_sub(1, std::memory_order_relaxed);
}

void Team::Wait(Signal& events, std::uint32_t seen, std::atomic<double>& seconds) {
  const bool timed = timed_.load(std::memory_order_relaxed);
  const std::uint32_t session = session_.load(std::memory_order_relaxed);
  const auto start =
      timed ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point();
  events.Wait(seen);
  // A wait that outlasts its search (a helper between searches) is not the search's.
  if (!timed || session_.load(std::memory_order_relaxed) != session) return;
  Add(seconds, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

namespace {

// The team the process keeps, and whether a search uses it. Never destroyed: at the program's
// end its helpers wait for a task, and a search still running on some thread keeps its team.
struct KeptTeam {
  std::mutex mutex;
  std::unique_ptr<Team> team;
  bool taken = false;
};

KeptTeam& Kept() {
  static KeptTeam& kept = *new KeptTeam;
  return kept;
}

}  // namespace

Team* TakeTeam(unsigned threads, Stats* stats, std::uint32_t search) {
  KeptTeam& kept = Kept();
  Team* team = nullptr;
  {
    const std::lock_guard<std::mutex> lock(kept.mutex);
    if (!kept.taken) {
      if (!kept.team || kept.team->threads_ != threads) {
        kept.team.reset();
        kept.team = std::make_unique<Team>(threads);
      }
      kept.taken = true;
      team = kept.team.get();
    }
  }
  if (!team) team = new Team(threads);
  team->Begin(stats, search);
  return team;
}

void HandBackTeam(Team* team) noexcept {
  KeptTeam& kept = Kept();
  team->End();
  const std::lock_guard<std::mutex> lock(kept.mutex);
  if (team == kept.team.get()) {
    kept.taken = false;
  } else {
    delete team;
  }
}

void Team::Work(unsigned helper) {
  threadOfTeam = {this, helper};
  Lane& mine = lanes_[helper];
  for (;;) {
    // Read before the look and before the test of closing_, so that a task offered, or the end
    // of the team, after them ends the wait: the team's end sets closing_ and then moves offered_
    // on (tested the other way round, a helper could miss both and wait for good).
    const std::uint32_t seen = offered_.Seen();
    if (closing_.load(std::memory_order_relaxed)) return;
    std::unique_lock<std::mutex> lock;
    if (Slot* slot = Claim(nullptr, lock)) {
      Run(*slot, lock);
    } else {
      Wait(offered_, seen, mine.idleSeconds);
    }
  }
}

// A node within `outer` was made after it, and so were the nodes between them.
static bool Inside(const Point* inner, const Point* outer) {
  const std::uint64_t serial = outer->serial.load(std::memory_order_relaxed);
  for (const Point* p = inner; p && p->serial.load(std::memory_order_relaxed) >= serial;) {
    if (p == outer) return true;
    const Slot* within = p->within.load(std::memory_order_relaxed);
    p = within ? within->point : nullptr;
  }
  return false;
}

void Team::Offer(const Point& point, int slots) {
  if (slots == 0) return;
  offered_.Raise(slots);
  for (const Slot* s = point.within.load(std::memory_order_relaxed); s;
       s = s->point->within.load(std::memory_order_relaxed)) {
    s->point->events.Raise();
  }
}

void Team::WakeWithin(const Point& point) {
  const int end = listEnd_.load(std::memory_order_acquire);
  for (int i = 0; i < end; ++i) {
    Point* p = list_[i].load(std::memory_order_acquire);
    if (p && p != &point && Inside(p, &point)) {
      p->events.Raise();
    }
  }
}

void Team::List(Point& point) {
  const std::lock_guard<std::mutex> lock(listMutex_);
  int at = 0;
  while (at < listSize_ && list_[at].load(std::memory_order_relaxed)) ++at;
  if (at == listSize_) ++listSize_;
  point.listed = at;
  list_[at].store(&point, std::memory_order_release);
  listEnd_.store(listSize_, std::memory_order_release);
}

void Team::Unlist(Point& point) {
  const std::lock_guard<std::mutex> lock(listMutex_);
  list_[point.listed].store(nullptr, std::memory_order_relaxed);
  while (listSize_ > 0 && !list_[listSize_ - 1].load(std::memory_order_relaxed)) --listSize_;
  listEnd_.store(listSize_, std::memory_order_release);
  point.listed = -1;
}

void Team::Enter(Slot& slot, Slot::State state) {
  Point& point = *slot.point;
  const std::uint64_t bit = std::uint64_t{1} << (&slot - point.slots);
  const std::uint64_t queued = point.queued.load(std::memory_order_relaxed);
  point.queued.store(state == Slot::State::Queued ? queued | bit : queued & ~bit,
                     std::memory_order_relaxed);
  slot.state = state;
}

bool Team::CallOff(Slot& slot) {
  if (slot.state != Slot::State::Running || slot.stop.load(std::memory_order_relaxed)) return false;
  Add(Mine().stops, std::uint64_t{1});
  slot.stop.store(true, std::memory_order_relaxed);
  return true;
}

// How far a slot's search is from counting: the elder children of its node whose values are
// not known yet, and so on up the nodes it lies within (those further out counted as they were
// when the search its node lies in was taken up). A thread takes the queued slot with the
// fewest (of the first within reach of each node): each such elder may raise the bound and
// throw the search away. On 14 threads the 88 decisions of
// tools/bench/middle_game_decisions.txt 0.66 -> 0.64 s (work 2.54 -> 2.35 times the answer),
// the sixteen of tools/bench/threads_positions.txt 0.404 -> 0.395 s, against the oldest node's
// first. A child searched for its count alone has all its elders known.
static int Speculation(const Point& point, int index) {
  return std::max(0, index - point.next.load(std::memory_order_relaxed)) +
         point.outerElders.load(std::memory_order_relaxed);
}

static std::uint64_t Reachable(const Point& point) {
  const int reach = point.reach.load(std::memory_order_relaxed);
  const std::uint64_t mask = reach >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << reach) - 1;
  return point.queued.load(std::memory_order_relaxed) & mask;
}

Point* Team::FindQueued(const Point* point) {
  // The nodes are other threads': a look at each node's first cache line, and no walk up the
  // nodes it lies within (with the team's one lock held for it, reading two lines of each node
  // and walking that chain cost the 88 decisions of tools/bench/middle_game_decisions.txt
  // 0.543 s against 0.531 s on 14 threads).
  Point* best = nullptr;
  int bestSpeculation = 0;
  const int end = listEnd_.load(std::memory_order_acquire);
  const std::uint64_t serial = point ? point->serial.load(std::memory_order_relaxed) : 0;
  for (int i = 0; i < end; ++i) {
    Point* p = list_[i].load(std::memory_order_acquire);
    if (!p || p->serial.load(std::memory_order_relaxed) < serial) continue;
    const std::uint64_t queued = Reachable(*p);
    if (queued == 0 || (point && !Inside(p, point))) continue;
    const int speculation = Speculation(*p, std::countr_zero(queued));
    if (!best || speculation < bestSpeculation) {
      best = p;
      bestSpeculation = speculation;
      if (speculation == 0) break;
    }
  }
  return best;
}

Slot* Team::Claim(const Point* point, std::unique_lock<std::mutex>& lock) {
  // What the look saw may have changed before the lock is taken: then look again.
  while (Point* p = FindQueued(point)) {
    lock = std::unique_lock<std::mutex>(p->mutex, std::defer_lock);
    LockSoon(lock);
    const std::uint64_t queued = Reachable(*p);
    if (p->open.load(std::memory_order_relaxed) && queued && (!point || Inside(p, point))) {
      Slot& slot = p->slots[std::countr_zero(queued)];
      slot.elders = Speculation(*p, static_cast<int>(&slot - p->slots));
      return &slot;
    }
    lock.unlock();
  }
  return nullptr;
}

void Team::Run(Slot& slot, std::unique_lock<std::mutex>& lock) {
  Point& point = *slot.point;
  Enter(slot, Slot::State::Running);
  if (!slot.countOnly) slot.bound = slot.lower;
  slot.stop.store(false, std::memory_order_relaxed);
  const int bound = slot.bound;
  const int index = static_cast<int>(&slot - point.slots);
  lock.unlock();
  std::uint32_t count = 0;
  const int value = point.search(point.node, index, bound, &slot, count);
  LockSoon(lock);
  Lane& mine = Mine();
  Add(mine.runs, std::uint64_t{1});
  Add(mine.runPositions, std::uint64_t{count});
  // Called off itself, or within a search called off: it may have returned anything.
  const bool stopped = Stopped(&slot);
  [[maybe_unused]] const bool foretold = slot.foretold;
  slot.foretold = false;
  slot.value = value;
  slot.count = count;
  if (stopped) {
    Add(mine.calledOffPositions, std::uint64_t{count});
    // Called off because its bound can no longer be the one the order gives it: again, with
    // a higher one, while the node still wants it.
    if (point.open.load(std::memory_order_relaxed) && !slot.countOnly) {
      Enter(slot, Slot::State::Queued);
      Offer(point, 1);
    } else {
      Enter(slot, Slot::State::Done);
    }
  } else {
    Enter(slot, Slot::State::Done);
    assert(!foretold || slot.result == value);
    if (!slot.known) {
      slot.known = true;
      slot.result = value;
    }
    if (point.open.load(std::memory_order_relaxed)) Settle(point);
  }
  point.events.Raise();
}

// A child's search may start from any bound up to the one the order gives it (the node's best
// value over its elder children), and as soon as it has run to its end it tells what the child
// does to the node: alpha-beta returns a child's value exactly when it lies inside the window,
// and a bound, or a leaf's own value, outside it. A higher bound only narrows the window on the
// side of the node's best value, so with it the child raises that value if and only if it
// raised it with the lower bound, and to the same value. So the node's best value over the
// children up to any one is the best of the values their searches returned, whatever bounds
// they started from, and the bound the order gives a child is known as soon as each elder child
// has been searched to its end once. A child's search counts when it started from that bound;
// else the child is searched again for its count alone, once that bound is known. Children not
// yet searched start from the best of their elders' values known so far; a search running with
// a lower bound than that is called off and starts again (letting it run on to take its value
// left more work in all: the sixteen decisions of tools/bench/threads_positions.txt on 8
// threads, work 2.36 -> 3.02 times the answer). A value beyond the node's window is a cut-off:
// the younger children are not wanted, whatever comes before.
void Team::Settle(Point& point) {
  const bool maximising = point.maximising;
  const auto raises = [&](int value, int best) { return maximising ? value > best : value < best; };
  const auto cuts = [&](int best) {
    return maximising ? !(best < point.beta) : !(best > point.alpha);
  };
  int best = point.best;  // over the children before j whose values are known
  bool exact = true;      // every child before j is known: `best` is the bound the order gives j
  bool finished = true;   // and each of them has counted
  int end = point.count;
  const int next = point.next.load(std::memory_order_relaxed);
  int offers = 0;
  Lane& mine = Mine();
  bool stopped = false;
  for (int j = point.first; j < point.count; ++j) {
    Slot& slot = point.slots[j];
    slot.lower = best;
    if (exact && slot.known && !slot.counted && slot.state == Slot::State::Done) {
      if (slot.bound == best) {
        slot.counted = true;
        Add(mine.accepted, std::uint64_t{1});
        Add(mine.acceptedPositions, std::uint64_t{slot.count});
        assert(!slot.countOnly ||
               (raises(slot.result, best) ? slot.value == slot.result : !raises(slot.value, best)));
      } else {
        slot.countOnly = true;
        slot.bound = best;
        Enter(slot, Slot::State::Queued);
        ++offers;
      }
    }
    if (!slot.countOnly && slot.bound != best) stopped |= CallOff(slot);
    if (!slot.known) {
      if (exact) point.next.store(j, std::memory_order_relaxed);
      exact = finished = false;
      continue;
    }
    finished = finished && slot.counted;
    if (raises(slot.result, best)) best = slot.result;
    if (cuts(best)) {
      end = j + 1;
      break;
    }
  }
  if (exact) point.next.store(end, std::memory_order_relaxed);
  point.reach.store(std::min(end, point.next.load(std::memory_order_relaxed) + point.ahead),
                    std::memory_order_relaxed);
  point.end = end;
  for (int j = end; j < point.count; ++j) {
    Slot& slot = point.slots[j];
    if (slot.state == Slot::State::Queued) Enter(slot, Slot::State::Idle);
    stopped |= CallOff(slot);
  }
  if (exact && finished) {
    point.finished = true;
    point.value = best;
  }
  if (exact && point.valueOfWithin && !point.toldWithin) {
    point.toldWithin = true;
    Foretell(point, best);
  }
  // Children to search for their counts, and children that came within reach.
  Offer(point, offers + (point.next.load(std::memory_order_relaxed) != next));
  if (stopped) WakeWithin(point);
}

// A split node's value is known once each of its children that count has been searched to its
// end once, while some may still be searched again for their counts. When the node is the child
// a task searches, its value is the task's, and the node the task serves takes it at once: its
// younger children get their bounds without waiting for those counts.
// The outer node's lock is taken under the inner one's: no thread takes them the other way.
void Team::Foretell(const Point& point, int value) {
  Slot& slot = *point.within.load(std::memory_order_relaxed);
  Point& outer = *slot.point;
  std::unique_lock<std::mutex> lock(outer.mutex, std::defer_lock);
  LockSoon(lock);
  if (slot.known || slot.state != Slot::State::Running ||
      !outer.open.load(std::memory_order_relaxed) || Stopped(&slot)) {
    return;
  }
  slot.known = true;
  slot.foretold = true;
  slot.result = value;
  Settle(outer);
}

int Team::SearchChildren(ChildSearch search, void* node, Slot* within, bool valueOfWithin,
                         int first, int count, bool maximising, int best, int alpha, int beta,
                         int ahead, std::uint32_t& positions, ChildAccepted accepted) {
  // The thread's own stack of nodes, kept by the team: made here rather than by the caller, as
  // the BMI2 build of the search must not emit Point's constructor (see search_copies.h).
  Lane& mine = Mine();
  assert(mine.depth < MostNested);
  if (mine.depth == static_cast<int>(mine.stack.size())) {
    mine.stack.push_back(std::make_unique<Point>());
  }
  Point& point = *mine.stack[mine.depth++];
  std::unique_lock<std::mutex> lock(point.mutex, std::defer_lock);
  LockSoon(lock);
  point.search = search;
  point.node = node;
  point.within.store(within, std::memory_order_relaxed);
  point.valueOfWithin = valueOfWithin && within;
  point.toldWithin = false;
  point.maximising = maximising;
  point.alpha = alpha;
  point.beta = beta;
  point.ahead = std::clamp(ahead, 1, static_cast<int>(threads_));
  point.best = best;
  point.first = first;
  point.count = count;
  point.next.store(first, std::memory_order_relaxed);
  point.end = count;
  point.finished = false;
  point.value = 0;
  point.queued.store(0, std::memory_order_relaxed);
  for (int i = first; i < count; ++i) {
    Slot& slot = point.slots[i];
    slot.countOnly = slot.known = slot.counted = slot.foretold = false;
    slot.lower = best;
    slot.bound = slot.value = slot.result = 0;
    slot.count = 0;
    slot.stop.store(false, std::memory_order_relaxed);
    Enter(slot, Slot::State::Queued);
  }
  point.reach.store(std::min(count, first + point.ahead), std::memory_order_relaxed);
  point.serial.store(serials_.fetch_add(1, std::memory_order_relaxed) + 1,
                     std::memory_order_relaxed);
  point.outerElders.store(within ? within->elders : 0, std::memory_order_relaxed);
  point.open.store(true, std::memory_order_relaxed);
  List(point);
  Add(mine.points, std::uint64_t{1});
  Offer(point, point.reach.load(std::memory_order_relaxed) - first);
  // The root reports its children in their order, each with its value and the count so far,
  // as they count.
  int reported = first;
  bool calledOff = false;
  for (;;) {
    // Read before the looks, so that any change after them ends the wait.
    const std::uint32_t seen = point.events.Seen();
    if (Stopped(within)) {
      calledOff = true;
      break;
    }
    if (accepted) {
      while (reported < point.end && point.slots[reported].counted) {
        const Slot& slot = point.slots[reported];
        positions += slot.count;
        const int value = slot.value;
        lock.unlock();
        accepted(point.node, reported, value, positions);
        LockSoon(lock);
        ++reported;
      }
      if (point.finished && reported == point.end) break;
    } else if (point.finished) {
      break;
    }
    // Helping within the node takes other nodes' locks: never under this one.
    lock.unlock();
    std::unique_lock<std::mutex> other;
    if (Slot* slot = Claim(&point, other)) {
      Run(*slot, other);
      other.unlock();
    } else {
      Wait(point.events, seen, mine.ownerWaitSeconds);
    }
    LockSoon(lock);
  }
  // Nothing of this node may run on once it returns.
  point.open.store(false, std::memory_order_relaxed);
  for (int j = first; j < count; ++j) {
    Slot& slot = point.slots[j];
    if (j >= point.end && slot.state == Slot::State::Done &&
        !slot.stop.load(std::memory_order_relaxed)) {
      Add(mine.unneededPositions, std::uint64_t{slot.count});
    }
    if (slot.state == Slot::State::Queued) Enter(slot, Slot::State::Idle);
    CallOff(slot);
  }
  WakeWithin(point);
  for (;;) {
    const std::uint32_t seen = point.events.Seen();
    if (std::none_of(point.slots + first, point.slots + count,
                     [](const Slot& slot) { return slot.state == Slot::State::Running; })) {
      break;
    }
    lock.unlock();
    Wait(point.events, seen, mine.ownerWaitSeconds);
    LockSoon(lock);
  }
  Unlist(point);
  --mine.depth;
  if (calledOff) return best;
  if (!accepted) {
    for (int j = first; j < point.end; ++j) positions += point.slots[j].count;
  }
  return point.value;
}

}  // namespace split
