// The troop-types list rebuilt on a soldier update (3273) for a large
// account: 200 soldier types listed, half of them owned, each rebuild
// sorting the rows and refilling the pooled grid. And the formation
// editor redrawn on a formation update (3276) for the same account with
// three full formations (five crews and sixteen armies each).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ArmyBenchWorld.h"
#include "core/Events.h"
#include "core/ResponderManager.h"
#include "data/PetModel.h"
#include "data/template/ArmyTemplates.h"
#include "data/template/EconomyTemplates.h"
#include "platform/Ref.h"
#include "ui/city/army/ArrayTab.h"
#include "ui/city/army/ResearchSoldierTab.h"

namespace {

using namespace zarn;

struct ArmyWorld : bench::ArmyBenchWorld {
  // The military factory opens the research; every other type is owned.
  explicit ArmyWorld(int types) : ArmyBenchWorld(2) {
    soldiers.saveSoldierReInfos(addTypes(types, 2));
    tab = ResearchSoldierTab::create();
    tab->retain();
  }
  ~ArmyWorld() { tab->release(); }

  ResearchSoldierTab* tab = nullptr;
};

void BM_TroopListRebuildOnSoldierUpdate(benchmark::State& state) {
  ArmyWorld world(static_cast<int>(state.range(0)));
  // Any soldier record: the list rebuilds whatever it names.
  constexpr int kTemplateId = 1000;
  constexpr long long kUuid = 5000;
  for (auto _ : state) {
    ResponderManager::dispatch<kEventSoldierUpdate>(kTemplateId, kUuid);
    benchmark::DoNotOptimize(world.tab->getGrid()->getItems().size());
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

// Three formations, each with five officers and sixteen of the owned types.
struct FormationWorld : ArmyWorld {
  FormationWorld() : ArmyWorld(200) {
    PetTemplate::Destroy();
    PetTemplate::Init();
    std::vector<ArrayInfoData> arrays;
    for (int index = 1; index <= 3; ++index) {
      ArrayInfoData array;
      array.index = index;
      array.capacity = 100;
      for (int c = 0; c < 5; ++c) {
        PetTemplate row;
        row.id = 700 + index * 10 + c;
        row.rootTmplId = row.id;
        row.photo = std::to_string(row.id);
        row.rarityId = 1 + c;
        PetTemplate::Instance()->add(row);
        PetData pet;
        pet.id = 9000 + index * 10 + c;
        pet.templateId = row.id;
        pet.level = 5;
        pets.updatePetData(pet);
        ArrayCrewInfoData crew;
        crew.petId = pet.id;
        array.crews.push_back(crew);
      }
      for (int k = 0; k < 16; ++k) {
        ArrayArmyInfoData army;
        army.slot = k;
        army.soldierUuid = 5000 + 2 * ((index - 1) * 16 + k);
        army.count = 10;
        array.armies.push_back(army);
      }
      arrays.push_back(array);
    }
    soldiers.saveArrayInfos(arrays, 3, -1, 5, -1, 16);
    editor = ArrayTab::create();
    editor->retain();
  }
  ~FormationWorld() {
    editor->release();
    PetTemplate::Destroy();
  }

  PetModel pets;
  ArrayTab* editor = nullptr;
};

void BM_FormationRedrawOnArrayUpdate(benchmark::State& state) {
  FormationWorld world;
  for (auto _ : state) {
    ResponderManager::dispatch<kEventArrayUpdate>(1);
    benchmark::DoNotOptimize(world.editor->getIcons().size());
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_FormationRedrawOnArrayUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TroopListRebuildOnSoldierUpdate)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);
