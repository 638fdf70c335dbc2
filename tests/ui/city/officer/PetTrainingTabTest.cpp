// The academy's training tab: the slot strip (officers, empty, locked),
// the pending officer's cases, the lower area's states, mode costs and
// speeds, the start and stop request pairs, buying a slot, which property
// changes redraw, the countdown that stops at zero, and a 959 that replaces
// the records under the running mode row.
#include <gtest/gtest.h>

#include "OfficerFixture.h"
#include "net/protocol/PetCGMessage.h"
#include "platform/ui/CheckBox.h"

namespace zarn {
namespace {

// Sets up an academy at level 10, three modes, three officer templates and 2 opened slots of at
// most 4. It adds no officers and no training records, so a test states with petInfo and
// trainingList exactly who exists and who trains.
class PetTrainingTabTest : public test::OfficerTest {
protected:
  void SetUp() override {
    OfficerTest::SetUp();
    // Level 10 is also the id of the training level row below. The costs and speeds are looked up
    // by it, so changing one without the other leaves the modes without costs.
    update(record(7, 10, "Academy"));
    // After the id and name come the experience ratio in percent, the cost type, the cost ratio
    // and the minutes.
    mode(1, "Drill", 100, 3, 1.0f, 90);
    mode(2, "Field", 150, 3, 2.0f, 60);
    // Cost type 1 is shown in node_res, with the ratio itself, 7, as the price. Type 3 multiplies
    // the level's gold and food by the ratio instead.
    mode(3, "College", 200, 1, 7.0f, 30);
    TrainingLevelTemplate level;
    level.id = 10;
    // Base values for a ratio of 1 and 100 percent. Field turns them into 500 * 2 = 1000 gold and
    // 10 * 150 / 100 = 15 experience per minute.
    level.goldCost = 500;
    level.foodCost = 300;
    level.expPerMin = 10;
    TrainingLevelTemplate::Instance()->add(level);
    officerRow(10, "Ace", 4);
    officerRow(11, "Bo", 3);
    officerRow(12, "Cy", 2);
    // The strip is as long as the maximum: trained or pending officers first, then the rest of the
    // 2 opened slots as empty, then 4 - 2 = 2 locked.
    m_player.openedTrainSlots = 2;
    m_player.maxTrainSlots = 4;
  }
  static void mode(int id, const std::string& name, int expRatio, int costType, float costRatio, int minutes) {
    TrainingModelTemplate row;
    row.id = id;
    row.name = name;
    row.expRatio = expRatio;
    row.costType = costType;
    row.costRatio = costRatio;
    row.trainingTime = minutes;
    TrainingModelTemplate::Instance()->add(row);
  }
  // Makes a running training at level 3 with 40 of 80 experience and 120 to gain. The id is the
  // officer's own id and must match the one given to petInfo; seconds is the time left.
  static PetTrainingData training(int64_t id, int templateId, int modeId, int seconds) {
    PetTrainingData record;
    record.id = id;
    record.templateId = templateId;
    record.level = 3;
    record.exp = 40;
    record.expNeed = 80;
    record.modeId = static_cast<int16_t>(modeId);
    record.remaining = seconds;
    record.expTotal = 120;
    return record;
  }
  // The list as the server's 959 stores it.
  void trainingList(const std::vector<PetTrainingData>& records) {
    // Store before dispatching: the event carries no records, so a listener finds the new list
    // only in the model.
    m_pets.savePetTrainingData(records);
    ResponderManager::dispatch<kEventPetTrainingList>();
  }
  // Opens the academy on tab 3. The strip stays empty until a test calls trainingList, even if
  // that list has no records.
  PetTrainingTab* openTab() { return tabOf<PetTrainingTab>(openAcademy(3), 3); }
  // Gives one number per slot from left to right: the template id for an officer, 0 for an empty
  // slot, -1 for a locked one.
  static std::vector<int> slotTemplates(PetTrainingTab* tab) {
    std::vector<int> out;
    for (PetTrainingIcon* icon : tab->getSlotGrid()->getItems()) out.push_back(icon->getData().templateId);
    return out;
  }
  // Reads the drawn text and not the row's data, so a row that was set but not redrawn is noticed.
  static std::vector<std::string> modeNames(PetTrainingTab* tab) {
    std::vector<std::string> out;
    for (MPetTrainingItem* row : tab->getModeGrid()->getItems()) out.push_back(textAt(row->getLayout(), "txt_mode"));
    return out;
  }
  void property(int mask) { ResponderManager::dispatch<kEventPropertyChanged>(mask); }
};

// One officer trains in 2 opened slots of 4, which gives one slot with an officer, one empty and
// two locked. Tapping does something different on each kind.
TEST_F(PetTrainingTabTest, TheStripShowsOfficersThenEmptyThenLockedSlotsAndALockedOneBuysASlot) {
  petInfo(1, 10, 3);
  PetTrainingTab* tab = openTab();
  ASSERT_NE(tab, nullptr);
  EXPECT_TRUE(tab->getSlotGrid()->getItems().empty()) << "nothing before the first 959";
  trainingList({training(1, 10, 1, 600)});
  EXPECT_EQ(slotTemplates(tab), (std::vector<int>{10, 0, -1, -1}));
  plat::Node* officer = tab->getTrainingBtn(1)->getLayout();
  EXPECT_TRUE(visibleAt(officer, "officer_head"));
  EXPECT_TRUE(visibleAt(officer, "training"));
  EXPECT_TRUE(visibleAt(officer, "selected")) << "the first slot is selected and highlighted";
  EXPECT_TRUE(visibleAt(tab->getTrainingBtn(2)->getLayout(), "btn_add_crew"));
  EXPECT_TRUE(visibleAt(tab->getTrainingBtn(3)->getLayout(), "icon_lock_2"));
  EXPECT_FALSE(visibleAt(tab->getTrainingBtn(3)->getLayout(), "btn_add_crew"));
  // Slots are looked up by position starting at 1, so with four of them 5 gives null.
  EXPECT_EQ(tab->getTrainingBtn(5), nullptr);
  // Four icons of 102 and three gaps of 3 make 417. A second row, or a gap after the last icon,
  // would change the width.
  EXPECT_EQ(tab->getSlotGrid()->m_contentWidth, 4 * 102 + 3 * 3) << "one row with gaps of 3";

  // Clears what opening the tab has sent, so that the 966 below can only come from the tap.
  takeIds();
  m_ui.calls.clear();
  ASSERT_TRUE(tapAt(tab->getTrainingBtn(4)->getLayout(), "click_node"));
  EXPECT_EQ(takeIds(1), std::vector<short>{966});
  ASSERT_TRUE(tapAt(tab->getTrainingBtn(2)->getLayout(), "click_node"));
  EXPECT_NE(m_modules->getModule(module::kChoosePet), nullptr) << "an empty slot opens the picker";
  EXPECT_EQ(m_modules->getModule(module::kChoosePet)->getParent(), LayerManager::PanelLayer());
}

// Changes the numbers and the event's bits separately. The strip may follow 0x40000 alone, even
// when the model already holds other values.
TEST_F(PetTrainingTabTest, OnlyAChangeOfTheOpenedSlotsRedraws) {
  PetTrainingTab* tab = openTab();
  trainingList({});
  EXPECT_EQ(slotTemplates(tab), (std::vector<int>{0, 0, -1, -1}));
  m_player.maxTrainSlots = 5;
  property(0x80000);
  EXPECT_EQ(slotTemplates(tab).size(), 4u) << "the maximum alone";
  // The model now has 3 opened of 5, but 0x200 must not cause a redraw. When 0x40000 arrives both
  // changes show at once: three empty slots and two locked.
  m_player.openedTrainSlots = 3;
  property(0x200);
  EXPECT_EQ(slotTemplates(tab).size(), 4u) << "another bit";
  property(0x40000);
  EXPECT_EQ(slotTemplates(tab), (std::vector<int>{0, 0, 0, -1, -1}));
}

// Follows an officer from being chosen to the start request: it is placed, all modes are offered,
// one is ticked, and the start button sends the choice.
TEST_F(PetTrainingTabTest, APendingOfficerTakesAFreeSlotWithAllModesAndStartSendsTheRequestPair) {
  petInfo(2, 11, 4, 20, 80);
  // Holds the officer's own id, not its template. It is static, so it can be set before the tab
  // exists and is used when the first list arrives.
  PetTrainingTab::tempAddPet = 2;
  PetTrainingTab* tab = openTab();
  trainingList({});
  EXPECT_EQ(slotTemplates(tab), (std::vector<int>{11, 0, -1, -1}));
  EXPECT_TRUE(visibleAt(tab->getTrainingBtn(1)->getLayout(), "selected")) << "the new slot is highlighted";
  plat::Node* layout = tab->getLayout();
  // A pending officer shares the node with a running one but has no time left and no button to add
  // experience, and the button below starts instead of stopping.
  EXPECT_TRUE(visibleAt(layout, "btn_training"));
  EXPECT_FALSE(visibleAt(layout, "btn_stop"));
  EXPECT_TRUE(visibleAt(layout, "intraining_node"));
  EXPECT_FALSE(visibleAt(layout, "intraining_node.txt_left_time"));
  EXPECT_FALSE(visibleAt(layout, "intraining_node.btn_addexp"));
  EXPECT_EQ(textAt(layout, "intraining_node.txt_armyname"), "Bo");
  EXPECT_EQ(textAt(layout, "intraining_node.expbar_node.txt_expbar"), langFormat("exp_txt_1", 20, 80));
  EXPECT_EQ(modeNames(tab), (std::vector<std::string>{"Drill", "Field", "College"}));
  EXPECT_EQ(tab->getChosenMode(), 1) << "the first mode by default";
  EXPECT_TRUE(tab->getTrainingModeItem(1)->isTicked());

  // The ticks work as one choice: taking mode 2 must also clear mode 1, and getChosenMode is what
  // the start request sends.
  ASSERT_TRUE(tapAt(tab->getTrainingModeItem(2)->getLayout(), "size"));
  EXPECT_EQ(tab->getChosenMode(), 2);
  EXPECT_FALSE(tab->getTrainingModeItem(1)->isTicked());
  EXPECT_TRUE(tab->getTrainingModeItem(2)->isTicked());

  // The pending slot tapped again: the picker, to choose another officer.
  ASSERT_TRUE(tapAt(tab->getTrainingBtn(1)->getLayout(), "click_node"));
  EXPECT_NE(m_modules->getModule(module::kChoosePet), nullptr);
  // Closes the picker without a choice, which leaves officer 2 pending for the start below.
  m_modules->removeModule(module::kChoosePet);

  takeIds();
  ASSERT_TRUE(tapAt(layout, "btn_training"));
  // The order matters: the start goes first and the list is asked for after it, so that the answer
  // can already include the new training. The start carries officer 2 and mode 2.
  const std::vector<loopback::Frame> sent = takeSent(2);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(loopback::readRequest<PetRequests::CG_TRAINING_PET_START>(sent[0]), std::make_tuple(2LL, 2));
  EXPECT_EQ(sent[1].id, 958);
  // The officer is no longer pending once the request is out, but it stays selected.
  EXPECT_EQ(PetTrainingTab::tempAddPet, 0);
  EXPECT_EQ(tab->getSelected(), 2);
}

// With both opened slots in use a picked officer cannot be placed. One not in training is dropped
// with a toast, one already in training is selected instead.
TEST_F(PetTrainingTabTest, APendingOfficerWithoutAFreeSlotOrAlreadyTrainingIsDropped) {
  petInfo(1, 10, 3);
  petInfo(2, 11, 3);
  petInfo(3, 12, 3);
  PetTrainingTab* tab = openTab();
  trainingList({training(1, 10, 1, 600), training(2, 11, 1, 600)});
  toasts.clear();
  // The event carries the officer's own id as a 64-bit value, hence the LL.
  ResponderManager::dispatch<kEventOfficerPicked>(3LL);
  EXPECT_EQ(toasts.texts(), std::vector<std::string>{lang("pet_training_slot_not_enough")});
  EXPECT_EQ(slotTemplates(tab), (std::vector<int>{10, 11, -1, -1}));
  EXPECT_EQ(PetTrainingTab::tempAddPet, 0);
  for (PetTrainingIcon* icon : tab->getSlotGrid()->getItems())
    EXPECT_FALSE(visibleAt(icon->getLayout(), "selected")) << "nothing highlighted";

  toasts.clear();
  // There is still no free slot, and yet the toast is the one for an officer in training. That
  // check therefore has to come before the one for slots.
  ResponderManager::dispatch<kEventOfficerPicked>(2LL);
  EXPECT_EQ(toasts.texts(), std::vector<std::string>{lang("pet_intraining_chosed")});
  EXPECT_EQ(tab->getSelected(), 2) << "the officer in training is selected instead";
  EXPECT_TRUE(visibleAt(tab->getLayout(), "btn_stop"));
}

// Checks the numbers worked out from the mode and the level row of the academy's level, then the
// same for a level that has no row.
TEST_F(PetTrainingTabTest, ModeRowsShowCostsTimesAndSpeedsOfTheAcademysLevel) {
  petInfo(2, 11, 4);
  PetTrainingTab::tempAddPet = 2;
  PetTrainingTab* tab = openTab();
  trainingList({});
  plat::Node* drill = tab->getTrainingModeItem(1)->getLayout();
  // 90 minutes, written as hours, minutes and seconds.
  EXPECT_EQ(textAt(drill, "txt_time"), "01:30:00");
  EXPECT_EQ(textAt(drill, "node_gold.txt_gold"), "500");
  EXPECT_EQ(textAt(drill, "node_food.txt_food"), "300");
  EXPECT_EQ(textAt(drill, "txt_speed"), langFormat("pet_training_exp_get", 10));
  // The total belongs to a running training, so it stays empty while modes are only offered.
  EXPECT_EQ(textAt(drill, "txt_total"), "");
  plat::Node* field = tab->getTrainingModeItem(2)->getLayout();
  EXPECT_EQ(textAt(field, "node_gold.txt_gold"), "1000");
  EXPECT_EQ(textAt(field, "txt_speed"), langFormat("pet_training_exp_get", 15));
  plat::Node* college = tab->getTrainingModeItem(3)->getLayout();
  EXPECT_TRUE(visibleAt(college, "node_res"));
  EXPECT_FALSE(visibleAt(college, "node_gold"));
  EXPECT_EQ(textAt(college, "node_res.txt_other"), "7");

  // An academy level the table lacks: no cost, the ratio over 100.
  update(record(7, 99, "Academy"));
  // Gives the grid a single row, drawn with the new level. getTrainingModeItem(1) means the first
  // row by position, not the mode with id 1.
  tab->getModeGrid()->setDatas({{0, 2}});
  plat::Node* bare = tab->getTrainingModeItem(1)->getLayout();
  EXPECT_FALSE(visibleAt(bare, "node_gold"));
  EXPECT_FALSE(visibleAt(bare, "node_food"));
  // The division is in whole numbers: a ratio of 150 gives 1 and not 1.5.
  EXPECT_EQ(textAt(bare, "txt_speed"), langFormat("pet_training_exp_get", 1));
}

// Takes a training of 5 seconds through its countdown, a replaced list and the stop button.
TEST_F(PetTrainingTabTest, TheRunningViewCountsDownToZeroAndStopSendsTheRequestPair) {
  petInfo(1, 10, 3);
  PetTrainingTab* tab = openTab();
  trainingList({training(1, 10, 2, 5)});
  plat::Node* layout = tab->getLayout();
  EXPECT_TRUE(visibleAt(layout, "btn_stop"));
  EXPECT_TRUE(visibleAt(layout, "intraining_node.btn_addexp"));
  EXPECT_EQ(textAt(layout, "intraining_node.txt_level"), "Lv.3");
  // The target is the record's level plus one, 3 + 1.
  EXPECT_EQ(textAt(layout, "intraining_node.txt_level_to"), "Lv.4");
  EXPECT_EQ(textAt(layout, "intraining_node.txt_left_time"), langFormat("left_time_1", "00:00:05"));
  // A running training lists just its own mode. Field has id 2 but is the first row, so it is
  // fetched with 1.
  EXPECT_EQ(modeNames(tab), std::vector<std::string>{"Field"});
  plat::Node* running = tab->getTrainingModeItem(1)->getLayout();
  EXPECT_EQ(textAt(running, "txt_total"), langFormat("pet_training_exp_total", 120));
  EXPECT_TRUE(tab->getTrainingModeItem(1)->isTicked());
  ASSERT_TRUE(tapAt(running, "size"));
  EXPECT_TRUE(tab->getTrainingModeItem(1)->isTicked()) << "the running row stays ticked";

  tick(2);
  EXPECT_EQ(textAt(layout, "intraining_node.txt_left_time"), langFormat("left_time_1", "00:00:03"));
  // 2 + 9 = 11 seconds have passed for a training of 5. Without a lower limit the text would be
  // made from -6.
  tick(9);
  EXPECT_EQ(textAt(layout, "intraining_node.txt_left_time"), langFormat("left_time_1", "00:00:00"))
      << "past the end it stays at zero";

  // A new list replaces the records the mode row was drawn from.
  trainingList({training(1, 10, 1, 50)});
  EXPECT_EQ(modeNames(tab), std::vector<std::string>{"Drill"});
  // The tap makes the row use its data after the old records were replaced. A row that kept a
  // pointer into them would read freed memory here.
  ASSERT_TRUE(tapAt(tab->getTrainingModeItem(1)->getLayout(), "size"));

  takeIds();
  ASSERT_TRUE(tapAt(layout, "btn_stop"));
  const std::vector<loopback::Frame> sent = takeSent(2);
  ASSERT_EQ(sent.size(), 2u);
  // Stopping needs only the officer's id. As with the start, a 958 follows it, so the list is
  // fetched again after the change.
  EXPECT_EQ(loopback::readRequest<PetRequests::CG_TRAINING_PET_STOP>(sent[0]), std::make_tuple(1LL));
  EXPECT_EQ(sent[1].id, 958);
  // The selection is cleared along with the requests, without waiting for a new list.
  EXPECT_EQ(tab->getSelected(), 0);
}

// With two officers training, the first is selected to begin with. A tap has to move the
// highlight, the selection and the mode row together.
TEST_F(PetTrainingTabTest, TappingAnOfficerSelectsItAndTheIdleViewHasNoModes) {
  petInfo(1, 10, 3);
  petInfo(2, 11, 3);
  PetTrainingTab* tab = openTab();
  trainingList({training(1, 10, 1, 600), training(2, 11, 2, 600)});
  EXPECT_EQ(tab->getSelected(), 1);
  ASSERT_TRUE(tapAt(tab->getTrainingBtn(2)->getLayout(), "click_node"));
  EXPECT_EQ(tab->getSelected(), 2);
  EXPECT_TRUE(visibleAt(tab->getTrainingBtn(2)->getLayout(), "selected"));
  EXPECT_FALSE(visibleAt(tab->getTrainingBtn(1)->getLayout(), "selected"));
  // Officer 2 trains in mode 2, so the row changes from Drill to Field with the selection.
  EXPECT_EQ(modeNames(tab), std::vector<std::string>{"Field"});

  ASSERT_TRUE(tapAt(tab->getLayout(), "intraining_node.btn_addexp"));
  auto* panel = m_modules->getModule<PetAllocateExpPanel>(module::kPetAllocateExp);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->getParent(), LayerManager::PanelLayer());
  m_modules->removeModule(module::kPetAllocateExp);

  // The selected officer's training ended: the idle view.
  trainingList({training(1, 10, 1, 600)});
  // Officer 2 was selected and is gone from the list. The selection does not jump to officer 1,
  // who still trains, so the lower area shows only its tip.
  EXPECT_FALSE(visibleAt(tab->getLayout(), "intraining_node"));
  EXPECT_TRUE(visibleAt(tab->getLayout(), "txt_training_tip"));
  EXPECT_TRUE(modeNames(tab).empty());
}

}  // namespace
}  // namespace zarn
