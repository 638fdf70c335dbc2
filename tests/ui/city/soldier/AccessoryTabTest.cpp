// The soldier accessory tab on its own in a test layer and the soldier
// manager built on it: pages and their order, the selection through
// refreshes and shrinking pages, the property formats, the function gates,
// and the manager's count, frame, notices and openers.
#include <gtest/gtest.h>

#include "SoldierFixture.h"
#include "core/LayerManager.h"
#include "ui/city/army/BuildArmyModule.h"
#include "ui/city/army/SoldierDetailModule.h"
#include "ui/city/army/SoldierInfoModule.h"

namespace zarn {
namespace {

// Drives the accessory tab directly and then the manager window around it, comparing what they
// show with units held in the soldier model. Tests store template rows and units first, open the
// view, and then change the model and either call updateSoldierPageview or dispatch an event,
// because a change in the model alone does not redraw. The selection is tracked by uuid, while
// pages and item nodes follow the sorted list, so many checks look at both after a refresh.
class AccessoryTabTest : public test::SoldierTest {
protected:
  AccessoryTab* openTab() {
    // The tab is made without the module registry, so nothing fills it by itself: it is attached
    // to a layer, filled from the model, and given one frame before a test reads it. Units must be
    // stored before this call.
    auto* tab = plat::createAndInit<AccessoryTab>();
    if (!tab) return nullptr;
    LayerManager::ModuleLayer()->addChild(tab);
    tab->updateSoldierPageview();
    endFrame();
    return tab;
  }
  // Units of one template each, quality 2, uuids from 1.
  void units(int count, int firstId = 100) {
    // Unit i gets uuid i + 1 and template firstId + i, so units(17) gives uuids 1 to 17 on rows
    // 100 to 116.
    for (int i = 0; i < count; ++i) {
      soldierRow(firstId + i, "Unit" + std::to_string(i));
      own(i + 1, firstId + i, 10);
    }
  }
  // The server's list without the units from the uuid on.
  void keepBelow(int64_t uuid) {
    // The units to keep are collected in a list of their own before the save replaces the stored
    // ones. The bound is exclusive: keepBelow(6) leaves uuids 1 to 5, and keepBelow(1) leaves
    // none.
    std::vector<SoldierDetailInfoData> kept;
    for (const auto& [id, soldier] : m_soldiers.getSoldierDetailInfos())
      if (soldier.uuid < uuid) kept.push_back(soldier);
    m_soldiers.saveSoldierDetailInfos(kept);
  }
  // The walk starts at the node itself, so a node counts as inside itself. A null node gives
  // false.
  static bool isInside(const plat::Node* node, const plat::Node* ancestor) {
    for (; node; node = node->getParent())
      if (node == ancestor) return true;
    return false;
  }
  static std::vector<int64_t> uuids(const AccessoryTab* tab) {
    std::vector<int64_t> out;
    for (const SoldierDetailInfoData& soldier : tab->getSoldiers()) out.push_back(soldier.uuid);
    return out;
  }
};

TEST_F(AccessoryTabTest, PagesFollowTheUnitCountAndTheFirstPageStays) {
  // A page takes eight units, so 17 fill two pages and put one on the third. That is why unit 17
  // is looked for on page index 2 and the second item there is hidden.
  units(17);
  AccessoryTab* tab = openTab();
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(tab->getPageView()->getPageCount(), 3u);
  EXPECT_EQ(tab->getCurUuid(), 1) << "the first in order";
  // Kept to compare by address later: the first page has to be the same widget after the shrink,
  // not a new one in its place.
  plat::ui::Widget* first = tab->getPageView()->getPage(0);
  ASSERT_NE(tab->getItemNode(17), nullptr);
  EXPECT_TRUE(isInside(tab->getItemNode(17), tab->getPageView()->getPage(2)));
  EXPECT_FALSE(visibleAt(tab->getPageView()->getPage(2), "content.peijian_scroll_item_2"));
  EXPECT_FALSE(enabledAt(tab->getLayout(), "btn_left"));
  EXPECT_TRUE(enabledAt(tab->getLayout(), "btn_right"));

  // Unit 17 selected on page 3, then the count drops to 5: the page view
  // keeps its first page only, and the vanished selection clears the view.
  tab->onItemClick(DisplayUtil::FindChildByName(tab->getItemNode(17), "btn"));
  ASSERT_EQ(tab->getCurUuid(), 17);
  keepBelow(6);
  tab->updateSoldierPageview();
  endFrame();
  EXPECT_EQ(tab->getPageView()->getPageCount(), 1u);
  EXPECT_EQ(tab->getPageView()->getPage(0), first);
  EXPECT_EQ(tab->getCurButton(), nullptr) << "its button went with its page";
  EXPECT_FALSE(visibleAt(tab->getLayout(), "army_photo"));
  // With no unit to show, the property line goes back to zero instead of keeping the figures of
  // the unit that left.
  EXPECT_EQ(textAt(tab->getLayout(), "property_node.property_1.txt"), "Damage 0.0");
  // Five units are left, so item 6 is the first that must be hidden on the page that stays.
  EXPECT_FALSE(visibleAt(first, "content.peijian_scroll_item_6"));

  // No unit at all: one page, every item hidden.
  keepBelow(1);
  // An empty list still needs a page, so the count is 1 and not 0, and even the first item is
  // hidden.
  tab->updateSoldierPageview();
  EXPECT_EQ(tab->getPageView()->getPageCount(), 1u);
  EXPECT_FALSE(visibleAt(first, "content.peijian_scroll_item_1"));
}

TEST_F(AccessoryTabTest, UnitsAreOrderedByRowQualityLevelAndId) {
  soldierRow(100, "A").quality = 3;
  soldierRow(101, "B").quality = 5;
  soldierRow(102, "C").quality = 3;
  soldierRow(103, "D").quality = 3;
  own(1, 100, 1, 4);
  own(2, 101, 1, 1);
  own(3, 102, 1, 4);
  own(4, 103, 1, 9);
  own(5, 999, 1, 50);  // no template row: last
  AccessoryTab* tab = openTab();
  ASSERT_NE(tab, nullptr);
  // Unit 2 leads with quality 5. The other three with a row share quality 3, so level 9 puts unit
  // 4 next, and units 1 and 3, both at level 4, fall back to ascending id. Unit 5 comes last in
  // spite of its level of 50.
  EXPECT_EQ(uuids(tab), (std::vector<int64_t>{2, 4, 1, 3, 5}));
  // The comparison must never hold in both directions, as a standard sort demands of its ordering.
  // The loops also pair each unit with itself, which checks that no unit comes before itself.
  for (const SoldierDetailInfoData& a : tab->getSoldiers())
    for (const SoldierDetailInfoData& b : tab->getSoldiers())
      EXPECT_FALSE(AccessoryTab::compairArmy(a, b) && AccessoryTab::compairArmy(b, a));
  EXPECT_TRUE(visibleAt(tab->getItemNode(5), "btn")) << "still takes a slot";
}

TEST_F(AccessoryTabTest, TheSelectionSurvivesARefreshAndShowsTheUnitsLines) {
  units(12);
  // The stored unit is edited in place, so no event goes out. The reference is used again near the
  // end of the test, so the stored list must not be replaced in between.
  SoldierDetailInfoData& tenth = const_cast<SoldierDetailInfoData&>(*m_soldiers.getSoldierDetailInfoByUuid(10));
  tenth.property.moveSpeed = 12.9f;
  // Two formats are told apart here: the speed drops its fraction, 12.9 to 12, while the damage is
  // rounded to one decimal, 12.96 to 13.0.
  tenth.property.damage = 12.96f;
  ArrayInfoData array;
  array.index = 1;
  array.armies.emplace_back();
  // A formation entry that names uuid 10 is what makes the state text appear for that unit.
  array.armies.back().soldierUuid = 10;
  m_soldiers.updateArrayInfo(array);
  AccessoryTab* tab = openTab();
  ASSERT_NE(tab, nullptr);
  tab->onItemClick(DisplayUtil::FindChildByName(tab->getItemNode(10), "btn"));
  EXPECT_EQ(tab->getCurUuid(), 10);
  EXPECT_FALSE(enabledAt(tab->getItemNode(10), "btn"));
  EXPECT_TRUE(enabledAt(tab->getItemNode(1), "btn")) << "the first one's look is given back";
  plat::Node* root = tab->getLayout();
  EXPECT_TRUE(visibleAt(root, "txt_state")) << "in a formation";
  EXPECT_EQ(textAt(root, "property_node.property_2.txt"), "Move speed 12");
  EXPECT_EQ(textAt(root, "property_node.property_1.txt"), "Damage 13.0");
  EXPECT_EQ(textAt(root, "txt_level"), "1");

  // Tapping it again changes nothing and keeps it disabled.
  tab->onItemClick(DisplayUtil::FindChildByName(tab->getItemNode(10), "btn"));
  EXPECT_FALSE(enabledAt(tab->getItemNode(10), "btn"));

  // A refresh on page 1 comes back to the unit's page 2.
  tab->getPageView()->setCurrentPageIndex(0);
  tab->updateSoldierPageview();
  // The page view gets several frames to settle before its index is read.
  frames(30);
  EXPECT_EQ(tab->getCurUuid(), 10);
  EXPECT_EQ(tab->getPageView()->getCurrentPageIndex(), 1u);
  EXPECT_FALSE(enabledAt(tab->getItemNode(10), "btn"));

  // The unit's own 3274 redraws; another's does not.
  tenth.property.moveSpeed = 20;
  // Both dispatches pass 0 as the first argument, so only the uuid decides whether the view
  // redraws. The text still reads 12 after the event for unit 3, although the stored speed is
  // already 20.
  ResponderManager::dispatch<kEventSoldierNumUpdate>(0, 3LL);
  EXPECT_EQ(textAt(root, "property_node.property_2.txt"), "Move speed 12");
  ResponderManager::dispatch<kEventSoldierNumUpdate>(0, 10LL);
  EXPECT_EQ(textAt(root, "property_node.property_2.txt"), "Move speed 20");
}

TEST_F(AccessoryTabTest, ClosedFunctionsOpenNothingAndOpenOnesGetTheUnit) {
  units(1);
  // The added row asks for headquarters level 99 while the fixture's stands at 12, which keeps
  // function 114 closed.
  closeFunc(114);
  AccessoryTab* tab = openTab();
  ASSERT_NE(tab, nullptr);
  ASSERT_TRUE(tapAt(tab->getLayout(), "btn_lantu"));
  endFrame();
  EXPECT_EQ(openOf<AccessoryBlueprintModule>(module::kAccessoryBlueprint), nullptr);
  EXPECT_EQ(toasts.size(), 1u) << "the function's own tip";
  // The same tab is tapped again with no event in between, so the gate has to be read at the tap
  // and not remembered from when the tab was opened.
  openFunc(114);
  ASSERT_TRUE(tapAt(tab->getLayout(), "btn_lantu"));
  endFrame();
  auto* blueprint = openOf<AccessoryBlueprintModule>(module::kAccessoryBlueprint);
  ASSERT_NE(blueprint, nullptr);
  EXPECT_EQ(blueprint->getData().uuid, 1);
  EXPECT_EQ(blueprint->getParent(), LayerManager::PanelLayer());
  blueprint->remove();
  endFrame();

  ASSERT_TRUE(tapAt(tab->getLayout(), "btn_skill_upgrade"));
  endFrame();
  auto* skills = openOf<SoldierSkillUpgradeModule>(module::kSoldierSkillUpgrade);
  ASSERT_NE(skills, nullptr);
  // The fixture resets this static to 0 before each test, so the 1 can only come from the tap.
  EXPECT_EQ(SoldierSkillUpgradeModule::curUuid, 1);
  skills->remove();
  endFrame();

  ASSERT_TRUE(tapAt(tab->getLayout(), "btn_info"));
  endFrame();
  auto* tip = openOf<SoldierInfoModule>(module::kSoldierInfo);
  ASSERT_NE(tip, nullptr);
  // The info window is given the template row, so the id is 100 and not the unit's uuid of 1.
  EXPECT_EQ(tip->getData().id, 100);
}

class SoldierManagerTest : public test::SoldierTest {};

TEST_F(SoldierManagerTest, OpensOnItsUnitAndAnUnknownUuidSelectsNothing) {
  SoldierTemplate& row = soldierRow(100, "Tank");
  // Quality 4 sorts unit 7 ahead of unit 8, so opening on 8 cannot pass by simply taking the first
  // unit in the list.
  row.quality = 4;
  soldierRow(101, "Gun");
  own(7, 100, 42, 3);
  own(8, 101, 5, 3);
  SoldierManagerModule* manager = openManager(8);
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->getParent(), LayerManager::ModuleLayer());
  SoldierManagerTab* tab = manager->getTab();
  EXPECT_EQ(tab->getCurUuid(), 8);
  plat::Node* root = tab->getLayout();
  EXPECT_EQ(textAt(root, "txt_armycount_num"), "Units: 5");
  EXPECT_EQ(textAt(manager->getContentRoot(), "txt_title"), "Soldier manager");
  EXPECT_NE(manager->getContentNode("Node.btn_lantu"), nullptr);

  // 3274 of the shown unit redraws its count; another unit's does not.
  const_cast<SoldierDetailInfoData*>(m_soldiers.getSoldierDetailInfoByUuid(8))->count = 9;
  const_cast<SoldierDetailInfoData*>(m_soldiers.getSoldierDetailInfoByUuid(7))->count = 1;
  ResponderManager::dispatch<kEventSoldierNumUpdate>(0, 7LL);
  EXPECT_EQ(textAt(root, "txt_armycount_num"), "Units: 5");
  ResponderManager::dispatch<kEventSoldierNumUpdate>(0, 8LL);
  EXPECT_EQ(textAt(root, "txt_armycount_num"), "Units: 9");

  // An unknown uuid is kept as the current one and not swapped for the first unit. The list stays
  // full, while the parts that describe a unit are hidden.
  manager->setData(555);
  EXPECT_EQ(tab->getCurUuid(), 555);
  EXPECT_EQ(tab->getSoldiers().size(), 2u) << "every unit is still listed";
  EXPECT_FALSE(visibleAt(root, "txt_armycount_num"));
  EXPECT_FALSE(visibleAt(root, "btn_lantu.node_notice"));
  EXPECT_FALSE(visibleAt(root, "army_photo"));
}

TEST_F(SoldierManagerTest, ButtonsAndNoticesFollowTheUnitAndTheFunctions) {
  SoldierTemplate& top = soldierRow(100, "Tank");
  // No next level marks the top of the soldier's line, which disables the upgrade button and hides
  // its notice.
  top.nextLevelId = 0;
  top.baseTempId = 100;
  AccessoriesTemplate& far = accessory(9001, 2, 1, 9002);  // free, but its slot needs headquarters 15
  accessory(9002, 2, 2, 0);
  (void)far;
  SoldierDetailInfoData& unit = own(7, 100, 10, 5);
  // The slot opens at headquarters 15 and the fixture gives 12, so the notice stays hidden even
  // though accessory 9001 has a next level.
  unit.accessories = {slot(9001, 1, 15)};
  closeFunc(187);
  SoldierManagerModule* manager = openManager(7);
  ASSERT_NE(manager, nullptr);
  plat::Node* root = manager->getTab()->getLayout();
  EXPECT_FALSE(enabledAt(root, "btn_upgrade")) << "top soldier level";
  EXPECT_FALSE(visibleAt(root, "btn_upgrade.node_notice"));
  EXPECT_FALSE(visibleAt(root, "btn_lantu.node_notice")) << "the slot's headquarters level is not reached";
  EXPECT_FALSE(visibleAt(root, "btn_skill_upgrade"));
  openFunc(187);
  // Opening the function only changes its table row; this event is what makes the window show the
  // button.
  ResponderManager::dispatch<kEventFuncOpenClosed>();
  EXPECT_TRUE(visibleAt(root, "btn_skill_upgrade"));
  // Headquarters 12 against a need of 12 counts as reached, so the notice appears at equality,
  // once the unit's own update event arrives.
  unit.accessories = {slot(9001, 1, 12)};
  ResponderManager::dispatch<kEventSoldierUpdate>(100, 7LL);
  EXPECT_TRUE(visibleAt(root, "btn_lantu.node_notice"));

  ASSERT_TRUE(tapAt(root, "btn_produce"));
  endFrame();
  auto* production = openOf<BuildArmyModule>(module::kBuildArmy);
  ASSERT_NE(production, nullptr);
  EXPECT_EQ(production->getParent(), LayerManager::ModuleLayer());
}

TEST_F(SoldierManagerTest, UpgradeOpensTheTroopDetailOnTheUnitsRow) {
  // The soldier fixture registers four windows and this is not among them, so its builder is set
  // before the tap that opens it.
  m_modules->setBuilder(module::kSoldierDetail, &plat::createAndInit<SoldierDetailModule>);
  // A next level is set and row 101 exists, so the button is enabled. The window must still get
  // row 100, the one the unit has now.
  soldierRow(100, "Tank").nextLevelId = 101;
  soldierRow(101, "Tank II");
  own(7, 100, 10, 5);
  SoldierManagerModule* manager = openManager(7);
  ASSERT_NE(manager, nullptr);
  plat::Node* root = manager->getTab()->getLayout();
  EXPECT_TRUE(enabledAt(root, "btn_upgrade"));
  ASSERT_TRUE(tapAt(root, "btn_upgrade"));
  endFrame();
  auto* detail = openOf<SoldierDetailModule>(module::kSoldierDetail);
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->getParent(), LayerManager::ModuleLayer());
  EXPECT_EQ(detail->getData().id, 100) << "the unit's own row";
  EXPECT_EQ(detail->getOwnedUuid(), 7);
}

TEST_F(SoldierManagerTest, TheTroopRowOpensTheManagerOnItsUnit) {
  SoldierTemplate& row = soldierRow(100, "Tank");
  row.researchNeedLevel = 1;
  own(7, 100, 42, 6);
  research({100});
  update(record(2, 10, "Factory"));
  BuildingBaseModule* popup = open(2);
  ASSERT_NE(popup, nullptr);
  popup->showTab(2);
  endFrame();
  auto* list = tabOf<ResearchSoldierTab>(popup, 2);
  ASSERT_NE(list, nullptr);
  // The troop list is keyed by template id, here 100, while the manager selects by uuid, so the
  // tap has to lead from row 100 to the owned unit 7.
  ASSERT_TRUE(tapAt(list->getRsoldierItem(100)->getLayout(), "btn_upgrade"));
  endFrame();
  auto* manager = openOf<SoldierManagerModule>(module::kSoldierManager);
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->getTab()->getCurUuid(), 7);
}

}  // namespace
}  // namespace zarn
