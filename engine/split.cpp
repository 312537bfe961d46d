// The threads of a split search and the loop over a split node's children.
#include "engine/split.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <chrono>
#include <memory>
#include <system_error>

namespace split {

// Out of line: the BMI2 build of the search calls it, and must not emit a copy of its own.
bool Stopped(const Slot* slot) {
  for (; slot; slot = slot->point->within) {
    if (slot->stop.load(std::memory_order_relaxed)) return true;
  }
  return false;
}

std::mutex& SharedTranspositionTable::StripeOf(const subtree::Key& key) {
  return stripes_[subtree::TranspositionTable::Place(key) % Stripes];
}

bool SharedTranspositionTable::Find(const subtree::Key& key, std::uint32_t search, int& value,
                                    std::uint32_t& count) {
  const std::lock_guard<std::mutex> lock(StripeOf(key));
  return table_.Find(key, search, value, count);
}

void SharedTranspositionTable::Store(const subtree::Key& key, std::uint32_t search, int value,
                                     std::uint32_t count) {
  const std::lock_guard<std::mutex> lock(StripeOf(key));
  table_.Store(key, search, value, count);
}

void SharedTranspositionTable::Serve(std::uint32_t search) {
  if (search < newest_) table_.Clear();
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

// A search takes the first this many threads of its team, and all of them once it has grown
// big (Widen, see WideAfter in search_walk.h).
constexpr unsigned NarrowThreads = 8;

Team::Team(unsigned threads, Stats* stats)
    : threads_(threads), active_(std::min(threads, NarrowThreads)), statsOut_(stats) {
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
    closing_ = true;
    offered_.fetch_add(1, std::memory_order_relaxed);
  }
  work_.notify_all();
  wide_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void Team::Widen() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (active_ == threads_) return;
    active_ = threads_;
  }
  wide_.notify_all();
}

void Team::Begin(Stats* stats, std::uint32_t search) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    active_ = std::min(threads_, NarrowThreads);
    statsOut_ = stats;
    ++session_;
    table.Serve(search);
  }
  wide_.notify_all();
}

void Team::End() {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (statsOut_) {
    stats_.teams = 1;
    statsOut_->Add(stats_);
  }
  stats_ = Stats();
  statsOut_ = nullptr;
  ++session_;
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

// Takes the team's lock, trying a while before sleeping on it: it is held a microsecond or two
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

void Team::Wait(std::unique_lock<std::mutex>& lock, std::condition_variable& changed,
                std::atomic<std::uint32_t>& events, double& seconds) {
  const std::uint32_t seen = events.load(std::memory_order_relaxed);
  const bool timed = statsOut_ != nullptr;
  const std::uint32_t session = session_;
  const auto start = std::chrono::steady_clock::now();
  lock.unlock();
  const bool changedMeanwhile = SpinUntilChanged(events, seen);
  LockSoon(lock);
  // The events change only under the lock, so none is missed between this test and the wait.
  if (!changedMeanwhile && events.load(std::memory_order_relaxed) == seen) changed.wait(lock);
  if (!timed) return;
  // A wait that outlasts its search (a helper between searches) is not the search's.
  if (session_ != session) return;
  seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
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
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    while (!closing_ && helper >= active_) wide_.wait(lock);
    Slot* slot = nullptr;
    while (!closing_ && helper < active_ && (slot = FindQueued(nullptr)) == nullptr) {
      Wait(lock, work_, offered_, stats_.idleSeconds);
    }
    if (closing_) return;
    if (slot) Run(*slot, lock);
  }
}

// A node within `outer` was made after it, and so were the nodes between them.
static bool Inside(const Point* inner, const Point* outer) {
  for (const Point* p = inner; p && p->serial >= outer->serial;
       p = p->within ? p->within->point : nullptr) {
    if (p == outer) return true;
  }
  return false;
}

void Team::Offer(const Point& point, int slots) {
  if (slots == 0) return;
  offered_.fetch_add(1, std::memory_order_relaxed);
  for (int i = 0; i < slots; ++i) work_.notify_one();
  for (const Slot* s = point.within; s; s = s->point->within) {
    s->point->events.fetch_add(1, std::memory_order_relaxed);
    s->point->changed.notify_one();
  }
}

void Team::WakeWithin(const Point& point) {
  for (Point* p : points_) {
    if (p != &point && Inside(p, &point)) {
      p->events.fetch_add(1, std::memory_order_relaxed);
      p->changed.notify_one();
    }
  }
}

void Team::Enter(Slot& slot, Slot::State state) {
  const std::uint64_t bit = std::uint64_t{1} << (&slot - slot.point->slots);
  if (state == Slot::State::Queued) {
    slot.point->queued |= bit;
  } else {
    slot.point->queued &= ~bit;
  }
  slot.state = state;
}

bool Team::CallOff(Slot& slot) {
  if (slot.state != Slot::State::Running || slot.stop.load(std::memory_order_relaxed)) return false;
  ++stats_.stops;
  slot.stop.store(true, std::memory_order_relaxed);
  return true;
}

// How far a slot's search is from counting: the elder children of its node whose values are
// not known yet, and so on up the nodes it lies within. A thread takes the queued slot with
// the fewest (of the first within reach of each node; the oldest node of those alike): each
// such elder may raise the bound and throw the search away. On 14 threads the 88 decisions of
// tools/bench/middle_game_decisions.txt 0.66 -> 0.64 s (work 2.54 -> 2.35 times the answer),
// the sixteen of tools/bench/threads_positions.txt 0.404 -> 0.395 s, against the oldest node's
// first.
static int Speculation(const Slot* slot) {
  int elders = 0;
  for (; slot; slot = slot->point->within) {
    if (!slot->countOnly) elders += static_cast<int>(slot - slot->point->slots) - slot->point->next;
  }
  return elders;
}

Slot* Team::FindQueued(const Point* point) {
  // Under the lock, and the points lie on other threads' stacks: a look at each point's mask,
  // not at each of its slots.
  Slot* best = nullptr;
  int bestSpeculation = 0;
  for (Point* p : points_) {
    if (point && p->serial < point->serial) continue;
    const int end = std::min(p->count, p->next + p->ahead);
    const std::uint64_t reach = end >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << end) - 1;
    const std::uint64_t queued = p->queued & reach;
    if (queued == 0 || (point && !Inside(p, point))) continue;
    Slot* slot = &p->slots[std::countr_zero(queued)];
    // The nodes further out counted as they were when this one was made (Point::outerElders):
    // reading their chain at every look cost a cache line a step, under the lock. With that and
    // what a look reads of a node in one line, the 88 decisions of
    // tools/bench/middle_game_decisions.txt on 14 threads 0.543 -> 0.531 s.
    const int speculation =
        (slot->countOnly ? 0 : static_cast<int>(slot - p->slots) - p->next) + p->outerElders;
    if (!best || speculation < bestSpeculation) {
      best = slot;
      bestSpeculation = speculation;
      if (speculation == 0) break;
    }
  }
  return best;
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
  ++stats_.runs;
  stats_.runPositions += count;
  // Called off itself, or within a search called off: it may have returned anything.
  const bool stopped = Stopped(&slot);
  [[maybe_unused]] const bool foretold = slot.foretold;
  slot.foretold = false;
  slot.value = value;
  slot.count = count;
  if (stopped) {
    stats_.calledOffPositions += count;
    // Called off because its bound can no longer be the one the order gives it: again, with
    // a higher one, while the node still wants it.
    if (point.open && !slot.countOnly) {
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
    if (point.open) Settle(point);
  }
  point.events.fetch_add(1, std::memory_order_relaxed);
  point.changed.notify_one();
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
  const int next = point.next;
  int offers = 0;
  bool stopped = false;
  for (int j = point.first; j < point.count; ++j) {
    Slot& slot = point.slots[j];
    slot.lower = best;
    if (exact && slot.known && !slot.counted && slot.state == Slot::State::Done) {
      if (slot.bound == best) {
        slot.counted = true;
        ++stats_.accepted;
        stats_.acceptedPositions += slot.count;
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
      if (exact) point.next = j;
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
  if (exact) point.next = end;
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
  if (exact && point.valueOfWithin) Foretell(point, best);
  // Children to search for their counts, and children that came within reach.
  Offer(point, offers + (point.next != next));
  if (stopped) WakeWithin(point);
}

// A split node's value is known once each of its children that count has been searched to its
// end once, while some may still be searched again for their counts. When the node is the child
// a task searches, its value is the task's, and the node the task serves takes it at once: its
// younger children get their bounds without waiting for those counts.
void Team::Foretell(const Point& point, int value) {
  Slot& slot = *point.within;
  Point& outer = *slot.point;
  if (slot.known || slot.state != Slot::State::Running || !outer.open || Stopped(&slot)) return;
  slot.known = true;
  slot.foretold = true;
  slot.result = value;
  Settle(outer);
}

int Team::SearchChildren(ChildSearch search, void* node, Slot* within, bool valueOfWithin,
                         int first, int count, bool maximising, int best, int alpha, int beta,
                         int ahead, std::uint32_t& positions, ChildAccepted accepted) {
  // Made here rather than by the caller: the BMI2 build of the search must not emit Point's
  // constructor (see search_copies.h).
  Point point;
  point.search = search;
  point.node = node;
  point.within = within;
  point.valueOfWithin = valueOfWithin && within;
  point.maximising = maximising;
  point.alpha = alpha;
  point.beta = beta;
  point.ahead = std::clamp(ahead, 1, static_cast<int>(threads_));
  std::unique_lock<std::mutex> lock(mutex_, std::defer_lock);
  LockSoon(lock);
  point.best = best;
  point.open = true;
  point.first = first;
  point.count = count;
  point.next = first;
  point.end = count;
  for (int i = first; i < count; ++i) {
    Slot& slot = point.slots[i];
    slot.point = &point;
    slot.lower = best;
    Enter(slot, Slot::State::Queued);
  }
  point.serial = ++serials_;
  point.outerElders = Speculation(within);
  points_.push_back(&point);
  ++stats_.points;
  Offer(point, std::min(count, first + point.ahead) - first);
  // The root reports its children in their order, each with its value and the count so far,
  // as they count.
  int reported = first;
  bool calledOff = false;
  for (;;) {
    if (Stopped(point.within)) {
      calledOff = true;
      break;
    }
    if (accepted) {
      while (reported < point.end && point.slots[reported].counted) {
        const Slot& slot = point.slots[reported];
        positions += slot.count;
        lock.unlock();
        accepted(point.node, reported, slot.value, positions);
        LockSoon(lock);
        ++reported;
      }
      if (point.finished && reported == point.end) break;
    } else if (point.finished) {
      break;
    }
    if (Slot* other = FindQueued(&point)) {
      Run(*other, lock);
    } else {
      Wait(lock, point.changed, point.events, stats_.ownerWaitSeconds);
    }
  }
  // Nothing of this node may run on once it returns.
  point.open = false;
  for (int j = first; j < count; ++j) {
    Slot& slot = point.slots[j];
    if (j >= point.end && slot.state == Slot::State::Done &&
        !slot.stop.load(std::memory_order_relaxed)) {
      stats_.unneededPositions += slot.count;
    }
    if (slot.state == Slot::State::Queued) Enter(slot, Slot::State::Idle);
    CallOff(slot);
  }
  WakeWithin(point);
  while (std::any_of(point.slots + first, point.slots + count,
                     [](const Slot& slot) { return slot.state == Slot::State::Running; })) {
    Wait(lock, point.changed, point.events, stats_.ownerWaitSeconds);
  }
  points_.erase(std::find(points_.begin(), points_.end(), &point));
  if (calledOff) return best;
  if (!accepted) {
    for (int j = first; j < point.end; ++j) positions += point.slots[j].count;
  }
  return point.value;
}

}  // namespace split
