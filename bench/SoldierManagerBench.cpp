// The soldier manager's tab for a large account: 200 owned units paged
// eight to a page. A rebuild refills the unit list, sorts it and walks the
// pages (as on opening and on setData); the notice walk is what every
// 200033 (upgrade marks recomputed) costs while the window is open.
#include <benchmark/benchmark.h>

#include "ArmyBenchWorld.h"
#include "core/Events.h"
#include "core/ResponderManager.h"
#include "data/GameFuncModel.h"
#include "data/UpCheckModel.h"
#include "platform/Ref.h"
#include "ui/city/soldier/SoldierManagerModule.h"

namespace {

using namespace zarn;

struct ManagerWorld : bench::ArmyBenchWorld {
  // The headquarters open the manager; every unit is owned.
  explicit ManagerWorld(int units) : ArmyBenchWorld(1) {
    addTypes(units, 1);
    tab = plat::createAndInit<SoldierManagerTab>();
    tab->retain();
    tab->setData(5000 + units / 2);
  }
  ~ManagerWorld() { tab->release(); }

  GameFuncModel funcs;
  UpCheckModel checks;
  SoldierManagerTab* tab = nullptr;
};

void BM_SoldierManagerRebuild(benchmark::State& state) {
  ManagerWorld world(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    world.tab->updateSoldierPageview();
    benchmark::DoNotOptimize(world.tab->getCurUuid());
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_SoldierManagerNoticeWalk(benchmark::State& state) {
  ManagerWorld world(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ResponderManager::dispatch<kEventRecounted>();
    benchmark::DoNotOptimize(world.tab->getSoldiers().size());
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_SoldierManagerRebuild)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SoldierManagerNoticeWalk)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);
