// What the tutorial's finders reach in these windows: each lookup's cell
// or button, and the child path its row names under it.
#include <gtest/gtest.h>

#include "OfficerFixture.h"

namespace zarn {
namespace {

// Opens the academy, the picker and the institute on prepared records, asks each for a cell or
// button by id or slot, and resolves a dotted child path under what comes back. A lookup is made
// only once its tab is shown and its list filled, and a slot or id beyond the records has to give
// null.
class TutorialFindersTest : public test::OfficerTest {};

TEST_F(TutorialFindersTest, EveryLookupFindsItsCellAndTheChildTheTutorialNames) {
  update(record(7, 10, "Academy"));
  update(record(12, 5, "Institute"));
  officerRow(10, "Ace", 3);
  officerRow(11, "Bo", 3);
  // Officer 10 alone gets this record, so its cell is searched for btn_upgrade and that of officer
  // 11 for btn_get.
  petInfo(1, 10, 3);
  m_player.openedTrainSlots = 1;
  m_player.maxTrainSlots = 2;
  auto* academy = dynamic_cast<JunxiaoModule*>(openAcademy(2));
  ASSERT_NE(academy, nullptr);
  ASSERT_NE(academy->getPetItem(10), nullptr);
  EXPECT_NE(DisplayUtil::FindChildByName(academy->getPetItem(10), "Node.btn_upgrade"), nullptr);
  EXPECT_NE(DisplayUtil::FindChildByName(academy->getPetItem(11), "Node.btn_get"), nullptr);
  academy->showTab(3);
  // Set ahead of the save and the event, so the value is in place when the training list is
  // announced.
  PetTrainingTab::tempAddPet = 1;
  m_pets.savePetTrainingData({});
  ResponderManager::dispatch<kEventPetTrainingList>();
  ASSERT_NE(academy->getTrainingPetBtn(1), nullptr);
  EXPECT_NE(DisplayUtil::FindChildByName(academy->getTrainingPetBtn(1), "Node.click_node"), nullptr);
  ASSERT_NE(academy->getTrainingModeItem(1), nullptr);
  EXPECT_NE(DisplayUtil::FindChildByName(academy->getTrainingModeItem(1), "Node.size"), nullptr);
  // At most two slots exist, one of them open, so slot 3 has no button.
  EXPECT_EQ(academy->getTrainingPetBtn(3), nullptr);
  EXPECT_NE(academy->getTrainingBtn(0), nullptr);
  EXPECT_NE(DisplayUtil::FindChildByName(academy->getTabView(3), "Node.node_officer"), nullptr);

  auto* picker = dynamic_cast<ChoosePetModule*>(
      m_modules->showModuleInLayer(module::kChoosePet, LayerManager::PanelLayer()));
  ASSERT_NE(picker, nullptr);
  ASSERT_NE(picker->getChoosePetItem(10), nullptr);
  EXPECT_NE(DisplayUtil::FindChildByName(picker->getChoosePetItem(10), "Node.btn_ok"), nullptr);

  auto* institute = dynamic_cast<KeyanModule*>(open(12));
  ASSERT_NE(institute, nullptr);
  institute->showTab(2);
  techList({tech(1, "Armour", 1, 1)});
  ASSERT_NE(institute->getTechItem(1), nullptr);
  EXPECT_NE(DisplayUtil::FindChildByName(institute->getTechItem(1), "Node.btn_upgrade"), nullptr);
  // The list sent holds tech 1 alone, so asking for 2 must not fall back to another cell.
  EXPECT_EQ(institute->getTechItem(2), nullptr);
}

}  // namespace
}  // namespace zarn
