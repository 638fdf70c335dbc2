/*
 * Checks the column lists and the loading of the world, mission, economy, guide and role-creation
 * tables. Each table type is turned into a TableCase of plain function pointers, so one loop can
 * run the same test over unrelated types. Fixtures are Lua text generated from the column lists;
 * after loading, the rows are compared with the values the same helpers produce. Other tests go
 * through DataManager and check which tables are loaded, in what order, and that a second load
 * changes nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/ScriptManager.h"
#include "data/ColumnFixture.h"
#include "data/DataManager.h"
#include "data/template/DefenseTemplates.h"
#include "data/template/EconomyTemplates.h"
#include "data/template/GuideTemplates.h"
#include "data/template/RoleTemplates.h"
#include "data/template/TemplateLoadOrder.h"
#include "data/template/WorldTemplates.h"
#include "platform/Log.h"
#include "platform/LuaEngine.h"

namespace zarn {
namespace {

// Row ids of a table's fixture: the complete row (its id column gets the
// distinct value of position 0) and the rows that tell the bools apart.
constexpr int kDistinctRowId = 100;
// Bool rows are numbered from here up, clear of the complete row at 100, so they do not overwrite
// it in the store.
constexpr int kFirstBoolRowId = 1000;

// "Name = { ... }": the complete row and the bool rows.
template <typename Table>
std::string fixtureOf() {
  std::vector<std::string> rows{test::distinctRow<Table>()};
  for (const std::string& row : test::boolRows<Table>(kFirstBoolRowId)) rows.push_back(row);
  return test::table<Table>(rows);
}

// Looks for exactly what fixtureOf() wrote: the complete row plus the bool rows, with the same
// first id. The two functions have to change together, or the size and the lookups stop matching.
template <typename Table>
void expectFixture() {
  const auto* store = Table::Instance();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->size(), 1 + test::boolRows<Table>(kFirstBoolRowId).size());
  const Table* row = store->get(kDistinctRowId);
  ASSERT_NE(row, nullptr);
  test::expectDistinctValues(*row);
  test::expectBoolRows<Table>(*store, kFirstBoolRowId);
}

// One table of the world, mission, economy, guide and role-creation
// families, with what the tests need of it.
struct TableCase {
  const char* name;
  std::size_t columns;
  bool loaded;  // listed in the load order
  // From here on each entry is a plain function pointer taken from one table type, so the struct
  // itself needs no template parameter.
  std::size_t (*columnCount)();
  std::string (*fixture)();
  void (*expectFixture)();
  void (*expectWellFormed)();
  void (*init)();
  void (*destroy)();
  bool (*isLoaded)();
  std::size_t (*rows)();
};

// The column count is typed in by hand for each table and compared with the real list, so that a
// column dropped or added by accident shows up. Pass loaded = false for a table that is not in the
// load order.
template <typename Table>
TableCase tableCase(std::size_t columns, bool loaded = true) {
  return {Table::kName,
          columns,
          loaded,
          &Table::columnCount,
          &fixtureOf<Table>,
          &expectFixture<Table>,
          &test::expectColumnsWellFormed<Table>,
          &Table::Init,
          &Table::Destroy,
          [] { return Table::Instance() != nullptr; },
          [] { return Table::Instance() ? Table::Instance()->size() : std::size_t(0); }};
}

// Built on the first call and shared by the tests. A table added here is picked up by the loops
// below; BuildingTemplate and TitleTemplate are the two marked as not loaded.
const std::vector<TableCase>& tableCases() {
  static const std::vector<TableCase> kCases{
      tableCase<CityTemplate>(17),
      tableCase<ResourcePointTemplate>(8),
      tableCase<MissionMapTemplate>(16),
      tableCase<MissionCityTemplate>(11),
      tableCase<MissionNpcTemplate>(21),
      tableCase<MissionDropTemplate>(8),
      tableCase<ItemTemplate>(25),
      tableCase<FragmentMappingTemplate>(4),
      tableCase<PetTemplate>(37),
      tableCase<TrainingModelTemplate>(6),
      tableCase<TrainingLevelTemplate>(4),
      tableCase<TechLevelTemplate>(15),
      tableCase<BuildingTemplate>(20, false),
      tableCase<VipLevelTemplate>(8),
      tableCase<TitleTemplate>(4, false),
      tableCase<GuideConfigTemplateTM>(20),
      tableCase<GuideConfigTemplateZX>(20),
      tableCase<GuideConfigTemplateSL>(20),
      tableCase<HelpLv1FuncTemplate>(5),
      tableCase<HelpLv2FuncTemplate>(7),
      tableCase<HelpSpecialFuncTemplate>(12),
      tableCase<GameFuncTemplate>(8),
      tableCase<GameFuncOpenTemplate>(9),
      tableCase<AllianceTemplate>(3),
      tableCase<CreateTemplate>(4),
      tableCase<FirstNameTemplate>(2),
      tableCase<LastNameTemplate>(2),
  };
  return kCases;
}

// Every loaded table, in load order; the three left out are never loaded.
const std::vector<std::string> kLoadOrder{
    "DefenseShowData",
    "CityTemplate",
    "ResourcePointTemplate",
    "SoldierTemplate",
    "SoldierSkillTemplate",
    "SoldierSkillEffectTemplate",
    "SoldierEffectTemplate",
    "DefenseTemplate",
    "AirBorneTemplate",
    "AirPlaneTemplate",
    "MissionMapTemplate",
    "MissionCityTemplate",
    "MissionNpcTemplate",
    "PetTemplate",
    "ItemTemplate",
    "TrainingModelTemplate",
    "TrainingLevelTemplate",
    "AccessoriesTemplate",
    "HumanLevelArraysTemplate",
    "HumanLevelCrewsTemplate",
    "SoundTemplate",
    "TechLevelTemplate",
    "FragmentMappingTemplate",
    "MissionDropTemplate",
    "AllianceTemplate",
    "CreateTemplate",
    "SkillBuffTemplate",
    "AirforceOpenLevelTemplate",
    "GuideConfigTemplateSL",
    "GuideConfigTemplateTM",
    "GuideConfigTemplateZX",
    "HelpLv1FuncTemplate",
    "HelpLv2FuncTemplate",
    "HelpSpecialFuncTemplate",
    "GameFuncTemplate",
    "GameFuncOpenTemplate",
    "FirstNameTemplate",
    "LastNameTemplate",
    "VipLevelTemplate",
};
// DefenseEffectTemplate has no TableCase, so this name and the Instance() check further down are
// what cover it.
const std::set<std::string> kNeverLoaded{"BuildingTemplate", "DefenseEffectTemplate", "TitleTemplate"};

class WorldAndGuideTablesTest : public test::TemplateTest {
protected:
  void TearDown() override {
    // Both loops are needed. The load order has tables without a TableCase, such as
    // SoldierTemplate, and the cases include BuildingTemplate, which is not in the load order.
    // Tables in both lists are destroyed twice.
    for (const TemplateLoader& table : templateLoadOrder()) table.destroy();
    for (const TableCase& table : tableCases()) table.destroy();
    test::TemplateTest::TearDown();
  }
  void runLua(const std::string& lua) { ASSERT_TRUE(run(lua)); }
  // Every table's fixture under TemplateData.
  void defineAllFixtures() {
    std::string lua = "TemplateData = {}\n";
    // Each fixture starts with its own name, so the prefix gives a full assignment such as
    // TemplateData.CityTemplate = { ... }.
    for (const TableCase& table : tableCases()) lua += "TemplateData." + table.fixture() + "\n";
    runLua(lua);
  }
};

TEST_F(WorldAndGuideTablesTest, ColumnCountsAndWellFormedLists) {
  for (const TableCase& table : tableCases()) {
    SCOPED_TRACE(table.name);
    EXPECT_EQ(table.columnCount(), table.columns);
    table.expectWellFormed();
  }
}

TEST_F(WorldAndGuideTablesTest, ACompleteRowLandsEveryValueInItsMemberWithoutAnErrorLine) {
  defineAllFixtures();
  for (const TableCase& table : tableCases()) {
    SCOPED_TRACE(table.name);
    // Cleared for each table, so that a line found after init() belongs to this one.
    m_log.clear();
    table.init();
    EXPECT_TRUE(m_log.lines().empty()) << firstLogLine();
    table.expectFixture();
  }
}

TEST_F(WorldAndGuideTablesTest, TheLoadOrderIsTheThirtyNineTablesAndLeavesOutTheUnloaded) {
  std::vector<std::string> names;
  for (const TemplateLoader& loader : templateLoadOrder()) names.push_back(loader.name);
  // Compares whole lists, so a table that was moved fails just like one that is missing.
  EXPECT_EQ(names, kLoadOrder);
  for (const std::string& name : names) EXPECT_EQ(kNeverLoaded.count(name), 0u) << name;
  for (const TableCase& table : tableCases())
    EXPECT_EQ(std::find(names.begin(), names.end(), table.name) != names.end(), table.loaded) << table.name;
}

TEST_F(WorldAndGuideTablesTest, InitTemplatesLoadsExactlyTheListedTablesOnceAndDestroyEmptiesThem) {
  defineAllFixtures();
  DataManager manager;
  manager.initTemplates();
  for (const TableCase& table : tableCases()) {
    SCOPED_TRACE(table.name);
    // The fixtures define data for the unloaded tables as well, so a table that is absent here was
    // left out by the load order and not for want of data.
    ASSERT_EQ(table.isLoaded(), table.loaded);
    if (table.loaded) table.expectFixture();
  }
  for (const TemplateLoader& loader : templateLoadOrder()) EXPECT_TRUE(loader.loaded()) << loader.name;
  EXPECT_EQ(BuildingTemplate::Instance(), nullptr);
  EXPECT_EQ(DefenseEffectTemplate::Instance(), nullptr);
  EXPECT_EQ(TitleTemplate::Instance(), nullptr);

  // A second load reads nothing: the rows stay the first ones.
  runLua("TemplateData = {}");
  m_log.clear();
  manager.initTemplates();
  EXPECT_TRUE(m_log.lines().empty());
  for (const TableCase& table : tableCases())
    if (table.loaded) table.expectFixture();

  // Tests the manager's own clean-up; TearDown() would destroy the tables anyway, but too late to
  // be checked.
  manager.destroyTemplates();
  for (const TemplateLoader& loader : templateLoadOrder()) EXPECT_FALSE(loader.loaded()) << loader.name;
}

TEST_F(WorldAndGuideTablesTest, APathThatIsNotATableGivesALoadedEmptyTable) {
  // One number, one string, and nothing at all for the other tables: each loaded table must still
  // end up with an instance, so that callers can look up rows without a null test on the table.
  runLua(R"(TemplateData = { ItemTemplate = 42, CityTemplate = "cities" })");
  DataManager manager;
  manager.initTemplates();
  for (const TableCase& table : tableCases()) {
    if (!table.loaded) continue;
    SCOPED_TRACE(table.name);
    ASSERT_TRUE(table.isLoaded());
    EXPECT_EQ(table.rows(), 0u);
  }
  EXPECT_TRUE(m_log.contains("TemplateData.ItemTemplate is not a sub table!!!"));
  // A lookup in an empty table returns null, as it does for an unknown id.
  EXPECT_EQ(ItemTemplate::Instance()->get(1), nullptr);
}

TEST_F(WorldAndGuideTablesTest, FunctionOpenParametersKeepNumbersAsText) {
  // The nine columns are all present, so the empty log at the end shows that a number in a text
  // column is not an error. Here 7, 12 and 44 are Lua numbers and "3" is text.
  runLua(R"(TemplateData = { GameFuncOpenTemplate = { size = 1, { id = 5, conditionId = 1, param1 = 7,
      param2 = "3", param3 = 12, param4 = "", guide = "g", iconId = 44, desc = "d" } } })");
  GameFuncOpenTemplate::Init();
  const GameFuncOpenTemplate* row = GameFuncOpenTemplate::Instance()->get(5);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->param1, "7");
  EXPECT_EQ(row->param2, "3");
  EXPECT_EQ(row->param3, "12");
  EXPECT_EQ(row->param4, "");
  EXPECT_EQ(row->iconId, "44");
  EXPECT_TRUE(m_log.lines().empty());
}

}  // namespace
}  // namespace zarn
