// The bag window opened by the registry: what each tab lists and in which
// order, the entry cells, the red-dot counters and their delayed redraw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoreFixture.h"
#include "core/Events.h"
#include "net/protocol/ItemCGMessage.h"
#include "platform/TouchInjector.h"
#include "support/SentRequests.h"
#include "ui/framework/WindowFixture.h"
#include "ui/store/BagModule.h"

namespace zarn {
namespace {

// Takes plain ints and narrows bag, count and subBag to int16_t, so test values must fit 16 bits.
// subBag stays 0 for rows whose sub-tab doesn't matter; the materials rows pass 21, 22 or 23.
CommonItem entry(int bag, const std::string& uuid, int templateId, int count, int subBag = 0) {
  CommonItem item;
  item.bag = static_cast<int16_t>(bag);
  item.uuid = uuid;
  item.templateId = templateId;
  item.count = static_cast<int16_t>(count);
  item.subBag = static_cast<int16_t>(subBag);
  return item;
}

// Template ids 98 and 99 are deliberately absent from the set-up below: the sorting test uses them
// as unknown items, so adding them here would change what it checks.
class BagModuleTest : public test::StoreTest {
protected:
  void SetUp() override {
    StoreTest::SetUp();
    ItemTemplate& crate = addItem(10, "Crate");
    // Sort 2 puts the crate after the stone's 1, and a functionId other than 0 gives its cell a
    // use button.
    crate.sort = 2;
    crate.functionId = 3;
    addItem(11, "Stone").sort = 1;
    ItemTemplate& shield = addItem(20, "Shield");
    shield.identityTypeId = 2;
    shield.typeId = 22;
    ItemTemplate& part = addItem(30, "Part");
    part.identityTypeId = 3;
    part.typeId = 30;
    // 30 is the whole that a fragment cell counts against: 7 held is drawn as 7 of 30.
    part.fragmentTypeId = 22;
    part.fragmentNumber = 30;
  }
  // The cast gives null when the registry returns nothing or another window type.
  BagModule* open() { return dynamic_cast<BagModule*>(m_modules->showModule(module::kBag)); }
  // Reads the cells in grid order, so one comparison checks both which rows are listed and their
  // order. The uuids are copied and stay valid after a redraw.
  static std::vector<std::string> uuids(BagGrid* grid) {
    std::vector<std::string> out;
    for (BagListItem* cell : grid->getItems()) out.push_back(cell->getData().item.uuid);
    return out;
  }
};

TEST_F(BagModuleTest, TheMainBagIsSortedStrictlyUnknownItemsLast) {
  // The rows arrive out of order on purpose. The stone (sort 1) leads, the crates tie on sort 2
  // and must come out as b, c although c was saved first, and the unknown ids 98 and 99 end the
  // list as y, z.
  items.saveItems(1, {entry(1, "c", 10, 1), entry(1, "z", 99, 1), entry(1, "b", 10, 1), entry(1, "a", 11, 1),
                      entry(1, "y", 98, 1)});
  BagModule* bag = open();
  ASSERT_NE(bag, nullptr);
  EXPECT_EQ(bag->getCurTab(), 1);
  EXPECT_EQ(uuids(bag->getGrid()), (std::vector<std::string>{"a", "b", "c", "y", "z"}));
  BagListItem* unknown = bag->getGrid()->getItems().back();
  EXPECT_EQ(textOf(unknown->getLayoutNode(), "txt_name"), m_lang->getFormatStr("item template %d not found", 99));
  EXPECT_FALSE(shown(unknown->getLayoutNode(), "btn_use"));
  BagListItem* stone = bag->getGrid()->getItems()[0];
  EXPECT_FALSE(shown(stone->getLayoutNode(), "btn_use")) << "functionId 0";
  // Index 1 is crate "b" after sorting, so the request below must carry that uuid and not the
  // first saved one.
  BagListItem* crate = bag->getGrid()->getItems()[1];
  EXPECT_EQ(textOf(crate->getLayoutNode(), "txt_num"), m_lang->getFormatStr("bag_count", 1));
  ASSERT_TRUE(plat::ui::tapWidget(crate->getLayoutNode(), "btn_use"));
  const std::vector<loopback::Frame> frames = sentFrames(1);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].id, 1258);
  // The body is read in the order it was written: the bag as a short, then the uuid.
  test::BodyReader body(frames[0]);
  EXPECT_EQ(body.readShort(), 1);
  EXPECT_EQ(body.readString(), "b");
}

TEST_F(BagModuleTest, OpeningClearsTheMainCounterAndItsDotGoesTwoSecondsLater) {
  items.itemUpdate(entry(1, "c", 10, 1));
  items.itemUpdate(entry(2, "s", 20, 1, 22));
  ASSERT_EQ(items.getNewCount(ItemModel::kNewMain), 1);
  // Registered after both updates, so the single event counted below comes from opening the
  // window.
  test::EventCounter changed(kEventItemChanged);
  ResponderManager::add(&changed);
  BagModule* bag = open();
  EXPECT_EQ(items.getNewCount(ItemModel::kNewMain), 0);
  EXPECT_EQ(changed.count, 1);
  plat::Node* root = bag->getContentRoot();
  EXPECT_TRUE(shown(root, "tab.tab_1.node_notice")) << "until the delayed redraw";
  EXPECT_TRUE(shown(root, "tab.tab_2.node_notice"));
  // Ten frames of 0.19 s make 1.9 s, just short of the two-second delay; the two frames of 0.1 s
  // after them bring it to 2.1 s.
  frames(10, 0.19f);
  EXPECT_TRUE(shown(root, "tab.tab_1.node_notice"));
  frames(2, 0.1f);
  EXPECT_FALSE(shown(root, "tab.tab_1.node_notice"));
  EXPECT_TRUE(shown(root, "tab.tab_2.node_notice"));
  // The counter is a local object, so it has to leave the manager before the test returns.
  ResponderManager::remove(&changed);
}

TEST_F(BagModuleTest, TheMaterialsTabClearsOnlyItsFirstSubTabsCounter) {
  // One new item in each sub-bag. The first sub-tab lists sub-bag 22, not the lowest number, so
  // only s1 is seen when the tab opens.
  items.itemUpdate(entry(2, "s1", 20, 1, 22));
  items.itemUpdate(entry(2, "s2", 20, 1, 23));
  items.itemUpdate(entry(2, "s3", 20, 1, 21));
  BagModule* bag = open();
  ASSERT_TRUE(tap(module::kBag, "tab.tab_2"));
  MaterialTab* materials = bag->getMaterialTab();
  ASSERT_NE(materials, nullptr);
  EXPECT_EQ(materials->getCurTab(), 1);
  EXPECT_EQ(uuids(materials->getGrid()), std::vector<std::string>{"s1"});
  EXPECT_EQ(items.getNewCount(ItemModel::kNewSub22), 0);
  EXPECT_EQ(items.getNewCount(ItemModel::kNewSub23), 1);
  // 2.5 s, enough for the delayed redraw. Of three new items one was cleared, which leaves 2 on
  // the outer tab's dot.
  frames(25, 0.1f);
  EXPECT_EQ(textOf(bag->getContentRoot(), "tab.tab_2.node_notice.txt_num"), "2") << "the other two";
  EXPECT_FALSE(shown(materials->getContent(), "tab.tab_1.node_notice"));
  EXPECT_TRUE(shown(materials->getContent(), "tab.tab_2.node_notice"));
}

TEST_F(BagModuleTest, FragmentsShowTheirCountAgainstTheWholeAndOtherBagsDoNotRedraw) {
  items.saveItems(3, {entry(3, "f", 30, 7)});
  items.saveItems(1, {entry(1, "c", 10, 1)});
  BagModule* bag = open();
  // Kept only to compare addresses: a redraw that rebuilt the cells would put another object in
  // this place. It is never dereferenced.
  BagListItem* first = bag->getGrid()->getItems()[0];
  items.saveItems(2, {entry(2, "s", 20, 1, 22)});
  CommonItem other = entry(2, "s", 20, 1, 22);
  // Bag 2 changes in both ways, first as a whole list and here as a single update, and neither may
  // rebuild the main bag's grid.
  ResponderManager::dispatch<kEventItemUpdate>(&other);
  EXPECT_EQ(bag->getGrid()->getItems()[0], first);
  EXPECT_EQ(uuids(bag->getGrid()), std::vector<std::string>{"c"});
  ASSERT_TRUE(tap(module::kBag, "tab.tab_3"));
  FragmentTab* fragments = bag->getFragmentTab();
  ASSERT_NE(fragments, nullptr);
  ASSERT_EQ(fragments->getGrid()->getItems().size(), 1u);
  EXPECT_EQ(textOf(fragments->getGrid()->getItems()[0]->getLayoutNode(), "txt_num"),
            m_lang->getFormatStr("bag_fg_count", 7, 30));
}

// Each tab's list stands inside the window on the screen, where a finger
// reaches its first row's button (a tab view placed as a screen's layout
// below the window's content).
TEST_F(BagModuleTest, EachTabsFirstRowStandsInsideTheScreen) {
  items.saveItems(1, {entry(1, "c", 10, 1)});
  items.saveItems(2, {entry(2, "s", 20, 1, 22)});
  items.saveItems(3, {entry(3, "p", 30, 2)});
  BagModule* bag = open();
  ASSERT_NE(bag, nullptr);
  // A missing or empty grid counts as outside, so a tab that failed to fill fails its check
  // instead of crashing.
  const auto inside = [](BagGrid* grid) {
    if (!grid || grid->getItems().empty()) return false;
    const plat::Vec2 centre = plat::ui::worldCentre(grid->getItems().front()->getLayoutNode()->getChildByName("btn_use"));
    // The bounds are strict for a 640 by 1136 screen: a centre at x 0 or y 1136 is already
    // outside. Only the position is tested, not whether the button is shown.
    return centre.x > 0 && centre.x < 640 && centre.y > 0 && centre.y < 1136;
  };
  EXPECT_TRUE(inside(bag->getGrid())) << "the items";
  // Switches the tab by call, so the result depends on where the list stands and not on a tap
  // reaching the tab button.
  bag->showTab(2);
  ASSERT_NE(bag->getMaterialTab(), nullptr);
  EXPECT_TRUE(inside(bag->getMaterialTab()->getGrid())) << "the materials";
  bag->showTab(3);
  ASSERT_NE(bag->getFragmentTab(), nullptr);
  EXPECT_TRUE(inside(bag->getFragmentTab()->getGrid())) << "the fragments";
}

}  // namespace
}  // namespace zarn
