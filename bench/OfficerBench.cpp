// The academy's officer list rebuilt on an officer record (953), which every
// hire, rank-up, training report and experience gain brings: a faction of
// 100 officer templates, a third of them owned, each rebuild sorting the
// rows (one hire check per row not owned, taken once per rebuild) and
// refilling the pooled grid (one more check per row the academy is high
// enough for). The hire checks per rebuild are counted from the rows.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "support/TestPaths.h"
#include "core/Events.h"
#include "core/LayerManager.h"
#include "core/ResManager.h"
#include "core/ResponderManager.h"
#include "data/BuildingModel.h"
#include "data/ItemModel.h"
#include "data/PetModel.h"
#include "data/PlayerModel.h"
#include "data/SoldierModel.h"
#include "data/template/EconomyTemplates.h"
#include "platform/FileUtils.h"
#include "platform/Ref.h"
#include "ui/city/officer/PetManagerTab.h"
#include "ui/framework/ModuleManager.h"

namespace {

using namespace zarn;

constexpr int kFaction = 9;
constexpr int kAcademyLevel = 20;

struct OfficerWorld {
  explicit OfficerWorld(int templates) {
    plat::FileUtils::getInstance()->setResourceRoot(ZARN_ASSETS_DIR);
    PetTemplate::Destroy();
    PetTemplate::Init();
    ItemTemplate::Destroy();
    ItemTemplate::Init();
    BuildingInfoData academy;
    academy.buildingType = PetModel::kMilitaryAcademy;
    academy.level = kAcademyLevel;
    buildings.saveBuildingDatas({academy});
    player.getMutableHuman().allianceId = kFaction;
    player.getMutableHuman().resources.assign(11, 5000);
    for (int i = 0; i < templates; ++i) {
      PetTemplate row;
      row.id = 20000 + i;
      row.rootTmplId = row.id;
      row.name = "Officer " + std::to_string(i);
      row.allianceId = kFaction;
      row.rarityId = 1 + i % 6;
      row.petCatalogId = 1 + i % 4;
      row.rebornNeedLevel = i % 30;
      row.rebornNeedGold = (i % 3) * 3000;
      row.rebornNeedFood = (i % 5) * 1500;
      PetTemplate::Instance()->add(row);
      if (i % 3 == 0) {
        PetData pet;
        pet.id = 70000 + i;
        pet.templateId = row.id;
        pet.level = static_cast<int16_t>(i % 40);
        pet.expNeed = 100;
        pets.updatePetData(pet);
      }
    }
    tab = PetManagerTab::create();
    tab->retain();
  }
  ~OfficerWorld() {
    tab->release();
    ItemTemplate::Destroy();
    PetTemplate::Destroy();
  }
  // Checks a rebuild makes: the order key of each row not owned, and the
  // row itself when the academy is high enough for it.
  int hireChecksPerRebuild() const {
    int checks = 0;
    for (MPetItem* row : tab->getGrid()->getItems()) {
      if (row->getOwnedId() != 0) continue;
      checks += 1 + (kAcademyLevel >= row->getData().rebornNeedLevel ? 1 : 0);
    }
    return checks;
  }

  ResManager resources;
  ResponderManager bus;
  LayerManager layers;
  ModuleManager modules;
  PlayerModel player;
  BuildingModel buildings;
  SoldierModel soldiers;
  ItemModel items;
  PetModel pets;
  PetManagerTab* tab = nullptr;
};

void BM_OfficerListRebuildOnPetInfo(benchmark::State& state) {
  OfficerWorld world(static_cast<int>(state.range(0)));
  // Any officer record: the list rebuilds whatever it names.
  constexpr long long kOfficerId = 70000;
  constexpr int kTemplateId = 20000;
  for (auto _ : state) {
    ResponderManager::dispatch<kEventPetInfo>(kOfficerId, kTemplateId);
    benchmark::DoNotOptimize(world.tab->getGrid()->getItems().size());
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["rows"] = static_cast<double>(world.tab->getGrid()->getItems().size());
  state.counters["hire_checks_per_rebuild"] = world.hireChecksPerRebuild();
}

}  // namespace

BENCHMARK(BM_OfficerListRebuildOnPetInfo)->Arg(100)->Unit(benchmark::kMicrosecond);
