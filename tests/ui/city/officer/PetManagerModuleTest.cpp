// The officer manager: pages of eight for the officers in their order, the
// requested officer's page and cell, pages dropped when officers go, the
// card's training refusal, and the rank-up button behind function 117.
#include <gtest/gtest.h>

#include "OfficerFixture.h"
#include "data/template/GuideTemplates.h"
#include "platform/ui/PageView.h"
#include "ui/city/army/PetManagerModule.h"

namespace zarn {
namespace {

// Runs the real manager window over records stored with petInfo. The window keeps its own ordered
// list of officers, and the tests watch when an event makes it rebuild that list and when it must
// not.
class PetManagerModuleTest : public test::OfficerTest {
protected:
  void SetUp() override {
    OfficerTest::SetUp();
    // Has to follow the base SetUp, which installs a window that only records calls under the same
    // name.
    m_modules->setBuilder(module::kPetManager, &plat::createAndInit<PetManagerModule>);
    GameFuncTemplate::Destroy();
    GameFuncTemplate::Init();
    // Function 117 opens with building 7 at level 5. The table id 9117 is only the row's key; the
    // window asks by funcId.
    GameFuncTemplate rankUp;
    rankUp.id = 9117;
    rankUp.funcId = 117;
    rankUp.condition = 2;
    rankUp.param1 = 7;
    rankUp.param2 = 5;
    GameFuncTemplate::Instance()->add(rankUp);
    // Level 10 opens the function for the tests that do not care about it, and is also the ceiling
    // for training an officer.
    update(record(7, 10, "Academy"));
  }
  void TearDown() override {
    GameFuncTemplate::Destroy();
    OfficerTest::TearDown();
  }
  // count officers of one template each, levels falling with the id.
  void own(int count) {
    // Officer 1 + i has template 100 + i and level 30 - i, so with equal rarity the display order
    // is the id order: id 12 is "Officer 11" at level 19.
    for (int i = 0; i < count; ++i) {
      officerRow(100 + i, "Officer " + std::to_string(i), 3);
      petInfo(1 + i, 100 + i, 30 - i);
    }
  }
  // An id of 0 asks for no officer in particular, and the window then selects the first in order.
  PetManagerUi* openManager(int64_t officerId) {
    auto* window = dynamic_cast<PetManagerModule*>(m_modules->showModule(module::kPetManager));
    if (!window) return nullptr;
    window->setData(officerId);
    return window->getUi();
  }
  // Pages count from 0 but the cells on them from 1 to 8.
  static int visibleCells(plat::ui::PageView* view, std::size_t page) {
    int shown = 0;
    for (int i = 1; i <= 8; ++i)
      if (visibleAt(view->getPage(page), "content.scroll_item_" + std::to_string(i))) ++shown;
    return shown;
  }
  // The selected cell is the disabled one. An officer without a cell gives false.
  static bool cellSelected(PetManagerUi* ui, int64_t id) {
    auto* cell = dynamic_cast<plat::ui::Button*>(ui->getCellOf(id));
    return cell && !cell->isEnabled();
  }
};

// 17 officers make pages of 8, 8 and 1. The 12th has index 11, and 11 / 8 gives page index 1, the
// middle page, where both arrows stay enabled.
TEST_F(PetManagerModuleTest, SeventeenOfficersFillThreePagesAndTheRequestedOneIsShown) {
  own(17);
  PetManagerUi* ui = openManager(12);
  ASSERT_NE(ui, nullptr);
  plat::ui::PageView* view = ui->getPageView();
  ASSERT_EQ(view->getPageCount(), 3u);
  EXPECT_EQ(visibleCells(view, 0), 8);
  EXPECT_EQ(visibleCells(view, 2), 1);
  EXPECT_EQ(ui->getSelected(), 12);
  EXPECT_TRUE(cellSelected(ui, 12));
  EXPECT_FALSE(cellSelected(ui, 1));
  // The view scrolls to the requested page over several frames, so the page index is read only
  // after they have run.
  frames(30);
  EXPECT_EQ(view->getCurrentPageIndex(), 1u) << "the 12th officer is on page 2";
  EXPECT_EQ(textAt(ui->getLayout(), "txt_name"), "Officer 11");
  EXPECT_EQ(textAt(ui->getLayout(), "txt_level"), "Lv.19");
  EXPECT_TRUE(enabledAt(ui->getLayout(), "btn_left"));
  EXPECT_TRUE(enabledAt(ui->getLayout(), "btn_right"));

  // A tap on another cell moves the card.
  ui->onItemClick(ui->getCellOf(3));
  EXPECT_EQ(ui->getSelected(), 3);
  EXPECT_TRUE(cellSelected(ui, 3));
  EXPECT_FALSE(cellSelected(ui, 12));

  // Down to three officers: one page is left.
  std::vector<PetData> kept;
  // The records are copied out by value first, since savePetDataInfos then replaces the whole list
  // they are read from.
  for (int64_t id : {1, 2, 3}) kept.push_back(*m_pets.getPetDataByUuid(id));
  m_pets.savePetDataInfos(kept);
  // Officer 3 is still owned, so this event does make the window rebuild its pages.
  ResponderManager::dispatch<kEventPetInfo>(3LL, 102);
  EXPECT_EQ(view->getPageCount(), 1u);
  EXPECT_EQ(visibleCells(view, 0), 3);
}

// Officer 2 is selected and then vanishes from the model. An event that names it finds no record,
// so the window keeps its old list of two.
TEST_F(PetManagerModuleTest, ARecordForAnOfficerThatIsGoneLeavesTheCardAsItIs) {
  own(2);
  PetManagerUi* ui = openManager(2);
  EXPECT_EQ(textAt(ui->getLayout(), "txt_name"), "Officer 1");
  m_pets.savePetDataInfos({*m_pets.getPetDataByUuid(1)});
  ResponderManager::dispatch<kEventPetInfo>(2LL, 101);
  EXPECT_EQ(ui->getOfficers().size(), 2u) << "no rebuild";
  EXPECT_EQ(textAt(ui->getLayout(), "txt_name"), "Officer 1");
  // The tap lands on a real button, but the officer behind the card can no longer be found, so no
  // window opens.
  ASSERT_TRUE(tapAt(ui->getLayout(), "btn_addexp"));
  ASSERT_TRUE(tapAt(ui->getLayout(), "btn_info"));
  EXPECT_EQ(m_modules->getModule(module::kPetAllocateExp), nullptr) << "the card's buttons do nothing";
  EXPECT_EQ(m_modules->getModule(module::kPetInfo), nullptr);
}

// The ids run against the expected order. Officer 4 leads by rarity 5 despite level 1; officers 2
// and 1 share level 4, and template 101 goes before 103; officer 3 is last with level 2.
TEST_F(PetManagerModuleTest, EqualRarityGoesByLevelThenByTemplate) {
  officerRow(100, "A", 3);
  officerRow(101, "B", 3);
  officerRow(102, "C", 5);
  officerRow(103, "D", 3);
  petInfo(1, 103, 4);
  petInfo(2, 101, 4);
  petInfo(3, 100, 2);
  petInfo(4, 102, 1);
  PetManagerUi* ui = openManager(0);
  std::vector<int64_t> order;
  for (const PetData& officer : ui->getOfficers()) order.push_back(officer.id);
  EXPECT_EQ(order, (std::vector<int64_t>{4, 2, 1, 3}));
  EXPECT_EQ(ui->getSelected(), 4) << "without a request the first";
}

// The limit includes equality: level 10 in a level 10 academy is refused, level 9 is let through.
TEST_F(PetManagerModuleTest, AnOfficerAtTheAcademysLevelIsNotSentToTraining) {
  officerRow(100, "Ace", 3);
  petInfo(1, 100, 10);
  PetManagerUi* ui = openManager(1);
  ASSERT_TRUE(tapAt(ui->getLayout(), "btn_train"));
  EXPECT_EQ(toasts.texts(), std::vector<std::string>{lang("pet_training_level_max_tip")});
  EXPECT_EQ(m_modules->getModule(module::kJunxiao), nullptr);
  // The open card picks up the lower level from this record, so the same window can be tapped
  // again.
  petInfo(1, 100, 9);
  ASSERT_TRUE(tapAt(ui->getLayout(), "btn_train"));
  auto* academy = m_modules->getModule<BuildingBaseModule>(module::kJunxiao);
  ASSERT_NE(academy, nullptr);
  EXPECT_EQ(academy->getCurTab(), 3);
  EXPECT_EQ(PetTrainingTab::tempAddPet, 1);
}

TEST_F(PetManagerModuleTest, TheRankUpButtonWaitsForItsFunction) {
  // Replaces the level 10 academy from SetUp with one below the function's need of 5.
  update(record(7, 3, "Academy"));
  officerRow(100, "Ace", 3);
  petInfo(1, 100, 2);
  PetManagerUi* ui = openManager(1);
  EXPECT_FALSE(visibleAt(ui->getLayout(), "btn_upgrade"));
  update(record(7, 5, "Academy"));
  // Announces the change of functions after the building has been stored; the card then looks
  // again and shows the button.
  ResponderManager::dispatch<kEventFuncOpenClosed>();
  EXPECT_TRUE(visibleAt(ui->getLayout(), "btn_upgrade"));
}

// An empty list still keeps one page, with its eight cells hidden, and neither arrow has anywhere
// to go.
TEST_F(PetManagerModuleTest, NoOfficersLeaveOnePageOfHiddenCellsAndAClearedCard) {
  PetManagerUi* ui = openManager(0);
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(ui->getPageView()->getPageCount(), 1u);
  EXPECT_EQ(visibleCells(ui->getPageView(), 0), 0);
  EXPECT_EQ(textAt(ui->getLayout(), "txt_name"), "");
  EXPECT_FALSE(enabledAt(ui->getLayout(), "btn_left"));
  EXPECT_FALSE(enabledAt(ui->getLayout(), "btn_right"));
}

}  // namespace
}  // namespace zarn
