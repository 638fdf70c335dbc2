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
  double elapsed = 0;
  unsigned fired = 0;
  bool inDelay = false;
  bool paused = false;
  bool removed = false;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

template <typename Fn>
void Scheduler::forEachLive(Fn fn) const {
  for (const EntryList* list : {&m_updates, &m_timers, &m_pending})
    for (const auto& entry : *list)
      if (!entry->removed) fn(*entry);
}

Scheduler::Entry* Scheduler::findTimer(const Ref* target, const std::string& key) const {
  Entry* found = nullptr;
  forEachLive([&](Entry& e) {
    if (!found && !e.isUpdate && e.target == target && e.key == key) found = &e;
  });
  return found;
}

Scheduler::Entry* Scheduler::findUpdate(const Ref* target) const {
  Entry* found = nullptr;
  forEachLive([&](Entry& e) {
    if (!found && e.isUpdate && e.target == target) found = &e;
  });
  return found;
}

bool Scheduler::targetState(const Ref* target, bool* paused) const {
  bool known = false;
  forEachLive([&](Entry& e) {
    if (!known && e.target == target) {
      known = true;
      *paused = e.paused;
    }
  });
  return known;
}

void Scheduler::insertUpdate(std::unique_ptr<Entry> entry) {
  auto at = std::upper_bound(m_updates.begin(), m_updates.end(), entry,
                             [](const std::unique_ptr<Entry>& a, const std::unique_ptr<Entry>& b) {
                               return a->priority < b->priority;
                             });
  m_updates.insert(at, std::move(entry));
}

void Scheduler::add(std::unique_ptr<Entry> entry) {
  if (m_updating) {
    m_pending.push_back(std::move(entry));
  } else if (entry->isUpdate) {
    insertUpdate(std::move(entry));
  } else {
    m_timers.push_back(std::move(entry));
  }
}

void Scheduler::remove(Entry* entry) {
  entry->removed = true;
  if (!m_updating) purge();
}

void Scheduler::purge() {
  // Callbacks are destroyed outside the lists: a capture's destructor may
  // release a node that unschedules itself from here.
  EntryList dead;
  for (EntryList* list : {&m_updates, &m_timers, &m_pending}) {
    auto keep = std::stable_partition(list->begin(), list->end(),
                                      [](const std::unique_ptr<Entry>& e) { return !e->removed; });
    std::move(keep, list->end(), std::back_inserter(dead));
    list->erase(keep, list->end());
  }
  dead.clear();
}

void Scheduler::scheduleUpdate(SchedulerFunc callback, Ref* target, int priority, bool paused) {
  if (!target || !callback) {
    logTag("plat", "[Scheduler] scheduleUpdate without a target or callback");
    return;
  }
  bool keepPaused = paused;
  bool known = targetState(target, &keepPaused);
  if (Entry* old = findUpdate(target)) old->removed = true;
  auto entry = std::make_unique<Entry>();
  entry->target = target;
  entry->callback = std::move(callback);
  entry->isUpdate = true;
  entry->priority = priority;
  entry->paused = known ? keepPaused : paused;
  add(std::move(entry));
  if (!m_updating) purge();
}

void Scheduler::unscheduleUpdate(Ref* target) {
  if (Entry* e = findUpdate(target)) remove(e);
}

void Scheduler::schedule(SchedulerFunc callback, Ref* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
  if (!target || !callback || key.empty()) {
    logTag("plat", "[Scheduler] schedule without a target, callback or key");
    return;
  }
  bool keepPaused = paused;
  bool known = targetState(target, &keepPaused);
  if (Entry* old = findTimer(target, key)) old->removed = true;
  auto entry = std::make_unique<Entry>();
  entry->target = target;
  entry->key = key;
  entry->callback = std::move(callback);
  entry->interval = std::max(0.0f, interval);
  entry->repeat = repeat;
  entry->delay = std::max(0.0f, delay);
  entry->inDelay = entry->delay > 0;
  entry->paused = known ? keepPaused : paused;
  add(std::move(entry));
  if (!m_updating) purge();
}

void Scheduler::schedule(SchedulerFunc callback, Ref* target, float interval, bool paused,
                         const std::string& key) {
  schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0, paused, key);
}

void Scheduler::unschedule(const std::string& key, Ref* target) {
  if (Entry* e = findTimer(target, key)) remove(e);
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
  return findTimer(target, key) != nullptr;
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
  forEachLive([&](Entry& e) {
    if (e.target == target) e.removed = true;
  });
  if (!m_updating) purge();
}

void Scheduler::unscheduleAll() {
  forEachLive([](Entry& e) { e.removed = true; });
  if (!m_updating) purge();
}

void Scheduler::pauseTarget(Ref* target) {
  forEachLive([&](Entry& e) {
    if (e.target == target) e.paused = true;
  });
}

void Scheduler::resumeTarget(Ref* target) {
  forEachLive([&](Entry& e) {
    if (e.target == target) e.paused = false;
  });
}

bool Scheduler::isTargetPaused(const Ref* target) const {
  bool paused = false;
  return targetState(target, &paused) && paused;
}

std::size_t Scheduler::count() const {
  std::size_t n = 0;
  forEachLive([&](Entry&) { ++n; });
  return n;
}

void Scheduler::advanceTimer(Entry& timer, float dt) {
  timer.elapsed += dt;
  for (unsigned firing = 0; firing < MAX_FIRINGS_PER_FRAME && !timer.removed; ++firing) {
    float due = timer.inDelay ? timer.delay : timer.interval;
    float passDt = dt;
    if (due > 0) {
      if (timer.elapsed + kTimeEpsilon < due) return;
      timer.elapsed = std::max(0.0, timer.elapsed - due);
      passDt = due;
    } else if (firing > 0) {
      return;  // every-frame timers fire once per frame
    } else {
      timer.elapsed = 0;
    }
    timer.inDelay = false;
    ++timer.fired;
    bool last = timer.repeat != REPEAT_FOREVER && timer.fired > timer.repeat;
    {
      RefGuard guard(timer.target);
      timer.callback(passDt);
    }
    if (last) timer.removed = true;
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
  for (std::size_t i = 0, n = m_updates.size(); i < n; ++i) {
    Entry& e = *m_updates[i];
    if (e.removed || e.paused) continue;
    RefGuard guard(e.target);
    e.callback(dt);
  }
  for (std::size_t i = 0, n = m_timers.size(); i < n; ++i) {
    Entry& e = *m_timers[i];
    if (e.removed || e.paused) continue;
    advanceTimer(e, dt);
  }
  m_updating = false;
  EntryList pending;
  pending.swap(m_pending);
  for (auto& entry : pending) {
    if (entry->isUpdate) {
      insertUpdate(std::move(entry));
    } else {
      m_timers.push_back(std::move(entry));
    }
  }
  purge();
}

}  // namespace plat
