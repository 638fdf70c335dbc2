/*
 * Exercises a building model through its two ways in, the full list and the single update, and
 * checks what each leaves in the stored buildings, groups, feature values, toasts and recorded
 * events. Small builders make the input records. The clock, event log and toast list come from the
 * base fixture; they gather across calls, so tests clear the logs before a step whose exact output
 * they compare.
 */
#include "data/BuildingModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/ModelFixture.h"
#include "data/StoredTime.h"

namespace zarn {
namespace {

using test::SEvent;

// An empty name becomes "B" plus the type, so building(7, 0) is named "B7". Type, level and group
// are narrowed to 16 bits, so test values must fit that range.
BuildingInfoData building(int type, int level, const std::string& name = "", int group = 0) {
  BuildingInfoData data;
  data.buildingType = static_cast<int16_t>(type);
  data.level = static_cast<int16_t>(level);
  data.name = name.empty() ? "B" + std::to_string(type) : name;
  data.groupCode = static_cast<int16_t>(group);
  return data;
}

BuildingInfoData withFeature(int type, const std::string& feature) {
  BuildingInfoData data = building(type, 1);
  data.featureStr = feature;
  return data;
}

// Each pair is a building type and the level needed of it. The order given is the order stored,
// which matters because the lock test expects the first unmet entry to be the one named.
BuildingInfoData withPrerequisites(int type, int level, std::vector<std::pair<int, int>> pres) {
  BuildingInfoData data = building(type, level);
  for (auto [preType, preLevel] : pres) {
    PreBuildingInfoData pre;
    pre.buildingType = static_cast<int16_t>(preType);
    pre.level = preLevel;
    data.preBuildings.push_back(pre);
  }
  return data;
}

class BuildingModelTest : public test::ModelTest {
protected:
  BuildingModel m_buildings;
};

TEST_F(BuildingModelTest, FeatureStringsSetOnlyTheirBuildingsValuesOfTheRightKind) {
  struct Case {
    const char* name;
    int type;
    std::string feature;
    int population;  // expected, from 7 / 2.0 / 3.0 / 4.0
    float costRatio;
    float cdRatio;
    float sellRatio;
  };
  // The nesting is well-formed JSON 100000 arrays deep, where a parser that recursed once per
  // bracket could exhaust the stack. It holds none of the feature keys, so the values must stay
  // put whether the parser accepts it or refuses it.
  const std::string deep = "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
  // A value left alone shows as 7, 2, 3 or 4. Type 10 takes sellPriceRatio 0.75 but ignores
  // population 50, while type 11 takes population and the repair ratios. 4294967296 is 2^32, which
  // would wrap to 0 in a 32-bit int, and 1e300 is far above the largest float, about 3.4e38.
  const Case cases[] = {
      {"repair factory", 11, R"({"population": 120, "repairCostRatio": 0.5})", 120, 0.5f, 3.0f, 4.0f},
      {"all three", 11, R"({"population":9,"repairCostRatio":1,"repairCdRatio":0.25})", 9, 1.0f, 0.25f, 4.0f},
      {"barracks", 10, R"({"sellPriceRatio": 0.75, "population": 50})", 7, 2.0f, 3.0f, 0.75f},
      {"other building", 5, R"({"population": 50, "sellPriceRatio": 9})", 7, 2.0f, 3.0f, 4.0f},
      {"wrong kinds", 11, R"({"population":"120","repairCostRatio":true,"repairCdRatio":null})", 7, 2.0f,
       3.0f, 4.0f},
      {"population not an integer", 11, R"({"population": 120.5})", 7, 2.0f, 3.0f, 4.0f},
      {"population beyond int", 11, R"({"population": 4294967296})", 7, 2.0f, 3.0f, 4.0f},
      {"ratio beyond float", 11, R"({"repairCostRatio": 1e300})", 7, 2.0f, 3.0f, 4.0f},
      {"empty", 11, "", 7, 2.0f, 3.0f, 4.0f},
      {"not JSON", 11, "population=120", 7, 2.0f, 3.0f, 4.0f},
      {"not an object", 10, "[0.5]", 7, 2.0f, 3.0f, 4.0f},
      {"trailing text", 11, R"({"population": 1} x)", 7, 2.0f, 3.0f, 4.0f},
      {"deep nest", 11, deep, 7, 2.0f, 3.0f, 4.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All rows share one model, so the values are set again each time. None of them is zero, which
    // tells a value that was skipped from one that was cleared.
    m_buildings.population = 7;
    m_buildings.repairCostRatio = 2.0f;
    m_buildings.repairCdRatio = 3.0f;
    m_buildings.sellPriceRatio = 4.0f;
    m_events.events.clear();
    // Most rows reuse type 11, so without a new time a stamp left by the previous row would still
    // match.
    m_clock.advanceMs(100);
    m_buildings.updateBuildingData(withFeature(c.type, c.feature));
    EXPECT_EQ(m_buildings.population, c.population);
    EXPECT_FLOAT_EQ(m_buildings.repairCostRatio, c.costRatio);
    EXPECT_FLOAT_EQ(m_buildings.repairCdRatio, c.cdRatio);
    EXPECT_FLOAT_EQ(m_buildings.sellPriceRatio, c.sellRatio);
    // Stamped and announced whatever the string held.
    EXPECT_EQ(m_buildings.getBuildingData(static_cast<short>(c.type))->storedTime, storedTimeNow());
    EXPECT_EQ(m_events.events, (std::vector<SEvent>{{150000, c.type}}));
  }
}

TEST_F(BuildingModelTest, AFullListKeepsTheFirstOfATypeAndGroupsInArrivalOrder) {
  // Type 30 is missing from the list saved below, so it must be gone afterwards. This update sends
  // an event of its own, hence the clearing that follows.
  m_buildings.updateBuildingData(building(30, 1));
  m_events.events.clear();
  // Type 11 comes twice, first with population 120 in group 2, then with 999 in group 3. Only the
  // first counts, so six records leave five buildings and group 3 holds type 9 alone.
  BuildingInfoData repair = withFeature(11, R"({"population": 120})");
  repair.groupCode = 2;
  BuildingInfoData second = withFeature(11, R"({"population": 999})");
  second.groupCode = 3;
  m_buildings.saveBuildingDatas({building(5, 1, "", 2), repair, building(1, 4, "HQ"), building(7, 0, "", 2),
                                 second, building(9, 1, "", 3)});

  EXPECT_TRUE(m_buildings.isDataReady());
  EXPECT_EQ(m_buildings.getBuildingData(30), nullptr) << "a full list replaces everything";
  EXPECT_EQ(m_buildings.getBuildingDatas().size(), 5u);
  EXPECT_EQ(m_buildings.population, 120) << "the repeated type changes nothing";
  ASSERT_NE(m_buildings.getGroupData(2), nullptr);
  // Sorting by type would give 5, 7, 11. Type 7 is listed even though its level is 0.
  EXPECT_EQ(*m_buildings.getGroupData(2), (std::vector<int16_t>{5, 11, 7}));
  EXPECT_EQ(*m_buildings.getGroupData(3), (std::vector<int16_t>{9}));
  // HQ arrived with group 0, which makes no entry, so the look-up gives null rather than an empty
  // list.
  EXPECT_EQ(m_buildings.getGroupData(0), nullptr);
  // One event per kept building, then a single closing one for the whole list; the repeated type
  // 11 gets none.
  EXPECT_EQ(
      m_events.events,
      (std::vector<SEvent>{{150000, 5}, {150000, 11}, {150000, 1}, {150000, 7}, {150000, 9}, {150001, 0}}));

  m_events.events.clear();
  m_buildings.saveBuildingDatas({});
  EXPECT_TRUE(m_buildings.getBuildingDatas().empty());
  EXPECT_TRUE(m_buildings.getGroupDatas().empty());
  EXPECT_EQ(m_events.events, (std::vector<SEvent>{{150001, 0}}));
}

TEST_F(BuildingModelTest, AnUpdateToastsALevelRiseAndAnnouncesByType) {
  m_buildings.saveBuildingDatas({building(5, 3, "Farm"), building(1, 2, "HQ"), building(14, 1, "Air")});
  struct Case {
    BuildingInfoData update;
    std::vector<std::string> toasts;
    std::vector<SEvent> events;
  };
  // Type 40 is not held yet, so this update adds it. Appearing at level 1 is not a rise and gives
  // no toast.
  BuildingInfoData grouped = building(40, 1, "New", 6);
  // The rows run in order on one model: the Farm goes from 3 to 4, repeats 4, then drops to 2, and
  // only the first step toasts. Types 1 and 14 send a second event after the usual one, type 14
  // even with its level unchanged.
  const Case cases[] = {
      {building(5, 4, "Farm"), {"Farm reached level 4"}, {{150000, 5}}},
      {building(5, 4, "Farm"), {}, {{150000, 5}}},
      {building(5, 2, "Farm"), {}, {{150000, 5}}},
      {building(1, 3, "HQ"), {"HQ reached level 3"}, {{150000, 1}, {150001, 0}}},
      {building(14, 1, "Air"), {}, {{150000, 14}, {150014, 0}}},
      {grouped, {}, {{150000, 40}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.update.buildingType);
    m_toasts.clear();
    m_events.events.clear();
    m_buildings.updateBuildingData(c.update);
    EXPECT_EQ(m_toasts, c.toasts);
    EXPECT_EQ(m_events.events, c.events);
    EXPECT_EQ(m_buildings.getBuildingLevel(c.update.buildingType), c.update.level);
  }
  EXPECT_EQ(m_buildings.getGroupData(6), nullptr) << "an update leaves the groups alone";
}

TEST_F(BuildingModelTest, ABuildingIsLockedByItsFirstUnmetPrerequisiteOnlyWhileUnbuilt) {
  m_buildings.saveBuildingDatas({building(1, 5, "HQ"), building(2, 1, "Factory")});
  struct Case {
    const char* name;
    BuildingInfoData target;
    bool showTip;
    bool locked;
    std::vector<std::string> toasts;
  };
  // HQ is at 5 and Factory at 1, so {1, 3} is met and {2, 4} is the first unmet; {9, 1} after it
  // gives no toast. The toast does not depend on the result: a target at level 2 is not locked yet
  // still toasts. A type not held counts as level 0, so {9, 0} passes, and {9, 1} is reported by
  // number for want of a name.
  const Case cases[] = {
      {"second unmet",
       withPrerequisites(12, 0, {{1, 3}, {2, 4}, {9, 1}}),
       true,
       true,
       {"needs Factory at level 4"}},
      {"no tip asked", withPrerequisites(12, 0, {{1, 3}, {2, 4}}), false, true, {}},
      {"already built",
       withPrerequisites(12, 2, {{1, 3}, {2, 4}}),
       true,
       false,
       {"needs Factory at level 4"}},
      {"all met", withPrerequisites(12, 0, {{1, 5}, {2, 1}}), true, false, {}},
      {"none", withPrerequisites(12, 0, {}), true, false, {}},
      {"not held", withPrerequisites(12, 0, {{1, 1}, {9, 1}}), true, true, {"needs 9 at level 1"}},
      {"level 0 needed of one not held", withPrerequisites(12, 0, {{9, 0}}), true, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_toasts.clear();
    EXPECT_EQ(m_buildings.isBuildingLocked(c.target, c.showTip), c.locked);
    EXPECT_EQ(m_toasts, c.toasts);
  }
}

TEST_F(BuildingModelTest, ResetForgetsBuildingsGroupsAndFeatureValues) {
  // Two buildings are needed to make every feature value nonzero before the reset: type 11 fills
  // population and the repair ratios, type 10 fills sellPriceRatio.
  BuildingInfoData repair = withFeature(11, R"({"population":1,"repairCostRatio":1,"repairCdRatio":1})");
  repair.groupCode = 4;
  m_buildings.saveBuildingDatas({repair, withFeature(10, R"({"sellPriceRatio":1})")});
  m_buildings.reset();
  EXPECT_FALSE(m_buildings.isDataReady());
  EXPECT_TRUE(m_buildings.getBuildingDatas().empty());
  EXPECT_TRUE(m_buildings.getGroupDatas().empty());
  EXPECT_EQ(m_buildings.getBuildingData(11), nullptr);
  EXPECT_EQ(m_buildings.population, 0);
  EXPECT_EQ(m_buildings.repairCostRatio, 0.0f);
  EXPECT_EQ(m_buildings.repairCdRatio, 0.0f);
  EXPECT_EQ(m_buildings.sellPriceRatio, 0.0f);
}

}  // namespace
}  // namespace zarn
