// The time-queue list: each tab's types and listed slots, the buy button's
// type, a row counting down to 0 with the model updated (the list refilling
// under the row that finished), the instant finish and the tips popup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuildingFixture.h"
#include "ui/framework/WindowFixture.h"
#include "ui/city/building/QueueListModule.h"

namespace zarn {
namespace {

// Stores queue slots in the player model, opens the list on a tab and reads rows, counters and
// buttons back by node path, or takes the frames that a tap sent. The slots have to be in the
// model before the tab is drawn, because asking for the tab already on show redraws nothing. Time
// passes only through the test clock and tick, so the rows count down by exact seconds and the
// model can be compared at each step.
class QueueListTest : public test::BuildingTest {
protected:
  QueueListModule* openList(int tab) {
    // The cast gives null when the registry returns no list, so a test that may meet that case
    // asserts before using the pointer.
    auto* list = dynamic_cast<QueueListModule*>(m_modules->showQueueListModule(tab));
    endFrame();
    return list;
  }
  static std::vector<std::string> rowNames(QueueListModule* list) {
    std::vector<std::string> names;
    // Names are collected in grid order, so a comparison checks the order of the rows as well as
    // which slots are listed.
    for (QueueListItem* row : list->getGrid()->getItems()) names.push_back(textAt(row, "QueueItem.txt_queue_name"));
    return names;
  }
  static plat::Node* root(QueueListModule* list) { return list->getContentRoot(); }
};

TEST_F(QueueListTest, EachTabListsItsTypesBusySlotsOnlyAndBuysItsType) {
  // Slots are left out for different reasons: "idle" has no time left, "shut" has 60 seconds but a
  // false flag, and slot 1 of type 5 has neither time nor flag.
  m_player.saveCdDatas({slot(1, 0, 60, true, "build"), slot(1, 1, 0, true, "idle"), slot(1, 2, 60, false, "shut"),
                        slot(5, 0, 30, true, "tanks"), slot(5, 1, 0, false), slot(6, 0, 40, true, "repair"),
                        slot(2, 0, 20, true, "tech"), slot(3, 0, 10, true, "march")});
  QueueListModule* list = openList(2);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(rowNames(list), (std::vector<std::string>{"tanks", "repair"}));
  // The counter covers type 5 alone: one slot with time left over one slot whose flag is true.
  // Counting the repair slot of type 6 as well would give 2/2.
  EXPECT_EQ(textAt(root(list), "txt_queue"), "1/1");
  ASSERT_TRUE(tapAt(root(list), "btn_buyqueue"));
  std::vector<loopback::Frame> sent = takeSent(1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, 854);
  EXPECT_EQ(sent[0].body, test::wireBody(short(5), short(1)));

  list->showTab(1);
  // "shut" is missing from the rows yet counts as busy. The 2/2 below comes from two different
  // pairs: "build" and "shut" have time left, "build" and "idle" have a true flag.
  EXPECT_EQ(rowNames(list), std::vector<std::string>{"build"});
  EXPECT_EQ(textAt(root(list), "txt_queue"), "2/2") << "the model counts every slot with time left";
  list->showTab(3);
  EXPECT_EQ(rowNames(list), std::vector<std::string>{"tech"});
  EXPECT_TRUE(visibleAt(root(list), "btn_buyqueue"));
  list->showTab(4);
  EXPECT_EQ(rowNames(list), std::vector<std::string>{"march"});
  EXPECT_FALSE(visibleAt(root(list), "btn_buyqueue"));
  auto* tab4 = DisplayUtil::FindChildAs<plat::ui::Button>(root(list), "tab.tab_4");
  // The tab on show is raised in z order and disabled, so a second tap on it has no effect.
  EXPECT_EQ(tab4->getLocalZOrder(), 1);
  EXPECT_FALSE(tab4->isEnabled());
}

TEST_F(QueueListTest, AJobCountsDownToZeroThenTheModelTheEventAndTheListFollow) {
  m_player.saveCdDatas({slot(1, 0, 5, true, "barracks"), slot(1, 1, 100, true, "farm")});
  // The two seconds pass between storing the slots and opening the list, so the first row must
  // start at 5 - 2 = 3 and not at the stored 5.
  clock.advanceMs(2000);
  test::EventCounter changes(kEventCdQueueUpdate);
  ResponderManager::add(&changes);
  QueueListModule* list = openList(1);
  ASSERT_EQ(list->getGrid()->getItems().size(), 2u);
  QueueListItem* first = list->getGrid()->getItems()[0];
  EXPECT_EQ(textAt(first, "QueueItem.txt_countdown"), "00:00:03");
  tick(2);
  EXPECT_EQ(textAt(first, "QueueItem.txt_countdown"), "00:00:01");
  // The model counts down together with the row's text, and no event is raised while time is left.
  EXPECT_EQ(m_player.getCdDatasByType(1)->at(0).remaining, 1);
  EXPECT_EQ(changes.count, 0);
  // The list refills under the row that finished: the farm's row moves up
  // into the first cell and the last cell goes.
  tick();
  EXPECT_EQ(changes.count, 1);
  EXPECT_TRUE(m_player.getCdDatasByType(1)->at(0).idle);
  EXPECT_EQ(m_player.getCdCountsByType(1)->busy, 1);
  EXPECT_EQ(rowNames(list), std::vector<std::string>{"farm"});
  EXPECT_EQ(textAt(root(list), "txt_queue"), "1/2");
  // The farm still has over 90 seconds, so further ticks raise no event: it marks a finished job,
  // not a passing second.
  tick(2);
  EXPECT_EQ(changes.count, 1);
  // The counter lives on the stack and must leave the responder list before the test returns, or a
  // later dispatch would reach a dead object.
  ResponderManager::remove(&changes);
}

TEST_F(QueueListTest, ClosedWhileItsRowsCountDownTheListStopsCleanly) {
  m_player.saveCdDatas({slot(1, 0, 2, true, "a"), slot(1, 1, 3, true, "b")});
  QueueListModule* list = openList(1);
  ASSERT_EQ(list->getGrid()->getItems().size(), 2u);
  tick();
  m_modules->removeAllModules();
  endFrame();
  // After one tick the slots hold 1 and 2 seconds. Three more ticks would finish both if a row
  // were still counting, and the dispatch after them would reach a list that had stayed
  // registered.
  tick(3);
  ResponderManager::dispatch<kEventCdQueueUpdate>();
  EXPECT_EQ(m_modules->getModule(module::kQueueList), nullptr);
  EXPECT_EQ(m_player.getCdDatasByType(1)->at(0).remaining, 1) << "no row counted on after closing";
}

TEST_F(QueueListTest, SpeedUpSendsTheSlotAndTheSameTabTwiceDrawsOnce) {
  m_player.saveCdDatas({slot(5, 3, 50, true, "tanks")});
  QueueListModule* list = openList(2);
  ASSERT_EQ(list->getGrid()->getItems().size(), 1u);
  ASSERT_TRUE(tapAt(list->getGrid()->getItems()[0], "QueueItem.btn_speedup"));
  std::vector<loopback::Frame> sent = takeSent(1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, 853);
  // The request names the slot by type 5 and index 3. The row's position in the grid, which is 0,
  // plays no part.
  EXPECT_EQ(sent[0].body, test::wireBody(short(5), short(3)));

  // With 0 seconds in the model a redraw would drop the row, so the row that remains below shows
  // that the repeated showTab changed nothing.
  m_player.updateCdData(5, 3, 0);
  list->showTab(2);
  EXPECT_EQ(list->getGrid()->getItems().size(), 1u) << "the tab shown: nothing redrawn";
  {
    plat::RefGuard keep(list);  // closing frees it
    ASSERT_TRUE(tapAt(root(list), "btn_close"));
    EXPECT_EQ(list->getCurTab(), 0);
  }
  // Opening the list again reads the model afresh, where the slot has no time left, so the grid is
  // empty.
  list = openList(2);
  EXPECT_TRUE(list->getGrid()->getItems().empty());
}

TEST_F(QueueListTest, TheInfoButtonOpensTheTipsWhoseOkClosesThem) {
  QueueListModule* list = openList(1);
  ASSERT_TRUE(tapAt(root(list), "btn_info"));
  BaseUIModule* tips = m_modules->getModule(module::kQueueTips);
  ASSERT_NE(tips, nullptr);
  EXPECT_EQ(tips->getParent(), LayerManager::PanelLayer());
  EXPECT_EQ(textAt(tips->getContentRoot(), "Node_2.txt_title"), "Time queues");
  ASSERT_TRUE(tapAt(tips->getContentRoot(), "node_content.QueueTips.btn_upgrade"));
  // The closed popup is looked up only after the frame has ended, so its removal has been
  // completed by then.
  endFrame();
  EXPECT_EQ(m_modules->getModule(module::kQueueTips), nullptr);
}

TEST_F(QueueListTest, TheConstructTabsQueueLinkOpensTabOne) {
  m_buildings.saveBuildingDatas({record(24, 1, "Farm")});
  auto* tab = tabOf<BuildingTabJianZao>(open(24), 1);
  ASSERT_TRUE(tapAt(tab->getLayout(), "txt_queue"));
  auto* list = dynamic_cast<QueueListModule*>(m_modules->getModule(module::kQueueList));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->getCurTab(), 1);
}

}  // namespace
}  // namespace zarn
