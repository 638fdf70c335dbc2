// A campaign city's enemies and the sweep dialog through the registry: the
// rows with their stars, attempts and drops, the focus the list scrolls to,
// the pending enemy and the guide arrow, every branch of the attack, the
// return from a battle, and the sweep's maxima and purchases, with the
// requests on the wire.
#include "ui/campaign/MissionNpcModule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../framework/UiFixture.h"
#include "../framework/WindowFixture.h"
#include "CampaignFixture.h"
#include "data/MissionModel.h"
#include "data/PlayerModel.h"
#include "data/SoldierModel.h"
#include "data/template/ArmyTemplates.h"
#include "data/template/EconomyTemplates.h"
#include "data/template/WorldTemplates.h"
#include "net/protocol/MissionHandler.h"
#include "platform/MainThread.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "support/SentRequests.h"
#include "ui/campaign/MissionSweepModule.h"
#include "ui/framework/ArrowModule.h"
#include "ui/shell/GuideManager.h"
#include "ui/shell/GuidePanels.h"

namespace zarn {
namespace {

using test::missedPaths;
using test::shown;
using test::textOf;

// The limit is 5 for each enemy, so the default attempts read "Attempts 5/5". The sweep's tests
// pass more attempts than that to reach other bounds.
NpcInfoData npc(int id, int stars, bool allowed, int attemptsLeft = 5, int cost = 6) {
  NpcInfoData n;
  n.npcId = id;
  n.stars = stars;
  n.attackAllowed = allowed;
  n.attemptsLeft = attemptsLeft;
  n.attackLimit = 5;
  n.tokenCost = cost;
  return n;
}

CityInfoData cityOf(int id) {
  CityInfoData c;
  c.cityId = id;
  c.open = true;
  return c;
}

// The members are built before SetUp and destroyed after TearDown, so the models and the guide
// manager exist for as long as the windows do.
class MissionNpcModuleTest : public test::UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    // The army window and the main city are recorded instead of opened. The army window appears in
    // m_ui.calls as "module|43".
    m_ui.install({module::kArmy, module::kMainCity});
    MissionNpcTemplate::Init();
    MissionCityTemplate::Init();
    MissionMapTemplate::Init();
    ItemTemplate::Init();
    SoldierTemplate::Init();
    MapInfoData map;
    map.mapId = 1;
    map.cities = {cityOf(11), cityOf(12)};
    // The state of map 1 goes in first, so cities 11 and 12 are known before an enemy list
    // arrives.
    MissionHandler::GC_MISSION_MAP_INFO(map);
    // The field is changed directly and no event is sent. A window that is already open learns of
    // such a change only by an event or by reading the field again.
    m_player.getMutableHuman().tokens = 20;
    setFormation(0);
  }
  void TearDown() override {
    m_ui.reset();
    UiTest::TearDown();
    // The tables are static and are destroyed after the base fixture, so that no window outlives
    // the rows it reads.
    for (void (*destroy)() :
         {&MissionNpcTemplate::Destroy, &MissionCityTemplate::Destroy, &MissionMapTemplate::Destroy,
          &ItemTemplate::Destroy, &SoldierTemplate::Destroy})
      destroy();
  }

  // 0: full; 1: a slot holds fewer units than it could; 2: an army slot
  // is free; -1: empty.
  void setFormation(int room) {
    ArrayInfoData array;
    array.index = 1;
    array.capacity = 10;
    ArrayArmyInfoData army;
    army.slot = 1;
    army.soldierUuid = 1;
    // The soldier has a population of 2 and the array a capacity of 10. Five units fill it (5 x 2
    // = 10), three leave room for two more (3 x 2 = 6), and none makes it empty.
    army.count = room == -1 ? 0 : room == 1 ? 3 : 5;
    array.armies = {army};
    SoldierDetailInfoData soldier;
    soldier.uuid = 1;
    soldier.templateId = firstSoldierTemplate(2);
    // The second soldier is a copy with its own uuid. It stands in no army, so with room 2 there
    // is someone to fill the free slot.
    SoldierDetailInfoData other = soldier;
    other.uuid = 2;
    // Both branches name the vector type, because a braced list cannot stand in a conditional
    // expression by itself.
    m_soldiers.saveSoldierDetailInfos(room == 2 ? std::vector<SoldierDetailInfoData>{soldier, other}
                                                : std::vector<SoldierDetailInfoData>{soldier});
    m_soldiers.saveArrayInfos({array}, 1, 0, 1, 0, room == 2 ? 2 : 1);
  }
  // Looking for the population keeps the sum in setFormation true whatever ids the table holds.
  // Without such a row the result is 0.
  static int firstSoldierTemplate(int population) {
    for (const auto& [id, row] : SoldierTemplate::Instance()->getAll())
      if (row.population == population) return id;
    return 0;
  }

  // The window opens first and the list comes after it, as the answer to a request would, so the
  // rows are built by the reply and not on opening.
  MissionNpcModule* openNpcs(int cityId, const std::vector<NpcInfoData>& npcs) {
    auto* window = dynamic_cast<MissionNpcModule*>(m_modules->showModule(module::kMissionNpc));
    EXPECT_NE(window, nullptr);
    MissionHandler::GC_MISSION_NPC_LIST(cityOf(cityId), npcs);
    return window;
  }
  std::vector<loopback::Frame> sent() { return test::takeSent(m_sent); }
  std::vector<short> sentIds() { return test::takeSentIds(m_sent); }
  // The path starts at the row's node. A missing button gives null, which the callers do not check
  // before they use it.
  static plat::ui::Button* button(MissionNpc* row, const std::string& path) {
    return DisplayUtil::FindChildAs<plat::ui::Button>(row->getRowNode(), path);
  }

  test::SentRequests m_sent;
  MissionModel m_missions;
  PlayerModel m_player;
  SoldierModel m_soldiers;
  GuideManager m_guide;
  test::UiRecorder m_ui;
  plat::LogCapture m_log;
};

TEST_F(MissionNpcModuleTest, RowsShowEachEnemyWithItsStarsAttemptsCostAndDrops) {
  MissionNpcModule* window = openNpcs(11, {npc(1101, 3, true, 4), npc(1102, 1, false)});
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(m_missions.m_curCityId, 11);
  EXPECT_EQ(textOf(window->getContentRoot(), "txt_name"), "Border Ridge, city 1");
  MissionNpc* first = window->getMissionNpc(1101);
  MissionNpc* second = window->getMissionNpc(1102);
  ASSERT_TRUE(first && second);
  // Enemy 1201 is not in this list, so the finder gives null and not some other row.
  EXPECT_EQ(window->getMissionNpc(1201), nullptr);
  EXPECT_EQ(textOf(first->getRowNode(), "txt_name"), "Raider Scouts");
  EXPECT_EQ(textOf(second->getRowNode(), "txt_level"), "LV.2");
  EXPECT_EQ(textOf(first->getRowNode(), "item_open.txt_limit"), "Attempts 4/5");
  EXPECT_EQ(textOf(first->getRowNode(), "txt_token"), "6");
  EXPECT_TRUE(button(first, "btn_attack")->isEnabled());
  // The enemy still has all 5 attempts, so it is the missing permission that disables the button.
  EXPECT_FALSE(button(second, "btn_attack")->isEnabled());
  EXPECT_TRUE(shown(first->getRowNode(), "btn_sweep"));
  // The sweep needs the full 3 stars. One star hides the button here, and two hide it further
  // down.
  EXPECT_FALSE(shown(second->getRowNode(), "btn_sweep"));
  // The last enemy of the list is marked.
  EXPECT_FALSE(shown(first->getRowNode(), "rewar_square_120"));
  EXPECT_TRUE(shown(second->getRowNode(), "rewar_square_120"));
  // Drops: one for the scouts, two for the column, each with its text.
  plat::Node* drops = DisplayUtil::FindChildByName(first->getRowNode(), "item_open.items");
  ASSERT_NE(drops, nullptr);
  EXPECT_EQ(drops->getChildrenCount(), 1u);
  plat::Node* firstDrop = drops->getChildByName("item1");
  ASSERT_NE(firstDrop, nullptr);
  EXPECT_TRUE(shown(first->getRowNode(), "item_open.txt_drop"));
  EXPECT_NE(DisplayUtil::FindChildByName(second->getRowNode(), "item_open.items.item1"), nullptr);

  // The same enemy again keeps its drop icons; another rebuilds them.
  MissionHandler::GC_MISSION_NPC_LIST(cityOf(11), {npc(1101, 2, true), npc(1201, 0, true)});
  // Rows are reused by their place in the list. The first one keeps its enemy, while the second
  // changes from 1102 to 1201.
  EXPECT_EQ(window->getMissionNpc(1101), first);
  // The same icon pointer shows that the drops were left alone, though the row's other parts were
  // drawn again from the new record.
  EXPECT_EQ(drops->getChildByName("item1"), firstDrop);
  EXPECT_FALSE(shown(first->getRowNode(), "btn_sweep"));
  // This is the row that showed enemy 1102, so its name and drops have to be replaced completely.
  EXPECT_EQ(window->getMissionNpc(1201), second);
  EXPECT_EQ(textOf(second->getRowNode(), "txt_name"), "Ridge Battery");
  // A single enemy's update redraws its row only.
  NpcInfoData fresh = npc(1201, 3, true, 2);
  MissionHandler::GC_MISSION_NPC(fresh);
  EXPECT_EQ(textOf(second->getRowNode(), "item_open.txt_limit"), "Attempts 2/5");
  // The update is matched by enemy id. The first row keeps the 5 attempts of the last list and
  // does not take over the 2 meant for 1201.
  EXPECT_EQ(textOf(first->getRowNode(), "item_open.txt_limit"), "Attempts 5/5");
  // An empty list keeps the rows.
  MissionHandler::GC_MISSION_NPC_LIST(cityOf(11), {});
  // The two rows of the last list are still there, so an empty reply does not leave a blank
  // window.
  EXPECT_EQ(window->getGrid()->getItems().size(), 2u);
  EXPECT_EQ(missedPaths(m_log), std::vector<std::string>{});
}

TEST_F(MissionNpcModuleTest, TheListScrollsToTheLastAttackableOrThePendingEnemy) {
  struct Case {
    int lastAllowed;
    float percent;
  };
  // Each case allows the enemies up to an index. An early one leaves the list at its top and the
  // last one takes it to the end. With -1 no enemy can be attacked, and the list goes to the end
  // as well.
  for (const Case& c : std::vector<Case>{{9, 100}, {5, 55}, {2, 0}, {-1, 100}}) {
    SCOPED_TRACE(c.lastAllowed);
    std::vector<NpcInfoData> npcs;
    for (int i = 0; i < 10; ++i) npcs.push_back(npc(2000 + i, 0, i <= c.lastAllowed));
    MissionNpcModule* window = openNpcs(11, npcs);
    ASSERT_NE(window, nullptr);
    // The scroll runs over several frames, so its position is read only after it has come to rest.
    m_testWorld.frames(30);
    auto* scroll =
        DisplayUtil::FindChildAs<plat::ui::ScrollView>(window->getContentRoot(), "scroll_npc_list");
    EXPECT_NEAR(scroll->getScrolledPercentVertical(), c.percent, 0.5);
    // The window is removed and the frame ended, so that the next case opens a new list with no
    // scroll position left over.
    window->remove();
    test::TestWorld::endFrame();
  }
}

TEST_F(MissionNpcModuleTest, APendingEnemyStopsTheWalkAndAMissingOneClearsTheTarget) {
  m_ui.install({module::kArrow});
  // The city is 0, as that step has already been done when the list opens. Only the enemy is still
  // looked for.
  m_missions.setOnShowNpcId(1, 1, 0, 1102);
  m_missions.m_arrowNpcId = 1201;
  // The rows are walked in order. The walk stops at 1102, the pending enemy, and never reaches
  // 1201 behind it.
  MissionNpcModule* window = openNpcs(11, {npc(1101, 0, true), npc(1102, 0, true), npc(1201, 0, true)});
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(m_missions.m_showNpcId, 0);
  // The arrow's enemy comes after the pending one: it stays stored.
  EXPECT_EQ(m_missions.m_arrowNpcId, 1201);
  // The view reads the recorder each time it is compared, so it also shows the toast that comes
  // later in this test.
  test::ShownLines toasts(m_ui, "notice|");
  EXPECT_TRUE(toasts.empty());

  m_missions.setOnShowNpcId(1, 1, 0, 999);
  // Enemy 999 is in no row, so the walk runs through the whole list. It passes 1201 on the way,
  // and the arrow is used up there.
  MissionHandler::GC_MISSION_NPC_LIST(cityOf(11), {npc(1201, 0, true), npc(1101, 0, true)});
  EXPECT_EQ(toasts, std::vector<std::string>{"That enemy cannot be attacked yet"});
  // A missing enemy clears the difficulty and the map as well, so the mission map does not follow
  // the same target again.
  EXPECT_EQ(m_missions.m_showDifficulty, 0);
  EXPECT_EQ(m_missions.m_showMapId, 0);
  EXPECT_EQ(m_missions.m_arrowNpcId, 0) << "the arrow went to the first row";
}

TEST_F(MissionNpcModuleTest, TheAttackChecksTokensAndFormationThenNotesTheTargetAndAttacks) {
  // It records the ids of the help panels opened while it exists, which is how the check for an
  // empty formation is seen.
  test::SpGuidePanels spPanels;
  NpcInfoData passed = npc(1101, 3, true, 5, 20);
  passed.passedBefore = true;
  MissionNpcModule* window = openNpcs(11, {passed});
  ASSERT_NE(window, nullptr);
  MissionNpc* row = window->getMissionNpc(1101);
  sent();

  // Tokens equal to the cost are enough; one less buys tokens.
  m_player.getMutableHuman().tokens = 19;
  ASSERT_TRUE(plat::ui::tapWidget(row->getRowNode(), "btn_attack"));
  // With 19 tokens for a cost of 20 the attack stops at its first check. It asks to buy tokens and
  // has not noted a target.
  EXPECT_EQ(sentIds(), std::vector<short>{727});
  EXPECT_EQ(m_missions.m_attackNpcId, 0);
  m_player.getMutableHuman().tokens = 20;

  setFormation(-1);
  row->onAttack();
  // The tokens are enough again, so the empty formation is what stops this attack. It opens the
  // help and asks no question.
  EXPECT_EQ(spPanels.ids(), std::vector<int>{6});
  EXPECT_EQ(sentIds(), std::vector<short>{});

  // The tokens equal the cost of 20 and the formation is full, so the attack goes out without a
  // question.
  setFormation(0);
  row->onAttack();
  std::vector<loopback::Frame> frames = sent();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].id, 3157);
  EXPECT_EQ(frames[0].body, test::wireBody(1101));
  EXPECT_EQ(m_missions.m_attackNpcId, 1101);
  // The flag is copied from the enemy's record before the battle, as the record may have changed
  // once the battle is over.
  EXPECT_EQ(m_missions.m_attackNpcPassed, 1);

  // A formation with room: the dialog; yes attacks.
  m_ui.calls.clear();
  setFormation(1);
  row->onAttack();
  ASSERT_EQ(m_ui.calls.size(), 1u);
  EXPECT_EQ(m_ui.calls[0], "ask|Notice|Your formation is not full. Attack anyway?||Attack|Build troops");
  // The question only holds the attack back. The request is sent from the answer, not from the
  // tap.
  EXPECT_EQ(sentIds(), std::vector<short>{});
  m_ui.onYes();
  EXPECT_EQ(sentIds(), std::vector<short>{3157});

  // A free slot: no forgets the target and opens the army window.
  m_ui.calls.clear();
  // The first army is full in this setting, so the question about a free slot is the one that
  // applies.
  setFormation(2);
  row->onAttack();
  ASSERT_FALSE(m_ui.calls.empty());
  EXPECT_EQ(m_ui.calls[0],
            "ask|Notice|Some formation slots are empty. Attack anyway?||Attack|Fill formation");
  m_ui.onNo();
  // The earlier attacks had left 1101 here, so the 0 proves that the answer cleared it.
  EXPECT_EQ(m_missions.m_attackNpcId, 0);
  EXPECT_EQ(sentIds(), std::vector<short>{});
  // The call is searched for and not expected at a fixed place, since others may be recorded next
  // to it.
  EXPECT_NE(std::find(m_ui.calls.begin(), m_ui.calls.end(), "module|43"), m_ui.calls.end());
}

TEST_F(MissionNpcModuleTest, BackFromABattleTheListIsAskedAgainAndAPassedCityOffersTheMap) {
  MissionNpcModule* window = openNpcs(11, {npc(1101, 3, true)});
  ASSERT_NE(window, nullptr);
  // The counter stands in for the mission map, which asks for its state again on this event.
  test::EventCounter closed(kEventMissionEnemyClosed);
  ResponderManager::add(&closed);
  sent();
  ResponderManager::dispatch<kEventBattleStarted>();
  EXPECT_FALSE(window->isVisible());
  // The city is the second argument. City 12 is not the one this window lists, so its pass is
  // ignored.
  MissionHandler::GC_MISSION_CITY_PASS(0, 12);
  EXPECT_FALSE(window->isCityPassed()) << "another city";
  MissionHandler::GC_MISSION_CITY_PASS(0, 11);
  // Left through the result's home button: no question.
  ResponderManager::dispatch<kEventResultHome>();
  // The window comes back and asks for its city again. The pass is forgotten without a question,
  // because the player chose to go home.
  ResponderManager::dispatch<kEventBattleClosed>();
  EXPECT_TRUE(window->isVisible());
  std::vector<loopback::Frame> frames = sent();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].id, 3155);
  EXPECT_EQ(frames[0].body, test::wireBody(11));
  EXPECT_TRUE(m_ui.calls.empty());
  EXPECT_FALSE(window->isCityPassed());

  // This event takes back the home choice. Without it the next return from a battle would stay
  // silent too.
  ResponderManager::dispatch<kEventResultClosed>();
  MissionHandler::GC_MISSION_CITY_PASS(0, 11);
  ResponderManager::dispatch<kEventBattleClosed>();
  ASSERT_EQ(m_ui.calls.size(), 1u);
  EXPECT_EQ(m_ui.calls[0], "ask|Notice|City taken! Back to the map?||OK|Cancel");
  // The event waits for the answer. Sent any earlier, it would make the map reload while the enemy
  // list is still open.
  EXPECT_EQ(closed.count, 0);
  m_ui.onYes();
  EXPECT_EQ(closed.count, 1);
  test::TestWorld::endFrame();
  EXPECT_EQ(m_modules->getModule(module::kMissionNpc), nullptr);
  // The counter is a local object, so it must leave the responder list before the test ends.
  ResponderManager::remove(&closed);
}

class MissionSweepModuleTest : public MissionNpcModuleTest {
protected:
  // A failed EXPECT_NE does not stop the function, so the pointer is checked again before the
  // enemy is handed over.
  MissionSweepModule* openSweep(const NpcInfoData& enemy) {
    auto* sweep = dynamic_cast<MissionSweepModule*>(m_modules->showModule(module::kMissionSweep));
    EXPECT_NE(sweep, nullptr);
    if (sweep) sweep->setData(enemy);
    return sweep;
  }
};

TEST_F(MissionSweepModuleTest, TheCountStopsAtTheAttemptsOrTheTokensAndThePlusButtonBuysTheOneShort) {
  struct Case {
    int tokens, cost, attempts, max;
    short plusRequest;
  };
  // The count is the smallest of tokens / cost, the attempts and 10. 25 / 6 gives 4, three
  // attempts stop 100 / 6 at 3, and a cost of 0 puts no bound by tokens, so 20 attempts are cut to
  // 10. The plus button then asks for tokens (727) or attempts (3167).
  for (const Case& c : std::vector<Case>{{25, 6, 10, 4, 727},
                                         {100, 6, 3, 3, 3167},
                                         {5, 0, 20, 10, 727},
                                         {5, 6, 10, 0, 727},
                                         {100, 6, 0, 0, 3167}}) {
    SCOPED_TRACE(std::to_string(c.tokens) + "/" + std::to_string(c.cost) + "/" + std::to_string(c.attempts));
    m_player.getMutableHuman().tokens = c.tokens;
    MissionSweepModule* sweep = openSweep(npc(1101, 3, true, c.attempts, c.cost));
    ASSERT_NE(sweep, nullptr);
    EXPECT_EQ(sweep->getCount(), c.max);
    // The price shown is for all sweeps together: 4 sweeps at 6 tokens make 24.
    EXPECT_EQ(textOf(sweep->getContentRoot(), "txt_token"), std::to_string(c.max * c.cost));
    EXPECT_EQ(textOf(sweep->getContentRoot(), "txt_count"), "Sweep " + std::to_string(c.max) + " times");
    auto* go = DisplayUtil::FindChildAs<plat::ui::Button>(sweep->getContentRoot(), "btn_sweep");
    EXPECT_EQ(go->isEnabled(), c.max > 0);
    sent();
    ASSERT_TRUE(m_testWorld.tap(module::kMissionSweep, "btn_plus"));
    // The count is already at its maximum, so the button leaves it and sends one request instead.
    EXPECT_EQ(sweep->getCount(), c.max);
    EXPECT_EQ(sentIds(), std::vector<short>{c.plusRequest});
    sweep->onClose();
    test::TestWorld::endFrame();
  }
}

TEST_F(MissionSweepModuleTest, MinusStopsAtOneTokensClampAndAnEnemyUpdateResets) {
  m_player.getMutableHuman().tokens = 30;
  MissionSweepModule* sweep = openSweep(npc(1101, 3, true, 10, 6));
  ASSERT_NE(sweep, nullptr);
  // 30 tokens at a cost of 6 allow 5 sweeps, fewer than the 10 attempts.
  EXPECT_EQ(sweep->getCount(), 5);
  // Five steps down from 5 would reach 0, and six would go below it, so the floor of 1 is tested
  // from both.
  for (int i = 0; i < 6; ++i) sweep->onReduce();
  EXPECT_EQ(sweep->getCount(), 1);
  sweep->onAdd();
  sweep->onAdd();
  EXPECT_EQ(sweep->getCount(), 3);
  // Fewer tokens lower the count; more only raise the maximum.
  m_player.getMutableHuman().tokens = 12;
  // The changed field has no effect until this event arrives. Then 12 tokens pay for 2 sweeps and
  // the count of 3 is cut to 2.
  ResponderManager::dispatch<kEventPropertyChanged>(0x20);
  EXPECT_EQ(sweep->getCount(), 2);
  m_player.getMutableHuman().tokens = 60;
  ResponderManager::dispatch<kEventPropertyChanged>(0x20);
  // The maximum is now 60 / 6 = 10, but the count chosen before is kept.
  EXPECT_EQ(sweep->getCount(), 2);
  // A new record of the enemy opens at its maximum again.
  NpcInfoData fresh = npc(1101, 3, true, 7, 6);
  MissionHandler::GC_MISSION_NPC(fresh);
  // The 60 tokens would pay for 10 sweeps, so the 7 attempts of the new record set the count. The
  // 2 from before is not kept.
  EXPECT_EQ(sweep->getCount(), 7);
  sent();
  ASSERT_TRUE(m_testWorld.tap(module::kMissionSweep, "btn_sweep"));
  std::vector<loopback::Frame> frames = sent();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].id, 3168);
  // The request carries the enemy and the count, in this order.
  EXPECT_EQ(frames[0].body, test::wireBody(1101, 7));

  // The result: its lines and its rewards centred on the row.
  MissionSweepResultData result;
  result.texts = {"Clear 1", "Clear 2"};
  ItemBonusTemplateData gold;
  gold.itemId = 10001;
  gold.count = 3;
  ItemBonusTemplateData unknown;
  unknown.itemId = 424242;
  unknown.count = 1;
  // The item without a template stands in the middle, so a gap in the names and a gap in the
  // layout can be told apart.
  result.bonuses = {gold, unknown, gold};
  MissionHandler::GC_MISSION_SWEEPING(result);
  EXPECT_EQ(textOf(sweep->getContentRoot(), "txt_exp"), "Clear 1\nClear 2");
  plat::Node* row = DisplayUtil::FindChildByName(sweep->getContentRoot(), "node_item");
  ASSERT_TRUE(row && row->isVisible());
  // The unknown item gets no icon. The others are named after their place in the result, which
  // makes them item1 and item3.
  EXPECT_EQ(row->getChildrenCount(), 2u);
  ASSERT_NE(row->getChildByName("item1"), nullptr);
  ASSERT_NE(row->getChildByName("item3"), nullptr);
  EXPECT_EQ(row->getChildByName("item2"), nullptr);
  // The icons stand 101 apart, at 48 and 149, and two of them are 202 wide. Half of that is taken
  // off to centre them, which gives -53 and 48. The third item takes the second place, so the
  // unknown one leaves no hole.
  EXPECT_FLOAT_EQ(row->getChildByName("item1")->getPositionX(), 48 - 101.0f);
  EXPECT_FLOAT_EQ(row->getChildByName("item3")->getPositionX(), 149 - 101.0f);
  // The next result replaces the icons.
  result.bonuses = {gold};
  MissionHandler::GC_MISSION_SWEEPING(result);
  // One icon is left of the two, so a new result clears the row before it adds its own.
  EXPECT_EQ(row->getChildrenCount(), 1u);
  EXPECT_EQ(missedPaths(m_log), std::vector<std::string>{});
}

}  // namespace
}  // namespace zarn
