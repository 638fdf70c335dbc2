// The officer picker (its order, formation marks and refusals, and its own
// 200007 closing it while the row's click runs) and the experience
// allocation panel (amounts from the slider, the bar's animation with its
// wraps, level count and effect, and the panel closed mid-animation).
#include <gtest/gtest.h>

#include "OfficerFixture.h"
#include "net/protocol/PetCGMessage.h"
#include "platform/ui/Slider.h"
#include "ui/shell/GuidePanels.h"

namespace zarn {
namespace {

// Starts with the academy at level 10, which is also the level at which the picker refuses an
// officer.
class PickerTest : public test::OfficerTest {
protected:
  void SetUp() override {
    OfficerTest::SetUp();
    update(record(7, 10, "Academy"));
  }
  // Shows the picker in the panel layer and finishes the frame before rows are read. The cast
  // gives null if another module is returned. Fetch the pointer again after a choice, since that
  // closes the picker.
  ChoosePetModule* openPicker() {
    auto* picker = dynamic_cast<ChoosePetModule*>(
        m_modules->showModuleInLayer(module::kChoosePet, LayerManager::PanelLayer()));
    endFrame();
    return picker;
  }
  // Returns the officers' own ids. Template ids would not do, because two officers can share a
  // template, as 3 and 5 do below.
  static std::vector<int64_t> ids(ChoosePetModule* picker) {
    std::vector<int64_t> out;
    for (ChoosePetItem* row : picker->getGrid()->getItems()) out.push_back(row->getData().id);
    return out;
  }
};

// Officer 5 leads with rarity 5 and level 8, 3 and 2 follow with rarity 5 and level 3, and 1 comes
// last with rarity 2 in spite of level 9. Officer 4 has the highest rarity but is training, so it
// is left out.
TEST_F(PickerTest, OfficersOutOfTrainingBestFirstWithTheirFormation) {
  officerRow(10, "Low", 2);
  officerRow(11, "HighA", 5);
  officerRow(12, "HighB", 5);
  officerRow(13, "Busy", 6);
  petInfo(1, 10, 9);
  petInfo(2, 12, 3);
  petInfo(3, 11, 3);
  petInfo(4, 13, 3);
  petInfo(5, 11, 8);
  m_pets.savePetTrainingData({[] {
    // The function is called on the spot to build the single record of the list.
    PetTrainingData busy;
    busy.id = 4;
    busy.templateId = 13;
    return busy;
  }()});
  ArrayInfoData first;
  first.index = 1;
  first.crews.emplace_back();
  first.crews.back().petId = 3;
  m_soldiers.updateArrayInfo(first);
  ChoosePetModule* picker = openPicker();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(textAt(picker->getContentRoot(), "txt_title"), lang("pet_choose_title"));
  EXPECT_EQ(ids(picker), (std::vector<int64_t>{5, 3, 2, 1}));
  // Two rows have template 11, and the lookup returns the first in display order, officer 5 at
  // level 8.
  EXPECT_EQ(textAt(picker->getChoosePetItem(11)->getLayout(), "txt_armyname"), "HighA Lv.8");
  plat::Node* inFormation = picker->getGrid()->getItems()[1]->getLayout();
  EXPECT_EQ(textAt(inFormation, "txt_state"), langFormat("array_index_is_in", 1));
  EXPECT_FALSE(visibleAt(picker->getGrid()->getItems()[0]->getLayout(), "txt_state"));
  EXPECT_EQ(picker->getChoosePetItem(13), nullptr);
  // The pairs include each row with itself, so this also checks that no row sorts before itself,
  // as a sort requires.
  for (ChoosePetItem* a : picker->getGrid()->getItems())
    for (ChoosePetItem* b : picker->getGrid()->getItems())
      EXPECT_FALSE(ChoosePetModule::compare(a->getData(), b->getData()) &&
                   ChoosePetModule::compare(b->getData(), a->getData()));

  // A new officer refreshes the list.
  petInfo(6, 10, 1);
  // Four rows plus the new one. Officer 4 stays out because its training record is still there.
  EXPECT_EQ(ids(picker).size(), 5u);
}

// The level limit is reached at 10 and not above it: officer 2 at level 10 is refused, officer 1
// at level 9 can be chosen.
TEST_F(PickerTest, AnOfficerAtTheAcademysLevelOrTrainingIsRefusedAndAChoiceClosesThePicker) {
  officerRow(10, "Nine", 3);
  officerRow(11, "Ten", 3);
  petInfo(1, 10, 9);
  petInfo(2, 11, 10);
  ChoosePetModule* picker = openPicker();
  ASSERT_NE(picker, nullptr);
  ASSERT_TRUE(tapAt(picker->getChoosePetItem(11)->getLayout(), "btn_ok"));
  EXPECT_EQ(toasts.texts(), std::vector<std::string>{lang("pet_training_level_max_tip")});
  toasts.clear();

  // Training started while the picker stayed open: still listed, refused.
  m_pets.savePetTrainingData({[] {
    PetTrainingData busy;
    busy.id = 2;
    busy.templateId = 11;
    return busy;
  }()});
  ASSERT_TRUE(tapAt(picker->getChoosePetItem(11)->getLayout(), "btn_ok"));
  // Officer 2 is now refused on both grounds, level 10 and training. The toast shows that training
  // is checked first.
  EXPECT_EQ(toasts.texts(), std::vector<std::string>{lang("pet_intraining_can_not_choose_tip")});

  // The training tab makes the choice pending; the picker closes on its own
  // event while its row's click still runs.
  PetTrainingTab* tab = tabOf<PetTrainingTab>(openAcademy(3), 3);
  ASSERT_NE(tab, nullptr);
  picker = openPicker();
  ASSERT_TRUE(tapAt(picker->getChoosePetItem(10)->getLayout(), "btn_ok"));
  // Finish the frame before looking the module up: the tapped row belongs to the picker that is
  // being closed.
  endFrame();
  EXPECT_EQ(m_modules->getModule(module::kChoosePet), nullptr);
  EXPECT_EQ(PetTrainingTab::tempAddPet, 0) << "no free slot: dropped with its toast";
  // Officer 2 holds the first of the two slots, which leaves the second for officer 1. That is why
  // the last check looks at slot 2.
  m_player.openedTrainSlots = 2;
  picker = openPicker();
  ASSERT_TRUE(tapAt(picker->getChoosePetItem(10)->getLayout(), "btn_ok"));
  endFrame();
  EXPECT_EQ(m_modules->getModule(module::kChoosePet), nullptr);
  EXPECT_EQ(PetTrainingTab::tempAddPet, 1);
  EXPECT_EQ(tab->getTrainingBtn(2)->getData().id, 1);
}

class AllocateExpTest : public test::OfficerTest {
protected:
  void SetUp() override {
    OfficerTest::SetUp();
    officerRow(10, "Ace", 4);
  }
  // The panel has to be told which officer it serves: setData gives it the officer's own id, not
  // the template. The result can be null.
  PetAllocateExpPanel* openPanel(int64_t officerId) {
    auto* panel = dynamic_cast<PetAllocateExpPanel*>(
        m_modules->showModuleInLayer(module::kPetAllocateExp, LayerManager::PanelLayer()));
    if (panel) panel->setData(officerId);
    return panel;
  }
  // Writes the pool and then sends the property event with the bit the panel follows. This also
  // puts the slider back to zero, so call it before slide.
  void pool(int amount) {
    m_player.getMutableHuman().expPool = amount;
    ResponderManager::dispatch<kEventPropertyChanged>(0x20000);
  }
  // Sets the slider and then calls the panel's handler directly with the percentage the slider
  // reports. The ASSERT leaves only this helper, not the test that called it.
  void slide(PetAllocateExpPanel* panel, int percent) {
    auto* slider = DisplayUtil::FindChildAs<plat::ui::Slider>(panel->getContentRoot(), "slider_count");
    ASSERT_NE(slider, nullptr);
    slider->setPercent(percent);
    panel->onSliderChange(slider->getPercent());
  }
  // Frames until the animation ends (bounded), the bar and level on each.
  std::vector<std::pair<int, int>> animate(PetAllocateExpPanel* panel) {
    std::vector<std::pair<int, int>> seen;
    // The limit of 200 frames turns an animation that never arrives into a failed comparison
    // instead of an endless loop.
    for (int i = 0; i < 200 && panel->getProgress() != panel->getTargetProgress(); ++i) {
      m_processes->process(kDt);
      seen.emplace_back(panel->getShownPercent(), panel->getShownLevel());
    }
    // One more frame after the target is reached, so that the work done at the end is finished
    // before the texts are read.
    m_processes->process(kDt);
    return seen;
  }
};

// Covers the button's three outcomes: a toast when nothing is picked, a request with the amount,
// and the help panel when the pool is empty.
TEST_F(AllocateExpTest, TheSliderPicksAShareOfThePoolAndTheButtonSendsOrRefuses) {
  test::SpGuidePanels spPanels;
  petInfo(1, 10, 5, 90, 100);
  PetAllocateExpPanel* panel = openPanel(1);
  ASSERT_NE(panel, nullptr);
  pool(1000);
  EXPECT_EQ(textAt(panel->getContentRoot(), "txt_expbar"), langFormat("exp_txt_2", 1000));
  takeIds();
  ASSERT_TRUE(tapAt(panel->getContentRoot(), "btn_addexp"));
  EXPECT_EQ(toasts.texts(), std::vector<std::string>{lang("pet_exp_pool_select_tip")});
  struct Case {
    int pool;
    int percent;
    int amount;
  };
  // The amount is pool * percent / 100, rounded down: 3 at 50 gives 1. In the last case the
  // product is 198000000000, more than 32 bits can hold, so it has to be worked out in 64 bits.
  for (const Case& c : {Case{1000, 37, 370}, Case{1000, 100, 1000}, Case{3, 50, 1}, Case{2000000000, 99, 1980000000}}) {
    pool(c.pool);
    slide(panel, c.percent);
    EXPECT_EQ(panel->getAmount(), c.amount) << c.pool << " at " << c.percent;
    EXPECT_EQ(textAt(panel->getContentRoot(), "txt_addnum"), std::to_string(c.amount));
  }
  pool(1000);
  EXPECT_EQ(panel->getAmount(), 0) << "a pool change resets the slider";
  slide(panel, 37);
  ASSERT_TRUE(tapAt(panel->getContentRoot(), "btn_addexp"));
  const std::vector<loopback::Frame> sent = takeSent(1);
  // A single frame since takeIds also proves that the first tap, with nothing picked, sent no
  // request.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(loopback::readRequest<PetRequests::CG_PET_ALLOCATE_EXP>(sent[0]), std::make_tuple(1LL, 370));

  pool(0);
  // The amount is 0 here as well, so the empty pool has to be checked before the toast about
  // picking an amount.
  ASSERT_TRUE(tapAt(panel->getContentRoot(), "btn_addexp"));
  EXPECT_EQ(spPanels.ids(), std::vector<int>{5}) << "an empty pool opens its help";
}

// Level and percentage are held in one number, level * 100 + percent: level 5 at 90 of 100 is 590,
// level 6 at 10 of 100 is 610. Crossing a hundred is the step to the next level.
TEST_F(AllocateExpTest, TheBarRunsToTheNewExperienceWrappingOnceIntoTheNextLevel) {
  petInfo(1, 10, 5, 90, 100);
  PetAllocateExpPanel* panel = openPanel(1);
  plat::Node* content = panel->getContentRoot();
  EXPECT_EQ(panel->getProgress(), 590);
  EXPECT_EQ(textAt(content, "txt_level"), "Lv.5");
  petInfo(2, 10, 1);  // another officer
  // A target of 0 means that no animation was started.
  EXPECT_EQ(panel->getTargetProgress(), 0);
  petInfo(1, 10, 6, 10, 100);
  EXPECT_EQ(panel->getTargetProgress(), 610);
  EXPECT_EQ(panel->getStep(), 2);
  EXPECT_FALSE(visibleAt(content, "pet_exp_node.txt_expbar"));
  const std::vector<std::pair<int, int>> seen = animate(panel);
  // From 590 to 610 in steps of 2 is ten frames. The fifth reaches 600, which reads as 0 percent
  // of level 6 and never as 100 percent of level 5.
  const std::vector<std::pair<int, int>> expected = {{92, 5}, {94, 5}, {96, 5}, {98, 5}, {0, 6}, {2, 6},
                                                     {4, 6},  {6, 6},  {8, 6},  {10, 6}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(textAt(content, "txt_level"), "Lv.6");
  EXPECT_EQ(effectsUnder(content, "node_effect"), 1) << "the level-up effect once";
  EXPECT_TRUE(visibleAt(content, "pet_exp_node.txt_expbar"));
  // A further frame after the end must not play the effect again.
  m_processes->process(kDt);
  EXPECT_EQ(effectsUnder(content, "node_effect"), 1);
}

// From 400 to 601 is 201, which steps of 6 do not divide. After 33 steps the bar is at 598 and a
// full step would give 604, so the last one has to stop at 601, which is 1 percent.
TEST_F(AllocateExpTest, ALargeGainCountsEachLevelAndStopsAtTheNewOne) {
  petInfo(1, 10, 4, 0, 100);
  PetAllocateExpPanel* panel = openPanel(1);
  petInfo(1, 10, 6, 1, 100);
  EXPECT_EQ(panel->getStep(), 6);
  std::vector<int> levels;
  // Keeps a level only when it differs from the last one, which shows that 5 is passed through and
  // not skipped.
  for (const auto& frame : animate(panel))
    if (levels.empty() || levels.back() != frame.second) levels.push_back(frame.second);
  EXPECT_EQ(levels, (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(textAt(panel->getContentRoot(), "txt_level"), "Lv.6");
  EXPECT_EQ(panel->getShownPercent(), 1);
}

// A full bar is held at 99, because 500 + 100 would read as level 6 at 0 percent. A need of zero
// or less counts as full, and negative experience as 0.
TEST_F(AllocateExpTest, AFullBarNeverReadsAsTheNextLevelAndANeedOfZeroNeverDivides) {
  EXPECT_EQ(PetAllocateExpPanel::progressOf(5, 100, 100), 599);
  EXPECT_EQ(PetAllocateExpPanel::progressOf(5, 30, 0), 599);
  EXPECT_EQ(PetAllocateExpPanel::progressOf(5, 30, -4), 599);
  EXPECT_EQ(PetAllocateExpPanel::progressOf(2, -5, 100), 200);
  // 2000000000 * 100 does not fit in 32 bits. The true share is 95.2 percent, rounded down to 95,
  // plus 100 for level 1.
  EXPECT_EQ(PetAllocateExpPanel::progressOf(1, 2000000000, 2100000000), 195) << "64-bit percent";
}

TEST_F(AllocateExpTest, ClosedMidAnimationItsFrameWorkGoesWithIt) {
  petInfo(1, 10, 5, 10, 100);
  PetAllocateExpPanel* panel = openPanel(1);
  petInfo(1, 10, 7, 10, 100);
  m_processes->process(kDt);
  // Makes sure the run from 510 to 710 is still under way, since closing a finished animation
  // would prove nothing.
  ASSERT_NE(panel->getProgress(), panel->getTargetProgress());
  ASSERT_TRUE(tapAt(panel->getContentRoot(), "btn_close"));
  endFrame();
  EXPECT_EQ(m_modules->getModule(module::kPetAllocateExp), nullptr);
  // Runs the frame work after the panel is gone. A step still registered for it would be called
  // here on a removed panel.
  for (int i = 0; i < 5; ++i) m_processes->process(kDt);
  frames(2);
}

}  // namespace
}  // namespace zarn
