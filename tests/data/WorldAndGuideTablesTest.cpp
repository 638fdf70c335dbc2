#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/ScriptManager.h"
#include "data/ColumnFixture.h"
#include "data/DataManager.h"
#include "data/template/EconomyTemplates.h"
#include "data/template/GuideTemplates.h"
#include "data/template/RoleTemplates.h"
#include "data/template/TemplateLoadOrder.h"
#include "data/template/WorldTemplates.h"
#include "platform/Log.h"
#include "platform/LuaEngine.h"

namespace zarn {
namespace {

// One table of the world, mission, economy, guide and role-creation
// families, with what the tests need of it.
struct TableCase {
  const char* name;
  std::size_t columns;
  bool loaded;  // listed in the load order
  std::size_t (*columnCount)();
  std::string (*fixture)();
  void (*expectFixture)();
  void (*expectWellFormed)();
  void (*init)();
  void (*destroy)();
  bool (*isLoaded)();
  std::size_t (*rows)();
};

template <typename Table>
TableCase tableCase(std::size_t columns, bool loaded = true) {
  return {Table::kName,
          columns,
          loaded,
          &Table::columnCount,
          &test::fixtureTableLua<Table>,
          &test::expectFixtureRows<Table>,
          &test::expectColumnsWellFormed<Table>,
          &Table::Init,
          &Table::Destroy,
          [] { return Table::Instance() != nullptr; },
          [] { return Table::Instance() ? Table::Instance()->size() : std::size_t(0); }};
}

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
const std::set<std::string> kNeverLoaded{"BuildingTemplate", "DefenseEffectTemplate", "TitleTemplate"};

class WorldAndGuideTablesTest : public testing::Test {
protected:
  void SetUp() override {
    m_scripts = new ScriptManager();
    m_scripts->init(plat::LuaEngine::getInstance());
    m_log.clear();  // no main script here
  }
  void TearDown() override {
    for (const TableCase& table : tableCases()) table.destroy();
    delete m_scripts;
    plat::LuaEngine::destroyInstance();
  }
  void run(const std::string& lua) { ASSERT_TRUE(plat::LuaEngine::getInstance()->executeString(lua)); }
  // Every table's fixture under TemplateData.
  void defineAllFixtures() {
    std::string lua = "TemplateData = {}\n";
    for (const TableCase& table : tableCases())
      lua += std::string("TemplateData.") + table.name + " = " + table.fixture() + "\n";
    run(lua);
  }

  ScriptManager* m_scripts = nullptr;
  plat::LogCapture m_log;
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
    m_log.clear();
    table.init();
    EXPECT_TRUE(m_log.lines().empty()) << m_log.lines()[0];
    table.expectFixture();
  }
}

TEST_F(WorldAndGuideTablesTest, TheLoadOrderKeepsTheListedOrderAndLeavesOutTheUnloaded) {
  std::vector<std::string> names;
  for (const TemplateLoader& loader : templateLoadOrder()) names.push_back(loader.name);
  // No table twice, none of the never-loaded ones, and the listed order.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
  for (const std::string& name : names) EXPECT_EQ(kNeverLoaded.count(name), 0u) << name;
  std::vector<std::string> expected;
  for (const std::string& name : kLoadOrder)
    if (std::find(names.begin(), names.end(), name) != names.end()) expected.push_back(name);
  EXPECT_EQ(names, expected) << "a table outside the order, or out of order";
  for (const TableCase& table : tableCases())
    EXPECT_EQ(std::find(names.begin(), names.end(), table.name) != names.end(), table.loaded) << table.name;
}

TEST_F(WorldAndGuideTablesTest, InitTemplatesLoadsExactlyTheListedTablesOnceAndDestroyEmptiesThem) {
  defineAllFixtures();
  DataManager manager;
  manager.initTemplates();
  for (const TableCase& table : tableCases()) {
    SCOPED_TRACE(table.name);
    ASSERT_EQ(table.isLoaded(), table.loaded);
    if (table.loaded) table.expectFixture();
  }
  for (const TemplateLoader& loader : templateLoadOrder()) EXPECT_TRUE(loader.loaded()) << loader.name;

  // A second load reads nothing: the rows stay the first ones.
  run("TemplateData = {}");
  m_log.clear();
  manager.initTemplates();
  EXPECT_TRUE(m_log.lines().empty());
  for (const TableCase& table : tableCases())
    if (table.loaded) table.expectFixture();

  manager.destroyTemplates();
  for (const TemplateLoader& loader : templateLoadOrder()) EXPECT_FALSE(loader.loaded()) << loader.name;
}

TEST_F(WorldAndGuideTablesTest, APathThatIsNotATableGivesALoadedEmptyTable) {
  run(R"(TemplateData = { ItemTemplate = 42, CityTemplate = "cities" })");
  DataManager manager;
  manager.initTemplates();
  for (const TableCase& table : tableCases()) {
    if (!table.loaded) continue;
    SCOPED_TRACE(table.name);
    ASSERT_TRUE(table.isLoaded());
    EXPECT_EQ(table.rows(), 0u);
  }
  EXPECT_TRUE(m_log.contains("TemplateData.ItemTemplate is not a sub table!!!"));
  EXPECT_EQ(ItemTemplate::Instance()->get(1), nullptr);
}

TEST_F(WorldAndGuideTablesTest, FunctionOpenParametersKeepNumbersAsText) {
  run(R"(TemplateData = { GameFuncOpenTemplate = { size = 1, { id = 5, conditionId = 1, param1 = 7,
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
