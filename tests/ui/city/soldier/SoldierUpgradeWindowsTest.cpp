// The accessory upgrade, the blueprint and the skill window: rows by
// accessory type, the discount, the throttle and the headquarters gate;
// the blueprint's layout, locks, greyed lines and kept slot; the skill
// window's remembered position, effects on a rise only, locked and top
// states; what each sends.
#include <gtest/gtest.h>

#include "SoldierFixture.h"
#include "core/LayerManager.h"
#include "net/protocol/SoldierCGMessage.h"
#include "ui/city/army/ArmyShared.h"

namespace zarn {
namespace {

// Drives the three windows through the module layer and reads the outcome back by node name. A
// test first seeds template rows and, where needed, an owned unit, then opens its window with an
// accessory or a unit's details. From there it taps buttons, calls handlers or stores a changed
// copy of the unit, and checks texts, visibility, enabled states, toasts and sent frames. The
// windows read shared template tables and the soldier model, so rows have to be in place before a
// window is filled. The skill tests share a second layer of seeded skills and units, which the
// requirement-row tests extend with items.
class AccessoryUpgradeTest : public test::SoldierTest {
protected:
  // The held slot and the unit's template go in before the frame ends, so callers read a filled
  // window. The result is null when the module is not of this type, and callers assert on it
  // before going on.
  AccessoryUpgradeInfoModule* openUpgrade(const SoldierAccessoriesInfoData& held, const SoldierTemplate* row) {
    auto* window = dynamic_cast<AccessoryUpgradeInfoModule*>(
        m_modules->showModuleInLayer(module::kAccessoryUpgradeInfo, LayerManager::PanelLayer()));
    if (window) window->setData(held, row);
    endFrame();
    return window;
  }
  // Gives nine texts in row order: name, current value, next value for rows 1 to 3. Unused rows
  // count as empty strings, so an expected list needs all nine entries.
  std::vector<std::string> rowTexts(AccessoryUpgradeInfoModule* window) {
    std::vector<std::string> out;
    for (int row = 1; row <= 3; ++row)
      for (const char* format : {"txt_%d", "txt_%d_basic", "txt_%d_upgrade"})
        out.push_back(textAt(window->getContentRoot(), StringUtil::Format(format, row)));
    return out;
  }
};

TEST_F(AccessoryUpgradeTest, RowsListTheBonusesAboveZeroWithTheNextLevels) {
  SoldierTemplate& tank = soldierRow(100, "Tank");
  // The arguments are id, type, level and the id of the next level's row; a next id of 0 means the
  // top level.
  AccessoriesTemplate& plate = accessory(9001, 2, 1, 9002);
  plate.addArmor = 5;
  plate.addHp = 40;
  AccessoriesTemplate& next = accessory(9002, 2, 2, 0);
  next.addArmor = 8;
  // The half checks the rounding of HP: 50.5 shows as "+50" here and as "50" once this row is the
  // current one.
  next.addHp = 50.5f;
  AccessoryUpgradeInfoModule* window = openUpgrade(slot(9001, 2), &tank);
  ASSERT_NE(window, nullptr);
  // The third text of a row is the next level's full value, not the gain: armour goes from 5 to 8
  // and shows "+8", not "+3". Bonuses left at zero take no row, so HP moves up to row 2.
  EXPECT_EQ(rowTexts(window), (std::vector<std::string>{"Armour", "5", "+8", "HP", "40", "+50", "", "", ""}));
  EXPECT_EQ(textAt(window->getContentRoot(), "txt_title"), "Part9001 Lv.1");

  // At the top level the next texts are empty.
  window->setData(slot(9002, 2), &tank);
  EXPECT_EQ(rowTexts(window), (std::vector<std::string>{"Armour", "8", "", "HP", "50", "", "", "", ""}));

  // The unit-level accessory grows with its level.
  tank.damageGrow = 1.5f;
  // Type 1 takes its values from the unit's growth times the accessory's level. At level 3 that is
  // 1.5 * 3 = 4.5 damage, 2 * 3 = 6 armour and 10 * 3 = 30 HP; level 4 gives 6.0, 8 and 40. Damage
  // keeps one decimal, the other two none.
  tank.armorGrow = 2;
  tank.hpGrow = 10;
  accessory(9101, 1, 3, 9102);
  accessory(9102, 1, 4, 0);
  window->setData(slot(9101, 1), &tank);
  EXPECT_EQ(rowTexts(window),
            (std::vector<std::string>{"Damage", "4.5", "+6.0", "Armour", "6", "+8", "HP", "30", "+40"}));
}

TEST_F(AccessoryUpgradeTest, TheDiscountCutsTheShownAndTestedCost) {
  SoldierTemplate& tank = soldierRow(100, "Tank");
  AccessoriesTemplate& plate = accessory(9001, 2, 1, 9002);
  plate.addArmor = 5;
  // 1001 less 20 percent is 800.8, which is cut to 800. The odd price makes the rounding visible:
  // holding exactly 800 would not be enough if the cost were rounded up.
  plate.needGold = 1001;
  accessory(9002, 2, 2, 0);
  own(7, 100, 10, 5).accessories = {slot(9001, 2)};
  KeyValuePairIntBoolData discount;
  discount.key = PlayerModel::kAccessoryDiscountSwitch;
  discount.value = true;
  // The discount needs its switch saved and the player's percentage set before the window is
  // filled, because the cost is shown from them.
  m_funcs.saveServerFuncIds({discount});
  m_player.getMutableHuman().discountPercent = 20;
  setResource(3, 800);
  AccessoryUpgradeInfoModule* window = openUpgrade(slot(9001, 2), &tank);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(visibleAt(window->getContentRoot(), "node_discount"));
  EXPECT_EQ(textAt(window->getContentRoot(), "research_node.node_list.1.txt_need"), "800");
  EXPECT_FALSE(visibleAt(window->getContentRoot(), "research_node.node_list.2"));
  // Empties what has been sent so far, so that the frame read next can be only the button's.
  takeIds();
  ASSERT_TRUE(tapAt(window->getContentRoot(), "btn_upgrade"));
  std::vector<loopback::Frame> sent = takeSent(1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, 3254);
  // The request names the unit by its 64-bit id and the slot by its 32-bit number, 7 and 2; the
  // accessory's template id 9001 is not in it.
  EXPECT_EQ(sent[0].body, test::wireBody(int64_t(7), int32_t(2)));
  // Two more taps within the second send nothing.
  clock.advanceMs(400);
  // The taps come 400 and 800 ms after the one that sent, both inside the second. The button still
  // takes them, so it is the handler that drops the request.
  ASSERT_TRUE(tapAt(window->getContentRoot(), "btn_upgrade"));
  clock.advanceMs(400);
  ASSERT_TRUE(tapAt(window->getContentRoot(), "btn_upgrade"));
  EXPECT_TRUE(takeIds().empty());
}

TEST_F(AccessoryUpgradeTest, ALockedSlotSendsNothingAndAMissingTemplateIgnoresUpdates) {
  SoldierTemplate& tank = soldierRow(100, "Tank");
  accessory(9001, 2, 1, 9002).addArmor = 5;
  accessory(9002, 2, 2, 0);
  // The third argument is the headquarters level the slot needs. The fixture's headquarters is at
  // 12, so 15 keeps the slot locked.
  own(7, 100, 10, 5).accessories = {slot(9001, 2, 15)};
  AccessoryUpgradeInfoModule* window = openUpgrade(slot(9001, 2, 15), &tank);
  ASSERT_NE(window, nullptr);
  // Called directly so that the refusal is tested whatever state the button is in.
  window->onUpgrade();
  EXPECT_EQ(toasts, std::vector<std::string>{"Not active"});
  EXPECT_TRUE(takeIds().empty());

  window->setData(slot(9001, 2), nullptr);
  // The event carries the unit's template id and its own id. With a null template the window has
  // nothing to compare the first one with, so it has to keep its data and not read through the
  // null.
  ResponderManager::dispatch<kEventSoldierUpdate>(100, 7LL);
  EXPECT_EQ(window->getData().templateId, 9001) << "no unit to follow without its template";

  // With its template, the unit's 3273 refills the same slot.
  window->setData(slot(9001, 2), &tank);
  // A copy is changed and then stored, so the window learns of the new accessory through the
  // update and not from an edit behind its back.
  SoldierDetailInfoData changed = *m_soldiers.getSoldierDetailInfoByUuid(7);
  changed.accessories = {slot(9002, 2)};
  store(changed);
  EXPECT_EQ(window->getData().templateId, 9002);
  EXPECT_EQ(textAt(window->getContentRoot(), "txt_title"), "Part9002 Lv.2");
  // The success of an upgrade is its own event without arguments; the effect node has to be
  // visible after it.
  ResponderManager::dispatch<kEventSoldierUpAccess>();
  EXPECT_TRUE(visibleAt(window->getContentRoot(), "node_effect"));
}

class BlueprintTest : public test::SoldierTest {
protected:
  // The unit must be owned already, since its details are dereferenced unchecked. A preset slot is
  // set before the data because the selection is made while filling; 0 leaves the choice to the
  // window.
  AccessoryBlueprintModule* openBlueprint(int64_t uuid, int presetSlot = 0) {
    auto* window = dynamic_cast<AccessoryBlueprintModule*>(
        m_modules->showModuleInLayer(module::kAccessoryBlueprint, LayerManager::PanelLayer()));
    if (!window) return nullptr;
    if (presetSlot) window->setSelectedSlot(presetSlot);
    window->setData(*m_soldiers.getSoldierDetailInfoByUuid(uuid));
    endFrame();
    return window;
  }
};

TEST_F(BlueprintTest, TheUnitKindPicksTheLayoutWithAFallback) {
  // A small layout with the nodes this test gets by with. Its extra node "kind_32" marks it, so
  // finding that name proves which file was loaded.
  const std::string marked = R"({"node": {"name": "Node", "children": [{"name": "kind_32"},
      {"type": "Button", "name": "btn_close"}, {"type": "Button", "name": "btn_info"},
      {"type": "Button", "name": "btn_upgrade"}, {"name": "node_property", "children": [
      {"type": "Text", "name": "name_army"}]}]}})";
  // The two digits in the file name are the category and the soldier type: 3 and 2 give lantu_32.
  shadowAsset("csd/panel/peijian/lantu/lantu_32.csb", marked);
  SoldierTemplate& gun = soldierRow(100, "Gun");
  gun.category = 3;
  gun.soldierType = 2;
  SoldierTemplate& odd = soldierRow(101, "Odd");
  // No layout exists for 9 and 9, so this unit has to end up on lantu_11, recognised below by its
  // fifth slot.
  odd.category = 9;
  odd.soldierType = 9;
  own(7, 100, 1);
  own(8, 101, 1);
  AccessoryBlueprintModule* window = openBlueprint(7);
  ASSERT_NE(window, nullptr);
  EXPECT_NE(DisplayUtil::FindChildByName(window->getLayout(), "kind_32"), nullptr);
  // The same window is given a unit of another kind, which swaps the layout, so it is fetched
  // again for the checks.
  window->setData(*m_soldiers.getSoldierDetailInfoByUuid(8));
  ASSERT_NE(window->getLayout(), nullptr);
  EXPECT_NE(DisplayUtil::FindChildByName(window->getLayout(), "btn_5"), nullptr) << "lantu_11";
  EXPECT_NE(DisplayUtil::FindChildByName(window->getLayout(), "lock_icon_5"), nullptr);
}

TEST_F(BlueprintTest, LockedSlotsGreyedLinesAndTheKeptSlotThroughARebuild) {
  SoldierTemplate& tank = soldierRow(100, "Tank");
  tank.name = "Tank";
  AccessoriesTemplate& tracks = accessory(9101, 1, 1, 9102);
  (void)tracks;
  // The level cap sits on the row of the next level. The tip for slot 1, which holds 9101, is
  // therefore read from 9102.
  accessory(9102, 1, 2, 0).takeSoldierLevelTo = 20;
  AccessoriesTemplate& optics = accessory(9201, 2, 1, 9202);
  optics.addArmor = 3;
  accessory(9202, 2, 2, 0).addArmor = 6;
  accessory(9301, 2, 1, 9302).addHp = 10;
  accessory(9302, 2, 2, 0).addHp = 20;
  SoldierDetailInfoData& unit = own(7, 100, 1, 5);
  // Slot number and accessory type are separate things: slot 3 holds an accessory of type 2. Slot
  // 2 is locked by its level 15, and slot 4 is left out to show the lock of an empty slot.
  unit.accessories = {slot(9101, 1), slot(9201, 2, 15), slot(9301, 3)};
  AccessoryBlueprintModule* window = openBlueprint(7);
  ASSERT_NE(window, nullptr);
  plat::Node* root = window->getLayout();
  EXPECT_EQ(window->getSelectedSlot(), 1) << "the first accessory's";
  EXPECT_EQ(textAt(root, "node_property.txt_tips"), "Raises the unit to level 20");
  EXPECT_EQ(textAt(root, "level_2"), "Lv.1");
  EXPECT_TRUE(visibleAt(root, "lock_icon_2"));
  EXPECT_FALSE(visibleAt(root, "lock_icon_1"));
  EXPECT_TRUE(visibleAt(root, "lock_icon_4")) << "a slot without an accessory";

  // Slot 2 needs headquarters 15; it is at 12.
  ASSERT_TRUE(tapAt(root, "btn_2"));
  EXPECT_EQ(textAt(root, "node_property.txt_level"), "Not active");
  EXPECT_EQ(textAt(root, "node_property.txt_tips"), "Opens at headquarters level 15 (now 12)");
  EXPECT_EQ(colourAt(root, "node_property.txt_tips"), army::kRed);
  EXPECT_FALSE(enabledAt(root, "btn_info"));
  EXPECT_FALSE(enabledAt(root, "btn_upgrade"));
  // The button of the selected slot is disabled, so slot 1's comes back once the selection has
  // moved to slot 2.
  EXPECT_TRUE(enabledAt(root, "btn_1"));
  // The info button is disabled for a locked slot, so the handler is called directly to reach its
  // own check.
  window->onInfo();
  EXPECT_EQ(toasts, std::vector<std::string>{"Not active"});

  // Slot 3: hp only; accuracy greyed with its texts hidden.
  ASSERT_TRUE(tapAt(root, "btn_3"));
  EXPECT_EQ(textAt(root, "node_property.txt_3_basic"), "10");
  EXPECT_EQ(textAt(root, "node_property.txt_3_upgrade"), "+20");
  EXPECT_EQ(colourAt(root, "node_property.txt_4"), plat::Color3B(99, 99, 99));
  EXPECT_FALSE(visibleAt(root, "node_property.txt_4_basic"));
  EXPECT_FALSE(visibleAt(root, "node_property.txt_4_upgrade"));
  EXPECT_EQ(textAt(root, "node_property.txt_levelup"), "to Lv.2");

  // The upgrade of slot 3 arrives: the module is rebuilt on slot 3.
  SoldierDetailInfoData changed = unit;
  // The list counts from 0, so index 2 is slot 3. The new accessory is the next and last level of
  // the one it held.
  changed.accessories[2] = slot(9302, 3);
  store(changed);
  // The rebuild replaces the layout, so the old root must not be used after the store.
  root = window->getLayout();
  EXPECT_EQ(window->getSelectedSlot(), 3);
  ASSERT_NE(window->getSelected(), nullptr);
  EXPECT_EQ(window->getSelected()->templateId, 9302);
  EXPECT_EQ(textAt(root, "level_3"), "Lv.2");
  EXPECT_FALSE(enabledAt(root, "btn_3"));
  EXPECT_EQ(textAt(root, "node_property.txt_3_upgrade"), "") << "top level";

  // Its upgrade button opens the accessory upgrade on that slot.
  ASSERT_TRUE(tapAt(root, "btn_upgrade"));
  endFrame();
  auto* upgrade = openOf<AccessoryUpgradeInfoModule>(module::kAccessoryUpgradeInfo);
  ASSERT_NE(upgrade, nullptr);
  EXPECT_EQ(upgrade->getData().accessoryId, 3);
  // Compares addresses: the upgrade window gets the very template row of the unit, not a copy.
  EXPECT_EQ(upgrade->getSoldierTemplate(), &tank);
}

TEST_F(BlueprintTest, APresetSlotIsSelectedOnOpening) {
  soldierRow(100, "Tank");
  accessory(9101, 1, 1, 0);
  accessory(9201, 2, 1, 0);
  // Slot 2 is listed first, and by default the first accessory listed is selected. Ending on slot
  // 1 therefore shows that the preset counted.
  own(7, 100, 1, 5).accessories = {slot(9201, 2), slot(9101, 1)};
  AccessoryBlueprintModule* window = openBlueprint(7, 1);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->getSelected()->templateId, 9101);
  EXPECT_FALSE(enabledAt(window->getLayout(), "btn_1"));
  EXPECT_TRUE(enabledAt(window->getLayout(), "btn_2"));
}

class SkillUpgradeTest : public test::SoldierTest {
protected:
  SoldierSkillUpgradeModule* openSkills(int64_t uuid) {
    auto* window = dynamic_cast<SoldierSkillUpgradeModule*>(
        m_modules->showModuleInLayer(module::kSoldierSkillUpgrade, LayerManager::PanelLayer()));
    if (window) window->setData(*m_soldiers.getSoldierDetailInfoByUuid(uuid));
    endFrame();
    return window;
  }
  // Any of the three requirement grids shown.
  static bool listsShown(SoldierSkillUpgradeModule* window) {
    return window->getItemGrid()->isVisible() || window->getResGrid()->isVisible() ||
           window->getLevelGrid()->isVisible();
  }
  // Removes the window if one is open and lets a frame end, so that the next opening starts anew.
  // With no window open it does no harm.
  void closeSkills() {
    if (auto* open = openOf<SoldierSkillUpgradeModule>(module::kSoldierSkillUpgrade)) open->remove();
    endFrame();
  }
  // Unit 7 has three skills: one with a next level that has needs, one with a next level that
  // lists none, and one at the top. Unit 8 has two, so that its third button has nothing to show.
  void SetUp() override {
    SoldierTest::SetUp();
    SoldierTemplate& tank = soldierRow(100, "Tank");
    tank.skillId1 = 11;
    tank.skillId2 = 21;
    tank.openNeedBodyLevel2 = 30;
    skillRow(11, "Shot", 1).nextLevelId = 12;
    SoldierSkillTemplate& s12 = skillRow(12, "Shot", 2);
    // What an upgrade needs is written on the row it leads to. Level 4 and 50 gold on row 12 are
    // thus the price of leaving row 11.
    s12.nextNeedLevel = 4;
    s12.needGold = 50;
    skillRow(21, "Smoke", 3).nextLevelId = 22;
    skillRow(22, "Smoke", 4);
    skillRow(31, "Rush", 9);  // top level
    own(7, 100, 1, 5).skills = {skill(11), skill(21), skill(31)};
    soldierRow(101, "Gun");
    own(8, 101, 1, 5).skills = {skill(11), skill(31)};
  }
};

TEST_F(SkillUpgradeTest, TheSelectedPositionIsRememberedPerUnit) {
  SoldierSkillUpgradeModule* window = openSkills(7);
  ASSERT_NE(window, nullptr);
  plat::Node* root = window->getContent();
  EXPECT_EQ(window->getSelected()->skillId, 11);
  ASSERT_TRUE(tapAt(root, "skill_btn_2"));
  EXPECT_EQ(window->getSelected()->skillId, 21);
  EXPECT_FALSE(enabledAt(root, "skill_btn_2"));
  EXPECT_TRUE(enabledAt(root, "skill_btn_1")) << "the first can be tapped back";
  // The selection mark is one node that moves onto the button tapped.
  EXPECT_EQ(DisplayUtil::FindChildByName(root, "skill_selected")->getPosition(),
            DisplayUtil::FindChildByName(root, "skill_btn_2")->getPosition());
  // The third position is chosen just before closing, so the reopened window can show whether it
  // was kept.
  ASSERT_TRUE(tapAt(root, "skill_btn_3"));
  closeSkills();

  window = openSkills(7);
  EXPECT_EQ(window->getSelected()->skillId, 31) << "the same unit: the third again";
  EXPECT_EQ(textAt(window->getContent(), "txt_desc_Copy"), "Highest level");
  EXPECT_FALSE(enabledAt(window->getContent(), "btn_upgrade"));
  EXPECT_FALSE(listsShown(window));
  closeSkills();
  window = openSkills(8);
  EXPECT_EQ(window->getSelected()->skillId, 11) << "another unit starts at the first";
  EXPECT_FALSE(visibleAt(window->getContent(), "skill_btn_3"));
}

TEST_F(SkillUpgradeTest, AButtonNameWithANumberTooLongKeepsThePosition) {
  SoldierSkillUpgradeModule* window = openSkills(7);
  ASSERT_NE(window, nullptr);
  plat::Node* button = plat::Node::create();
  // The position is read from the digits of the node's name. 99999999999 is beyond a 32-bit int,
  // whose largest value is 2147483647, so a plain conversion would fail; the click has to leave
  // the position at 1.
  button->setName("skill_btn_99999999999");
  EXPECT_NO_THROW(window->onItemClick(button));
  EXPECT_EQ(SoldierSkillUpgradeModule::curIdx, 1);
}

TEST_F(SkillUpgradeTest, UpgradingSendsTheCurrentRowAndARisePlaysItsEffect) {
  SoldierSkillUpgradeModule* window = openSkills(7);
  ASSERT_NE(window, nullptr);
  plat::Node* root = window->getContent();
  EXPECT_FALSE(visibleAt(root, "node_effect_1")) << "no effect on the first fill";
  EXPECT_EQ(textAt(root, "txt_name"), "Shot Lv.1");
  EXPECT_EQ(textAt(root, "txt_desc_Copy"), "Next: Shot text");
  EXPECT_TRUE(window->getLevelGrid()->isVisible());
  ASSERT_EQ(window->getLevelGrid()->getItems().size(), 1u);
  // The level comes from row 12. The unit is at 5, so this need is met and gold alone decides the
  // taps below.
  EXPECT_EQ(textAt(window->getLevelGrid()->getItems()[0]->getLayout(), "txt_need"), "4");
  setResource(3, 10);
  ASSERT_TRUE(tapAt(root, "btn_upgrade"));
  EXPECT_EQ(toasts, std::vector<std::string>{"Not enough resources"});
  EXPECT_TRUE(takeIds().empty());
  // Exactly the price is enough: the comparison must let 50 pass for 50.
  setResource(3, 50);
  ASSERT_TRUE(tapAt(root, "btn_upgrade"));
  std::vector<loopback::Frame> sent = takeSent(1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, 3264);
  // The request carries the unit and the skill row it has now, 11, not row 12 that it will become.
  EXPECT_EQ(sent[0].body, test::wireBody(int64_t(7), int32_t(11)));

  // The second skill rises from 3 to 4.
  SoldierDetailInfoData changed = *m_soldiers.getSoldierDetailInfoByUuid(7);
  // Only the second skill changes, so the effect must appear at position 2 although position 1 is
  // selected.
  changed.skills[1] = skill(22);
  store(changed);
  // The old root is still good here: this window is refilled in place, where the blueprint is
  // rebuilt.
  EXPECT_TRUE(visibleAt(root, "node_effect_2"));
  EXPECT_FALSE(visibleAt(root, "node_effect_1"));
  EXPECT_EQ(textAt(root, "txt_level_2"), "Lv.4");
  closeSkills();
  EXPECT_EQ(openOf<SoldierSkillUpgradeModule>(module::kSoldierSkillUpgrade), nullptr);
  store(changed);  // after closing: nothing left to reach
}

// What the next level needs, as requirement rows: items, then resources
// below them, then the unit level; each row ticks at its need.
class SkillRowsTest : public SkillUpgradeTest {
protected:
  void SetUp() override {
    SkillUpgradeTest::SetUp();
    // The item table is shared by the whole process. Starting it anew leaves just the two rows
    // added below, so that id 999 has no row.
    ItemTemplate::Destroy();
    ItemTemplate::Init();
    itemRow(801, "Manual");
    itemRow(802, "Drill");
    holdIn(m_items, 801, 2);
    // The icon frames must be registered before a window opens, so that a row's tick or cross can
    // be read back by frame name.
    for (const char* frame : {"icon_yes.png", "icon_x.png"}) addFrame(frame);
  }
  // Undoes the set-up in reverse, so the item rows do not stay behind for later tests.
  void TearDown() override {
    ItemTemplate::Destroy();
    SkillUpgradeTest::TearDown();
  }

  ItemModel m_items;
};

TEST_F(SkillRowsTest, TheNextLevelsNeedsAreItemResourceAndLevelRowsStackedInThatOrder) {
  // This is the table's own row, not a copy. The changes made before opening shape the first fill,
  // and the later ones take effect at the next fill.
  SoldierSkillTemplate& next = *SoldierSkillTemplate::Instance()->get(12);
  next.itemId1 = 801;
  next.itemNum1 = 2;  // held: exactly enough
  next.itemId2 = 802;
  next.itemNum2 = 1;  // not held
  next.itemId3 = 999;
  next.itemNum3 = 5;  // no row: not listed
  next.needFood = 30;
  next.nextNeedLevel = 6;  // the unit is at 5

  SoldierSkillUpgradeModule* window = openSkills(7);
  ASSERT_NE(window, nullptr);
  const std::vector<ItemPreItem*>& items = window->getItemGrid()->getItems();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(textAt(items[0]->getLayout(), "txt_name"), "Manual");
  EXPECT_EQ(textAt(items[0]->getLayout(), "txt_have"), "2");
  EXPECT_EQ(frameAt(items[0]->getLayout(), "icon_yes"), "icon_yes.png");
  EXPECT_EQ(textAt(items[1]->getLayout(), "txt_have"), "0");
  EXPECT_EQ(frameAt(items[1]->getLayout(), "icon_yes"), "icon_x.png");
  // The gold is the 50 that the shared set-up puts on this row; food is added above.
  ASSERT_EQ(window->getResGrid()->getItems().size(), 2u) << "gold, then food";
  ASSERT_EQ(window->getLevelGrid()->getItems().size(), 1u);
  plat::Node* level = window->getLevelGrid()->getItems()[0]->getLayout();
  EXPECT_EQ(textAt(level, "txt_name"), "Unit level");
  EXPECT_EQ(textAt(level, "txt_have"), "5");
  EXPECT_EQ(textAt(level, "txt_need"), "6");
  EXPECT_EQ(frameAt(level, "icon_yes"), "icon_x.png");
  EXPECT_FALSE(visibleAt(level, "btn_get")) << "only a soldier-level row has the button";
  takeSounds();
  // The open modules are compared before and after the tap, which shows that the button opened and
  // closed none.
  const std::vector<ModuleType> before = m_modules->getModuleTypes();
  ASSERT_TRUE(tapAt(items[1]->getLayout(), "btn_get"));
  EXPECT_EQ(takeSounds().size(), 1u) << "an item row's button only sounds";
  EXPECT_EQ(m_modules->getModuleTypes(), before);
  EXPECT_FLOAT_EQ(window->getItemGrid()->getPositionY(), 0);
  // The grids hang downwards, so y is negative: each starts where the one above it ends, by that
  // grid's content height.
  EXPECT_FLOAT_EQ(window->getResGrid()->getPositionY(), -window->getItemGrid()->m_contentHeight);
  EXPECT_FLOAT_EQ(window->getLevelGrid()->getPositionY(),
                  window->getResGrid()->getPositionY() - window->getResGrid()->m_contentHeight);

  // The unit reaches the level; a next row without items puts the resources on top.
  next.itemNum1 = next.itemNum2 = next.itemNum3 = 0;
  SoldierDetailInfoData risen = *m_soldiers.getSoldierDetailInfoByUuid(7);
  risen.level = 6;
  store(risen);
  EXPECT_TRUE(window->getItemGrid()->getItems().empty());
  // An empty item grid takes up no height, so the resources move to the top.
  EXPECT_FLOAT_EQ(window->getResGrid()->getPositionY(), 0);
  ASSERT_EQ(window->getLevelGrid()->getItems().size(), 1u);
  // Level 6 for a need of 6 ticks: reaching the level is enough.
  EXPECT_EQ(frameAt(window->getLevelGrid()->getItems()[0]->getLayout(), "icon_yes"), "icon_yes.png");
  closeSkills();
}

TEST_F(SkillUpgradeTest, ALockedSkillTellsItsOpeningLevelAndRefuses) {
  // Changes the model's own unit in place, which announces nothing, so it has to happen before the
  // window reads the unit.
  SoldierDetailInfoData& unit = const_cast<SoldierDetailInfoData&>(*m_soldiers.getSoldierDetailInfoByUuid(7));
  // The arguments are the skill id, the unit level that opens it and whether it is active.
  unit.skills[1] = skill(21, 30, false);
  SoldierSkillUpgradeModule* window = openSkills(7);
  ASSERT_NE(window, nullptr);
  plat::Node* root = window->getContent();
  ASSERT_TRUE(tapAt(root, "skill_btn_2"));
  EXPECT_TRUE(visibleAt(root, "node_lock"));
  EXPECT_EQ(textAt(root, "node_lock.txt_locked"), "Opens at unit level 30");
  EXPECT_FALSE(enabledAt(root, "btn_upgrade"));
  EXPECT_FALSE(listsShown(window));
  // The button is disabled for a locked skill; the direct call shows that the handler refuses by
  // itself and sends nothing.
  window->onUpgrade();
  EXPECT_EQ(toasts, std::vector<std::string>{"The skill is not active yet"});
  EXPECT_TRUE(takeIds().empty());
}

}  // namespace
}  // namespace zarn
