// The threads of a split search and the loop over a split node's children.
#include "engine/split.h"

#include <algorithm>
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

// A split node hands out only its children within this many of the first whose result has not
// counted yet: the younger ones are searched with a bound that their elder brothers raise too
// often, and an idle thread does better to help within a subtree under way. Twelve 16-empty
// decisions on 8 threads: work 3.0 -> 2.4 times the answer's positions, CPU 9.4 -> 6.4 s,
// wall 1.49 -> 1.12 s (two against six children ahead: more threads idle than work saved).
// Fewer threads do better with as many as there are threads: the sixteen decisions of
// tools/bench/threads_positions.txt on 2 threads 1.22 s with four, 1.14 s with three, 1.09 s
// with two; on 3 threads two to four alike, the longest decision shortest with three; from 4
// threads on, four.
constexpr int Ahead = 4;

Team::Team(unsigned threads, Stats* stats)
    : threads_(threads),
      ahead_(static_cast<int>(std::clamp(threads, 1u, unsigned{Ahead}))),
      statsOut_(stats) {
  for (unsigned i = 1; i < threads; ++i) {
    // Where the system gives no more threads, the search goes on with those it has.
    try {
      workers_.emplace_back([this] { Work(); });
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
  for (std::thread& worker : workers_) worker.join();
}

void Team::Begin(Stats* stats, std::uint32_t search) {
  const std::lock_guard<std::mutex> lock(mutex_);
  statsOut_ = stats;
  ++session_;
  table.Serve(search);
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
// 0.73 s 50 us, 0.71 to 0.75 s from 100 us to 400 us.
constexpr auto SpinTime = std::chrono::microseconds(100);

// Whether `events` moves on from `seen` within SpinTime.
static bool SpinUntilChanged(const std::atomic<std::uint32_t>& events, std::uint32_t seen) {
  const auto end = std::chrono::steady_clock::now() + SpinTime;
  for (;;) {
    for (int i = 0; i < 32; ++i) {
      if (events.load(std::memory_order_relaxed) != seen) return true;
#if defined(__x86_64__) || defined(__i386__)
      __builtin_ia32_pause();
#endif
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
  lock.lock();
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

void Team::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    Slot* slot = nullptr;
    while (!closing_ && (slot = FindQueued(nullptr)) == nullptr) {
      Wait(lock, work_, offered_, stats_.idleSeconds);
    }
    if (closing_) return;
    Run(*slot, lock);
  }
}

static bool Inside(const Point* inner, const Point* outer) {
  for (const Point* p = inner; p; p = p->within ? p->within->point : nullptr) {
    if (p == outer) return true;
  }
  return false;
}

void Team::Offer(const Point& point, int slots) {
  if (slots > 0) offered_.fetch_add(1, std::memory_order_relaxed);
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
  slot.point->queued += (state == Slot::State::Queued) - (slot.state == Slot::State::Queued);
  slot.state = state;
}

Slot* Team::FindQueued(const Point* point) {
  for (Point* p : points_) {
    if (p->queued == 0 || (point && !Inside(p, point))) continue;
    const int end = std::min(p->count, p->next + ahead_);
    for (int i = p->first; i < end; ++i) {
      if (p->slots[i].state == Slot::State::Queued) return &p->slots[i];
    }
  }
  return nullptr;
}

void Team::Run(Slot& slot, std::unique_lock<std::mutex>& lock) {
  Point& point = *slot.point;
  Enter(slot, Slot::State::Running);
  if (!slot.countOnly) slot.bound = point.best;
  slot.stop.store(false, std::memory_order_relaxed);
  const int bound = slot.bound;
  const int index = static_cast<int>(&slot - point.slots);
  lock.unlock();
  std::uint32_t count = 0;
  const int value = point.search(point.node, index, bound, &slot, count);
  lock.lock();
  ++stats_.runs;
  stats_.runPositions += count;
  const bool stopped = slot.stop.load(std::memory_order_relaxed);
  if (stopped) stats_.calledOffPositions += count;
  slot.value = value;
  slot.count = count;
  // Called off because an elder brother raised the node's best value: again, with the new
  // bound, while the node still wants it. A search that ended with an older bound stays done:
  // its value still tells what the child does to the node (see SearchChildren).
  if (point.open && stopped && !slot.countOnly) {
    Enter(slot, Slot::State::Queued);
    Offer(point, 1);
  } else {
    Enter(slot, Slot::State::Done);
  }
  point.events.fetch_add(1, std::memory_order_relaxed);
  point.changed.notify_one();
}

int Team::SearchChildren(ChildSearch search, void* node, Slot* within, int first, int count,
                         bool maximising, int best, int alpha, int beta, std::uint32_t& positions,
                         ChildAccepted accepted) {
  const auto cutOff = [&] { return maximising ? !(best < beta) : !(best > alpha); };
  const auto raises = [&](int value) { return maximising ? value > best : value < best; };
  // Made here rather than by the caller: the BMI2 build of the search must not emit Point's
  // constructor (see search_copies.h).
  Point point;
  point.search = search;
  point.node = node;
  point.within = within;
  std::unique_lock<std::mutex> lock(mutex_);
  point.best = best;
  point.open = true;
  point.first = first;
  point.count = count;
  point.next = first;
  for (int i = first; i < count; ++i) {
    Slot& slot = point.slots[i];
    slot.point = &point;
    Enter(slot, Slot::State::Queued);
  }
  points_.push_back(&point);
  ++stats_.points;
  Offer(point, std::min(count, first + ahead_) - first);
  int next = first;  // the first child whose result has not counted
  bool calledOff = false;
  for (; next < count && !cutOff(); ++next) {
    const int i = next;
    if (point.next != next) {
      point.next = next;
      // A child that was too far ahead to take up may be now.
      Offer(point, 1);
    }
    Slot& slot = point.slots[i];
    bool olderBound = false;
    for (;;) {
      if (Stopped(point.within)) {
        calledOff = true;
        break;
      }
      if (slot.state == Slot::State::Queued) {
        Run(slot, lock);
      } else if (slot.state == Slot::State::Done) {
        if (slot.bound == best) break;
        // Searched with an older bound, so with a wider window. Alpha-beta gives a child's
        // value exactly when it lies inside the window, and a bound (or a leaf's own value)
        // when it falls outside: so the child raises the node's best value over `best` with
        // the bound the order gives it if and only if it did so with the older one, and to the
        // same value. Only its count still needs that bound; the root reports each child's
        // value as well, and searches it again in its turn.
        if (!accepted) {
          olderBound = true;
          break;
        }
        Enter(slot, Slot::State::Queued);
      } else if (Slot* other = FindQueued(&point)) {
        Run(*other, lock);
      } else {
        Wait(lock, point.changed, point.events, stats_.ownerWaitSeconds);
      }
    }
    if (calledOff) break;
    const int value = slot.value;
    if (olderBound) {
      slot.countOnly = true;
      slot.bound = best;
      slot.expected = value;
      Enter(slot, Slot::State::Queued);
      Offer(point, 1);
    } else {
      positions += slot.count;
      ++stats_.accepted;
      stats_.acceptedPositions += slot.count;
      if (accepted) {
        lock.unlock();
        accepted(point.node, i, value, positions);
        lock.lock();
      }
    }
    if (raises(value)) {
      best = value;
      point.best = value;
      // The younger children being searched with the old bound are called off and searched
      // again; those already done keep their values.
      bool stopped = false;
      for (int j = i + 1; j < count; ++j) {
        Slot& younger = point.slots[j];
        if (younger.state == Slot::State::Running) {
          stats_.stops += !younger.stop.load(std::memory_order_relaxed);
          younger.stop.store(true, std::memory_order_relaxed);
          stopped = true;
        }
      }
      if (stopped) WakeWithin(point);
    }
  }
  // Nothing of this node may run on once it returns. The children after the last that counts
  // are not wanted; those searched again for their counts are, unless the node is called off.
  point.open = false;
  const auto drop = [&](bool counts) {
    for (int j = first; j < count; ++j) {
      Slot& slot = point.slots[j];
      if (slot.countOnly != counts) continue;
      if (j >= next && slot.state == Slot::State::Done &&
          !slot.stop.load(std::memory_order_relaxed)) {
        stats_.unneededPositions += slot.count;
      }
      if (slot.state == Slot::State::Queued) Enter(slot, Slot::State::Idle);
      if (slot.state == Slot::State::Running) {
        stats_.stops += !slot.stop.load(std::memory_order_relaxed);
        slot.stop.store(true, std::memory_order_relaxed);
      }
    }
    WakeWithin(point);
  };
  drop(false);
  if (calledOff) drop(true);
  const auto busy = [](const Slot& slot) {
    return slot.state == Slot::State::Running || slot.state == Slot::State::Queued;
  };
  while (std::any_of(point.slots + first, point.slots + count, busy)) {
    if (!calledOff && Stopped(point.within)) {
      calledOff = true;
      drop(true);
    } else if (Slot* other = calledOff ? nullptr : FindQueued(&point)) {
      Run(*other, lock);
    } else {
      Wait(lock, point.changed, point.events, stats_.ownerWaitSeconds);
    }
  }
  // A search called off meanwhile may have returned anything (see Stopped).
  if (!calledOff && !Stopped(point.within)) {
    for (int j = first; j < next; ++j) {
      const Slot& slot = point.slots[j];
      if (!slot.countOnly) continue;
      assert(maximising ? (slot.expected > slot.bound ? slot.value == slot.expected
                                                       : slot.value <= slot.bound)
                        : (slot.expected < slot.bound ? slot.value == slot.expected
                                                      : slot.value >= slot.bound));
      positions += slot.count;
      ++stats_.accepted;
      stats_.acceptedPositions += slot.count;
    }
  }
  points_.erase(std::find(points_.begin(), points_.end(), &point));
  return best;
}

}  // namespace split
