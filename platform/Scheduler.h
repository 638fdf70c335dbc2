// Per-frame and keyed interval callbacks on targets, run by the director's
// mainLoop. Adding or removing while callbacks run is deferred to the end of
// the update, so a callback may unschedule itself or others.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Ref.h"

namespace plat {

using SchedulerFunc = std::function<void(float)>;

// Scheduling, unscheduling and lookups cost the same however many targets
// have callbacks: entries are indexed by target (a target's keys are looked
// up among that target's own), and a removed entry leaves its list in
// batches.
// Targets are not retained while scheduled (a node unschedules itself when
// destroyed; other targets must do the same), but each is retained for the
// duration of its own callback, so releasing it there is safe.
class Scheduler {
public:
  static constexpr unsigned REPEAT_FOREVER = 0xfffffffeu;

  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Calls back every frame with the frame's dt; lower priorities first, equal
  // ones in scheduling order. A second call for the same target replaces it.
  void scheduleUpdate(SchedulerFunc callback, Ref* target, int priority, bool paused);
  void unscheduleUpdate(Ref* target);

  // Fires first after `delay` when it is above 0, else after one interval,
  // then every interval, 1 + repeat times in all (REPEAT_FOREVER: no end).
  // Interval 0 fires every frame. A frame longer than several intervals fires
  // once per full interval (at most MAX_FIRINGS_PER_FRAME), each with the
  // interval as dt, and carries the remainder. The same key on the same
  // target replaces the running callback. `paused` applies when the target
  // has nothing scheduled yet; otherwise the target's state holds.
  void schedule(SchedulerFunc callback, Ref* target, float interval, unsigned repeat, float delay,
                bool paused, const std::string& key);
  void schedule(SchedulerFunc callback, Ref* target, float interval, bool paused, const std::string& key);
  void unschedule(const std::string& key, Ref* target);
  bool isScheduled(const std::string& key, const Ref* target) const;

  void unscheduleAllForTarget(Ref* target);
  void unscheduleAll();

  void pauseTarget(Ref* target);
  void resumeTarget(Ref* target);
  bool isTargetPaused(const Ref* target) const;

  // Number of live callbacks (per-frame and keyed), for checks.
  std::size_t count() const;

  void update(float dt);

  static constexpr unsigned MAX_FIRINGS_PER_FRAME = 1000;

private:
  struct Entry;
  using EntryList = std::vector<std::unique_ptr<Entry>>;
  // A target's live entries; they share one paused state. A target holds
  // a few keyed timers, so they are searched in a list of their own.
  struct TargetEntries {
    bool paused = false;
    Entry* update = nullptr;
    std::vector<Entry*> timers;
  };

  Entry* findTimer(const Ref* target, const std::string& key) const;
  TargetEntries& entriesFor(Ref* target, bool paused);
  void add(std::unique_ptr<Entry> entry);
  void insert(std::unique_ptr<Entry> entry);
  SchedulerFunc detach(Entry* entry);
  void forget(TargetEntries& entries, Entry* entry);
  void compactIfSparse();
  void setPaused(Ref* target, bool paused);
  void compact();
  void advanceTimer(Entry& timer, float dt);

  std::unordered_map<const Ref*, TargetEntries> m_targets;
  std::map<int, EntryList> m_updates;  // by priority, each in scheduling order
  EntryList m_timers;                  // in scheduling order
  EntryList m_pending;                 // added while updating
  std::size_t m_live = 0;
  std::size_t m_removed = 0;  // marked entries still in the lists
  bool m_updating = false;
};

}  // namespace plat
