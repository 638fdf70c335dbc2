// The jump and arrow tables over fake windows: what each jump opens and on
// which layer and tab, gates, "city first", arguments and their defaults,
// the equivalent ids, the notes left in the models, the arrows pointed at
// widgets of the opened windows, and a caller whose own window a jump
// closes.
#include "ui/framework/JumpUtil.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "JumpFixture.h"
#include "data/QuestModel.h"
#include "platform/MainThread.h"
#include "platform/TouchInjector.h"
#include "platform/ui/Button.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn {
namespace {

using test::jumpCalls;
using Calls = std::vector<std::string>;

// Adds two helpers to JumpTest, whose SetUp registers the window builders and fills both tables
// with JumpUtil::Init(). The recorded calls, toasts and requests pile up until a test clears or
// takes them, so a test that loops over cases must reset what it compares.
class JumpUtilTest : public test::JumpTest {
protected:
  // Jumps run from the main-thread queue.
  static void doJump(const std::string& jump, const std::string& arrow) {
    // DoJump only queues the work, so nothing has opened when it returns. Draining the queue here
    // runs the jump and its arrow step before the test's next line looks at the result.
    JumpUtil::DoJump(jump, arrow);
    plat::drainMainThreadQueue();
  }
  // Gives null for a window that is not open, so a layer check on a missing window reports a
  // mismatch instead of dereferencing null.
  plat::Node* layerOf(BaseUIModule* window) const { return window ? window->getParent() : nullptr; }
};

// Compares whole id sets in both directions, so a dropped id and an extra one both fail. Jumps are
// 1 to 45 without 4, 7, 35 and 38, which makes 41 entries; arrows are 1 to 16 without gaps. A new
// id must be added here as well.
TEST_F(JumpUtilTest, InitFillsEveryIdOfTheTablesAndNoOther) {
  std::set<int> jumps;
  for (const auto& entry : JumpUtil::funcMap()) jumps.insert(entry.first);
  std::set<int> expected;
  for (int id = 1; id <= 45; ++id)
    if (id != 4 && id != 7 && id != 35 && id != 38) expected.insert(id);
  EXPECT_EQ(jumps, expected);

  std::set<int> arrows;
  for (const auto& entry : JumpUtil::arrowMap()) arrows.insert(entry.first);
  std::set<int> expectedArrows;
  for (int id = 1; id <= 16; ++id) expectedArrows.insert(id);
  EXPECT_EQ(arrows, expectedArrows);

  // A second Init starts the tables afresh rather than adding to them.
  JumpUtil::Init();
  EXPECT_EQ(JumpUtil::funcMap().size(), expected.size());
}

// Covers empty strings, bare separators, the four ids left out of the table, an id past its end,
// text that is no number and a negative number. Nothing is reset between the strings, so anything
// one of them left behind would also fail those after it.
TEST_F(JumpUtilTest, JumpStringsThatDoNothing) {
  for (const char* jump : {"", ";;", ";", "4", "7", "35", "38", "99", "abc", "-1"}) {
    SCOPED_TRACE(jump);
    doJump(jump, "13");
    EXPECT_TRUE(openTypes().empty());
    EXPECT_EQ(m_modules->getSceneModule(), nullptr);
    EXPECT_TRUE(jumpCalls().empty());
    EXPECT_TRUE(takeRequests().empty());
  }
}

// Windows opened by type: the layer they land on and what was done to them.
struct WindowCase {
  const char* jump;
  ModuleType type;
  // Which of the two layers the window must be a child of.
  bool panel;  // else the module layer
  // The exact records expected, in order, as verb, window type number and value: "tab 35 3" means
  // showTab(3) on window type 35.
  Calls calls;
};

// Several jumps share a window and differ only in the tab: 6 and 44 both open type 35, on tab 1
// and tab 3. Jumps 29, 30 and 32 open the shop without a showTab call, while 33 adds tab 2.
// Comparing the full call list catches a tab call too many as well as a missing one.
TEST_F(JumpUtilTest, WindowJumpsOpenTheirWindowOnItsLayerAndTab) {
  const std::vector<WindowCase> cases = {
      {"1", module::kVip, true, {"show 85 0"}},
      {"2", module::kArmy, false, {"show 43 0"}},
      {"6", module::kQueueList, false, {"show 35 0", "tab 35 1"}},
      {"18", module::kChat, false, {"show 6 0"}},
      {"29", module::kShop, true, {"show 79 0"}},
      {"30", module::kShop, true, {"show 79 0"}},
      {"32", module::kShop, true, {"show 79 0"}},
      {"33", module::kShop, true, {"show 79 0", "tab 79 2"}},
      {"34", module::kExpeditionShop, true, {"show 99 0"}},
      {"39", module::kQuest, false, {"show 76 0", "tab 76 2"}},
      {"41", module::kActivity, true, {"show 89 0"}},
      {"44", module::kQueueList, false, {"show 35 0", "tab 35 3"}},
      {"45", module::kResourceLevy, false, {"show 125 0"}},
  };
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(c.jump);
    jumpCalls().clear();
    doJump(c.jump, "");
    BaseUIModule* window = m_modules->getModule(c.type);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(layerOf(window), c.panel ? LayerManager::PanelLayer() : LayerManager::ModuleLayer());
    EXPECT_EQ(jumpCalls(), c.calls);
    // Closes the window and drains the pool so the next case starts with none open. Jumps 29, 30,
    // 32 and 33 all use the shop, and one left open would hide a jump that fails to open it.
    m_modules->removeAllModules();
    endFrame();
  }
}

struct BuildingCase {
  const char* jump;
  ModuleType type;
  int tab;
  // Whether the jump must switch the scene to the city before it opens the popup.
  bool cityFirst;
};

// Jumps 9 and 10 open the same popup on the same tab and differ only in the scene they leave
// behind, which is why the table needs cityFirst.
TEST_F(JumpUtilTest, BuildingJumpsOpenThePopupOnTheirTabAndSomeGoToTheCityFirst) {
  const std::vector<BuildingCase> cases = {
      {"9", module::kJungongchang, 2, false}, {"10", module::kJungongchang, 2, true},
      {"13", module::kJunxiao, 2, true},      {"14", module::kJunxiao, 3, false},
      {"15", module::kKeyan, 2, true},        {"16", module::kKongjunjidi, 3, false},
      {"17", module::kKongjunjidi, 2, true},  {"21", module::kWeixiuchang, 2, false},
  };
  for (const BuildingCase& c : cases) {
    SCOPED_TRACE(c.jump);
    // Each case starts on the world map, because from the city a jump that goes there first could
    // not be told from one that does not.
    enterScene(module::kWorld);
    jumpCalls().clear();
    doJump(c.jump, "");
    BaseUIModule* popup = m_modules->getModule(c.type);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(layerOf(popup), LayerManager::ModuleLayer());
    const std::string show = "show " + std::to_string(c.type) + " 0";
    const std::string tab = "tab " + std::to_string(c.type) + " " + std::to_string(c.tab);
    // Order matters here: the city's show must come before the popup's. Jump 10 gives "show 2 0",
    // "show 16 0", "tab 16 2", and jump 9 gives only the last two.
    EXPECT_EQ(jumpCalls(), (c.cityFirst ? Calls{"show 2 0", show, tab} : Calls{show, tab}));
    EXPECT_EQ(m_modules->getCureSceneModuleType(), c.cityFirst ? module::kMainCity : module::kWorld);
    m_modules->removeAllModules();
    endFrame();
  }
}

TEST_F(JumpUtilTest, CityFirstLeavesTheCityAloneWhenItIsTheScene) {
  enterScene(module::kMainCity);
  BaseUIModule* city = m_modules->getSceneModule();
  jumpCalls().clear();
  doJump("10", "");
  // The same pointer and no "show 2 0" record mean the city was neither rebuilt nor shown again;
  // only the popup's own calls remain.
  EXPECT_EQ(m_modules->getSceneModule(), city);
  EXPECT_EQ(jumpCalls(), (Calls{"show 16 0", "tab 16 2"}));
}

// Function 116 needs building type 7 at level 5 and the player's is at level 1, so jump 13 is
// refused. The tip is the format text filled with that building's name and the required level.
TEST_F(JumpUtilTest, AClosedGateShowsTheFunctionsTipAndOpensNothing) {
  closeFunctions({116});
  enterScene(module::kWorld);
  jumpCalls().clear();
  doJump("13", "13");
  EXPECT_EQ(toasts, Calls{"opens when Academy reaches level 5"});
  EXPECT_TRUE(openTypes().empty());
  // Not even the city first.
  EXPECT_EQ(m_modules->getCureSceneModuleType(), module::kWorld);
  EXPECT_TRUE(jumpCalls().empty());
}

TEST_F(JumpUtilTest, EveryGatedJumpStopsAtItsClosedGate) {
  // Each jump with the id of the function that gates it. Jumps 29, 30 and 33 share function 163.
  const std::vector<std::pair<const char*, int>> gated = {
      {"13", 116}, {"15", 101}, {"17", 120}, {"21", 119}, {"22", 104}, {"23", 103}, {"27", 180}, {"29", 163},
      {"30", 163}, {"33", 163}, {"34", 188}, {"39", 173}, {"40", 184}, {"43", 189}, {"45", 191},
  };
  // Only the jump's own function is closed, so a jump asking the wrong one
  // would go through.
  for (const auto& [jump, funcId] : gated) {
    SCOPED_TRACE(jump);
    // Rebuilds the function table with this single row, so the gate closed for the previous case
    // is open again.
    closeFunctions({funcId});
    toasts.clear();
    doJump(jump, "");
    // The list was emptied just before the jump, so this counts one tip for this jump alone. The
    // checks after it cover the three things a jump could still do past its gate: open a window,
    // change the scene or send a request.
    EXPECT_EQ(toasts.size(), 1u);
    EXPECT_TRUE(openTypes().empty());
    EXPECT_EQ(m_modules->getSceneModule(), nullptr);
    EXPECT_TRUE(takeRequests().empty());
  }
  // Ungated neighbours still go: 24 has no gate where 23 has one.
  doJump("24;1052;7", "");
  EXPECT_EQ(m_modules->getCureSceneModuleType(), module::kMission);
}

// The argument is a building type, not a window type: building 12 opens window type 20. With no
// argument, or one that does not parse, window type 15 opens. The calls of all three jumps are
// compared as one list at the end.
TEST_F(JumpUtilTest, JumpThreeOpensTheBuildingOfItsArgumentOnTabOneAndTheHeadquartersWithout) {
  doJump("3;12", "");
  EXPECT_NE(m_modules->getModule(module::kKeyan), nullptr);
  doJump("3", "");
  EXPECT_NE(m_modules->getModule(module::kSilingbu), nullptr);
  doJump("3;junk", "");  // unparsed: the default
  EXPECT_EQ(jumpCalls(), (Calls{"show 20 0", "tab 20 1", "show 15 0", "tab 15 1", "show 15 0", "tab 15 1"}));
}

TEST_F(JumpUtilTest, JumpThreeOnALockedBuildingOnlyPlaysTheOpenSound) {
  BuildingInfoData institute;
  institute.buildingType = 12;
  institute.name = "Institute";
  PreBuildingInfoData needs;
  needs.buildingType = 1;
  // Only building 12 is saved in the model, so its need for building 1 at level 5 is unmet and the
  // popup is refused with one toast.
  needs.level = 5;
  institute.preBuildings = {needs};
  m_buildings.saveBuildingDatas({institute});
  // Discards the sounds made so far, so the count below belongs to the jump.
  takeSounds();
  doJump("3;12", "");
  EXPECT_EQ(m_modules->getModule(module::kKeyan), nullptr);
  EXPECT_EQ(takeSounds().size(), 1u);
  EXPECT_EQ(toasts.size(), 1u);
}

// These jumps open the popup on tab 1 and then switch it, so both tab calls are recorded, unlike
// the building jumps above that go straight to their tab. Jump 5 gives the same records without an
// argument as with building 28.
TEST_F(JumpUtilTest, JumpsFiveAndFortyOpenTheirPopupThenTabTwo) {
  doJump("5", "");
  EXPECT_NE(m_modules->getModule(module::kZhanhao), nullptr);  // building 27: the trench
  doJump("5;28", "");
  doJump("40", "");
  EXPECT_NE(m_modules->getModule(module::kSilingbu), nullptr);
  EXPECT_EQ(jumpCalls(), (Calls{"show 22 0", "tab 22 1", "tab 22 2", "show 22 0", "tab 22 1", "tab 22 2",
                                "show 15 0", "tab 15 1", "tab 15 2"}));
}

TEST_F(JumpUtilTest, APopupThatCannotBeBuiltOpensNothingAndTheJumpEndsQuietly) {
  // With a null builder the popup cannot be made. The jump still has its tab step to get through,
  // so it has to cope with having no window; the log line is the only trace it leaves.
  m_modules->setBuilder(module::kKeyan, nullptr);
  doJump("15", "");
  EXPECT_TRUE(openTypes().empty());
  EXPECT_TRUE(m_log.contains("no window of type 20"));
}

// The argument is a base template id, and the window is given the uuid of an owned soldier. Base
// 301 matches template 3011, which soldier 77 has, so the record is "soldier 115 77". With no
// argument or an unknown base the window still opens, with uuid 0.
TEST_F(JumpUtilTest, JumpEightSelectsTheOwnedSoldierOfTheBaseTemplate) {
  ASSERT_TRUE(plat::LuaEngine::getInstance()->executeString(
      "TemplateData = TemplateData or {}; TemplateData.SoldierTemplate = { size = 1, " +
      test::row<SoldierTemplate>({{"id", "3011"}, {"baseTempId", "301"}}) + " }"));
  // The template table is loaded from the script data by Init, so it is dropped and loaded again
  // after the row above is put in place.
  SoldierTemplate::Destroy();
  SoldierTemplate::Init();
  SoldierDetailInfoData tank;
  tank.uuid = 77;
  tank.templateId = 3011;
  m_soldiers.saveSoldierDetailInfos({tank});

  for (const char* jump : {"8;301", "8", "8;999"}) doJump(jump, "");
  EXPECT_EQ(jumpCalls(), (Calls{"show 115 0", "soldier 115 77", "show 115 0", "soldier 115 0", "show 115 0",
                                "soldier 115 0"}));
}

TEST_F(JumpUtilTest, JumpsTwelveThirtySixAndThirtySevenAreOne) {
  for (const char* jump : {"12", "36", "37"}) {
    SCOPED_TRACE(jump);
    m_guild.clearGuildRequest();
    takeRequests();
    jumpCalls().clear();
    // No guild window: the guild is asked for.
    doJump(jump, "11");
    EXPECT_EQ(takeRequests(2), (Calls{"openGuildPanel", "guildMemberPrivilege"}));
    EXPECT_TRUE(m_guild.m_arrowAtDailyReward);
    // Reset by hand because the guild model outlives the pass: the next id would otherwise find
    // the note already set and prove nothing.
    m_guild.m_arrowAtDailyReward = false;
    // An open one is shown on its own-guild tab instead.
    m_modules->showModule(module::kGuild);
    jumpCalls().clear();
    takeRequests();
    doJump(jump, "");
    // With the window open there is a tab call and neither a show nor a request. Jump 31 differs
    // below: it sends both requests even though the guild window is open.
    EXPECT_EQ(jumpCalls(), Calls{"tab 56 1"});
    EXPECT_TRUE(takeRequests().empty());
    m_modules->removeAllModules();
    endFrame();
  }
  // 31 always asks.
  m_guild.clearGuildRequest();
  m_modules->showModule(module::kGuild);
  takeRequests();
  doJump("31", "");
  EXPECT_EQ(takeRequests(2), (Calls{"openGuildPanel", "guildMemberPrivilege"}));
}

TEST_F(JumpUtilTest, JumpNineteenLeavesTheActivityTabNoteThenOpensTheActivities) {
  doJump("19", "");
  EXPECT_EQ(m_activities.m_showTab, 5);
  EXPECT_EQ(layerOf(m_modules->getModule(module::kActivity)), LayerManager::PanelLayer());
  // Jumps 19 and 41 open the same window, and only 19 writes the tab note. Setting it to 0 first
  // shows that 41 leaves it alone.
  m_activities.m_showTab = 0;
  doJump("41", "");
  EXPECT_EQ(m_activities.m_showTab, 0);
}

TEST_F(JumpUtilTest, JumpTwentyOpensTheRevengeList) {
  // Its request is seen over a socket (JumpRequestsTest).
  doJump("20", "");
  EXPECT_EQ(layerOf(m_modules->getModule(module::kWorldRevenge)), LayerManager::ModuleLayer());
}

TEST_F(JumpUtilTest, SceneJumps) {
  doJump("22", "");
  EXPECT_EQ(m_modules->getCureSceneModuleType(), module::kExpedition);
  doJump("25", "");
  EXPECT_EQ(m_modules->getCureSceneModuleType(), module::kMission);
  doJump("27", "");
  EXPECT_EQ(m_modules->getCureSceneModuleType(), module::kWorld);
  // Jump 27 leaves -1 here, whereas jump 28 without an argument stores 0, so the two can be told
  // apart in the model.
  EXPECT_EQ(m_world.m_showCityId, -1);
}

TEST_F(JumpUtilTest, JumpTwentyEightStoresTheCityToSelectAndOpensTheWorldMap) {
  doJump("28;1005", "");
  EXPECT_EQ(m_world.m_showCityId, 1005);
  EXPECT_EQ(m_modules->getCureSceneModuleType(), module::kWorld);
  doJump("28", "");
  EXPECT_EQ(m_world.m_showCityId, 0);
}

// The arguments are a city and an npc. The map id is the city id without its last digit, 1052
// giving 105, and the difficulty comes from the jump itself: 2 for 23 and 1 for 24. Without
// arguments 24 must overwrite all that 23 left, hence the zeros.
TEST_F(JumpUtilTest, CampaignJumpsLeaveTheEnemyToShowThenOpenTheCampaign) {
  doJump("23;1052;7", "");
  EXPECT_EQ(m_modules->getCureSceneModuleType(), module::kMission);
  EXPECT_EQ(m_missions.m_showDifficulty, 2);
  EXPECT_EQ(m_missions.m_showMapId, 105);
  EXPECT_EQ(m_missions.m_showCityId, 1052);
  EXPECT_EQ(m_missions.m_showNpcId, 7);

  doJump("24", "");
  EXPECT_EQ(m_missions.m_showDifficulty, 1);
  EXPECT_EQ(m_missions.m_showMapId, 0);
  EXPECT_EQ(m_missions.m_showCityId, 0);
  EXPECT_EQ(m_missions.m_showNpcId, 0);
}

TEST_F(JumpUtilTest, GachaJumpsGoToTheCityFirst) {
  enterScene(module::kWorld);
  doJump("42", "");
  EXPECT_EQ(m_modules->getCureSceneModuleType(), module::kMainCity);
  EXPECT_EQ(layerOf(m_modules->getModule(module::kGachaSoldier)), LayerManager::PanelLayer());
  // The first jump ended in the city, so the world map is entered again to make the second one
  // switch scenes too.
  enterScene(module::kWorld);
  doJump("43", "");
  EXPECT_EQ(m_modules->getCureSceneModuleType(), module::kMainCity);
  EXPECT_EQ(layerOf(m_modules->getModule(module::kGachaPet)), LayerManager::PanelLayer());
}

TEST_F(JumpUtilTest, JumpTwentySixClosesTheWindowsAndCentresTheBuildingInTheCity) {
  enterScene(module::kMainCity);
  m_modules->showModule(module::kVip);
  m_modules->showModule(module::kArmy);
  endFrame();
  jumpCalls().clear();
  doJump("26;12", "13");
  EXPECT_TRUE(openTypes().empty());
  // The fake city records the scale times ten, so 10 stands for a scale of 1.0. The 12 is the
  // building type from the argument; without one it is 1, as the last check shows.
  EXPECT_EQ(jumpCalls(), (Calls{"scale 2 10", "centre+arrow 2 12"}));
  EXPECT_EQ(arrowWindow(), nullptr);  // no arrow step

  jumpCalls().clear();
  doJump("26", "");
  EXPECT_EQ(jumpCalls(), (Calls{"scale 2 10", "centre+arrow 2 1"}));
}

TEST_F(JumpUtilTest, JumpTwentySixOutsideTheCityDoesNothing) {
  enterScene(module::kWorld);
  m_modules->showModule(module::kVip);
  endFrame();
  jumpCalls().clear();
  doJump("26;12", "");
  // The window staying open shows that the scene is checked before anything is closed. Closing
  // first would cost the player their windows for a jump that then does nothing.
  EXPECT_EQ(openTypes(), std::vector<ModuleType>{module::kVip});
  EXPECT_TRUE(jumpCalls().empty());
}

TEST_F(JumpUtilTest, TheArmyJumpPointsTheArrowAtTheCrewImageOfItsFirstTabView) {
  // Open already, so the crew images exist when the jump raises it.
  auto* army = dynamic_cast<test::FakeTabs*>(m_modules->showModule(module::kArmy));
  ASSERT_NE(army, nullptr);
  plat::Node* crew = test::makePath(army->getTabView(1), "Node.node_officer.img_crew_3");
  crew->setPosition(100, 200);
  // A second crew image makes a wrong pick visible: an arrow that ignored its argument 3 would
  // have this one to land on.
  test::makePath(army->getTabView(1), "Node.node_officer.img_crew_1");

  doJump("2", "1;3");
  // The window must be the one already open, because a rebuilt one would have lost the nodes made
  // above.
  EXPECT_EQ(m_modules->getModule(module::kArmy), army);
  plat::Node* arrow = arrowNode();
  ASSERT_NE(arrow, nullptr);
  // The arrow is a sibling of its target, so both positions are in the same coordinates: the image
  // at (100, 200) puts the arrow 20 higher, at (100, 220).
  EXPECT_EQ(arrow->getParent(), crew->getParent());
  EXPECT_FLOAT_EQ(arrow->getPositionX(), 100);
  EXPECT_FLOAT_EQ(arrow->getPositionY(), 220);
  EXPECT_FLOAT_EQ(arrow->getRotation(), 0);
  EXPECT_EQ(arrow->getLocalZOrder(), ArrowModule::kArrowZOrder);
  EXPECT_EQ(arrowWindow()->getParent(), LayerManager::ModuleLayer());
}

struct ArrowPathCase {
  // The arrow string already split into its parts, id first, as DoArrow takes it.
  std::vector<std::string> arrow;
  ModuleType window;
  int tabView;  // 0: the window's content
  const char* path;
  // Expected distance of the arrow from the widget's position.
  float dx, dy;
};

// Arrows 1 and 2 take the number at the end of the widget's name from their argument, and use 1
// without it. With each target at (50, 60) the arrow lands at (50, 80), except for arrow 7, whose
// offset puts it at (95, 50).
TEST_F(JumpUtilTest, PointingArrowsFindTheirWidgetAndOffset) {
  const std::vector<ArrowPathCase> cases = {
      {{"1"}, module::kArmy, 1, "Node.node_officer.img_crew_1", 0, 20},
      {{"1", "2"}, module::kArmy, 1, "Node.node_officer.img_crew_2", 0, 20},
      {{"2"}, module::kArmy, 1, "Node.tab_node.tab.tab_1", 0, 20},
      {{"2", "3"}, module::kArmy, 1, "Node.tab_node.tab.tab_3", 0, 20},
      {{"3"}, module::kKongjunjidi, 3, "Node.node_airforce.place_1", 0, 20},
      {{"7"}, module::kJunxiao, 3, "Node.node_officer", 45, -10},
  };
  for (const ArrowPathCase& c : cases) {
    SCOPED_TRACE(c.arrow.front() + " " + c.path);
    BaseUIModule* window = c.window == module::kArmy ? m_modules->showModule(module::kArmy)
                                                     : m_modules->showBuildingModule(c.window, 0, 1);
    ASSERT_NE(window, nullptr);
    // The casts hold because JumpTest registers FakeTabs for the army window and FakePopup for the
    // two building popups used here. A case on a window with another builder would dereference
    // null.
    plat::Node* view = c.window == module::kArmy
                           ? dynamic_cast<test::FakeTabs*>(window)->getTabView(c.tabView)
                           : dynamic_cast<test::FakePopup*>(window)->getTabView(c.tabView);
    plat::Node* target = test::makePath(view, c.path);
    target->setPosition(50, 60);
    // Called directly, the arrow step runs at once, so no queue needs draining before the checks.
    JumpUtil::DoArrow(nullptr, c.arrow);
    plat::Node* arrow = arrowNode();
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->getParent(), target->getParent());
    EXPECT_FLOAT_EQ(arrow->getPositionX(), 50 + c.dx);
    EXPECT_FLOAT_EQ(arrow->getPositionY(), 60 + c.dy);
    m_modules->removeAllModules();
    endFrame();
  }
}

TEST_F(JumpUtilTest, TheQueueArrowsPointAtTheBuyQueueButton) {
  for (const char* id : {"13", "14"}) {
    SCOPED_TRACE(id);
    doJump("6", "");
    BaseUIModule* list = m_modules->getModule(module::kQueueList);
    ASSERT_NE(list, nullptr);
    plat::Node* button = test::makePath(list->getContentRoot(), "btn_buyqueue");
    button->setPosition(10, 10);
    JumpUtil::DoArrow(nullptr, {id});
    plat::Node* arrow = arrowNode();
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->getParent(), list->getContentRoot());
    // The offset here is 10, not the 20 of most arrows above: the button at y 10 gives 20.
    EXPECT_FLOAT_EQ(arrow->getPositionY(), 20);
    m_modules->removeAllModules();
    endFrame();
  }
}

// Image 9 does not exist. The arrow window opens before its target is known, so callers can find
// that window without an arrow node in it.
TEST_F(JumpUtilTest, PointingArrowsOpenTheArrowWindowEvenWhenTheWidgetIsMissing) {
  m_modules->showModule(module::kArmy);
  JumpUtil::DoArrow(nullptr, {"1", "9"});
  EXPECT_NE(arrowWindow(), nullptr);
  EXPECT_EQ(arrowNode(), nullptr);
}

TEST_F(JumpUtilTest, PointingArrowsDoNothingWhileTheirWindowIsClosed) {
  for (const char* id : {"1", "2", "3", "7", "8", "9", "13", "14", "15"}) {
    SCOPED_TRACE(id);
    JumpUtil::DoArrow(nullptr, {id});
    EXPECT_EQ(arrowWindow(), nullptr);
  }
}

TEST_F(JumpUtilTest, ArrowIdsThatDoNothing) {
  for (const char* id : {"5", "6", "12", "0", "17", "x"}) {
    SCOPED_TRACE(id);
    // Jump 2 goes through, so the arrow step is reached with a window open and doing nothing is
    // the id's own result. The checks cover each place an arrow could leave a trace: the arrow
    // window, a request or a note in a model.
    doJump("2", id);
    EXPECT_EQ(arrowWindow(), nullptr);
    EXPECT_TRUE(takeRequests().empty());
    EXPECT_EQ(m_missions.m_arrowNpcId, 0);
    EXPECT_EQ(m_world.m_arrowCityId, 0);
    EXPECT_FALSE(m_world.m_arrowAtRevenge);
    EXPECT_FALSE(m_guild.m_arrowAtDailyReward);
  }
  JumpUtil::DoArrow(nullptr, {});
  EXPECT_EQ(arrowWindow(), nullptr);
}

// These arrows point at things that are not on screen yet, so they store a target in a model and
// open no arrow window. The jumps run back to back and their requests are compared as one list in
// sending order; jump 25 adds none to it.
TEST_F(JumpUtilTest, NoteArrowsLeaveTheirNoteInTheModel) {
  doJump("28;1005", "4;1005");
  doJump("20", "10");
  doJump("25", "16;3052");
  doJump("31", "11");
  EXPECT_EQ(m_world.m_arrowCityId, 1005);
  EXPECT_TRUE(m_world.m_arrowAtRevenge);
  // The world map the first jump opened asks for the map first.
  EXPECT_EQ(takeRequests(4), (Calls{"request 1151", "revengeList", "openGuildPanel", "guildMemberPrivilege"}));
  EXPECT_EQ(m_missions.m_arrowNpcId, 3052);
  EXPECT_TRUE(m_guild.m_arrowAtDailyReward);
  EXPECT_EQ(arrowWindow(), nullptr);
}

TEST_F(JumpUtilTest, BottomBarArrowsSetTheButtonOfTheWorldMapsBar) {
  enterScene(module::kWorld);
  auto* world = dynamic_cast<WorldModule*>(m_modules->getSceneModule());
  ASSERT_NE(world, nullptr);
  WorldBottomUI* bar = world->getBottomUI();
  ASSERT_NE(bar, nullptr);
  const std::vector<std::pair<const char*, int>> cases = {{"8", 3}, {"9", 2}, {"15", 1}};
  for (const auto& [id, button] : cases) {
    JumpUtil::DoArrow(nullptr, {id});
    EXPECT_EQ(bar->getArrowType(), button) << id;
  }
  // A map whose bar could not be built: nothing, and no crash.
  m_modules->showModule(module::kMainCity);
  endFrame();
  shadowAsset(WorldBottomUI::CSDWorldBottomUI, "not a layout");
  enterScene(module::kWorld);
  world = dynamic_cast<WorldModule*>(m_modules->getSceneModule());
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(world->getBottomUI(), nullptr);
  JumpUtil::DoArrow(nullptr, {"8"});
  EXPECT_EQ(m_modules->getSceneModule(), world);
  EXPECT_EQ(arrowWindow(), nullptr);
}

// The quest model passes both strings on as a jump, which waits in the same queue. No crew image
// is made here, so only the arrow window is expected, not an arrow in it.
TEST_F(JumpUtilTest, AQuestsGoButtonRunsItsJumpAndItsArrow) {
  QuestModel::helperFunction("2", "1;3");
  plat::drainMainThreadQueue();
  EXPECT_NE(m_modules->getModule(module::kArmy), nullptr);
  EXPECT_NE(arrowWindow(), nullptr);
}

// A window whose button runs a jump and then keeps using itself, as the
// item tip and the function-open pop-up do.
class JumpButtonWindow : public test::PlainFake {
public:
  explicit JumpButtonWindow(ModuleType type) : test::PlainFake(type) {}
  // Counted in a static because the object is gone by the time the test asks.
  ~JumpButtonWindow() override { ++g_freed; }
  bool init() override {
    if (!test::PlainFake::init()) return false;
    auto* button = plat::ui::Button::create();
    button->setName("btn_go");
    button->setContentSize(plat::Size(100, 100));
    button->setPosition(320, 568);
    button->addClickEventListener([this](plat::Ref*) { onGo(); });
    addChild(button);
    return true;
  }
  // Runs inside the button's click. The member writes after DoJump are the point: they would touch
  // freed memory if the jump closed this window straight away. The results are copied to statics
  // so the test can read them without the window.
  void onGo() {
    JumpUtil::DoJump(jump, "");
    // Still this window's own members after the jump closed it.
    ++clicks;
    label = jump + " done";
    g_afterJump = label;
    // A window that has been removed has no parent, so this would be true if the jump had run
    // before DoJump returned.
    g_closedByJump = getParent() == nullptr;
  }
  std::string jump;
  int clicks = 0;
  std::string label;
  static inline std::string g_afterJump;
  static inline bool g_closedByJump = false;
  static inline int g_freed = 0;
};

TEST_F(JumpUtilTest, ACallerWhoseWindowTheJumpClosesGoesOnSafely) {
  // Two ways for a jump to close its caller: 26 closes the open windows in the city, and 10
  // switches from the world map to the city first.
  for (const char* jump : {"26;1", "10"}) {
    SCOPED_TRACE(jump);
    enterScene(std::string(jump) == "10" ? module::kWorld : module::kMainCity);
    m_modules->setBuilder(module::kItemTips, test::builderOf<JumpButtonWindow>(module::kItemTips));
    auto* caller = dynamic_cast<JumpButtonWindow*>(m_modules->showModule(module::kItemTips));
    ASSERT_NE(caller, nullptr);
    caller->jump = jump;
    // Drops the pool's hold on the window, leaving it to its layer. The later removal can then
    // really free it, which the count of frees relies on.
    endFrame();
    JumpButtonWindow::g_afterJump.clear();
    JumpButtonWindow::g_closedByJump = false;
    JumpButtonWindow::g_freed = 0;
    ASSERT_TRUE(plat::ui::tapWidget(caller, "btn_go"));
    EXPECT_EQ(JumpButtonWindow::g_afterJump, std::string(jump) + " done");
    // The jump waits for the click to return.
    EXPECT_FALSE(JumpButtonWindow::g_closedByJump);
    // Still registered, because the queue has not been drained since the tap.
    EXPECT_EQ(m_modules->getModule(module::kItemTips), caller);
    // Then it closes the window with the others, and it is freed.
    plat::drainMainThreadQueue();
    endFrame();
    // Freed once and no longer registered. From the drain above onwards caller points at a dead
    // window and must not be used.
    EXPECT_EQ(JumpButtonWindow::g_freed, 1);
    EXPECT_EQ(m_modules->getModule(module::kItemTips), nullptr);
    EXPECT_EQ(m_modules->getCureSceneModuleType(), module::kMainCity);
  }
}

}  // namespace
}  // namespace zarn
