// The upgrade marks of a large account (200 soldiers with four accessories
// each, 100 officers, 40 buildings, 300 items) recounted after one change:
// an item, a building level or a resource. Only the candidates listening to
// the changed key are re-tested; "full" re-tests every candidate, which is
// what a check without the listener tables would do on every change.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ResponderManager.h"
#include "core/ScriptManager.h"
#include "data/BuildingModel.h"
#include "data/ItemModel.h"
#include "data/PetModel.h"
#include "data/PlayerModel.h"
#include "data/SoldierModel.h"
#include "data/UpCheckModel.h"
#include "data/template/ArmyTemplates.h"
#include "data/template/EconomyTemplates.h"
#include "data/upcheck/BaseUpData.h"
#include "data/upcheck/PetUpData.h"
#include "data/upcheck/SoldierAccessoryUpData.h"
#include "data/upcheck/SoldierUpData.h"
#include "platform/LuaEngine.h"

namespace {

using namespace zarn;

constexpr int kSoldiers = 200;
constexpr int kOfficers = 100;
constexpr int kBuildings = 40;
constexpr int kItems = 300;
// The 800 fitted accessories share these few rows: each of the 20 ids is used by 40 parts.
constexpr int kAccessoryRows = 20;
// Item ids run from 5000 to 5299. The Lua rows, the bag and the item benchmark all count from this
// base, so they must move together.
constexpr int kFirstItem = 5000;

// A Lua function mk_<Table>(overrides) giving a complete row: every column
// at its zero value, then the overrides.
template <typename Row>
std::string rowMaker() {
  // The function is a Lua global, so the script text appended after it in the same chunk can call
  // it by name.
  std::string lua = std::string("function mk_") + Row::kName + "(o) local r = {";
  for (const auto& column : Row::columns()) {
    // Writing a zero of the matching type for each column leaves no key nil, so a caller names
    // just the columns it cares about.
    const char* zero = column.kind == ColumnKind::String ? "\"\""
                       : column.kind == ColumnKind::Bool ? "false"
                                                         : "0";
    // Every entry ends in a comma, the last one too; Lua accepts that in a table constructor, so
    // no column needs special handling.
    lua += std::string(" [\"") + column.key + "\"] = " + zero + ",";
  }
  return lua + " } for k, v in pairs(o) do r[k] = v end return r end\n";
}

// Builds one script that leaves all four tables in the global TemplateData. It needs the Lua
// engine set up first and must run before the Init calls of the template classes.
bool defineTables() {
  std::string lua = rowMaker<PetTemplate>() + rowMaker<ItemTemplate>() + rowMaker<SoldierTemplate>() +
                    rowMaker<AccessoriesTemplate>();
  // Each officer and soldier gets a base row and a next row that costs items, so an item change
  // has something to affect. For officer 50, row 2050 needs two of item 5050 and one of 5053,
  // since (50 * 7 + 3) % 300 is 53. The two ids never coincide, because 6 * i + 3 is odd and so no
  // multiple of 300. Soldiers i and i + 100 need the same item, as 3 * 100 wraps to 0.
  lua += R"(
local pets, items, soldiers, parts = {}, {}, {}, {}
local first = )" +
         std::to_string(kFirstItem) +
         R"(
local nItems = )" +
         std::to_string(kItems) +
         R"(
for i = 0, )" +
         std::to_string(kOfficers - 1) +
         R"( do
  pets[#pets + 1] = mk_PetTemplate({id = 1000 + i, rootTmplId = 1000 + i, allianceId = 1, rebornNeedLevel = 1,
                                    rebornPetTmplId = 2000 + i})
  pets[#pets + 1] = mk_PetTemplate({id = 2000 + i, rootTmplId = 1000 + i, allianceId = 1, rebornNeedLevel = 5,
                                    rebornNeedItem1Id = first + i % nItems, rebornNeedItem1Count = 2,
                                    rebornNeedItem2Id = first + (i * 7 + 3) % nItems, rebornNeedItem2Count = 1})
end
for i = 0, nItems - 1 do
  items[#items + 1] = mk_ItemTemplate({id = first + i, identityTypeId = 2, typeId = 22})
end
for i = 0, )" +
         std::to_string(kSoldiers - 1) +
         R"( do
  soldiers[#soldiers + 1] = mk_SoldierTemplate({id = 10000 + i, baseTempId = 10000 + i, nextLevelId = 20000 + i})
  soldiers[#soldiers + 1] = mk_SoldierTemplate({id = 20000 + i, baseTempId = 10000 + i, researchNeedLevel = 5,
                                                itemId1 = first + (i * 3) % nItems, itemNum1 = 1})
end
for i = 1, )" +
         std::to_string(kAccessoryRows) +
         R"( do
  parts[#parts + 1] = mk_AccessoriesTemplate({id = i, type = i % 2 + 1, level = i % 5, needGold = 100 * i,
                                              needFood = 50 * i, itemId1 = first + (i * 11) % nItems, itemNum1 = 1})
end
pets.size, items.size, soldiers.size, parts.size = #pets, #items, #soldiers, #parts
TemplateData = { PetTemplate = pets, ItemTemplate = items, SoldierTemplate = soldiers, AccessoriesTemplate = parts }
)";
  return plat::LuaEngine::getInstance()->executeString(lua);
}

// The account, built once per benchmark run.
class Account {
public:
  // The order matters: script engine, Lua rows, template tables, then the account's models, and
  // the upgrade marks last. A failed script does not stop construction; it shows in ready().
  Account() {
    m_scripts.init(plat::LuaEngine::getInstance());
    m_ready = defineTables();
    PetTemplate::Init();
    ItemTemplate::Init();
    SoldierTemplate::Init();
    AccessoriesTemplate::Init();

    HumanInfoData human;
    human.allianceId = 1;
    // 5000 of each resource covers the dearest accessory row, number 20, at 2000 gold and 1000
    // food.
    human.resources.assign(15, 5000);
    m_player.setHuman(human);
    std::vector<BuildingInfoData> buildings(kBuildings);
    for (int i = 0; i < kBuildings; ++i) {
      // Types run from 1 to 40 without gaps, so the lookup of type 2 in the building benchmark
      // finds an entry.
      buildings[i].buildingType = static_cast<int16_t>(i + 1);
      buildings[i].level = 10;
    }
    m_buildings.saveBuildingDatas(buildings);
    std::vector<PetData> officers(kOfficers);
    for (int i = 0; i < kOfficers; ++i) {
      officers[i].id = 0x10000 + i;
      officers[i].templateId = 1000 + i;
      officers[i].level = static_cast<int16_t>(i % 10);
    }
    m_pets.savePetDataInfos(officers);
    std::vector<SoldierDetailInfoData> soldiers(kSoldiers);
    std::vector<SoldierTmplInfoData> research(kSoldiers);
    for (int i = 0; i < kSoldiers; ++i) {
      // Soldier ids start at 0x20000 and officer ids at 0x10000, so the two ranges do not overlap.
      soldiers[i].uuid = 0x20000 + i;
      soldiers[i].templateId = 10000 + i;
      soldiers[i].level = 3 + i % 4;
      for (int a = 0; a < 4; ++a) {
        soldiers[i].accessories.emplace_back();
        // Steps of 5 within 20 rows give one soldier four different parts: soldier 18 gets ids 19,
        // 4, 9 and 14.
        soldiers[i].accessories.back().templateId = 1 + (i + a * 5) % kAccessoryRows;
        soldiers[i].accessories.back().openLevel = a * 3;
      }
      research[i].templateId = 10000 + i;
    }
    m_soldiers.saveSoldierDetailInfos(soldiers);
    m_soldiers.saveSoldierReInfos(research);
    std::vector<CommonItem> bag(kItems);
    for (int i = 0; i < kItems; ++i) {
      // Bag 2 and sub-bag 22 match the identityTypeId and typeId of the item rows, and the bag
      // number passed to saveItems.
      bag[i].bag = 2;
      bag[i].subBag = 22;
      bag[i].uuid = "stack-" + std::to_string(i);
      bag[i].templateId = kFirstItem + i;
      // Stacks hold 0, 1 or 2 in turn, so a need for two is met by a third of them and a need for
      // one by two thirds.
      bag[i].count = static_cast<int16_t>(i % 3);
    }
    m_items.saveItems(2, bag);
    // Comes after every save above, because the candidates are built from the models' contents.
    m_checks.initAllDatas();
  }
  // The marks are dropped while the template tables still exist. The members themselves are
  // destroyed after this body has run.
  ~Account() {
    m_checks.reset();
    AccessoriesTemplate::Destroy();
    SoldierTemplate::Destroy();
    ItemTemplate::Destroy();
    PetTemplate::Destroy();
    plat::LuaEngine::destroyInstance();
  }

  // Accessory candidates are kept one per soldier, not one per part, hence 200 and not 800.
  bool ready() const { return m_ready && m_checks.getAccessoryUpDatas().size() == kSoldiers; }
  UpCheckModel& checks() { return m_checks; }
  PlayerModel& player() { return m_player; }
  BuildingModel& buildings() { return m_buildings; }
  std::size_t candidates() const {
    return m_checks.getPetUpDatas().size() + m_checks.getSoldierUpDatas().size() +
           m_checks.getAccessoryUpDatas().size();
  }
  // A key without listeners counts as 0, and find adds no entry to the map.
  std::size_t listeners(const UpCheckModel::ListenerMap& map, int key) const {
    auto it = map.find(key);
    return it == map.end() ? 0 : it->second.size();
  }

  // What a check without listener tables does on any change.
  void retestAll() {
    // A generic lambda, because the three maps hold different candidate types that share these
    // three update calls.
    auto all = [](auto& map) {
      for (auto& entry : map) {
        entry.second->updateLevel();
        entry.second->updateItem();
        entry.second->updateRes();
      }
    };
    all(m_checks.getPetUpDatas());
    all(m_checks.getSoldierUpDatas());
    all(m_checks.getAccessoryUpDatas());
    // Runs once after all the candidates, so its cost is part of the full retest figure.
    m_checks.updateAllNotice();
  }

private:
  // Members are built in this order and destroyed in reverse: the bus exists before the models,
  // and the marks go first.
  ResponderManager m_bus;
  ScriptManager m_scripts;
  PlayerModel m_player;
  BuildingModel m_buildings;
  SoldierModel m_soldiers;
  PetModel m_pets;
  ItemModel m_items;
  UpCheckModel m_checks;
  bool m_ready = false;
};

void BM_UpCheckItemChange(benchmark::State& state) {
  Account account;
  if (!account.ready()) return state.SkipWithError("account not built");
  int k = 0;
  for (auto _ : state) {
    // The bag itself stays unchanged, so this times the re-test alone. Walking all 300 ids
    // averages over items with different numbers of listeners.
    account.checks().updateItemData(kFirstItem + k);
    k = (k + 1) % kItems;
  }
  // A sample for item 5000 alone, not an average. The rows that need it are officer row 2000 and
  // soldier rows 20000 and 20100.
  state.counters["listeners"] =
      static_cast<double>(account.listeners(account.checks().getItemListeners(), kFirstItem));
  state.counters["candidates"] = static_cast<double>(account.candidates());
}
BENCHMARK(BM_UpCheckItemChange);

void BM_UpCheckBuildingChange(benchmark::State& state) {
  Account account;
  if (!account.ready()) return state.SkipWithError("account not built");
  // The military factory: every accessory candidate listens to it.
  const BuildingInfoData& factory = *account.buildings().getBuildingData(2);
  // The level stays at 10 on each pass, so the same tests repeat with the same input.
  for (auto _ : state) account.checks().updateBuildingLevelData(factory);
  state.counters["listeners"] =
      static_cast<double>(account.listeners(account.checks().getBuildingListeners(), 2));
}
BENCHMARK(BM_UpCheckBuildingChange);

void BM_UpCheckResourceChange(benchmark::State& state) {
  Account account;
  if (!account.ready()) return state.SkipWithError("account not built");
  int gold = 0;
  for (auto _ : state) {
    // The amount differs from the one before on every pass and stays below 3000: 997, 1994, 2991,
    // then 988.
    gold = (gold + 997) % 3000;
    // The player's balance is set before the check is told, so both hold the same amount when the
    // candidates are tested.
    account.player().setResource(3, gold);
    account.checks().updateResData(3, gold);
  }
  state.counters["listeners"] = static_cast<double>(account.listeners(account.checks().getResListeners(), 3));
}
BENCHMARK(BM_UpCheckResourceChange);

void BM_UpCheckFullRetest(benchmark::State& state) {
  Account account;
  if (!account.ready()) return state.SkipWithError("account not built");
  for (auto _ : state) account.retestAll();
  state.counters["candidates"] = static_cast<double>(account.candidates());
}
BENCHMARK(BM_UpCheckFullRetest);

void BM_UpCheckSceneEntryBuild(benchmark::State& state) {
  Account account;
  if (!account.ready()) return state.SkipWithError("account not built");
  for (auto _ : state) {
    // The constructor has already built the marks, so each pass clears them first, off the clock,
    // and times a build from empty.
    state.PauseTiming();
    account.checks().reset();
    state.ResumeTiming();
    account.checks().initAllDatas();
  }
}
BENCHMARK(BM_UpCheckSceneEntryBuild)->Unit(benchmark::kMicrosecond);

}  // namespace
