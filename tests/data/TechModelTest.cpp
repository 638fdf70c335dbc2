// The technology model: storage by type, the level rows, and the research
// pre-check with its tips and the special help for honor.
#include "data/TechModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/BuildingModel.h"
#include "data/ModelFixture.h"
#include "data/PlayerModel.h"
#include "data/template/EconomyTemplates.h"
#include "ui/shell/GuideManager.h"
#include "ui/shell/GuidePanels.h"

namespace zarn {
namespace {

// Builds a record from plain ints, narrowing them to the field types, so values must fit: a
// resource id in 0..255, a type and level in 16 bits. Each cost is a pair of resource id and
// amount.
TechInfoData tech(int type, int needLevel, std::vector<std::pair<int, int>> costs = {},
                  const char* name = "") {
  TechInfoData t;
  t.techType = static_cast<int16_t>(type);
  t.needLevel = static_cast<int16_t>(needLevel);
  t.name = name;
  for (auto [resId, amount] : costs) {
    t.costs.emplace_back();
    t.costs.back().resId = static_cast<uint8_t>(resId);
    t.costs.back().amount = amount;
  }
  return t;
}

class TechModelTest : public test::ModelTest {
protected:
  void SetUp() override {
    ModelTest::SetUp();
    HumanInfoData human;
    // A stock of 100 each puts the limit between the costs used below: 100 is affordable and 101
    // is one short. Id 8 and above lie outside the list.
    human.resources.assign(8, 100);  // resources 0..7, honor included
    m_player.setHuman(human);
  }

  PlayerModel m_player;
  BuildingModel m_buildings;
  GuideManager m_guides;
  TechModel m_model;
};

TEST_F(TechModelTest, StoresOneRecordPerTypeAndNeverInsertsOnLookUp) {
  // Type 3 appears twice, so two records remain from three. The size is checked after the failed
  // lookup of type 2, which would have raised it to 3 had the lookup inserted an entry.
  m_model.saveTechDataInfos({tech(3, 1, {}, "a"), tech(1, 1), tech(3, 1, {}, "b")});
  EXPECT_EQ(m_model.getPetDataById(3)->name, "a") << "the first record of a type wins";
  EXPECT_EQ(m_model.getPetDataById(2), nullptr);
  EXPECT_EQ(m_model.getTechDatas().size(), 2u);

  // Unlike the bulk save, where the first record wins, an update overwrites: type 3 changes from
  // "a" to "c". Type 2 is not stored yet, so its update adds it.
  m_model.updateTechData(tech(3, 4, {}, "c"));
  m_model.updateTechData(tech(2, 1));
  // The stale type 9 must vanish. The three records come out by ascending type, 1, 2, 3, so "c" is
  // at index 2.
  std::vector<TechInfoData> out{tech(9, 9)};
  m_model.getTechDatasVector(out);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].techType, 1);
  EXPECT_EQ(out[2].name, "c");

  m_model.reset();
  EXPECT_TRUE(m_model.getTechDatas().empty());
}

TEST_F(TechModelTest, LevelRowIsTheLowestIdOfTypeAndLevel) {
  // Ids 9 and 4 share type 201 and level 2, with 9 listed first, so the result 4 cannot come from
  // the order of the rows.
  loadTables<TechLevelTemplate>({test::table<TechLevelTemplate>({
      test::row<TechLevelTemplate>({{"id", "9"}, {"techTypeId", "201"}, {"level", "2"}}),
      test::row<TechLevelTemplate>({{"id", "4"}, {"techTypeId", "201"}, {"level", "2"}}),
      test::row<TechLevelTemplate>({{"id", "5"}, {"techTypeId", "201"}, {"level", "3"}}),
  })});
  ASSERT_NE(TechModel::getTechLevelTemplate(201, 2), nullptr);
  EXPECT_EQ(TechModel::getTechLevelTemplate(201, 2)->id, 4);
  EXPECT_EQ(TechModel::getTechLevelTemplate(202, 2), nullptr);
}

TEST_F(TechModelTest, PreCheckTipsAndHonorHelp) {
  struct Case {
    const char* name;
    TechInfoData tech;
    int institute;  // 0: none built
    bool showTip;
    bool ok;
    std::vector<std::string> toasts;
    std::vector<int> guides;
  };
  // In the "gold short" case honor is short as well, yet only the toast is expected and help 4
  // stays closed. An id past the eight resources, such as 9, does not count as short even at 1000.
  const Case cases[] = {
      {"no institute passes the level", tech(1, 9), 0, true, true, {}, {}},
      {"institute too low", tech(1, 9), 8, true, false, {"tech_pre_check_tip_1"}, {}},
      {"honor short opens help 4", tech(1, 1, {{3, 50}, {7, 101}}), 1, true, false, {}, {4}},
      {"honor short, no tip asked", tech(1, 1, {{7, 101}}), 1, false, false, {}, {}},
      {"gold short", tech(1, 1, {{3, 101}, {7, 101}}), 1, true, false, {"tech_pre_check_tip_2"}, {}},
      {"an id outside the resources is enough", tech(1, 1, {{9, 1000}, {7, 100}}), 1, true, true, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_toasts.clear();
    // A new manager and panel recorder for each case keep the help opened by the honor case out of
    // the ids compared in the next one.
    GuideManager guides;
    test::SpGuidePanels spPanels;
    // Clears the institute left by the case before. Without this, a case with institute 0 would be
    // checked against an old level.
    m_buildings.saveBuildingDatas({});
    if (c.institute) {
      BuildingInfoData institute;
      institute.buildingType = 12;
      institute.level = static_cast<int16_t>(c.institute);
      m_buildings.updateBuildingData(institute);
    }
    EXPECT_EQ(m_model.preCheck(c.tech, c.showTip), c.ok);
    EXPECT_EQ(m_toasts, c.toasts);
    EXPECT_EQ(spPanels.ids(), c.guides);
  }
}

}  // namespace
}  // namespace zarn
