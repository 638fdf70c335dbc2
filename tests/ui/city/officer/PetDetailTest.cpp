// The officer detail: hiring (956, the received-officer card, the owned
// form on the 953 that follows), bonus levels, value and plus texts, the
// requirement layout, the rank-up effect on a rarity change only, the
// refusals, and the train button's two roads (each closing the window from
// its own click).
#include <gtest/gtest.h>

#include "OfficerFixture.h"
#include "net/protocol/PetCGMessage.h"

namespace zarn {
namespace {

// The resource id under which the player's model holds what rebornNeedGold asks for.
constexpr int kGold = 3;

// The server's side is played by hand: takeIds and takeSent read what a tap sent, and petInfo then
// stores the record that would have come back.
class PetDetailTest : public test::OfficerTest {
protected:
  // The window is given a template, not an owned officer, and finds by itself whether the player
  // owns one. The row is dereferenced, so it must have been added before this call.
  PetDetailModule* openDetail(int templateId) {
    auto* detail = dynamic_cast<PetDetailModule*>(
        m_modules->showModuleInLayer(module::kPetDetail, LayerManager::ModuleLayer()));
    if (detail) detail->setData(*PetTemplate::Instance()->get(templateId));
    return detail;
  }
  // Builds the path of one text: kind 1, row "property_8" and part "txt" give
  // "property_1_node.property_8.txt".
  static std::string property(PetDetailModule* detail, int kind, const std::string& row, const char* part) {
    return textAt(detail->getContentRoot(), "property_" + std::to_string(kind) + "_node." + row + "." + part);
  }
};

// The tap alone changes nothing in the window. It sends the request, and the window turns to its
// owned form only when the officer's record is stored and announced.
TEST_F(PetDetailTest, ARecruitSendsTheHireAndTheFollowingRecordTurnsTheWindowOwned) {
  // The requirement area shows an academy level row only if this building is known, so it is
  // stored before the window opens.
  update(record(7, 5, "Academy"));
  PetTemplate& row = officerRow(10, "Ace", 3, 3);
  row.rebornNeedGold = 100;
  // Exactly the price: having just enough must let the hire through.
  m_player.setResource(kGold, 100);
  PetDetailModule* detail = openDetail(10);
  ASSERT_NE(detail, nullptr);
  plat::Node* content = detail->getContentRoot();
  EXPECT_EQ(textAt(detail->getFrame(), "txt_title"), lang("pet_detail_title_1"));
  EXPECT_TRUE(visibleAt(content, "btn_get"));
  EXPECT_TRUE(visibleAt(content, "btn_get.node_effect"));
  EXPECT_FALSE(visibleAt(content, "btn_train"));
  EXPECT_FALSE(visibleAt(content, "btn_addexp"));
  ASSERT_EQ(detail->getLevelGrid()->getItems().size(), 1u);
  EXPECT_EQ(detail->getLevelGrid()->getItems()[0]->getData().kind, 4) << "the academy's level";
  EXPECT_EQ(detail->getLevelGrid()->getItems()[0]->getData().needed, 3);

  // Drops whatever opening the window sent, so the next frame taken is the hire's.
  takeIds();
  ASSERT_TRUE(tapAt(content, "btn_get"));
  const std::vector<loopback::Frame> sent = takeSent(1);
  ASSERT_EQ(sent.size(), 1u);
  // A hire names the template, 10, since there is no owned officer yet. The rank-up further down
  // sends the owned id instead.
  EXPECT_EQ(loopback::readRequest<PetRequests::CG_HIRE_PET>(sent[0]), std::make_tuple(10));

  // Emptied so that a card found afterwards can only come from the record below.
  m_ui.calls.clear();
  petInfo(1, 10, 1);
  EXPECT_NE(std::find(m_ui.calls.begin(), m_ui.calls.end(), "getAll|officer"), m_ui.calls.end());
  EXPECT_EQ(textAt(detail->getFrame(), "txt_title"), lang("pet_detail_title_2"));
  EXPECT_TRUE(visibleAt(content, "btn_train"));
  EXPECT_TRUE(visibleAt(content, "btn_addexp"));
  EXPECT_TRUE(visibleAt(content, "btn_upgrade"));
  EXPECT_FALSE(visibleAt(content, "btn_get"));
  EXPECT_EQ(textAt(content, "txt_name"), "Ace Lv.1");
}

TEST_F(PetDetailTest, BonusesUseTheOfficersLevelFromTwoAndShowThePlusOnlyForAChange) {
  PetTemplate& first = officerRow(10, "Ace", 3, 0, 1);
  first.tankAttackRatio = 1.5f;
  first.tankAttackRatioUpgrade = 0.25f;
  first.soldierAmount = 10;
  first.soldierAmountUpgrade = 2;
  first.rebornPetTmplId = 11;
  PetTemplate& second = petRow(11, 10, "Ace II", 1);
  second.rarityId = 3;
  // Higher base, same growth as the first rank, so the plus shows on the attack row but not on its
  // growth row.
  second.tankAttackRatio = 2.0f;
  second.tankAttackRatioUpgrade = 0.25f;
  second.soldierAmount = 10;
  // Same base, higher growth: the reverse case, where the soldiers' growth row gets a plus as
  // well.
  second.soldierAmountUpgrade = 3;

  PetDetailModule* detail = openDetail(10);
  EXPECT_EQ(property(detail, 1, "property_1", "txt"), langFormat("pet_property_att", "1.50%"));
  EXPECT_EQ(property(detail, 1, "property_1", "txt_plus"), "") << "never for a line not owned";
  EXPECT_EQ(property(detail, 1, "property_8", "txt"), langFormat("pet_property_8", "10"));
  EXPECT_TRUE(visibleAt(detail->getContentRoot(), "property_1_node"));
  // Only the block of the officer's own kind, 1, is shown.
  EXPECT_FALSE(visibleAt(detail->getContentRoot(), "property_2_node"));

  petInfo(1, 10, 1);
  EXPECT_EQ(property(detail, 1, "property_1", "txt"), langFormat("pet_property_att", "1.50%")) << "level 1 is 0";
  // The next rank at level 1 is its bare base of 2.0, against 1.5 now.
  EXPECT_EQ(property(detail, 1, "property_1", "txt_plus"), langFormat("to_per_float_2", 2.0));
  // The same officer gains levels while the window is open; the texts below come from the redraw
  // on this record.
  petInfo(1, 10, 5);
  EXPECT_EQ(property(detail, 1, "property_1", "txt"), langFormat("pet_property_att", "2.75%"));
  EXPECT_EQ(property(detail, 1, "property_8", "txt"), langFormat("pet_property_8", "20"));
  // The next rank at level 5: 10 + 5 * 3 = 25.
  EXPECT_EQ(property(detail, 1, "property_8", "txt_plus"), langFormat("to_float_int", 25.0));
  EXPECT_EQ(property(detail, 1, "property_1_ex", "txt"), langFormat("pet_property_attadd", "0.25%"));
  EXPECT_EQ(property(detail, 1, "property_1_ex", "txt_plus"), "") << "the same growth";
  EXPECT_EQ(property(detail, 1, "property_8_ex", "txt"), langFormat("pet_property_soldieradd", "2"));
  EXPECT_EQ(property(detail, 1, "property_8_ex", "txt_plus"), langFormat("to_float_int", 3.0));
  ASSERT_EQ(detail->getLevelGrid()->getItems().size(), 1u);
  // No academy is stored in this test, and the officer is owned, so the one level row is of kind 1
  // and not the kind 4 seen before a hire.
  EXPECT_EQ(detail->getLevelGrid()->getItems()[0]->getData().kind, 1) << "the officer's level";
  EXPECT_EQ(detail->getLevelGrid()->getItems()[0]->getData().id, 1);
}

// Rows are filled from the front and the rest hidden: two costs take two of six resource rows. Of
// the two items only 501 has a template, so one of four item rows is shown.
TEST_F(PetDetailTest, TheRequirementAreaShowsTheUsedResourceAndItemRowsOnly) {
  itemRow(501, "Medal");
  PetTemplate& row = officerRow(10, "Ace", 3, 0);
  row.rebornNeedGold = 100;
  row.rebornNeedFood = 50;
  row.rebornNeedItem1Id = 501;
  row.rebornNeedItem1Count = 2;
  row.rebornNeedItem2Id = 999;  // not in the item table
  row.rebornNeedItem2Count = 1;
  PetDetailModule* detail = openDetail(10);
  plat::Node* content = detail->getContentRoot();
  EXPECT_TRUE(detail->getLevelGrid()->getItems().empty()) << "no academy: no level row";
  // All six are checked, so a row left visible without a cost is caught too.
  for (int i = 1; i <= 6; ++i)
    EXPECT_EQ(visibleAt(content, "research_node.node_list." + std::to_string(i)), i <= 2) << i;
  EXPECT_EQ(textAt(content, "research_node.node_list.1.txt_need"), "100");
  EXPECT_EQ(textAt(content, "research_node.node_list.2.txt_need"), "50");
  for (int j = 1; j <= 4; ++j)
    EXPECT_EQ(visibleAt(content, "research_node.node_item." + std::to_string(j)), j == 1) << j;
  plat::Node* list = DisplayUtil::FindChildByName(content, "research_node.node_list");
  plat::Node* items = DisplayUtil::FindChildByName(content, "research_node.node_item");
  plat::Node* levels = DisplayUtil::FindChildByName(content, "research_node.node_level");
  // With no level row the resource list moves up into the level area's place, 10 below its origin.
  EXPECT_EQ(list->getPositionY(), levels->getPositionY() - 10);
  // The items sit one bg_res height under the list, so the two resources take up a single line.
  EXPECT_EQ(items->getPositionY(),
            list->getPositionY() - DisplayUtil::FindChildByName(list, "bg_res")->getContentSize().height);
}

// Three ranks of one officer with rarities 3, 3 and 4: the first step must stay quiet and only the
// second may play the effect.
TEST_F(PetDetailTest, ARankUpPlaysTheEffectOnlyWhenTheRarityChanges) {
  PetTemplate& first = officerRow(10, "Ace", 3);
  first.rebornPetTmplId = 11;
  PetTemplate& second = petRow(11, 10, "Ace II", 1);
  second.rarityId = 3;
  second.rebornPetTmplId = 12;
  PetTemplate& third = petRow(12, 10, "Ace III", 1);
  third.rarityId = 4;
  // Owned before the window opens, so the first draw already shows an officer and must still not
  // count as a rank-up.
  petInfo(1, 10, 5);
  PetDetailModule* detail = openDetail(10);
  plat::Node* content = detail->getContentRoot();
  EXPECT_EQ(effectsUnder(content, "node_effect"), 0) << "the first draw";
  // Same id, new template: the window follows the officer it shows, not the template it was opened
  // with.
  petInfo(1, 11, 5);
  EXPECT_EQ(detail->getData().id, 11) << "the officer ranked up: its new rank shown";
  EXPECT_EQ(effectsUnder(content, "node_effect"), 0) << "the same rarity";
  petInfo(1, 12, 5);
  EXPECT_EQ(detail->getData().id, 12);
  EXPECT_EQ(effectsUnder(content, "node_effect"), 1);
  EXPECT_TRUE(visibleAt(content, "node_effect"));
  // A different officer, whose template has no row at all. The record must leave the window where
  // it is.
  petInfo(2, 77, 1);
  EXPECT_EQ(detail->getData().id, 12) << "another officer";
}

// The refusals come in a fixed order: no next rank, then the officer's level, then resources. Each
// part of the test clears one obstacle and expects the next toast, and nothing may reach the wire
// until all are cleared.
TEST_F(PetDetailTest, RankUpRefusalsSendNothingAndAPassingOneSendsTheOfficer) {
  PetTemplate& first = officerRow(10, "Ace", 3);
  first.rebornPetTmplId = 11;
  PetTemplate& second = petRow(11, 10, "Ace II", 1);
  // What a rank-up needs is written on the row of the next rank, so these go on 11 although the
  // officer is still 10.
  second.rebornNeedLevel = 10;
  second.rebornNeedGold = 100;
  // Left without a next rank, which is what gives the highest-rank toast.
  officerRow(20, "Top", 3);
  petInfo(1, 10, 5);
  petInfo(2, 20, 5);
  takeIds();
  PetDetailModule* detail = openDetail(20);
  ASSERT_TRUE(tapAt(detail->getContentRoot(), "btn_upgrade"));
  EXPECT_EQ(toasts.texts(), std::vector<std::string>{lang("pet_max_level_tip")});
  // Toasts pile up in the list, so it is emptied before each new one is compared.
  toasts.clear();
  // The open window is moved to another officer with setData; no second window is needed.
  detail->setData(*PetTemplate::Instance()->get(10));
  ASSERT_TRUE(tapAt(detail->getContentRoot(), "btn_upgrade"));
  EXPECT_EQ(toasts.texts(), std::vector<std::string>{lang("pet_not_max_level_tip")});
  toasts.clear();
  // Level 10 meets the need of 10 exactly, so the level check passes and the missing gold is what
  // stops the tap.
  petInfo(1, 10, 10);
  ASSERT_TRUE(tapAt(detail->getContentRoot(), "btn_upgrade"));
  EXPECT_EQ(toasts.texts(), std::vector<std::string>{lang("res_not_enough_tip_pet_upgrade")});
  // Covers all three refused taps at once, as nothing was taken from the wire since the window
  // opened.
  EXPECT_EQ(takeIds(), std::vector<short>{});
  m_player.setResource(kGold, 100);
  ASSERT_TRUE(tapAt(detail->getContentRoot(), "btn_upgrade"));
  const std::vector<loopback::Frame> sent = takeSent(1);
  ASSERT_EQ(sent.size(), 1u);
  // The owned officer's id, 1, not its template 10.
  EXPECT_EQ(loopback::readRequest<PetRequests::CG_REBORN_PET>(sent[0]), std::make_tuple(1LL));
}

// With the academy open the button only switches its tab; otherwise it closes every window and
// opens the academy afresh. On both roads the officer's id is left in tempAddPet for the training
// tab to pick up.
TEST_F(PetDetailTest, TrainSwitchesAnOpenAcademyOrOpensItAloneOnTabThree) {
  update(record(7, 5, "Academy"));
  officerRow(10, "Ace", 3);
  petInfo(1, 10, 2);
  BuildingBaseModule* academy = openAcademy(2);
  ASSERT_NE(academy, nullptr);
  PetDetailModule* detail = openDetail(10);
  // Drops what opening the windows sent, so that the 958 below can only come from the switch to
  // tab three.
  takeIds();
  ASSERT_TRUE(tapAt(detail->getContentRoot(), "btn_train"));
  // The detail closes from inside its own button's click, so it is looked for only after the frame
  // has ended.
  endFrame();
  EXPECT_EQ(m_modules->getModule(module::kPetDetail), nullptr);
  // The same pointer as before: the open academy was kept, not closed and opened again.
  EXPECT_EQ(m_modules->getModule(module::kJunxiao), academy);
  EXPECT_EQ(academy->getCurTab(), 3);
  EXPECT_EQ(takeIds(1), std::vector<short>{958});
  EXPECT_EQ(PetTrainingTab::tempAddPet, 1) << "kept for the training list";

  m_modules->removeAllModules();
  endFrame();
  // Set back to 0, so that the last check proves the second tap stored the officer again.
  PetTrainingTab::tempAddPet = 0;
  // A window that has nothing to do with officers, there only to be closed with the others.
  m_modules->showModule(module::kTechDetail);
  // The earlier detail is gone, so the pointer must be taken anew before the tap.
  detail = openDetail(10);
  ASSERT_TRUE(tapAt(detail->getContentRoot(), "btn_train"));
  endFrame();
  EXPECT_EQ(m_modules->getModule(module::kTechDetail), nullptr) << "every window closed";
  EXPECT_EQ(m_modules->getModule(module::kPetDetail), nullptr);
  auto* opened = m_modules->getModule<BuildingBaseModule>(module::kJunxiao);
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->getCurTab(), 3);
  EXPECT_EQ(PetTrainingTab::tempAddPet, 1);
}

}  // namespace
}  // namespace zarn
