// The crew and army pickers through the registry: their lists, order and
// top cards, the army card's clamping and slider, crew replacement, the
// requests on the wire, and a picker closed by its own card's click.
#include <gtest/gtest.h>

#include "FormationFixture.h"
#include "platform/ui/Slider.h"

namespace zarn {
namespace {

// Both are uuids of owned soldier records, not template numbers: own() takes the uuid, then the
// template, then the count. Some tests give both records template 100, so only the uuid tells the
// tank from the gun.
constexpr int64_t kTank = 11;
constexpr int64_t kGun = 12;

class ArrayPickersTest : public test::FormationTest {
protected:
  // The picker takes its target from the cursor in m_soldiers, so the cursor has to be set before
  // the module is shown. crewIndex counts from 0, and -1 stands for an empty place with no officer
  // to replace. The result is null if no crew picker came up.
  ChooseCrewModule* openCrew(int crewIndex) {
    m_soldiers.curArrayPosition = 0;
    m_soldiers.curCrewPosition = crewIndex;
    auto* picker = dynamic_cast<ChooseCrewModule*>(m_modules->showModuleInLayer(module::kChooseCrew, LayerManager::PanelLayer()));
    endFrame();
    return picker;
  }
  // As in openCrew, the cursor comes first and the module second. slot counts from 0, and -1 names
  // no position at all.
  ChooseArmyModule* openArmyPicker(int slot) {
    m_soldiers.curArrayPosition = 0;
    m_soldiers.curArmySlot = slot;
    auto* picker = dynamic_cast<ChooseArmyModule*>(m_modules->showModuleInLayer(module::kChooseArmy, LayerManager::PanelLayer()));
    endFrame();
    return picker;
  }
  // A missing slider gives -1, which no percentage equals, so a renamed node fails the comparison
  // instead of crashing the test.
  static int sliderOf(ChooseArmyItem* card) {
    auto* slider = DisplayUtil::FindChildAs<plat::ui::Slider>(card->getLayout(), "slider_count");
    return slider ? slider->getPercent() : -1;
  }
  // The handler is called by hand with the value read back from the slider. A failed ASSERT here
  // leaves only this helper, and the calling test goes on.
  static void slide(ChooseArmyItem* card, int percent) {
    auto* slider = DisplayUtil::FindChildAs<plat::ui::Slider>(card->getLayout(), "slider_count");
    ASSERT_NE(slider, nullptr);
    slider->setPercent(percent);
    card->onSliderChange(slider->getPercent());
  }
  // One helper serves both pickers, since the items of either grid offer getData().templateId. The
  // grid's order is kept, and a template owned twice appears twice.
  template <typename Grid>
  static std::vector<int> templatesOf(Grid* grid) {
    std::vector<int> out;
    for (auto* item : grid->getItems()) out.push_back(item->getData().templateId);
    return out;
  }
};

TEST_F(ArrayPickersTest, CrewListLeavesOutTheFormationsCrewsAndSortsByRarityLevelAndId) {
  petRow(700, 700, "Ada", 1).rarityId = 3;
  petRow(701, 701, "Bea", 2).rarityId = 5;
  petRow(702, 702, "Cid", 3).rarityId = 3;
  ownPet(1, 700, 4);
  ownPet(2, 701, 1);
  ownPet(3, 702, 9);
  ownPet(4, 999, 50);  // no row
  ownPet(5, 700, 2);   // the crew of formation 1
  ownPet(6, 702, 4);   // serves in formation 2
  store({formation(1, {5}), formation(2, {6})});
  ChooseCrewModule* picker = openCrew(-1);
  ASSERT_NE(picker, nullptr);
  plat::Node* root = picker->getContentRoot();
  EXPECT_EQ(textAt(root, "txt_title"), "Choose an officer");
  EXPECT_TRUE(visibleAt(root, "txt_noitem"));
  EXPECT_EQ(picker->getTopItem(), nullptr);
  // Bea leads with rarity 5. Among the rarity 3 officers level 9 comes first, then the two of
  // level 4, officer 1 before officer 6. Template 999 has no row and goes last in spite of its
  // level 50. Officer 5 is missing because formation 1, the one being edited, already has him.
  EXPECT_EQ(templatesOf(picker->getGrid()), (std::vector<int>{701, 702, 700, 702, 999}));
  ChooseCrewItem* cid = picker->getGrid()->getItems()[1];
  EXPECT_EQ(textAt(cid->getLayout(), "txt_armyname"), "Cid Lv.9");
  EXPECT_EQ(textAt(cid->getLayout(), "txt_type"), "Armoured car officer");
  EXPECT_FALSE(visibleAt(cid->getLayout(), "txt_state"));
  // Officer 6 shows that serving in another formation does not remove an officer from the list;
  // his card only names that formation.
  ChooseCrewItem* serving = picker->getGrid()->getItems()[3];
  EXPECT_EQ(textAt(serving->getLayout(), "txt_state"), "In formation 2");
  EXPECT_EQ(picker->getChoosePetItem(701), picker->getGrid()->getItems()[0]);
  EXPECT_NE(DisplayUtil::FindChildByName(picker->getChoosePetItem(701), "Node.btn_up"), nullptr);
}

TEST_F(ArrayPickersTest, AddingACrewSendsNoReplacedOfficerAndClosesThePicker) {
  petRow(700, 700, "Ada", 1);
  ownPet(1, 700, 4);
  store({formation(1)});
  ChooseCrewModule* picker = openCrew(-1);
  ASSERT_NE(picker, nullptr);
  ASSERT_TRUE(tapAt(picker->getGrid()->getItems()[0]->getLayout(), "btn_up"));
  endFrame();
  EXPECT_EQ(m_modules->getModule(module::kChooseCrew), nullptr);
  const auto sent = takeSent(1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, 3285);
  // The body holds the chosen officer, the formation number counted from 1, and the officer being
  // replaced. With crew index -1 there is nobody to replace, so the last field is 0.
  EXPECT_EQ(sent[0].body, test::wireBody(int64_t(1), int32_t(1), int64_t(0)));
}

TEST_F(ArrayPickersTest, ReplacingAndTakingOffACrewNameTheCurrentOfficer) {
  petRow(700, 700, "Ada", 1);
  ownPet(1, 700, 4);
  ownPet(5, 700, 2);
  store({formation(1, {5})});
  ChooseCrewModule* picker = openCrew(0);
  ASSERT_NE(picker, nullptr);
  ChooseCrewItem* top = picker->getTopItem();
  ASSERT_NE(top, nullptr);
  EXPECT_FALSE(visibleAt(picker->getContentRoot(), "txt_noitem"));
  EXPECT_EQ(top->getData().id, 5);
  EXPECT_TRUE(visibleAt(top->getLayout(), "btn_down"));
  EXPECT_FALSE(visibleAt(top->getLayout(), "btn_up"));
  ASSERT_TRUE(tapAt(picker->getGrid()->getItems()[0]->getLayout(), "btn_up"));
  endFrame();
  auto sent = takeSent(1);
  ASSERT_EQ(sent.size(), 1u);
  // Same layout as for an empty place, but the last field now names officer 5, who held crew index
  // 0.
  EXPECT_EQ(sent[0].body, test::wireBody(int64_t(1), int32_t(1), int64_t(5)));

  // The first picker went away with its click, so a new one is needed. Sending the request did not
  // change the stored formation, which is why officer 5 is on the top card again.
  picker = openCrew(0);
  ASSERT_TRUE(tapAt(picker->getTopItem()->getLayout(), "btn_down"));
  endFrame();
  EXPECT_EQ(m_modules->getModule(module::kChooseCrew), nullptr);
  sent = takeSent(1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, 3287);
  EXPECT_EQ(sent[0].body, test::wireBody(int64_t(5), int32_t(1)));
}

TEST_F(ArrayPickersTest, AnOfficerObtainedWhileOpenJoinsTheList) {
  petRow(700, 700, "Ada", 1);
  store({formation(1)});
  ChooseCrewModule* picker = openCrew(-1);
  ASSERT_TRUE(picker->getGrid()->getItems().empty());
  ownPet(1, 700, 1);
  // The event carries the template number 700, not the officer's id 1. The open picker has to
  // rebuild its list on it, or the new officer would appear only after reopening.
  ResponderManager::dispatch<kEventNewPet>(700);
  EXPECT_EQ(picker->getGrid()->getItems().size(), 1u);
  // This event alone closes the picker, without a click on one of its cards.
  ResponderManager::dispatch<kEventCrewSent>();
  endFrame();
  EXPECT_EQ(m_modules->getModule(module::kChooseCrew), nullptr);
}

TEST_F(ArrayPickersTest, ArmyCardsClampToTheMaximumAndWhatIsOnHand) {
  soldierRow(100, "Tank", 10);
  own(kTank, 100, 35);
  own(kGun, 100, 25);
  // Capacity 200: a maximum of 20 tanks.
  store({formation(1, {1}, {army(2, kGun, 10)}, 200)});
  ChooseArmyModule* picker = openArmyPicker(-1);
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(textAt(picker->getContentRoot(), "txt_title"), "Choose troops");
  // Tank and gun share template 100 here, yet only the gun is left out. The filter therefore goes
  // by the soldier's uuid and not by its template.
  ASSERT_EQ(picker->getGrid()->getItems().size(), 1u) << "the gun is in the formation";
  ChooseArmyItem* card = picker->getGrid()->getItems()[0];
  EXPECT_EQ(card->getMaximum(), 20);
  // The start value is the smaller of the maximum and the count on hand: 200 / 10 = 20 against 35
  // gives 20. The text on hand shows the rest, 35 - 20 = 15.
  EXPECT_EQ(card->getChosen(), 20);
  EXPECT_EQ(textAt(card->getLayout(), "txt_armylimit_Copy"), "20");
  EXPECT_EQ(textAt(card->getLayout(), "txt_armylimit_Copy_0"), "20");
  EXPECT_EQ(textAt(card->getLayout(), "txt_havecount"), "x15");
  EXPECT_EQ(sliderOf(card), 100);
  // A list card offers putting the troops in and producing more. Taking out and adding belong to
  // the top card, which is checked further down with the opposite set.
  EXPECT_TRUE(visibleAt(card->getLayout(), "btn_up"));
  EXPECT_TRUE(visibleAt(card->getLayout(), "btn_creat"));
  EXPECT_FALSE(visibleAt(card->getLayout(), "btn_down"));
  EXPECT_FALSE(visibleAt(card->getLayout(), "btn_add"));
  EXPECT_TRUE(visibleAt(picker->getContentRoot(), "txt_noitem"));
  m_modules->removeModule(module::kChooseArmy);
  endFrame();

  // The top card of the position holding 10 guns, 25 more on hand.
  picker = openArmyPicker(2);
  ChooseArmyItem* top = picker->getTopItem();
  ASSERT_NE(top, nullptr);
  EXPECT_TRUE(top->isInTeam());
  EXPECT_EQ(top->getChosen(), 10);
  // 10 of at most 20 guns put the slider at 50. The 25 on hand stay whole, because the 10 in the
  // formation are not counted among them.
  EXPECT_EQ(sliderOf(top), 50);
  EXPECT_EQ(textAt(top->getLayout(), "txt_havecount"), "x25");
  EXPECT_TRUE(visibleAt(top->getLayout(), "btn_down"));
  EXPECT_TRUE(visibleAt(top->getLayout(), "btn_add"));
  EXPECT_FALSE(visibleAt(top->getLayout(), "btn_up"));
}

TEST_F(ArrayPickersTest, TheSliderChoosesTruncatedShares) {
  soldierRow(100, "Tank", 10);
  own(kTank, 100, 35);
  store({formation(1, {1}, {}, 150)});
  ChooseArmyModule* picker = openArmyPicker(0);
  ChooseArmyItem* card = picker->getGrid()->getItems()[0];
  ASSERT_EQ(card->getMaximum(), 15);
  slide(card, 50);
  // The maximum is 150 / 10 = 15, and half of it, 7.5, is cut to 7. The card then writes the share
  // back to the slider: 7 / 15 is 46.7 percent, cut to 46, so the slider does not stay at the 50
  // it was given. On hand remain 35 - 7 = 28.
  EXPECT_EQ(card->getChosen(), 7);
  EXPECT_EQ(sliderOf(card), 46) << "7 of 15, truncated";
  EXPECT_EQ(textAt(card->getLayout(), "txt_havecount"), "x28");
}

TEST_F(ArrayPickersTest, NoUnitsOnlyProduceAndPopulationZeroGivesMaximumZero) {
  soldierRow(100, "Tank", 10);
  soldierRow(200, "Ghost", 0);
  own(kTank, 100, 0);
  own(kGun, 200, 30);
  store({formation(1, {1})});
  ChooseArmyModule* picker = openArmyPicker(0);
  ChooseArmyItem* empty = picker->getChooseArmyItem(100);
  ASSERT_NE(empty, nullptr);
  // With a count of 0 there is nothing to put in, so production is the one button left on the
  // card.
  EXPECT_FALSE(visibleAt(empty->getLayout(), "btn_up"));
  EXPECT_FALSE(visibleAt(empty->getLayout(), "btn_down"));
  EXPECT_FALSE(visibleAt(empty->getLayout(), "btn_add"));
  EXPECT_TRUE(visibleAt(empty->getLayout(), "btn_creat"));
  ChooseArmyItem* ghost = picker->getChooseArmyItem(200);
  ASSERT_NE(ghost, nullptr);
  // Population 0 cannot divide the capacity. The maximum is 0 instead, the 30 owned units do not
  // raise it, and the slider rests at 100. Moving it to 60 still chooses 0.
  EXPECT_EQ(ghost->getMaximum(), 0);
  EXPECT_EQ(ghost->getChosen(), 0);
  EXPECT_EQ(sliderOf(ghost), 100);
  slide(ghost, 60);
  EXPECT_EQ(ghost->getChosen(), 0);

  // Production of the empty type in the panel layer.
  ASSERT_TRUE(tapAt(empty->getLayout(), "btn_creat"));
  auto* production = dynamic_cast<BuildArmyModule*>(m_modules->getModule(module::kBuildArmy));
  ASSERT_NE(production, nullptr);
  EXPECT_EQ(production->getParent(), LayerManager::PanelLayer());
  EXPECT_EQ(textAt(production->getContentRoot(), "txt_name"), "Tank");
}

TEST_F(ArrayPickersTest, ArmiesSortByQualityLevelAndTemplateWithRowlessOnesLast) {
  soldierRow(100, "A", 10).quality = 2;
  soldierRow(200, "B", 10).quality = 4;
  soldierRow(300, "C", 10).quality = 2;
  own(1, 100, 5, 3);
  own(2, 200, 5, 1);
  own(3, 300, 5, 3);
  own(4, 999, 5, 9);
  own(5, 998, 5, 1);
  own(6, 100, 5, 7);
  store({formation(1, {1})});
  ChooseArmyModule* picker = openArmyPicker(0);
  // Quality 4 puts 200 in front of the quality 2 types, and 999 and 998, which have no row, follow
  // all types that have one. Template 100 appears twice because uuids 1 and 6 are separate records
  // and are not merged.
  EXPECT_EQ(templatesOf(picker->getGrid()), (std::vector<int>{200, 100, 300, 100, 999, 998}));
  const SoldierDetailInfoData a = *m_soldiers.getSoldierDetailInfoByUuid(4);
  const SoldierDetailInfoData b = *m_soldiers.getSoldierDetailInfoByUuid(5);
  // Two records without a row must still have one fixed order: exactly one of the two calls may be
  // true. A record must also never come before itself. Sorting with std::sort relies on both
  // rules.
  EXPECT_NE(ChooseArmyModule::compairArmy(a, b), ChooseArmyModule::compairArmy(b, a));
  EXPECT_FALSE(ChooseArmyModule::compairArmy(a, a));
}

TEST_F(ArrayPickersTest, ArmyButtonsSendTheirRequestAndClose) {
  soldierRow(100, "Tank", 10);
  own(kTank, 100, 35);
  own(kGun, 100, 25);
  store({formation(1, {1}, {army(2, kGun, 10)}, 200)});
  // top selects the card of the army already on the position; otherwise the first card of the list
  // is used. body is the exact request expected on the wire.
  struct Case {
    int slot;
    bool top;
    const char* button;
    short id;
    std::string body;
  };
  // Each body starts with the soldier's uuid, the formation number and the slot. Putting in and
  // adding end with a count, 20 for the tank (200 / 10) and 10 for the gun; taking out needs none.
  const std::vector<Case> cases = {
      {4, false, "btn_up", 3277, test::wireBody(int64_t(kTank), int32_t(1), int32_t(4), int32_t(20))},
      {2, true, "btn_add", 3281, test::wireBody(int64_t(kGun), int32_t(1), int32_t(2), int32_t(10))},
      {2, true, "btn_down", 3279, test::wireBody(int64_t(kGun), int32_t(1), int32_t(2))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Each click closes its picker, so every case opens a new one. The requests leave the stored
    // formation as it was, and the gun is still on slot 2 for the third case.
    ChooseArmyModule* picker = openArmyPicker(c.slot);
    ASSERT_NE(picker, nullptr);
    ChooseArmyItem* card = c.top ? picker->getTopItem() : picker->getGrid()->getItems()[0];
    ASSERT_NE(card, nullptr);
    // The click closes the picker and frees the card: nothing of it is read after.
    ASSERT_TRUE(tapAt(card->getLayout(), c.button));
    endFrame();
    EXPECT_EQ(m_modules->getModule(module::kChooseArmy), nullptr);
    const auto sent = takeSent(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, c.id);
    EXPECT_EQ(sent[0].body, c.body);
  }
}

TEST_F(ArrayPickersTest, WithoutAFormationTheButtonsOnlyClose) {
  soldierRow(100, "Tank", 10);
  own(kTank, 100, 35);
  // With no formations the cursor's index 0 points at nothing. The list still shows the owned
  // tanks, but a click has no formation to name and must send nothing.
  store({});
  ChooseArmyModule* picker = openArmyPicker(0);
  ASSERT_NE(picker, nullptr);
  ASSERT_EQ(picker->getGrid()->getItems().size(), 1u);
  ASSERT_TRUE(tapAt(picker->getGrid()->getItems()[0]->getLayout(), "btn_up"));
  endFrame();
  EXPECT_EQ(m_modules->getModule(module::kChooseArmy), nullptr);
  EXPECT_TRUE(takeIds().empty());
}

TEST_F(ArrayPickersTest, CountChangesRefillListCardsAndNewTypesJoinTheList) {
  soldierRow(100, "Tank", 10);
  soldierRow(200, "Gun", 10);
  own(kTank, 100, 5);
  store({formation(1, {1}, {}, 200)});
  ChooseArmyModule* picker = openArmyPicker(0);
  ChooseArmyItem* card = picker->getGrid()->getItems()[0];
  // The count on hand is the limit here: at most 200 / 10 = 20 tanks fit, but only 5 are owned.
  // After the update to 12 all 12 are chosen and none remain.
  ASSERT_EQ(card->getChosen(), 5);
  m_soldiers.updateSoldierNum(kTank, 12, 0);
  // The event brings the soldier's uuid as its second argument. int64_t is plain long on some
  // platforms, so the cast passes long long on each of them.
  ResponderManager::dispatch<kEventSoldierNumUpdate>(0, static_cast<long long>(kTank));
  EXPECT_EQ(card->getChosen(), 12);
  EXPECT_EQ(textAt(card->getLayout(), "txt_havecount"), "x0");
  own(kGun, 200, 3);
  EXPECT_EQ(picker->getGrid()->getItems().size(), 2u) << "200024 refreshed the list";
}

TEST_F(ArrayPickersTest, ACardWhoseTypeLostItsRowShowsNothingOfTheOldOne) {
  soldierRow(100, "Tank", 10);
  own(kTank, 100, 5);
  store({formation(1, {1}, {}, 200)});
  ChooseArmyModule* picker = openArmyPicker(0);
  ChooseArmyItem* card = picker->getGrid()->getItems()[0];
  // Checking 20 first proves that the card was filled, so the 0 and the empty name further down
  // can only come from a reset.
  ASSERT_EQ(card->getMaximum(), 20);
  // The soldier's template is now one without a row.
  own(kTank, 999, 5);
  ResponderManager::dispatch<kEventSoldierNumUpdate>(0, static_cast<long long>(kTank));
  EXPECT_EQ(card->getMaximum(), 0);
  EXPECT_EQ(card->getChosen(), 0);
  EXPECT_EQ(textAt(card->getLayout(), "txt_armyname"), "");
}

}  // namespace
}  // namespace zarn
