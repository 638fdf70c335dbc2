// Scheduler cost with many timers: scheduling and unscheduling every node's
// timer, one timer more or less among many, and a frame over all of them.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/Scheduler.h"

namespace {

using plat::Scheduler;

struct Target : plat::Ref {};

std::vector<std::unique_ptr<Target>> makeTargets(std::size_t n) {
  std::vector<std::unique_ptr<Target>> targets;
  targets.reserve(n);
  for (std::size_t i = 0; i < n; ++i) targets.push_back(std::make_unique<Target>());
  return targets;
}

void scheduleAll(Scheduler& scheduler, const std::vector<std::unique_ptr<Target>>& targets) {
  for (const auto& t : targets) scheduler.schedule([](float) {}, t.get(), 0.5f, false, "tick");
}

// One timer per node, scheduled from nothing.
void BM_SchedulerScheduleTimers(benchmark::State& state) {
  auto targets = makeTargets(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    Scheduler scheduler;
    scheduleAll(scheduler, targets);
    state.PauseTiming();
    scheduler.unscheduleAll();
    state.ResumeTiming();
  }
  state.counters["per_timer"] = benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SchedulerScheduleTimers)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Each node's timer unscheduled in turn, as nodes leave a battle.
void BM_SchedulerUnscheduleTimers(benchmark::State& state) {
  auto targets = makeTargets(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    Scheduler scheduler;
    state.PauseTiming();
    scheduleAll(scheduler, targets);
    state.ResumeTiming();
    for (const auto& t : targets) scheduler.unschedule("tick", t.get());
  }
  state.counters["per_timer"] = benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SchedulerUnscheduleTimers)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// One timer added and removed again among many running ones.
void BM_SchedulerOneTimerAmongMany(benchmark::State& state) {
  auto targets = makeTargets(static_cast<std::size_t>(state.range(0)));
  Scheduler scheduler;
  scheduleAll(scheduler, targets);
  Target extra;
  for (auto _ : state) {
    scheduler.schedule([](float) {}, &extra, 0.5f, false, "extra");
    scheduler.unschedule("extra", &extra);
  }
  scheduler.unscheduleAll();
}
BENCHMARK(BM_SchedulerOneTimerAmongMany)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// A frame stepping every timer, so cheaper bookkeeping does not cost here.
void BM_SchedulerFrame(benchmark::State& state) {
  auto targets = makeTargets(static_cast<std::size_t>(state.range(0)));
  Scheduler scheduler;
  scheduleAll(scheduler, targets);
  for (auto _ : state) scheduler.update(1.0f / 60);
  scheduler.unscheduleAll();
}
BENCHMARK(BM_SchedulerFrame)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
