/*
 * Runs per-frame callbacks and keyed timers for targets. Each Entry is owned by one list (a
 * priority bucket, the timers or the pending list), while m_targets indexes the live ones by plain
 * pointer. Scheduling builds an entry, indexes it and passes it to add; unscheduling goes through
 * detach, which takes the entry out of the index and marks it removed but leaves it in its list.
 * An update runs the buckets in priority order, then the timers, then files pending entries and
 * sweeps marked ones.
 */
#include "platform/Scheduler.h"

#include <algorithm>

#include "platform/Log.h"

namespace plat {
namespace {

// Float frame times summed up drift by a few ulps; a firing due within this
// much counts as due, so 30 frames of 1/60 s always make half a second.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

struct Scheduler::Entry {
  Ref* target = nullptr;
  std::string key;
  SchedulerFunc callback;
  bool isUpdate = false;
  int priority = 0;
  float interval = 0;
  unsigned repeat = 0;
  float delay = 0;
  // Time gathered towards the next firing, kept as a double to lose less when many float frame
  // times are added.
  double elapsed = 0;
  unsigned fired = 0;
  // While set, the next firing is measured against delay instead of interval; the first firing
  // clears it.
  bool inDelay = false;
  // Copy of the target's flag, so that update needs no lookup in m_targets for each entry.
  bool paused = false;
  bool removed = false;
};

// Removed entries are swept once they outnumber the live ones, so a removal
// costs a constant share of a sweep.
constexpr std::size_t kMinSweep = 64;

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

// Searches the index, which an entry leaves in detach, so one that is marked removed but still in
// its list is not found.
Scheduler::Entry* Scheduler::findTimer(const Ref* target, const std::string& key) const {
  auto it = m_targets.find(target);
  if (it == m_targets.end()) return nullptr;
  for (Entry* timer : it->second.timers)
    if (timer->key == key) return timer;
  return nullptr;
}

// The paused argument counts only when the target is new to the index; a known target keeps its
// state.
Scheduler::TargetEntries& Scheduler::entriesFor(Ref* target, bool paused) {
  auto [it, inserted] = m_targets.try_emplace(target);
  if (inserted) it->second.paused = paused;
  return it->second;
}

void Scheduler::insert(std::unique_ptr<Entry> entry) {
  if (entry->isUpdate) {
    m_updates[entry->priority].push_back(std::move(entry));
  } else {
    m_timers.push_back(std::move(entry));
  }
}

// During an update the entry waits in m_pending, so a callback scheduled from another one first
// runs in the next update, whatever its priority. It already counts as live, and the index already
// knows it.
void Scheduler::add(std::unique_ptr<Entry> entry) {
  ++m_live;
  if (m_updating) {
    m_pending.push_back(std::move(entry));
  } else {
    insert(std::move(entry));
  }
}

// Erasing the target's record with its last entry also ends its paused state. The entries
// reference points into m_targets and may be gone after this call.
void Scheduler::forget(TargetEntries& entries, Entry* entry) {
  if (entry->isUpdate) {
    if (entries.update == entry) entries.update = nullptr;
  } else {
    auto& timers = entries.timers;
    timers.erase(std::remove(timers.begin(), timers.end(), entry), timers.end());
  }
  if (!entries.update && entries.timers.empty()) m_targets.erase(entry->target);
}

// Marks the entry removed and hands back its callback for the caller to
// destroy once the lists are consistent again: a capture's destructor may
// release a node that unschedules itself from here. While updating the
// callback stays, since it may be the one running.
SchedulerFunc Scheduler::detach(Entry* entry) {
  SchedulerFunc callback;
  // A timer that unschedules itself in its last firing is detached again by advanceTimer; it must
  // not be counted twice.
  if (entry->removed) return callback;
  auto it = m_targets.find(entry->target);
  if (it != m_targets.end()) forget(it->second, entry);
  entry->removed = true;
  --m_live;
  ++m_removed;
  if (!m_updating) callback = std::move(entry->callback);
  return callback;
}

void Scheduler::compactIfSparse() {
  // With 65 removed and 40 live entries the sweep runs; with 65 removed and 100 live it waits.
  // During an update it is left to the sweep at the end.
  if (!m_updating && m_removed > kMinSweep && m_removed > m_live) compact();
}

void Scheduler::compact() {
  // Collects the callbacks of swept entries so they are destroyed last, when the lists and
  // m_removed are settled and a destructor may unschedule something.
  std::vector<SchedulerFunc> dead;
  auto sweep = [&dead](EntryList& list) {
    // Keeps the survivors in scheduling order and, unlike remove_if, leaves the removed entries
    // intact behind them so their callbacks can be taken out.
    auto keep = std::stable_partition(list.begin(), list.end(),
                                      [](const std::unique_ptr<Entry>& e) { return !e->removed; });
    for (auto it = keep; it != list.end(); ++it)
      if ((*it)->callback) dead.push_back(std::move((*it)->callback));
    list.erase(keep, list.end());
  };
  for (auto it = m_updates.begin(); it != m_updates.end();) {
    sweep(it->second);
    it = it->second.empty() ? m_updates.erase(it) : std::next(it);
  }
  sweep(m_timers);
  sweep(m_pending);
  m_removed = 0;
  dead.clear();
}

void Scheduler::scheduleUpdate(SchedulerFunc callback, Ref* target, int priority, bool paused) {
  if (!target || !callback) {
    logTag("plat", "[Scheduler] scheduleUpdate without a target or callback");
    return;
  }
  // Holds the old callback until the function returns, when the new entry is in place.
  SchedulerFunc replaced;
  auto known = m_targets.find(target);
  if (known != m_targets.end()) {
    // Read before detach, which may erase the target's record and the paused state with it.
    paused = known->second.paused;
    if (known->second.update) replaced = detach(known->second.update);
  }
  auto entry = std::make_unique<Entry>();
  entry->target = target;
  entry->callback = std::move(callback);
  entry->isUpdate = true;
  entry->priority = priority;
  entry->paused = paused;
  // Looked up anew, since detach may have erased the record that known points to.
  entriesFor(target, paused).update = entry.get();
  add(std::move(entry));
  compactIfSparse();
}

void Scheduler::unscheduleUpdate(Ref* target) {
  auto it = m_targets.find(target);
  if (it == m_targets.end() || !it->second.update) return;
  SchedulerFunc dead = detach(it->second.update);
  compactIfSparse();
}

void Scheduler::schedule(SchedulerFunc callback, Ref* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
  if (!target || !callback || key.empty()) {
    logTag("plat", "[Scheduler] schedule without a target, callback or key");
    return;
  }
  SchedulerFunc replaced;
  auto known = m_targets.find(target);
  if (known != m_targets.end()) paused = known->second.paused;
  if (Entry* old = findTimer(target, key)) replaced = detach(old);
  auto entry = std::make_unique<Entry>();
  entry->target = target;
  entry->key = key;
  entry->callback = std::move(callback);
  entry->interval = std::max(0.0f, interval);
  entry->repeat = repeat;
  entry->delay = std::max(0.0f, delay);
  entry->inDelay = entry->delay > 0;
  entry->paused = paused;
  entriesFor(target, paused).timers.push_back(entry.get());
  add(std::move(entry));
  compactIfSparse();
}

void Scheduler::schedule(SchedulerFunc callback, Ref* target, float interval, bool paused,
                         const std::string& key) {
  schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0, paused, key);
}

void Scheduler::unschedule(const std::string& key, Ref* target) {
  Entry* e = findTimer(target, key);
  if (!e) return;
  SchedulerFunc dead = detach(e);
  compactIfSparse();
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
  return findTimer(target, key) != nullptr;
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
  auto it = m_targets.find(target);
  if (it == m_targets.end()) return;
  // Copied first, because detach edits the timer list being read and erases the record with its
  // last entry.
  std::vector<Entry*> entries;
  if (it->second.update) entries.push_back(it->second.update);
  entries.insert(entries.end(), it->second.timers.begin(), it->second.timers.end());
  std::vector<SchedulerFunc> dead;
  for (Entry* e : entries) dead.push_back(detach(e));
  compactIfSparse();
}

void Scheduler::unscheduleAll() {
  std::vector<SchedulerFunc> dead;
  // Entries marked earlier are walked too; detach gives back an empty callback for them. During an
  // update they all stay in their lists until its closing sweep.
  auto detachAll = [&](EntryList& list) {
    for (auto& e : list) dead.push_back(detach(e.get()));
  };
  for (auto& bucket : m_updates) detachAll(bucket.second);
  detachAll(m_timers);
  detachAll(m_pending);
  if (!m_updating) compact();
}

// Sets the flag on the target and on its live entries, pending ones included. A target with
// nothing scheduled has no record, so pausing it is not remembered.
void Scheduler::setPaused(Ref* target, bool paused) {
  auto it = m_targets.find(target);
  if (it == m_targets.end()) return;
  TargetEntries& entries = it->second;
  entries.paused = paused;
  if (entries.update) entries.update->paused = paused;
  for (Entry* timer : entries.timers) timer->paused = paused;
}

void Scheduler::pauseTarget(Ref* target) { setPaused(target, true); }

void Scheduler::resumeTarget(Ref* target) { setPaused(target, false); }

bool Scheduler::isTargetPaused(const Ref* target) const {
  auto it = m_targets.find(target);
  return it != m_targets.end() && it->second.paused;
}

std::size_t Scheduler::count() const { return m_live; }

// Fires once for each full period that has passed. With delay 1, interval 0.5 and dt 1.6, the
// first pass fires with 1 and leaves 0.6, the second fires with 0.5 and leaves 0.1, and the third
// returns, keeping 0.1 for the next frame.
void Scheduler::advanceTimer(Entry& timer, float dt) {
  timer.elapsed += dt;
  for (unsigned firing = 0; firing < MAX_FIRINGS_PER_FRAME && !timer.removed; ++firing) {
    float due = timer.inDelay ? timer.delay : timer.interval;
    float passDt = dt;
    if (due > 0) {
      if (timer.elapsed + kTimeEpsilon < due) return;
      // The epsilon lets a firing come slightly early, so the difference is held at 0 instead of
      // going negative.
      timer.elapsed = std::max(0.0, timer.elapsed - due);
      passDt = due;
    } else if (firing > 0) {
      return;  // every-frame timers fire once per frame
    } else {
      timer.elapsed = 0;
    }
    timer.inDelay = false;
    ++timer.fired;
    // With repeat 2 the third firing is the last, as fired is then 3; with repeat 0 it is the
    // first.
    bool last = timer.repeat != REPEAT_FOREVER && timer.fired > timer.repeat;
    {
      // The guard covers the call alone. The target may be gone afterwards, so detach uses its
      // pointer just as a map key.
      RefGuard guard(timer.target);
      timer.callback(passDt);
    }
    if (last) detach(&timer);
  }
  if (!timer.removed) timer.elapsed = 0;  // too far behind: drop the backlog
}

void Scheduler::update(float dt) {
  if (m_updating) {
    logTag("plat", "[Scheduler] update re-entered from a callback");
    return;
  }
  m_updating = true;
  // Entries are only marked while updating, never erased, so indexes and
  // the callbacks being run stay valid.
  for (auto& bucket : m_updates) {
    for (std::size_t i = 0, n = bucket.second.size(); i < n; ++i) {
      Entry& e = *bucket.second[i];
      // Tested right before the call, so a callback can remove or pause one that comes later in
      // the same frame.
      if (e.removed || e.paused) continue;
      RefGuard guard(e.target);
      e.callback(dt);
    }
  }
  for (std::size_t i = 0, n = m_timers.size(); i < n; ++i) {
    Entry& e = *m_timers[i];
    if (e.removed || e.paused) continue;
    advanceTimer(e, dt);
  }
  // Cleared before the sweep, so that whatever a destroyed callback schedules or unschedules acts
  // on the lists directly.
  m_updating = false;
  EntryList pending;
  pending.swap(m_pending);
  // An entry added and removed within the same update is filed too, still marked, and leaves in
  // the sweep below.
  for (auto& entry : pending) insert(std::move(entry));
  if (m_removed > 0) compact();
}

}  // namespace plat
