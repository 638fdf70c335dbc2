// The quest window and the quest detail through the registry: the rows of
// each tab in their order with their titles, the badges, the first reward
// shown, the requests on the wire, the tabs' events, the tutorial's finder,
// and rows that outlive the model's records.
#include "ui/campaign/QuestModule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../framework/UiFixture.h"
#include "../framework/WindowFixture.h"
#include "CampaignFixture.h"
#include "data/GameFuncModel.h"
#include "data/ItemModel.h"
#include "data/PetModel.h"
#include "data/PlayerModel.h"
#include "data/QuestModel.h"
#include "data/RecordBuilders.h"
#include "data/template/EconomyTemplates.h"
#include "net/protocol/QuestHandler.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/Sprite.h"
#include "platform/TouchInjector.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/SentRequests.h"
#include "ui/campaign/QuestDetailModule.h"
#include "ui/framework/JumpUtil.h"

namespace zarn {
namespace {

using test::missedPaths;
using test::shown;
using test::textOf;

// Builds one reward. The kind decides how id is read: in the checks below kind 1 is a currency (id
// 3 shows as Gold, 4 as Food), 5 an item by its template id, 8 spins, 14 guild construction and 15
// guild contribution.
QuestBonusData bonus(int kind, int id, int count) {
  QuestBonusData b;
  b.kind = static_cast<uint8_t>(kind);
  b.id = id;
  b.count = count;
  return b;
}

// value1 is the target and value2 the progress so far, the reverse of how they are drawn:
// goal("Win battles", 3, 1) shows as "Win battles (1/3)".
QuestDestData goal(const std::string& text, int value1, int value2) {
  QuestDestData d;
  d.text = text;
  d.value1 = value1;
  d.value2 = value2;
  return d;
}

// Extends the shared fixture's builder with the fields the list sorts and titles by. The group
// title is made from the type, so a title row such as "group 10" tells which type it heads. The
// type also picks the tab: 1, 10, 11 and 12 land on tab 1, and 20 on tab 3.
GrowUpQuestData growUp(int id, int type, bool finished, int order = 0) {
  GrowUpQuestData quest = test::growUp(id, type, finished);
  quest.sortOrder = static_cast<int16_t>(order);
  quest.groupTitle = "group " + std::to_string(type);
  quest.iconKey = "q" + std::to_string(id);
  return quest;
}

// A daily quest has no type or group title here, so finished and order are what its place in the
// list depends on. Goals and rewards stay at their defaults unless a test fills them.
DailyQuestData daily(int id, bool finished, int order) {
  DailyQuestData quest;
  quest.questId = id;
  quest.finished = finished;
  quest.sortOrder = static_cast<int16_t>(order);
  quest.name = "D" + std::to_string(id);
  return quest;
}

// Holds the models that the server handlers fill and the window reads, and records the requests
// sent, the modules shown and the log. Tests feed the handlers directly in place of a server, then
// compare what the window draws.
class QuestModuleTest : public test::UiTest {
protected:
  // The recorder takes over kNetRequest, so showing the veil ends up as an entry in m_ui.calls
  // that a test can compare. The item and pet templates must be loaded before a reward is drawn by
  // name.
  void SetUp() override {
    UiTest::SetUp();
    m_ui.install({module::kNetRequest});
    ItemTemplate::Init();
    PetTemplate::Init();
  }
  // The templates are destroyed last, so they are still loaded while the base class tears down its
  // part.
  void TearDown() override {
    m_ui.reset();
    UiTest::TearDown();
    ItemTemplate::Destroy();
    PetTemplate::Destroy();
  }

  // EXPECT does not stop the test, so the result may be null and callers assert on it before use.
  // Calling this again after a close gives back the same window, because closing keeps it
  // registered.
  QuestModule* openQuests() {
    auto* window = dynamic_cast<QuestModule*>(m_modules->showModule(module::kQuest));
    EXPECT_NE(window, nullptr);
    return window;
  }

  // What each row of a tab shows: "title|text" or "quest|id".
  static std::vector<std::string> rowsOf(QuestTabView* tab) {
    std::vector<std::string> rows;
    // A tab that has not been built yet counts as one without rows, so comparing it fails cleanly
    // instead of crashing.
    if (!tab || !tab->getGrid()) return rows;
    for (QuestListItem* cell : tab->getGrid()->getItems()) {
      const SQuestData& row = cell->getRow();
      // For a title the drawn text is read back from the node, while for a quest the id comes from
      // the record held by the cell. A wrong caption on a title is therefore caught here, but a
      // wrong quest name is not.
      rows.push_back(row.kind == SQuestData::kTitle ? "title|" + textOf(cell->getTitleNode(), "txt_title")
                                                    : "quest|" + std::to_string(row.questId));
    }
    return rows;
  }

  // Title cells are skipped because their questId names no quest. The tab must already be built;
  // the result is null when the quest has no row. Look the cell up again after a new list, since
  // the rows are redrawn.
  static QuestListItem* cellOf(QuestTabView* tab, int questId) {
    for (QuestListItem* cell : tab->getGrid()->getItems())
      if (cell->getRow().kind != SQuestData::kTitle && cell->getRow().questId == questId) return cell;
    return nullptr;
  }

  // Taking empties the record, so each check sees only what was sent since the last call. A bare
  // sentIds() is used to throw away the requests of the setup steps.
  std::vector<short> sentIds() { return test::takeSentIds(m_sent); }

  test::SentRequests m_sent;
  QuestModel m_quests;
  PlayerModel m_player;
  GameFuncModel m_funcs;
  test::UiRecorder m_ui;
  plat::LogCapture m_log;
};

TEST_F(QuestModuleTest, OpeningAsksForTheGrowthListBehindTheVeilAndReturnsToTabOne) {
  test::EventCounter arrived(kEventDataArrived);
  // Registered before the window opens so that an event sent during opening is counted. It lives
  // on the stack, so it has to be removed again before the test returns.
  ResponderManager::add(&arrived);
  QuestModule* window = openQuests();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->getCurrentTab(), 1);
  EXPECT_EQ(sentIds(), std::vector<short>{1451});
  // The test feeds in no list before this point, so the one event counted does not depend on a
  // handler call.
  EXPECT_EQ(arrived.count, 1);
  EXPECT_EQ(m_ui.calls, std::vector<std::string>{"module|121"});

  window->showTab(2);
  EXPECT_EQ(sentIds(), std::vector<short>{1457});
  window->showTab(3);
  // Tabs 1 and 3 both draw from the growth list, so both ask with 1451; only the daily tab uses
  // 1457.
  EXPECT_EQ(sentIds(), std::vector<short>{1451});
  // The current tab and tabs out of range do nothing.
  window->showTab(3);
  window->showTab(0);
  window->showTab(4);
  EXPECT_EQ(sentIds(), std::vector<short>{});

  // Closing only hides it; opening again comes back on tab 1 and asks again.
  ASSERT_TRUE(m_testWorld.tap(module::kQuest, "btn_close"));
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(m_modules->getModule(module::kQuest), window);
  EXPECT_EQ(openQuests(), window);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->getCurrentTab(), 1);
  // Tab 3 was current when the window closed. It stays built and is merely hidden, so the pointer
  // from getBuiltTab is still good after reopening.
  EXPECT_FALSE(window->getBuiltTab(3)->isVisible());
  EXPECT_TRUE(window->getBuiltTab(1)->isVisible());
  EXPECT_EQ(sentIds(), std::vector<short>{1451});
  ResponderManager::remove(&arrived);
  EXPECT_EQ(missedPaths(m_log), std::vector<std::string>{});
}

TEST_F(QuestModuleTest, GrowthRowsComeInOrderUnderTheirTitles) {
  QuestModule* window = openQuests();
  ASSERT_NE(window, nullptr);
  GrowUpQuestData finished10 = growUp(2, 10, true);
  // The input is shuffled on purpose: no two neighbours arrive in the order in which they must be
  // drawn.
  QuestHandler::GC_GROWUP_QUEST_LIST({growUp(4, 11, false), growUp(3, 10, false, 5), finished10,
                                      growUp(5, 10, false, 2), growUp(1, 1, false)});
  // The main quest of type 1 leads. The finished quest 2 leaves group 10 for the Completed title,
  // and the open ones follow by rising type. Inside group 10 sortOrder decides, so quest 5 with
  // order 2 comes before quest 3 with order 5.
  EXPECT_EQ(rowsOf(window->getBuiltTab(1)),
            (std::vector<std::string>{"title|group 1", "quest|1", "title|Completed", "quest|2",
                                      "title|group 10", "quest|5", "quest|3", "title|group 11", "quest|4"}));
  // Quests equal in every key keep the server's order.
  QuestHandler::GC_GROWUP_QUEST_LIST(
      {growUp(8, 12, false, 1), growUp(7, 12, false, 1), growUp(9, 12, false, 1)});
  // The ids 8, 7, 9 are neither rising nor falling, so a sort that fell back on the id or was not
  // stable could not pass by luck. The earlier rows are gone, as a new list replaces the old one.
  EXPECT_EQ(rowsOf(window->getBuiltTab(1)),
            (std::vector<std::string>{"title|group 12", "quest|8", "quest|7", "quest|9"}));
  // The row heights: the main line's layout is taller than a plain row.
  QuestHandler::GC_GROWUP_QUEST_LIST({growUp(1, 1, false), growUp(2, 10, false)});
  // This refers to the grid's own list, so it should not be used after another list arrives. The
  // four cells are title, main quest, title, plain quest.
  const auto& cells = window->getBuiltTab(1)->getGrid()->getItems();
  ASSERT_EQ(cells.size(), 4u);
  EXPECT_EQ(cells[0]->getHeight(), 35);
  EXPECT_EQ(cells[1]->getHeight(), 155);
  EXPECT_EQ(cells[1]->getLayoutKind(), QuestListItem::kLayoutMain);
  EXPECT_EQ(cells[3]->getHeight(), 147);
  // The content height is the plain sum of the rows, 35 + 155 + 35 + 147 = 372, with no gap
  // between them. A changed row layout has to be followed both here and in the heights above.
  EXPECT_EQ(window->getBuiltTab(1)->getGrid()->m_contentHeight, 35 + 155 + 35 + 147);
  EXPECT_EQ(missedPaths(m_log), std::vector<std::string>{});
}

TEST_F(QuestModuleTest, ARowShowsNameProgressButtonsAndItsFirstSpinOrCurrencyReward) {
  ItemModel items;
  QuestModule* window = openQuests();
  ASSERT_NE(window, nullptr);
  // One reward list and what the row must show for it. count is compared only when rewardShown is
  // true.
  struct Case {
    std::vector<QuestBonusData> rewards;
    bool rewardShown;
    std::string count;
  };
  // The first two cases hold the same rewards in both orders and expect 200 each time, so a
  // currency wins over spins wherever it stands. Spins show when no currency is beside them, and
  // the kinds 5 and 2 leave the reward area hidden.
  const std::vector<Case> cases = {
      {{bonus(8, 0, 5), bonus(1, 3, 200)}, true, "200"},
      {{bonus(1, 3, 200), bonus(8, 0, 5)}, true, "200"},
      {{bonus(8, 0, 5)}, true, "5"},
      {{bonus(5, 10001, 2), bonus(2, 201, 1)}, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    GrowUpQuestData quest = growUp(6, 10, false);
    quest.bonuses = c.rewards;
    quest.jump = "12";
    quest.dests = {goal("Win battles", 3, 1)};
    QuestHandler::GC_GROWUP_QUEST_LIST({quest});
    QuestListItem* cell = cellOf(window->getBuiltTab(1), 6);
    ASSERT_NE(cell, nullptr);
    plat::Node* node = cell->getQuestNode();
    // A type 10 quest is drawn in the plain row node; the main layout is kept for type 1.
    EXPECT_EQ(node, cell->getRowNode());
    EXPECT_EQ(shown(node, "reward_icon"), c.rewardShown);
    EXPECT_EQ(shown(node, "txt_reward_num"), c.rewardShown);
    if (c.rewardShown) {
      EXPECT_EQ(textOf(node, "txt_reward_num"), c.count);
    }
    EXPECT_EQ(textOf(node, "txt_name"), "Q6");
    EXPECT_EQ(textOf(node, "txt_prog"), "Win battles (1/3)");
    EXPECT_TRUE(shown(node, "btn_goto"));
    EXPECT_FALSE(shown(node, "btn_finish"));
  }
  // The spin reward's picture, and the currency's that follows it.
  auto* icon = DisplayUtil::FindChildAs<plat::Sprite>(cellOf(window->getBuiltTab(1), 6)->getQuestNode(),
                                                      "reward_icon");
  ASSERT_NE(icon, nullptr);
  // A finished quest shows the claim button and no go button; one without a
  // jump no go button; one without goals no progress.
  GrowUpQuestData done = growUp(7, 10, true);
  // The jump is set so that the missing go button can only come from the quest being finished, not
  // from having nowhere to go.
  done.jump = "12";
  GrowUpQuestData nowhere = growUp(8, 10, false);
  QuestHandler::GC_GROWUP_QUEST_LIST({done, nowhere});
  plat::Node* doneNode = cellOf(window->getBuiltTab(1), 7)->getQuestNode();
  EXPECT_TRUE(shown(doneNode, "btn_finish"));
  EXPECT_FALSE(shown(doneNode, "btn_goto"));
  plat::Node* nowhereNode = cellOf(window->getBuiltTab(1), 8)->getQuestNode();
  EXPECT_FALSE(shown(nowhereNode, "btn_goto"));
  EXPECT_FALSE(shown(nowhereNode, "btn_finish"));
  EXPECT_EQ(missedPaths(m_log), std::vector<std::string>{});
}

TEST_F(QuestModuleTest, TheClaimButtonsSendTheirFamilysFinishRequest) {
  QuestModule* window = openQuests();
  ASSERT_NE(window, nullptr);
  QuestHandler::GC_GROWUP_QUEST_LIST({growUp(31, 10, true)});
  // Drops the list request sent on opening, so that the frame taken below is the one caused by the
  // tap.
  sentIds();
  ASSERT_TRUE(plat::ui::tapWidget(cellOf(window->getBuiltTab(1), 31)->getQuestNode(), "btn_finish"));
  std::vector<loopback::Frame> frames = m_sent.take(1);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].id, 1455);
  // The body carries just the quest id. Growth and daily quests use different message ids, 1455
  // and 1460, so a row must know its family to claim from the right list.
  EXPECT_EQ(frames[0].body, test::wireBody(31));

  window->showTab(2);
  QuestHandler::GC_DAILY_QUEST_LIST({daily(41, true, 1)});
  sentIds();
  ASSERT_TRUE(plat::ui::tapWidget(cellOf(window->getBuiltTab(2), 41)->getQuestNode(), "btn_finish"));
  frames = m_sent.take(1);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].id, 1460);
  EXPECT_EQ(frames[0].body, test::wireBody(41));
}

TEST_F(QuestModuleTest, DailyRowsPutTheFinishedFirstAndOnlyFamilyThreeRemovalsRefreshThem) {
  QuestModule* window = openQuests();
  ASSERT_NE(window, nullptr);
  QuestHandler::GC_GROWUP_QUEST_LIST({growUp(1, 10, false)});
  window->showTab(2);
  QuestHandler::GC_DAILY_QUEST_LIST({daily(11, false, 1), daily(12, true, 9), daily(13, false, 0)});
  // Quest 12 comes first because it is finished, in spite of its order of 9. The open ones follow
  // by order: 13 with 0, then 11 with 1.
  EXPECT_EQ(rowsOf(window->getBuiltTab(2)), (std::vector<std::string>{"quest|12", "quest|13", "quest|11"}));

  // The model changes behind the growth tab: a removal of family 3 must not
  // redraw it, one of family 1 does.
  m_quests.getGrowUpQuestList().push_back(growUp(2, 10, false));
  QuestHandler::GC_REMOVE_QUEST(3, 13);
  EXPECT_EQ(rowsOf(window->getBuiltTab(2)), (std::vector<std::string>{"quest|12", "quest|11"}));
  EXPECT_EQ(rowsOf(window->getBuiltTab(1)), (std::vector<std::string>{"title|group 10", "quest|1"}));
  QuestHandler::GC_REMOVE_QUEST(1, 1);
  // Quest 1 is gone and the marker quest 2 has appeared, which proves a redraw from the model. It
  // happens although tab 2 is the current one, so a hidden tab is kept up to date too.
  EXPECT_EQ(rowsOf(window->getBuiltTab(1)), (std::vector<std::string>{"title|group 10", "quest|2"}));
  EXPECT_EQ(rowsOf(window->getBuiltTab(2)), (std::vector<std::string>{"quest|12", "quest|11"}));
  // A single pushed quest redraws its tab.
  QuestHandler::GC_DAILY_QUEST_UPDATE(daily(14, true, 0));
  // Quests 14 and 12 are both finished, so sortOrder settles it: 0 before 9.
  EXPECT_EQ(rowsOf(window->getBuiltTab(2)), (std::vector<std::string>{"quest|14", "quest|12", "quest|11"}));
}

TEST_F(QuestModuleTest, BadgesFollowTheCountsAndTheDailyTabFollowsItsFunctions) {
  // Set before the window exists, so the first badge must be read from the model on opening and
  // not only from a later change.
  m_player.addG1QuestNum(2);
  QuestModule* window = openQuests();
  ASSERT_NE(window, nullptr);
  plat::Node* root = window->getContentRoot();
  EXPECT_TRUE(shown(root, "tab.tab_1.node_notice"));
  EXPECT_EQ(textOf(root, "tab.tab_1.node_notice.txt_num"), "2");
  EXPECT_FALSE(shown(root, "tab.tab_2.node_notice"));
  EXPECT_FALSE(shown(root, "tab.tab_3.node_notice"));
  m_player.addDayQuestNum(4);
  // The call sets the count in spite of its name: 0 after 2 hides the badge, where adding would
  // have left 2.
  m_player.addG1QuestNum(0);
  EXPECT_FALSE(shown(root, "tab.tab_1.node_notice"));
  EXPECT_TRUE(shown(root, "tab.tab_2.node_notice"));
  EXPECT_EQ(textOf(root, "tab.tab_2.node_notice.txt_num"), "4");
  EXPECT_TRUE(shown(root, "tab.tab_2"));
  // The selected tab's button is disabled and on top.
  auto* tab1 = DisplayUtil::FindChildAs<plat::ui::Button>(root, "tab.tab_1");
  auto* tab3 = DisplayUtil::FindChildAs<plat::ui::Button>(root, "tab.tab_3");
  ASSERT_TRUE(tab1 && tab3);
  EXPECT_FALSE(tab1->isEnabled());
  EXPECT_EQ(tab1->getLocalZOrder(), 1);
  ASSERT_TRUE(m_testWorld.tap(module::kQuest, "tab.tab_3"));
  EXPECT_EQ(window->getCurrentTab(), 3);
  EXPECT_TRUE(tab1->isEnabled());
  // The z order moves together with the enabled state: 1 for the selected tab and -1 for one that
  // is not, so the selected button is drawn over its neighbours.
  EXPECT_EQ(tab1->getLocalZOrder(), -1);
  EXPECT_FALSE(tab3->isEnabled());
}

TEST_F(QuestModuleTest, TheTutorialFindsTheMainTabsRowNode) {
  QuestModule* window = openQuests();
  ASSERT_NE(window, nullptr);
  // Before a list has arrived there are no rows, and the finder answers null instead of failing.
  // The tutorial has to cope with that.
  EXPECT_EQ(window->getQuestItemNode(1), nullptr);
  QuestHandler::GC_GROWUP_QUEST_LIST({growUp(1, 1, false), growUp(2, 10, false), growUp(3, 20, false)});
  QuestListItem* main = cellOf(window->getBuiltTab(1), 1);
  QuestListItem* plain = cellOf(window->getBuiltTab(1), 2);
  // The two layouts live in separate nodes, so the finder must return the one that fits the quest:
  // the main node for type 1, the row node otherwise.
  EXPECT_EQ(window->getQuestItemNode(1), main->getMainNode());
  EXPECT_EQ(window->getQuestItemNode(2), plain->getRowNode());
  // Quest 2 has no jump, so its go button is hidden, but it is still part of the row and can be
  // found by name.
  EXPECT_NE(DisplayUtil::FindChildByName(window->getQuestItemNode(2), "btn_goto"), nullptr);
  // Quest 3 is on tab 3, which the finder does not search.
  EXPECT_EQ(window->getQuestItemNode(3), nullptr);
  EXPECT_EQ(window->getQuestItemNode(99), nullptr);
}

// The window outlives a disconnect's reset of the model: what its rows and
// its detail show and send must come from their own copies.
TEST_F(QuestModuleTest, RowsOfAHiddenWindowReadNoFreedRecordAfterTheModelIsReset) {
  QuestModule* window = openQuests();
  ASSERT_NE(window, nullptr);
  GrowUpQuestData quest = growUp(21, 10, false);
  quest.name = "Hold the bridge";
  quest.dests = {goal("Bridges", 2, 1)};
  quest.bonuses = {bonus(1, 3, 500)};
  // A jump is needed for the go button to appear. This one leads to no request, so the tap on it
  // below adds nothing to the sent ids.
  quest.jump = "nowhere";
  QuestHandler::GC_GROWUP_QUEST_LIST({quest, growUp(22, 10, true)});
  // Only hides the window, which is why the pointer may still be used after this.
  window->remove();
  m_quests.reset();
  // Something else takes the freed memory.
  QuestHandler::GC_DAILY_QUEST_LIST({daily(90, false, 0), daily(91, false, 0)});
  // Shown directly and not through openQuests(), which would ask the server for the list again and
  // start over on tab 1. The rows must be the ones drawn before the reset.
  window->setVisible(true);
  sentIds();

  QuestListItem* cell = cellOf(window->getBuiltTab(1), 21);
  ASSERT_NE(cell, nullptr);
  ASSERT_TRUE(plat::ui::tapWidget(cell->getQuestNode(), "btn_info"));
  auto* detail = m_modules->getModule<QuestDetailModule>(module::kQuestDetail);
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->getParent(), LayerManager::PanelLv2Layer());
  EXPECT_EQ(textOf(detail->getContentRoot(), "txt_name"), "Hold the bridge");
  EXPECT_EQ(textOf(detail->getContentRoot(), "txt_prog"), "Bridges (1/2)");
  ASSERT_TRUE(plat::ui::tapWidget(cell->getQuestNode(), "btn_goto"));
  ASSERT_TRUE(plat::ui::tapWidget(cellOf(window->getBuiltTab(1), 22)->getQuestNode(), "btn_finish"));
  // One id for two taps: the go button sent nothing and the claim sent the growth family's 1455.
  EXPECT_EQ(sentIds(), std::vector<short>{1455});
}

// Opens the detail on its own, without a quest window, on the same layer that a row's info button
// uses.
class QuestDetailModuleTest : public QuestModuleTest {
protected:
  QuestDetailModule* openDetail(const SQuestData& row) {
    auto* detail = dynamic_cast<QuestDetailModule*>(
        m_modules->showModuleInLayer(module::kQuestDetail, LayerManager::PanelLv2Layer()));
    EXPECT_NE(detail, nullptr);
    // The data is set after the module is shown. Callers pass a temporary row that ends with their
    // statement, so the detail cannot count on it later.
    if (detail) detail->setData(row);
    return detail;
  }
  // Reads the six resource rows from top to bottom. A hidden row becomes "-", so text left over in
  // it from earlier data does not matter.
  static std::vector<std::string> resourceRows(plat::Node* root) {
    std::vector<std::string> rows;
    for (int r = 1; r <= 6; ++r) {
      const std::string slot = "ResItemGet_" + std::to_string(r);
      rows.push_back(
          shown(root, slot) ? textOf(root, slot + ".txt_name") + "|" + textOf(root, slot + ".txt_get") : "-");
    }
    return rows;
  }
  // The same for the four item slots, which are filled separately from the resource rows.
  static std::vector<std::string> itemSlots(plat::Node* root) {
    std::vector<std::string> slots;
    for (int i = 1; i <= 4; ++i) {
      const std::string slot = "item.icon_item_" + std::to_string(i);
      slots.push_back(shown(root, slot)
                          ? textOf(root, slot + ".txt_name") + "|" + textOf(root, slot + ".txt_count")
                          : "-");
    }
    return slots;
  }
};

TEST_F(QuestDetailModuleTest, RewardsFillTheResourceRowsAndItemSlotsInOrder) {
  GrowUpQuestData quest = growUp(5, 10, false);
  quest.bonuses = {bonus(1, 3, 500), bonus(5, 10001, 2), bonus(14, 11, 30)};
  QuestDetailModule* detail = openDetail(SQuestData(quest));
  ASSERT_NE(detail, nullptr);
  plat::Node* root = detail->getContentRoot();
  // The item stands between the two resources in the list but leaves no gap here: each reward
  // takes the next free place of its own series.
  EXPECT_EQ(resourceRows(root),
            (std::vector<std::string>{"Gold|500", "Guild construction|30", "-", "-", "-", "-"}));
  EXPECT_EQ(itemSlots(root), (std::vector<std::string>{"Gold Crate|x2", "-", "-", "-"}));
  EXPECT_EQ(textOf(root, "txt_name"), "Q5");

  // An unknown item keeps its slot; spins and guild contribution have their
  // names; past six rows and four slots nothing more is shown.
  DailyQuestData many = daily(6, false, 0);
  many.bonuses = {bonus(5, 777, 1), bonus(5, 10001, 3), bonus(8, 0, 4), bonus(15, 11, 9)};
  // Together with the list above this makes seven resources for six rows and five items for four
  // slots. The last of each, Food 5 and Gold Crate x12, must fall off the end.
  for (int n = 0; n < 5; ++n) many.bonuses.push_back(bonus(1, 4, n + 1));
  for (int n = 0; n < 3; ++n) many.bonuses.push_back(bonus(5, 10001, 10 + n));
  detail->setData(SQuestData(many));
  EXPECT_EQ(resourceRows(root), (std::vector<std::string>{"Spins|4", "Guild contribution|9", "Food|1",
                                                          "Food|2", "Food|3", "Food|4"}));
  const std::vector<std::string> slots = itemSlots(root);
  ASSERT_EQ(slots.size(), 4u);
  // Item 777 has no template, and its text is left open here. What counts is that it holds slot 1,
  // so the crates start in slot 2.
  EXPECT_NE(slots[0], "-");
  EXPECT_EQ(slots[1], "Gold Crate|x3");
  EXPECT_EQ(slots[2], "Gold Crate|x10");
  EXPECT_EQ(slots[3], "Gold Crate|x11");

  // A title row shows no rewards.
  detail->setData(SQuestData(std::string("title")));
  // The same detail was full a moment ago, so this also checks that setData hides rows and slots
  // that the new data does not fill.
  EXPECT_EQ(resourceRows(root), (std::vector<std::string>(6, "-")));
  EXPECT_EQ(itemSlots(root), (std::vector<std::string>(4, "-")));
  EXPECT_EQ(missedPaths(m_log), std::vector<std::string>{});

  ASSERT_TRUE(m_testWorld.tap(module::kQuestDetail, "panel_close_self"));
  // The detail is looked up only after the frame has ended. Unlike the quest window, which closing
  // merely hides, it is then gone from the registry.
  test::TestWorld::endFrame();
  EXPECT_EQ(m_modules->getModule(module::kQuestDetail), nullptr);
}

TEST_F(QuestModuleTest, JumpThirtyNineOpensTheWindowOnTheDailyTab) {
  JumpUtil::Init();
  JumpUtil::DoJump("39", "");
  // The jump is queued for the main thread, so the window is not looked up until the queue has
  // been drained.
  plat::drainMainThreadQueue();
  auto* window = m_modules->getModule<QuestModule>(module::kQuest);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->getCurrentTab(), 2);
  // The window first opens on tab 1 and asks for the growth list, then switches to tab 2 and asks
  // for the daily one, so both requests go out, in this order.
  EXPECT_EQ(sentIds(), (std::vector<short>{1451, 1457}));
}

}  // namespace
}  // namespace zarn
