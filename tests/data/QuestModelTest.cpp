/*
 * Checks how the quest model sorts growth quests into two tabs, updates, finds and removes quests
 * of its three families, and dresses an icon cell. The model tests save lists, apply one change
 * and compare the ids that remain in order, along with the finish banners shown on the way. The
 * icon tests call a static method on a small node tree built by hand, so they use a fixture of
 * their own without any quest data.
 */
#include "data/QuestModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/ModelFixture.h"
#include "data/RecordBuilders.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/NodePath.h"
#include "platform/ui/ImageView.h"

namespace zarn {
namespace {

using test::growUp;
using test::idsOf;
using test::withId;

class QuestModelTest : public test::ModelTest {
protected:
  void SetUp() override {
    ModelTest::SetUp();
    ASSERT_TRUE(run("Lang.quest_finish_tip = \"%s is done\""));
    m_lang.init();
  }

  QuestModel m_quests;
  test::ShownLines m_banners{m_ui, "questFinish|"};
  plat::LogCapture m_log;
};

TEST_F(QuestModelTest, GrowthQuestsGoToTheirTabByTypeInArrivalOrder) {
  m_quests.saveGrowUpQuestList(
      {growUp(1, 1), growUp(2, 5), growUp(3, 12), growUp(4, 14), growUp(5, 10), growUp(6, 13), growUp(7, 9)});
  // The second argument of growUp is the type that picks the tab. Types 1, 10, 12 and 13 go to the
  // first tab here, and 5, 9 and 14 to the second, each tab keeping the order of arrival.
  EXPECT_EQ(idsOf(m_quests.getGrowUpQuestList()), (std::vector<int>{1, 3, 5, 6}));
  EXPECT_EQ(idsOf(m_quests.getTab2GrowUpQuestList()), (std::vector<int>{2, 4, 7}));

  // A new list replaces both tabs.
  m_quests.saveGrowUpQuestList({growUp(8, 5)});
  EXPECT_TRUE(m_quests.getGrowUpQuestList().empty());
  EXPECT_EQ(idsOf(m_quests.getTab2GrowUpQuestList()), std::vector<int>{8});
}

TEST_F(QuestModelTest, FinishingAFirstTabQuestShowsTheBannerOnceWithTheStoredName) {
  m_quests.saveGrowUpQuestList({growUp(1, 1, false, "Build a wall"), growUp(2, 5, false, "Train")});

  // The banner needs a quest of the first tab that was held as unfinished and now comes as
  // finished. It shows the name stored before the update, "Build a wall", while the record itself
  // takes the new name.
  m_quests.updateGrowUpQuestData(growUp(1, 1, true, "Renamed"));
  EXPECT_EQ(m_banners, std::vector<std::string>{"Build a wall is done|0"});
  EXPECT_TRUE(m_log.contains("[+QuestModel::updateGrowUpQuestData] 1"));
  EXPECT_EQ(m_quests.getGrowUpQuestByid(1)->name, "Renamed");

  m_quests.updateGrowUpQuestData(growUp(1, 1, true, "Renamed"));  // already finished
  m_quests.updateGrowUpQuestData(growUp(2, 5, true));             // second tab
  m_quests.updateGrowUpQuestData(growUp(9, 11, true));            // new: appended, no banner
  EXPECT_EQ(m_banners.size(), 1u);
  EXPECT_TRUE(m_quests.getTab2GrowUpQuestList()[0].finished);
  EXPECT_EQ(idsOf(m_quests.getGrowUpQuestList()), (std::vector<int>{1, 9}));
}

TEST_F(QuestModelTest, DailyAndActivityUpdatesOverwriteByIdOrAppend) {
  DailyQuestData first = withId<DailyQuestData>(4);
  m_quests.saveDailyQuestList({first, withId<DailyQuestData>(5)});
  first.name = "new";
  m_quests.updateDailyQuestData(first);
  m_quests.updateDailyQuestData(withId<DailyQuestData>(6));
  // An update of a held id overwrites the record in its place, so 4 stays in front. An unknown id
  // goes to the end.
  EXPECT_EQ(idsOf(m_quests.getDailyQuestList()), (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(m_quests.getDailyQuestByid(4)->name, "new");

  m_quests.saveActivityQuestList({withId<ActivityQuestData>(7)});
  ActivityQuestData changed = withId<ActivityQuestData>(7);
  changed.text6 = "x";
  m_quests.updateActivityQuestData(changed);
  m_quests.updateActivityQuestData(withId<ActivityQuestData>(8));
  EXPECT_EQ(idsOf(m_quests.getActivityQuestList()), (std::vector<int>{7, 8}));
  EXPECT_EQ(m_quests.getActivityQuestByid(7)->text6, "x");
  EXPECT_EQ(m_quests.getActivityQuestByid(9), nullptr);
}

TEST_F(QuestModelTest, RemovalByFamilyKeepsTheOrderOfTheRest) {
  struct Case {
    const char* name;
    int family;
    int id;
    std::vector<int> tab1, tab2, daily, activity;
  };
  // Id 2 is held in both tabs and in the two other families. Removing growth quest 2 takes it from
  // the first tab and leaves the one in the second; id 4 is missing from the first tab, so the
  // second one gives it up.
  const Case cases[] = {
      {"growth, first tab", 1, 2, {1, 3}, {2, 4}, {2, 5}, {2, 6}},
      {"growth, second tab", 1, 4, {1, 2, 3}, {2}, {2, 5}, {2, 6}},
      {"daily", 3, 2, {1, 2, 3}, {2, 4}, {5}, {2, 6}},
      {"activity", 4, 2, {1, 2, 3}, {2, 4}, {2, 5}, {6}},
      {"family 2 is no family of the model", 2, 2, {1, 2, 3}, {2, 4}, {2, 5}, {2, 6}},
      {"id not held", 3, 99, {1, 2, 3}, {2, 4}, {2, 5}, {2, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The lists are filled again for each case because the removal changes them.
    m_quests.saveGrowUpQuestList({growUp(1, 1), growUp(2, 1), growUp(2, 7), growUp(3, 10), growUp(4, 7)});
    m_quests.saveDailyQuestList({withId<DailyQuestData>(2), withId<DailyQuestData>(5)});
    m_quests.saveActivityQuestList({withId<ActivityQuestData>(2), withId<ActivityQuestData>(6)});
    m_quests.removeQuestData(c.family, c.id);
    EXPECT_EQ(idsOf(m_quests.getGrowUpQuestList()), c.tab1);
    EXPECT_EQ(idsOf(m_quests.getTab2GrowUpQuestList()), c.tab2);
    EXPECT_EQ(idsOf(m_quests.getDailyQuestList()), c.daily);
    EXPECT_EQ(idsOf(m_quests.getActivityQuestList()), c.activity);
  }
}

TEST_F(QuestModelTest, GrowthLookupSeesOnlyTheFirstTabAndResetEmptiesAll) {
  m_quests.saveGrowUpQuestList({growUp(1, 1), growUp(2, 5)});
  m_quests.saveDailyQuestList({withId<DailyQuestData>(3)});
  m_quests.saveActivityQuestList({withId<ActivityQuestData>(4)});
  EXPECT_NE(m_quests.getGrowUpQuestByid(1), nullptr);
  // Quest 2 is held, but in the second tab, so the lookup gives null. A null result therefore does
  // not prove that the model lacks the quest.
  EXPECT_EQ(m_quests.getGrowUpQuestByid(2), nullptr);

  m_quests.reset();
  EXPECT_TRUE(m_quests.getGrowUpQuestList().empty());
  EXPECT_TRUE(m_quests.getTab2GrowUpQuestList().empty());
  EXPECT_TRUE(m_quests.getDailyQuestList().empty());
  EXPECT_TRUE(m_quests.getActivityQuestList().empty());
}

class QuestIconTest : public ::testing::Test {
protected:
  // The director's reset frees the autoreleased cells.
  void SetUp() override { plat::Director::getInstance()->reset(); }
  void TearDown() override {
    plat::Director::getInstance()->reset();
    plat::FileUtils::destroyInstance();
  }

  // A cell with "item_icon" holding the picture and its decorations.
  plat::Node* makeCell() {
    // The holder and the picture inside it have the same name. The path "item_icon.item_icon"
    // therefore means the child, while the decorations hang directly under the holder.
    plat::Node* cell = plat::Node::create();
    plat::Node* holder = plat::Node::create();
    holder->setName("item_icon");
    cell->addChild(holder);
    auto* image = plat::ui::ImageView::create();
    image->setName("item_icon");
    holder->addChild(image);
    for (const char* name : {"icon_frame", "icon_clip", "corner_bg", "icon_corner", "txt_count"}) {
      plat::Node* child = plat::Node::create();
      child->setName(name);
      holder->addChild(child);
    }
    return cell;
  }
  static plat::ui::ImageView* imageOf(plat::Node* cell) {
    // The cast gives null if the node is missing or is no image view, and the tests use the result
    // unchecked, so they need a cell from makeCell().
    return dynamic_cast<plat::ui::ImageView*>(plat::findByPath(cell, "item_icon.item_icon"));
  }
  plat::LogCapture m_log;
};

TEST_F(QuestIconTest, ShowsTheQuestPictureAndHidesTheDecorations) {
  plat::Node* cell = makeCell();
  QuestModel::setupTechIcon("7", cell);
  EXPECT_EQ(imageOf(cell)->getTextureFile(), "quest_7.jpg");
  for (const char* path : {"item_icon.icon_frame", "item_icon.icon_clip", "item_icon.corner_bg",
                           "item_icon.icon_corner", "item_icon.txt_count"})
    EXPECT_FALSE(plat::findByPath(cell, path)->isVisible()) << path;
}

TEST_F(QuestIconTest, AnIconIdThatIsNoPlainNameLoadsNoFile) {
  // An id with a slash or a dot, or an empty one, leaves the texture unset. The decorations are
  // hidden all the same, so a refused id still changes the cell.
  for (const char* id : {"../../etc/passwd", "a/b", "", "x.jpg"}) {
    plat::Node* cell = makeCell();
    QuestModel::setupTechIcon(id, cell);
    EXPECT_EQ(imageOf(cell)->getTextureFile(), "") << id;
    EXPECT_FALSE(plat::findByPath(cell, "item_icon.txt_count")->isVisible()) << id;
  }
  // A null cell must be tolerated; the test passes this line simply by coming back from the call.
  QuestModel::setupTechIcon("1", nullptr);
  EXPECT_TRUE(m_log.contains("[QuestModel] quest icon id \"a/b\" refused"));
}

}  // namespace
}  // namespace zarn
