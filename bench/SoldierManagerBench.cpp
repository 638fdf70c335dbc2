// The soldier manager's tab for a large account: 200 owned units paged
// eight to a page. A rebuild refills the unit list, sorts it and walks the
// pages (as on opening and on setData); the notice walk is what every
// 200033 (upgrade marks recomputed) costs while the window is open.
#include <benchmark/benchmark.h>

#include <string>

#include "support/TestPaths.h"
#include "core/Events.h"
#include "core/LayerManager.h"
#include "core/ResManager.h"
#include "core/ResponderManager.h"
#include "data/BuildingModel.h"
#include "data/GameFuncModel.h"
#include "data/PlayerModel.h"
#include "data/SoldierModel.h"
#include "data/UpCheckModel.h"
#include "data/template/ArmyTemplates.h"
#include "platform/FileUtils.h"
#include "platform/Ref.h"
#include "ui/city/soldier/SoldierManagerModule.h"
#include "ui/framework/ModuleManager.h"

namespace {

using namespace zarn;

struct ManagerWorld {
  explicit ManagerWorld(int units) {
    plat::FileUtils::getInstance()->setResourceRoot(ZARN_ASSETS_DIR);
    SoldierTemplate::Destroy();
    SoldierTemplate::Init();
    BuildingInfoData headquarters;
    headquarters.buildingType = 1;
    headquarters.level = 20;
    buildings.saveBuildingDatas({headquarters});
    player.getMutableHuman().resources.assign(11, 100000);
    for (int i = 0; i < units; ++i) {
      SoldierTemplate row;
      row.id = 1000 + i;
      row.baseTempId = row.id;
      row.name = "Type " + std::to_string(i);
      row.quality = 1 + i % 7;
      SoldierTemplate::Instance()->add(row);
      SoldierDetailInfoData soldier;
      soldier.uuid = 5000 + i;
      soldier.templateId = row.id;
      soldier.count = i;
      soldier.level = i % 40;
      soldiers.updateSoldierDetailInfo(soldier);
    }
    tab = plat::createAndInit<SoldierManagerTab>();
    tab->retain();
    tab->setData(5000 + units / 2);
  }
  ~ManagerWorld() {
    tab->release();
    SoldierTemplate::Destroy();
  }

  ResManager resources;
  ResponderManager bus;
  LayerManager layers;
  ModuleManager modules;
  PlayerModel player;
  BuildingModel buildings;
  GameFuncModel funcs;
  SoldierModel soldiers;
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
