// The item tip and the items-received window as the item model opens them:
// the sources a tip lists, the mission source that waits for its answer,
// the combine view, and the two grids and card forms of what was received.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoreFixture.h"
#include "core/Events.h"
#include "core/LayerManager.h"
#include "core/ResponderManager.h"
#include "platform/CSLoader.h"
#include "platform/MainThread.h"
#include "platform/Sprite.h"
#include "platform/SpriteFrameCache.h"
#include "platform/TouchInjector.h"
#include "ui/store/ItemGetAllModule.h"
#include "ui/store/ItemTipsModule.h"

namespace zarn {
namespace {

// Fills the item, drop and fragment tables, lets ItemModel open a window, then looks that window
// up by module type and reads its cells and texts. A tapped mission source sends a request and
// becomes the waiting cell; the tests play the server's part by dispatching kEventMissionState,
// whose first argument is 1 for an open mission and 0 for a closed one. Table rows have to be
// added before the window opens, since the tip's grid is read straight after opening. Checks that
// depend on an animation or on a window closing come only after frames have been run or the frame
// has been ended.
class ItemTipsTest : public test::StoreTest {
protected:
  // The headquarters level is the line between reached and locked drops: with level 10, a drop at
  // npcLevel 3 counts as reached and one at 12 as locked.
  void SetUp() override {
    StoreTest::SetUp();
    BuildingInfoData hq;
    hq.buildingType = BuildingModel::kHeadquarters;
    hq.level = 10;
    buildings.saveBuildingDatas({hq});
  }
  // The tests only ask whether the mission window came up, and look it up as a plain BaseUIModule,
  // so its real content is not needed here.
  std::vector<ModuleType> standIns() override { return {module::kMission}; }

  // The row's id doubles as its npcId, so a test that expects arrow npc 2 is really asking for row
  // 2. Levels and mission ids are free to differ, which lets one helper build both reached and
  // locked drops.
  static void addDrop(int id, int itemId, int npcLevel, int missionId) {
    MissionDropTemplate row;
    row.id = id;
    row.itemId = itemId;
    row.npcLevel = npcLevel;
    row.missionId = missionId;
    row.cityId = missionId * 10;
    row.npcId = id;
    row.missionName = "m" + std::to_string(id);
    MissionDropTemplate::Instance()->add(row);
  }
  // Looks the window up afresh on each call, so a test that opens a second tip must take the new
  // return value instead of keeping its old pointer.
  ItemTipsModule* openTip(const ItemTemplate& item) {
    ItemModel::showItemTip(item);
    return window<ItemTipsModule>(module::kItemTips);
  }
  // The sources' button shows the list; then a source's own button.
  bool tapSource(ItemTipsModule* tip, std::size_t index) {
    // The sources' button is pressed only while the list is hidden, so a second call in the same
    // test goes straight to the source. A failed press gives false, which the callers' ASSERT_TRUE
    // reports.
    if (!shown(tip->getContentRoot(), "node_item_drop_view") && !tap(module::kItemTips, "node_item.node_drop.btn_drop"))
      return false;
    // The index must be within the grid: at() throws for a source that is not listed.
    return plat::ui::tapWidget(tip->getGrid()->getItems().at(index)->getLayoutNode(), "btn_1");
  }
  // The drop rows the tip lists, by row id.
  static std::vector<int> listedDrops(ItemTipsModule* tip) {
    // A cell without a drop row gives 0, so a source that comes from a plain jump text shows up in
    // the comparison instead of being dereferenced as null.
    std::vector<int> ids;
    for (ItemTipsItem* cell : tip->getGrid()->getItems()) ids.push_back(cell->getData().drop ? cell->getData().drop->id : 0);
    return ids;
  }
};

TEST_F(ItemTipsTest, MissionSourcesAreChosenFromReachedAndLockedDrops) {
  struct Case {
    const char* name;
    std::vector<int> reachedLevels;  // at most 10 is reached
    std::vector<int> lockedLevels;
    std::vector<int> listed;  // drop ids: reached from 1, locked from 101
  };
  // At most three drops are listed, in rising level order with the reached ones first. In the
  // first case drop 1 has level 3 and drop 2 level 1, hence 2, 1, then the locked 101. With one
  // reached and three locked, two places remain and go to the lowest locked levels, 11 and 12,
  // which are drops 101 and 102.
  const std::vector<Case> cases = {
      {"three or fewer: all, reached first", {3, 1}, {12}, {2, 1, 101}},
      {"two reached and two locked", {1, 2}, {11, 12}, {1, 2, 101}},
      {"five reached, none locked: the highest three", {1, 2, 3, 4, 5}, {}, {3, 4, 5}},
      {"one reached and three locked", {1}, {11, 12, 13}, {1, 101, 102}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases reuse drop ids 1 and 101 upwards for the same item 500, so the table is rebuilt;
    // rows left from the previous case would otherwise join the next list.
    MissionDropTemplate::Destroy();
    MissionDropTemplate::Init();
    for (std::size_t i = 0; i < c.reachedLevels.size(); ++i)
      addDrop(static_cast<int>(i) + 1, 500, c.reachedLevels[i], 100 + static_cast<int>(i));
    for (std::size_t i = 0; i < c.lockedLevels.size(); ++i)
      addDrop(static_cast<int>(i) + 101, 500, c.lockedLevels[i], 200 + static_cast<int>(i));
    ItemTemplate& item = addItem(500, "Plate");
    // With the text 38 the tip lists the item's mission drops; other texts, such as 25 in the next
    // test, give one source without a drop row.
    item.jump2 = "38";
    ItemTipsModule* tip = openTip(item);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(listedDrops(tip), c.listed);
    EXPECT_TRUE(shown(tip->getContentRoot(), "node_item.node_drop"));
    // The tip is removed and the frame ended before the next case, so that case reads a tip opened
    // for its own drops.
    tip->remove();
    test::TestWorld::endFrame();
  }
}

TEST_F(ItemTipsTest, SourcesFollowTheJumpTextsAndFallBackToTheFragmentsDrops) {
  ItemTemplate& plain = addItem(600, "Nothing");
  ItemTipsModule* tip = openTip(plain);
  ASSERT_NE(tip, nullptr);
  EXPECT_FALSE(shown(tip->getContentRoot(), "node_item.node_drop")) << "no jump text";

  ItemTemplate& shopOnly = addItem(601, "Shop item");
  shopOnly.jump2 = "25";
  tip = openTip(shopOnly);
  ASSERT_EQ(tip->getGrid()->getItems().size(), 1u);
  EXPECT_EQ(tip->getGrid()->getItems()[0]->getData().jump, "25");
  EXPECT_EQ(textOf(tip->getGrid()->getItems()[0]->getLayoutNode(), "txt_name"), m_lang->getStr("jump_type_name_25"));

  // The only drop row belongs to fragment 603, and item 602 has none. Row 7 can therefore appear
  // only if the tip goes from the whole item through the mapping to its fragment.
  FragmentMappingTemplate mapping;
  mapping.id = 1;
  mapping.itemId = 602;
  mapping.fragmentId = 603;
  FragmentMappingTemplate::Instance()->add(mapping);
  addDrop(7, 603, 2, 101);
  ItemTemplate& whole = addItem(602, "Card");
  whole.jump1 = "38";
  tip = openTip(whole);
  EXPECT_EQ(listedDrops(tip), std::vector<int>{7}) << "the fragment's drops";
}

TEST_F(ItemTipsTest, OnlyTheLastPressedMissionSourceActsOnTheAnswer) {
  addDrop(1, 700, 1, 1201);
  addDrop(2, 700, 2, 1302);
  ItemTemplate& item = addItem(700, "Plate");
  item.jump1 = "38";
  ItemTipsModule* tip = openTip(item);
  ASSERT_EQ(tip->getGrid()->getItems().size(), 2u);
  // Reading the sent ids also empties the record, so the later check sees just the two requests
  // made by the taps.
  sentIds();
  ASSERT_TRUE(tapSource(tip, 0));
  ASSERT_TRUE(tapSource(tip, 1));
  EXPECT_EQ(sentIds(), (std::vector<short>{3171, 3171}));
  // A single answer arrives for two requests. It must go to the cell pressed last: row 2 with map
  // 1302, not row 1 with map 1201.
  ResponderManager::dispatch<kEventMissionState>(1, 0);
  EXPECT_EQ(missions.m_showMapId, 1302) << "the second source's enemy";
  EXPECT_EQ(missions.m_showDifficulty, 3);
  EXPECT_EQ(missions.m_arrowNpcId, 2);
  EXPECT_NE(window<BaseUIModule>(module::kMission), nullptr) << "the mission map opens";
}

TEST_F(ItemTipsTest, AClosedMissionToastsAndAPlainSourceClosesTheTip) {
  addDrop(1, 701, 1, 1201);
  ItemTemplate& item = addItem(701, "Plate");
  item.jump1 = "38";
  // The two jump texts give two sources in order: index 0 is the mission drop, index 1 the text
  // 999, which has no known target.
  item.jump2 = "999";
  ItemTipsModule* tip = openTip(item);
  ASSERT_EQ(tip->getGrid()->getItems().size(), 2u);
  test::ShownLines toasts{ui, "notice|"};
  ASSERT_TRUE(tapSource(tip, 0));
  ResponderManager::dispatch<kEventMissionState>(0, 0);
  EXPECT_EQ(toasts, std::vector<std::string>{m_lang->getStr("jump_on_show_npc_not_open")});
  // The refused mission must leave the tip open, or there would be no second source to tap here.
  ASSERT_TRUE(tapSource(tip, 1));
  // The tip is looked up only after the queued main-thread work has run and the frame has ended;
  // checking right after the tap could still find it.
  plat::drainMainThreadQueue();
  test::TestWorld::endFrame();
  EXPECT_EQ(window<ItemTipsModule>(module::kItemTips), nullptr) << "an unknown jump still closes the tip";
}

TEST_F(ItemTipsTest, ATipClosedWhileItsSourceWaitsIgnoresTheLateAnswer) {
  addDrop(1, 702, 1, 1201);
  ItemTemplate& item = addItem(702, "Plate");
  item.jump1 = "38";
  ItemTipsModule* tip = openTip(item);
  ASSERT_TRUE(tapSource(tip, 0));
  EXPECT_NE(ItemTipsItem::waitingCell(), nullptr);
  ASSERT_TRUE(tap(module::kItemTips, "panel_close_self"));
  test::TestWorld::endFrame();
  // The waiting cell is reached through the class and not through a tip, so it outlives no window
  // by itself: closing the tip has to clear it, or the late answer below would reach a cell that
  // is gone.
  EXPECT_EQ(ItemTipsItem::waitingCell(), nullptr);
  ResponderManager::dispatch<kEventMissionState>(1, 0);
  EXPECT_EQ(window<BaseUIModule>(module::kMission), nullptr);
}

TEST_F(ItemTipsTest, TheDropListOpensByItselfAfterTheAnimationAndTheCombineViewShowsFragments) {
  FragmentMappingTemplate mapping;
  mapping.id = 1;
  // Item 801 is the whole card and 800 its fragment; this row is what links the tapped fragment to
  // something it can be combined into.
  mapping.itemId = 801;
  mapping.fragmentId = 800;
  FragmentMappingTemplate::Instance()->add(mapping);
  addItem(801, "Card");
  ItemTemplate& fragment = addItem(800, "Fragment");
  fragment.identityTypeId = 3;
  fragment.fragmentNumber = 30;
  fragment.jump1 = "25";
  // A tapped icon that asks for the drop list.
  plat::Node* icon = plat::CSLoader::createNode("csd/panel/common/icon_item.csb");
  LayerManager::PanelLayer()->addChild(icon);
  ItemModel::setupItemIconOfNode(fragment, icon, false, 0, true, false, true);
  ASSERT_TRUE(plat::ui::tapWidget(icon, "size"));
  ItemTipsModule* tip = window<ItemTipsModule>(module::kItemTips);
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(tip->getShowDrop());
  // The wish to show the drops is already recorded, but the list stays hidden until the opening
  // animation has run; the frames further down carry it past that point.
  EXPECT_FALSE(shown(tip->getContentRoot(), "node_item_drop_view"));
  EXPECT_TRUE(tip->getCombine());
  // No fragment was given to the player, so the first number is 0; the second is the template's
  // fragmentNumber, 30.
  EXPECT_EQ(textOf(tip->getContentRoot(), "node_item_combine_view.txt_num"), "0/30");
  frames(30);
  EXPECT_TRUE(shown(tip->getContentRoot(), "node_item_drop_view"));
  EXPECT_TRUE(shown(tip->getContentRoot(), "node_item_combine_view"));
}

TEST_F(ItemTipsTest, ReceivedItemsSplitIntoItemsAndCardsAndTheAnimationFlagFollows) {
  addItem(1, "a");
  addItem(2, "b");
  addItem(3, "c");
  addItem(4, "card").typeId = 23;
  ItemTemplate& part = addItem(5, "card part");
  part.typeId = 30;
  // The part's own type is 30, but it is sorted by the type it builds: fragmentTypeId 23 puts it
  // among the cards next to item 4.
  part.fragmentTypeId = 23;
  auto pair = [](int key, int value) {
    KeyValuePairIntData p;
    p.key = key;
    p.value = value;
    return p;
  };
  // Items and cards are mixed on purpose, with 99 having no template. Each grid keeps the order
  // received: 1, 2, 3 on one side and 4, 5 on the other.
  ItemModel::onItemGetAll({pair(1, 1), pair(4, 1), pair(2, 5), pair(99, 1), pair(5, 2), pair(3, 7)});
  auto* got = window<ItemGetAllModule>(module::kItemGetAll);
  ASSERT_NE(got, nullptr);
  std::vector<int> plain, cards;
  for (ItemGetAllItem* cell : got->getItemGrid()->getItems()) plain.push_back(cell->getData().key);
  for (ItemGetAllItem* cell : got->getCardGrid()->getItems()) cards.push_back(cell->getData().key);
  EXPECT_EQ(plain, (std::vector<int>{1, 2, 3})) << "the unknown item is skipped";
  EXPECT_EQ(cards, (std::vector<int>{4, 5}));
  EXPECT_EQ(got->getCardGrid()->getItems()[0]->getWidth(), 165);
  EXPECT_LT(got->getCardGrid()->getPositionY(), got->getItemGrid()->getPositionY()) << "cards below";
  EXPECT_FALSE(got->isAniOver());
  frames(30);
  EXPECT_TRUE(got->isAniOver());
  // Asked again while open: the animation replays and grid 1 is refilled.
  ItemModel::onItemGetAll({pair(2, 1)});
  // The pointer from the first opening is still used, so the second call has to reuse the open
  // window. One cell afterwards means the three earlier items were replaced, not added to.
  EXPECT_FALSE(got->isAniOver());
  EXPECT_EQ(got->getItemGrid()->getItems().size(), 1u);
  PetTemplate officer;
  officer.name = "Vera";
  // An officer switches the same window to its photo form, so the scroll with the grids must be
  // hidden and not merely covered.
  ItemModel::onItemGetPet(officer);
  EXPECT_FALSE(shown(got->getContentRoot(), "node_bg.scroll"));
  EXPECT_TRUE(shown(got->getContentRoot(), "node_bg.node_photo"));
  EXPECT_EQ(textOf(got->getContentRoot(), "node_bg.node_photo.txt_name"), "Vera");
}

TEST_F(ItemTipsTest, TheReceivedCardsTitleNamesTheOfficerOrTheUnit) {
  // The title is compared by sprite frame name, so the frames have to be loaded before the window
  // picks one.
  ASSERT_TRUE(plat::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/placeholders.plist"));
  auto title = [this] {
    auto* got = window<ItemGetAllModule>(module::kItemGetAll);
    auto* sprite = got ? DisplayUtil::GetChildAs<plat::Sprite>(got->getContentRoot(), "img_title") : nullptr;
    return sprite ? sprite->getSpriteFrameName() : std::string("<none>");
  };
  PetTemplate officer;
  officer.name = "Vera";
  ItemModel::onItemGetPet(officer);
  EXPECT_EQ(title(), "tip_pet.png");
  SoldierTemplate soldier;
  soldier.name = "Lancer";
  // The window is still open from the officer, so this also checks that the old title is replaced.
  ItemModel::onItemGetSoldier(soldier);
  EXPECT_EQ(title(), "tip_army.png");
}

}  // namespace
}  // namespace zarn
