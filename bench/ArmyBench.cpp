// The troop-types list rebuilt on a soldier update (3273) for a large
// account: 200 soldier types listed, half of them owned, each rebuild
// sorting the rows and refilling the pooled grid.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/Events.h"
#include "core/LayerManager.h"
#include "core/ResManager.h"
#include "core/ResponderManager.h"
#include "data/BuildingModel.h"
#include "data/PlayerModel.h"
#include "data/SoldierModel.h"
#include "data/template/ArmyTemplates.h"
#include "platform/FileUtils.h"
#include "platform/Ref.h"
#include "ui/city/army/ResearchSoldierTab.h"
#include "ui/framework/ModuleManager.h"

namespace {

using namespace zarn;

struct ArmyWorld {
  explicit ArmyWorld(int types) {
    plat::FileUtils::getInstance()->setResourceRoot(ZARN_ASSETS_DIR);
    SoldierTemplate::Destroy();
    SoldierTemplate::Init();
    BuildingInfoData factory;
    factory.buildingType = 2;
    factory.level = 20;
    buildings.saveBuildingDatas({factory});
    player.getMutableHuman().resources.assign(11, 100000);
    std::vector<SoldierTmplInfoData> listed;
    for (int i = 0; i < types; ++i) {
      SoldierTemplate row;
      row.id = 1000 + i;
      row.baseTempId = row.id;
      row.name = "Type " + std::to_string(i);
      row.quality = 1 + i % 7;
      row.researchNeedLevel = i % 30;
      row.population = 1 + i % 5;
      SoldierTemplate::Instance()->add(row);
      SoldierTmplInfoData entry;
      entry.templateId = row.id;
      listed.push_back(entry);
      if (i % 2 == 0) {
        SoldierDetailInfoData soldier;
        soldier.uuid = 5000 + i;
        soldier.templateId = row.id;
        soldier.count = i;
        soldier.level = i % 40;
        soldiers.updateSoldierDetailInfo(soldier);
      }
    }
    soldiers.saveSoldierReInfos(listed);
    tab = ResearchSoldierTab::create();
    tab->retain();
  }
  ~ArmyWorld() {
    tab->release();
    SoldierTemplate::Destroy();
  }

  ResManager resources;
  ResponderManager bus;
  LayerManager layers;
  ModuleManager modules;
  PlayerModel player;
  BuildingModel buildings;
  SoldierModel soldiers;
  ResearchSoldierTab* tab = nullptr;
};

void BM_TroopListRebuildOnSoldierUpdate(benchmark::State& state) {
  ArmyWorld world(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ResponderManager::dispatch<kEventSoldierUpdate>(1000, 5000LL);
    benchmark::DoNotOptimize(world.tab->getGrid()->getItems().size());
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_TroopListRebuildOnSoldierUpdate)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);
