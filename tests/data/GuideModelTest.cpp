/*
 * Checks GuideModel from both ends: the progress text it exchanges with the server, and the lists
 * of tutorial steps still waiting for a trigger. initDatas fills those lists from the table of the
 * player's faction, loadData then takes finished ids out of them, and the getters look up a step
 * by its condition. The faction must therefore be set before initDatas, and initDatas must run
 * before a load can prune anything. The last test covers help topics, which depend on the
 * headquarters level instead.
 */
#include "data/GuideModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/BuildingModel.h"
#include "data/ModelFixture.h"
#include "data/PlayerModel.h"

namespace zarn {
namespace {

// One builder serves the three faction tables, which share these columns. paramB matters for type
// 2 alone in these tests, so it defaults to 0.
template <typename Table>
std::string step(int id, int type, int paramA, int paramB = 0) {
  return test::row<Table>({{"id", std::to_string(id)},
                           {"guildType", std::to_string(type)},
                           {"paramA", std::to_string(paramA)},
                           {"paramB", std::to_string(paramB)}});
}

std::string helpLv1(int id, int requiredLevel) {
  return test::row<HelpLv1FuncTemplate>(
      {{"id", std::to_string(id)}, {"requiredLevel", std::to_string(requiredLevel)}});
}

std::string helpLv2(int id, int type, int location, int requiredLevel) {
  return test::row<HelpLv2FuncTemplate>({{"id", std::to_string(id)},
                                         {"type", std::to_string(type)},
                                         {"location", std::to_string(location)},
                                         {"requiredLevel", std::to_string(requiredLevel)}});
}

class GuideModelTest : public test::ModelTest {
protected:
  void SetUp() override {
    ModelTest::SetUp();
    using TM = GuideConfigTemplateTM;
    // paramA means something else for each type: building for 2 (with the level in paramB), enemy
    // for 3, stars for 4, button for 5, officer for 6, soldier for 7. Several types have a row
    // with 0 there to show that it is left out. 2001 and 2004 share building 1 and level 3, so one
    // can take over when the other is removed.
    loadTables<GuideConfigTemplateTM, GuideConfigTemplateZX, GuideConfigTemplateSL, HelpLv1FuncTemplate,
               HelpLv2FuncTemplate>({
        test::table<TM>({
            step<TM>(1001, 1, 0),
            step<TM>(1002, 1, 0),
            step<TM>(2001, 2, 1, 3),
            step<TM>(2002, 2, 1, 0),  // no level: never pending
            step<TM>(2003, 2, 12, 3),
            step<TM>(2004, 2, 1, 3),
            step<TM>(3001, 3, 0),
            step<TM>(3002, 3, 40),
            step<TM>(3003, 3, 41),
            step<TM>(4001, 4, 5),
            step<TM>(4002, 4, 2),
            step<TM>(5001, 5, 1003),
            step<TM>(5002, 5, 0),
            step<TM>(5003, 5, 1004),
            step<TM>(6001, 6, 77),
            step<TM>(7001, 7, 88),
            step<TM>(7002, 7, 0),
            step<TM>(8001, 8, 1),
        }),
        test::table<GuideConfigTemplateZX>({step<GuideConfigTemplateZX>(9001, 3, 40)}),
        test::table<GuideConfigTemplateSL>({step<GuideConfigTemplateSL>(9101, 5, 1009)}),
        test::table<HelpLv1FuncTemplate>({helpLv1(3, 1), helpLv1(1, 4), helpLv1(2, 5), helpLv1(4, 6)}),
        test::table<HelpLv2FuncTemplate>({helpLv2(1, 7, 3, 1), helpLv2(2, 7, 1, 1), helpLv2(3, 8, 0, 1),
                                          helpLv2(4, 7, 1, 1), helpLv2(5, 7, 0, 9), helpLv2(6, 7, 2, 5)}),
    });
    // Faction 1 reads the TM table, 2 the ZX table and 4 the SL table. Tests that want another
    // table switch the faction before calling the model.
    setFaction(1);
  }
  void setFaction(int faction) {
    HumanInfoData human;
    human.allianceId = static_cast<int16_t>(faction);
    m_player.setHuman(human);
  }
  std::vector<int> pendingIds(int type) const { return m_guide.getPendingGuideIds(type); }
  // 0 stands for no row, which works because no step in the tables has id 0.
  static int idOf(const GuideConfigRow* row) { return row ? row->id : 0; }

  PlayerModel m_player;
  BuildingModel m_buildings;
  GuideModel m_guide;
};

TEST_F(GuideModelTest, TheProgressIsSavedAsTheCompactJsonTheServerStores) {
  struct Case {
    std::vector<int32_t> ids;
    bool ffs;
    bool tfgf;
    const char* json;
  };
  // Repeats, zero and negative ids go out unchanged and in order; the model does not tidy a
  // progress that fits. The last case covers both ends of int32, the lower one written as a
  // subtraction because 2147483648 alone does not fit an int.
  const Case cases[] = {
      {{1001, 1002}, false, false, R"({"ids":[1001,1002],"ffs":false,"tfgf":false})"},
      {{}, false, false, R"({"ids":[],"ffs":false,"tfgf":false})"},
      {{1001}, true, false, R"({"ids":[1001],"ffs":true,"tfgf":false})"},
      {{1001, 1001, 0, -7}, false, true, R"({"ids":[1001,1001,0,-7],"ffs":false,"tfgf":true})"},
      {{2147483647, -2147483647 - 1},
       true,
       true,
       R"({"ids":[2147483647,-2147483648],"ffs":true,"tfgf":true})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // The result is dropped: this call keeps earlier saves from counting toward the single one
    // expected below.
    sentGuideSaves();
    m_guide.finishedGuideIds = c.ids;
    m_guide.isFirstFailedTipShow = c.ffs;
    m_guide.isType1GuideFinished = c.tfgf;
    m_guide.saveData();
    EXPECT_EQ(sentGuideSaves(1), std::vector<std::string>{c.json});
  }
}

TEST_F(GuideModelTest, ATooLongProgressDropsRepeatsAndIsNeverSentCut) {
  // At five characters per "1001," the list alone runs to about 100,000 characters. Only such an
  // oversized progress loses its repeats, which leaves two ids here; a short one keeps them, as
  // the test above shows.
  m_guide.finishedGuideIds.assign(20000, 1001);
  m_guide.finishedGuideIds.push_back(1002);
  m_guide.saveData();
  EXPECT_EQ(sentGuideSaves(1), std::vector<std::string>{R"({"ids":[1001,1002],"ffs":false,"tfgf":false})"});

  sentGuideSaves();
  m_guide.finishedGuideIds.clear();
  // 20,000 different seven-digit ids take about 160,000 characters and hold no repeats to drop, so
  // the save is given up as a whole and logged. A shortened list would make the server forget
  // finished steps.
  for (int id = 1000000; id < 1020000; ++id) m_guide.finishedGuideIds.push_back(id);
  m_guide.saveData();
  EXPECT_TRUE(sentGuideSaves().empty());
  EXPECT_TRUE(m_log.contains("does not fit a request; not saved"));
}

TEST_F(GuideModelTest, LoadingReadsTheIdsAndOnlyTheFlagsThatAreBooleans) {
  struct Case {
    const char* name;
    std::string text;
    bool ffsBefore;
    bool tfgfBefore;
    std::vector<int32_t> ids;
    bool ffs;
    bool tfgf;
    std::size_t finishedEvents;
  };
  // Two rules run through the cases. The ids are replaced on every load, even by nothing when the
  // text is empty or unreadable, while a flag keeps its earlier value unless the text holds a real
  // true or false for it. Within the array each element is judged alone: 2147483648 and
  // -2147483649 lie one outside int32 and are skipped, and so is 1e2, although it equals 100,
  // because it is not written as an integer.
  const Case cases[] = {
      {"empty", "", true, false, {}, true, false, 0},
      {"ids and ffs", R"({"ids":[1001,1002],"ffs":true})", false, false, {1001, 1002}, true, false, 0},
      {"with tfgf",
       R"({"ids":[1001,1002],"ffs":true,"tfgf":true})",
       false,
       false,
       {1001, 1002},
       true,
       true,
       1},
      {"tfgf true again", R"({"tfgf":true})", false, true, {}, false, true, 1},
      {"tfgf false", R"({"tfgf":false,"ffs":false})", true, true, {}, false, false, 0},
      {"ffs a number", R"({"ffs":1})", false, false, {}, false, false, 0},
      {"ffs a text", R"({"ffs":"true","tfgf":null})", true, true, {}, true, true, 0},
      {"ids not integers",
       R"({"ids":[1,"2",3.5,null,true,4,2147483648,-5,-2147483649,[6],{"a":7},1e2]})",
       false,
       false,
       {1, 4, -5},
       false,
       false,
       0},
      {"ids not an array", R"({"ids":"1001,1002","ffs":true})", false, false, {}, true, false, 0},
      {"duplicates kept", R"({"ids":[3,3,1]})", false, false, {3, 3, 1}, false, false, 0},
      {"not JSON", "{ids:[1]", true, true, {}, true, true, 0},
      {"an array", "[1001]", false, true, {}, false, true, 0},
      {"a number", "7", false, false, {}, false, false, 0},
      {"trailing text", R"({"ids":[1]} {"ids":[2]})", false, false, {}, false, false, 0},
      {"deep nest, refused while read",
       "{\"x\":" + std::string(30000, '[') + std::string(30000, ']') + ",\"ids\":[9]}",
       false,
       false,
       {},
       false,
       false,
       0},
      {"too long",
       R"({"ids":[1],"pad":")" + std::string(70000, 'x') + "\"}",
       false,
       false,
       {},
       false,
       false,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Leftover ids that appear in no case, so a load that failed to clear the list would show.
    m_guide.finishedGuideIds = {55, 66};
    m_guide.isFirstFailedTipShow = c.ffsBefore;
    // Set as a plain field, not through setIsType1GuideFinished, so this preparation raises no
    // event of its own.
    m_guide.isType1GuideFinished = c.tfgfBefore;
    m_events.events.clear();
    m_guide.loadData(c.text);
    EXPECT_EQ(m_guide.finishedGuideIds, c.ids);
    EXPECT_EQ(m_guide.isFirstFailedTipShow, c.ffs);
    EXPECT_EQ(m_guide.isType1GuideFinished, c.tfgf);
    // The event follows the loaded value, not a change: loading true over true still raises it
    // once, and loading false raises none.
    EXPECT_EQ(m_events.count(200029), c.finishedEvents);
  }
}

TEST_F(GuideModelTest, ASavedProgressLoadsBackAsItWas) {
  m_guide.finishedGuideIds = {1001, 2004, 1001};
  m_guide.isFirstFailedTipShow = true;
  m_guide.isType1GuideFinished = true;
  m_guide.saveData();
  const std::vector<std::string> saved = sentGuideSaves(1);
  ASSERT_EQ(saved.size(), 1u);
  // Everything is wiped first, so what the checks find can only have come from the saved text.
  m_guide.reset();
  m_guide.loadData(saved[0]);
  EXPECT_EQ(m_guide.finishedGuideIds, (std::vector<int32_t>{1001, 2004, 1001}));
  EXPECT_TRUE(m_guide.isFirstFailedTipShow);
  EXPECT_TRUE(m_guide.isType1GuideFinished);
  EXPECT_TRUE(m_guide.isGuideFinished(2004));
  EXPECT_FALSE(m_guide.isGuideFinished(2001));
}

TEST_F(GuideModelTest, TheFinishedFlagRaisesItsEventEachTimeItIsSetTrue) {
  m_guide.setIsType1GuideFinished(true);
  m_guide.setIsType1GuideFinished(true);
  m_guide.setIsType1GuideFinished(false);
  EXPECT_EQ(m_events.count(200029), 2u);
  EXPECT_FALSE(m_guide.isType1GuideFinished);
}

TEST_F(GuideModelTest, PendingChainsComeFromTheFactionsTableByTypeAndCondition) {
  m_guide.initDatas();
  // 2002 is missing because its level is 0, just as 3001 and 7002 are missing below because their
  // paramA is 0.
  EXPECT_EQ(pendingIds(2), (std::vector<int>{2001, 2003, 2004}));
  EXPECT_EQ(pendingIds(3), (std::vector<int>{3002, 3003}));
  EXPECT_EQ(pendingIds(4), (std::vector<int>{4001, 4002}));
  EXPECT_EQ(pendingIds(6), (std::vector<int>{6001}));
  EXPECT_EQ(pendingIds(7), (std::vector<int>{7001}));
  EXPECT_TRUE(pendingIds(1).empty());
  EXPECT_TRUE(pendingIds(8).empty());
  // The last closing step in id order wins.
  EXPECT_EQ(m_guide.type5GuideId, 5003);
  // 5002 has paramA 0 and is passed over, so the pair moves from 5001 with 1003 straight to 5003
  // with 1004. Both stages are logged.
  EXPECT_EQ(m_guide.showPassBtnId, 1004);
  EXPECT_TRUE(m_log.contains("[GuideModel::initDatas]type5GuideId = 5001 ,showPassBtnId = 1003"));
  EXPECT_TRUE(m_log.contains("[GuideModel::initDatas]type5GuideId = 5003 ,showPassBtnId = 1004"));

  struct Case {
    const char* name;
    const GuideConfigRow* row;
    int id;
  };
  // The getters run while this array is built, before the removals further down. Type 4 compares
  // with at least: 7 stars satisfy 4001 (needs 5), 3 stars only 4002 (needs 2), and 1 star
  // neither. The other types need an exact match.
  const Case cases[] = {
      {"building 1 level 3", m_guide.getType2Guide(1, 3), 2001},
      {"building 12 level 3", m_guide.getType2Guide(12, 3), 2003},
      {"level 0 never", m_guide.getType2Guide(1, 0), 0},
      {"enemy 41", m_guide.getType3Guide(41), 3003},
      {"enemy 0 never", m_guide.getType3Guide(0), 0},
      {"stars 7", m_guide.getType4Guide(123, 7), 4001},
      {"stars 7, any first argument", m_guide.getType4Guide(-5, 7), 4001},
      {"stars 3", m_guide.getType4Guide(0, 3), 4002},
      {"stars 1", m_guide.getType4Guide(0, 1), 0},
      {"officer 77", m_guide.getType6Guide(77), 6001},
      {"soldier 88", m_guide.getType7Guide(88), 7001},
      {"soldier 0 never", m_guide.getType7Guide(0), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(idOf(c.row), c.id) << c.name;

  m_guide.removeType2Guide(2001);
  m_guide.removeType2Guide(2001);  // absent: nothing
  m_guide.removeType4Guide(4001);
  m_guide.removeType3Guide(3002);
  m_guide.removeType6Guide(6001);
  m_guide.removeType7Guide(7001);
  // With 2001 gone the same trigger reaches 2004, the next step for building 1 at level 3. In the
  // same way 7 stars now fall through to 4002.
  EXPECT_EQ(idOf(m_guide.getType2Guide(1, 3)), 2004);
  EXPECT_EQ(idOf(m_guide.getType4Guide(0, 7)), 4002);
  EXPECT_EQ(pendingIds(3), (std::vector<int>{3003}));
  EXPECT_TRUE(pendingIds(6).empty());
  EXPECT_TRUE(pendingIds(7).empty());
}

TEST_F(GuideModelTest, StepsComeFromThePlayersFactionTable) {
  struct Case {
    int faction;
    int id;
    int found;
  };
  // Factions 3 and 0 have no table, so even an id that exists for faction 1 gives no row. The
  // lookup is static and reads the faction at each call, so no initDatas is needed after a switch.
  const Case cases[] = {{1, 1001, 1001}, {1, 9001, 0}, {2, 9001, 9001}, {2, 1001, 0},
                        {4, 9101, 9101}, {3, 1001, 0}, {0, 1001, 0}};
  for (const Case& c : cases) {
    setFaction(c.faction);
    EXPECT_EQ(idOf(GuideModel::getGuideConfig(c.id)), c.found) << c.faction << " " << c.id;
  }
}

TEST_F(GuideModelTest, AnotherFactionsTableKeepsAnEarlierClosingStep) {
  m_guide.initDatas();
  setFaction(2);  // its table has no closing step
  m_guide.initDatas();
  EXPECT_EQ(pendingIds(3), (std::vector<int>{9001}));
  EXPECT_TRUE(pendingIds(2).empty());
  // initDatas rebuilds the lists but writes type5GuideId only when it meets a closing step. The
  // value from faction 1 therefore stays through both switches; reset is what returns it to 0.
  EXPECT_EQ(m_guide.type5GuideId, 5003);
  setFaction(3);
  m_guide.initDatas();
  EXPECT_TRUE(pendingIds(3).empty());
  EXPECT_EQ(m_guide.type5GuideId, 5003);
}

TEST_F(GuideModelTest, FinishedStepsArePrunedFromThePendingChainsAfterEveryLoad) {
  m_guide.initDatas();
  // One finished id for each pending type, plus 9999, which no list holds and which is simply
  // ignored.
  m_guide.loadData(R"({"ids":[2001,3003,4001,6001,7001,9999]})");
  EXPECT_EQ(pendingIds(2), (std::vector<int>{2003, 2004}));
  EXPECT_EQ(pendingIds(3), (std::vector<int>{3002}));
  EXPECT_EQ(pendingIds(4), (std::vector<int>{4002}));
  EXPECT_TRUE(pendingIds(6).empty());
  EXPECT_TRUE(pendingIds(7).empty());
  EXPECT_EQ(idOf(m_guide.getType2Guide(1, 3)), 2004);

  // A new connection rebuilds the chains; the next load prunes them again.
  m_guide.initDatas();
  EXPECT_EQ(pendingIds(2), (std::vector<int>{2001, 2003, 2004}));
  // 2001 stays pending this time: the new text replaces the finished ids of the previous load, and
  // the rebuilt list is pruned by the new ones alone.
  m_guide.loadData(R"({"ids":[2003]})");
  EXPECT_EQ(pendingIds(2), (std::vector<int>{2001, 2004}));
  // An empty text prunes nothing.
  m_guide.initDatas();
  m_guide.loadData("");
  EXPECT_EQ(pendingIds(2), (std::vector<int>{2001, 2003, 2004}));
}

TEST_F(GuideModelTest, ResetLeavesNothingOfThePlayersTutorialBehind) {
  m_guide.initDatas();
  m_guide.loadData(R"({"ids":[1001,1002],"ffs":true,"tfgf":true})");
  m_guide.curGuideConfig = GuideModel::getGuideConfig(1001);
  m_guide.isGuideStarted = true;
  // Without a row here the null check after reset would pass without proving anything.
  ASSERT_NE(m_guide.curGuideConfig, nullptr);

  m_guide.reset();
  EXPECT_EQ(m_guide.curGuideConfig, nullptr);
  EXPECT_FALSE(m_guide.isGuideStarted);
  EXPECT_FALSE(m_guide.isFirstFailedTipShow);
  EXPECT_FALSE(m_guide.isType1GuideFinished);
  EXPECT_TRUE(m_guide.finishedGuideIds.empty());
  EXPECT_EQ(m_guide.type5GuideId, 0);
  EXPECT_EQ(m_guide.showPassBtnId, 0);
  for (int type : {2, 3, 4, 6, 7}) EXPECT_TRUE(pendingIds(type).empty()) << type;
  EXPECT_EQ(m_guide.getType2Guide(1, 3), nullptr);
  // 100 stars would satisfy either type 4 step, so null shows that both are gone.
  EXPECT_EQ(m_guide.getType4Guide(0, 100), nullptr);
  // A second account saving at once sends only its own (empty) progress.
  m_guide.saveData();
  EXPECT_EQ(sentGuideSaves(1), std::vector<std::string>{R"({"ids":[],"ffs":false,"tfgf":false})"});
}

TEST_F(GuideModelTest, HelpTopicsUpToTheHeadquartersLevel) {
  // The output vectors start with three blank rows so that the calls below prove they are emptied,
  // even when there is no headquarters to compare with.
  std::vector<HelpLv1FuncTemplate> lv1(3);
  std::vector<HelpLv2FuncTemplate> lv2(3);
  m_guide.getHelpLv1FuncTemplates(lv1);
  m_guide.getHelpLv2FuncTemplates(7, lv2);
  EXPECT_TRUE(lv1.empty()) << "no headquarters";
  EXPECT_TRUE(lv2.empty());

  BuildingInfoData hq;
  // Type 1 is the headquarters; its level 5 is the limit for the topics that follow.
  hq.buildingType = 1;
  hq.level = 5;
  m_buildings.saveBuildingDatas({hq});
  m_guide.getHelpLv1FuncTemplates(lv1);
  std::vector<int> ids;
  for (const HelpLv1FuncTemplate& row : lv1) ids.push_back(row.id);
  // The required levels of topics 1, 2 and 3 are 4, 5 and 1, so a level equal to the headquarters
  // counts. Topic 4 needs 6 and is left out. The order is by id, although the table lists 3 first.
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));

  m_guide.getHelpLv2FuncTemplates(7, lv2);
  ids.clear();
  for (const HelpLv2FuncTemplate& row : lv2) ids.push_back(row.id);
  // Type 7 rows are ordered by location, then by id: 2 and 4 at location 1, 6 at 2, 1 at 3. Row 5
  // at location 0 would lead but needs level 9, and row 3 is of type 8.
  EXPECT_EQ(ids, (std::vector<int>{2, 4, 6, 1}));
  m_guide.getHelpLv2FuncTemplates(9, lv2);
  EXPECT_TRUE(lv2.empty());
}

}  // namespace
}  // namespace zarn
