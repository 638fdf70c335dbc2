// The expedition formation and its choosers through the registry: crew
// slots and add signs, taps that open the choosers, choices that come back,
// drags that swap or slide back, and the attack's body on the wire.
#include "ui/campaign/ExpeditionArrayModule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../framework/UiFixture.h"
#include "CampaignFixture.h"
#include "battle/actor/SimpleFightActor.h"
#include "data/ExpeditionModel.h"
#include "data/SoldierModel.h"
#include "data/template/ArmyTemplates.h"
#include "net/protocol/ExpeditionCGMessage.h"
#include "net/protocol/ExpeditionHandler.h"
#include "net/protocol/ExpeditionWire.h"
#include "platform/SpriteFrameCache.h"
#include "platform/TouchInjector.h"
#include "support/SentRequests.h"

namespace zarn {
namespace {

using test::missedPaths;
using test::shown;

// Plays an expedition state into the handler, opens the formation window on it and drives that
// window with injected touches or dispatched events. Results are read back from three sides: the
// model's formation, the window's own figures, and the frames sent. giveState() has to run before
// openArray(), since the window draws what the models hold when it opens. Windows that close are
// looked up again only after endFrame(), and slides need some frames before their end positions
// can be compared.
ExpeditionSoldierInfoData soldier(int64_t id, int position, int strength) {
  ExpeditionSoldierInfoData s;
  s.soldierId = id;
  s.arrayIndex = position;
  s.strength = strength;
  // One total for all soldiers, which the chooser prints as "/100".
  s.totalStrength = 100;
  return s;
}

// Sets the id alone. The wire test builds its expected body with the same helper, so the remaining
// fields match by their defaults.
ExpeditionCrewInfoData crew(int64_t id) {
  ExpeditionCrewInfoData c;
  c.crewId = id;
  return c;
}

// The models, the sent requests and the log exist before SetUp runs, so they take in everything a
// window does from its opening on. The handler is never handed a model, yet its messages show up
// in m_expedition.
class ExpeditionArrayModuleTest : public test::UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    // giveState() reads the first template row, so the table must be filled before any test body
    // runs.
    SoldierTemplate::Init();
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs without the unit
    // frames.
    ASSERT_TRUE(plat::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("fight/fight_units.plist"));
  }
  // The base goes first, so the templates outlive whatever its TearDown still takes down.
  void TearDown() override {
    UiTest::TearDown();
    SoldierTemplate::Destroy();
  }
  // Soldiers 11 and 12 placed on 0 and 5, 13 free, 14 fallen; crews 21 (in
  // slot 1) and 22, 3 crew slots open.
  void giveState(std::vector<ExpeditionSoldierInfoData> placed = {soldier(11, 0, 80), soldier(12, 5, 60)}) {
    // The formation is separate from the roster sent below: a soldier's place counts here, while
    // the roster gives arrayIndex 0 for all four.
    ExpeditionArrayInfoData array;
    array.openCrewSlots = 3;
    array.crews = {crew(21)};
    array.soldiers = std::move(placed);
    ExpeditionMissionInfoData next;
    next.missionId = 1;
    next.state = 2;
    std::vector<SoldierDetailInfoData> owned;
    // A placed soldier's figure gets its template through the owned record whose uuid equals
    // soldierId, so each of the four ids needs one.
    for (int64_t id : {11, 12, 13, 14}) {
      SoldierDetailInfoData detail;
      detail.uuid = id;
      // Takes whichever row comes first, so the tests don't depend on a particular template
      // number.
      detail.templateId = SoldierTemplate::Instance()->getAll().begin()->first;
      detail.level = 3;
      owned.push_back(detail);
    }
    m_soldiers.saveSoldierDetailInfos(owned);
    ExpeditionHandler::GC_EXPEDITION_INFO(
        1, 2, 0, 0, {next, next, next}, {crew(21), crew(22)},
        {soldier(11, 0, 80), soldier(12, 0, 60), soldier(13, 0, 40), soldier(14, 0, 0)}, array);
  }
  ExpeditionArrayModule* openArray() {
    // The cast gives null for a missing window and for one of another type. A fatal ASSERT can't
    // be used in a function that returns a value, so callers repeat the check with ASSERT_NE.
    auto* window = dynamic_cast<ExpeditionArrayModule*>(m_modules->showModule(module::kExpeditionArray));
    EXPECT_NE(window, nullptr);
    return window;
  }
  // Looks the box up in the window's current click data. An unknown box fails the test but doesn't
  // stop it: the caller goes on with the origin.
  static plat::Vec2 boxCentre(ExpeditionArrayModule* window, int kind, int index) {
    for (const SExpeditionArrayClickData& box : window->getClickDatas())
      if (box.kind == kind && box.index == index) return box.centre;
    ADD_FAILURE() << "no box " << kind << "/" << index;
    return plat::Vec2();
  }
  static plat::Vec2 position(ExpeditionArrayModule* window, int p) {
    return boxCentre(window, SExpeditionArrayClickData::kSoldier, p);
  }
  // Keeps the order of the model's list rather than sorting by position, so a swap of soldiers 11
  // and 12 reads {5, 0}, not {0, 5}.
  std::vector<int> placedPositions() {
    std::vector<int> out;
    for (const ExpeditionSoldierInfoData& s : m_expedition.getArrayData().soldiers)
      out.push_back(s.arrayIndex);
    return out;
  }

  test::SentRequests m_sent;
  ExpeditionModel m_expedition;
  SoldierModel m_soldiers;
  plat::LogCapture m_log;
};

TEST_F(ExpeditionArrayModuleTest, CrewSlotsShowTheCrewTheAddSignOrTheLockAndTapsOpenTheChooser) {
  giveState();
  ExpeditionArrayModule* window = openArray();
  ASSERT_NE(window, nullptr);
  plat::Node* root = window->getContentRoot();
  ASSERT_NE(window->getCrewFigure(0), nullptr);
  EXPECT_TRUE(window->getCrewFigure(0)->isVisible());
  // Node names count from 1 and slots from 0: img_crew_1 is slot 0, which holds crew 21.
  EXPECT_FALSE(shown(root, "node_officer.img_crew_1.icon_flag"));
  // Nodes 2 and 3 are open and empty, 4 and 5 are locked; the same icon node is visible for both
  // cases.
  for (int slot : {2, 3, 4, 5})
    EXPECT_TRUE(shown(root, "node_officer.img_crew_" + std::to_string(slot) + ".icon_flag"));

  // A locked slot does nothing; an open one lists every crew.
  plat::TouchInjector finger;
  // With openCrewSlots at 3 the open slots are 0 to 2, so index 3 is the first locked one.
  finger.tap(boxCentre(window, SExpeditionArrayClickData::kCrew, 3));
  EXPECT_EQ(m_modules->getModule(module::kExpeditionChooseCrew), nullptr);
  finger.tap(boxCentre(window, SExpeditionArrayClickData::kCrew, 1));
  auto* chooser = m_modules->getModule<ExpeditionChooseCrewModule>(module::kExpeditionChooseCrew);
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(chooser->getGrid()->getItems().size(), 2u);
  // Slot 1 is still empty, so there is no crew to put in the header.
  EXPECT_EQ(chooser->getHeader(), nullptr);
  // The crew in the formation shows its remove button; choosing the other
  // appends it.
  ExpeditionCrewChooseItem* inFormation = chooser->getGrid()->getItems()[0];
  EXPECT_TRUE(shown(inFormation->getCellNode(), "btn_down"));
  EXPECT_FALSE(shown(inFormation->getCellNode(), "btn_up"));
  ASSERT_TRUE(plat::ui::tapWidget(chooser->getGrid()->getItems()[1]->getCellNode(), "btn_up"));
  test::TestWorld::endFrame();
  EXPECT_EQ(m_modules->getModule(module::kExpeditionChooseCrew), nullptr);
  ASSERT_EQ(m_expedition.getArrayData().crews.size(), 2u);
  EXPECT_EQ(m_expedition.getArrayData().crews[1].crewId, 22);
  EXPECT_TRUE(window->getCrewFigure(1)->isVisible());

  // A filled slot shows its crew as the header; the crew already in the
  // formation chosen for it changes nothing.
  finger.tap(boxCentre(window, SExpeditionArrayClickData::kCrew, 1));
  chooser = m_modules->getModule<ExpeditionChooseCrewModule>(module::kExpeditionChooseCrew);
  ASSERT_NE(chooser, nullptr);
  ASSERT_NE(chooser->getHeader(), nullptr);
  EXPECT_EQ(chooser->getHeader()->getRecord().crewId, 22);
  // Crew 22 moved up into the header, which leaves only crew 21 in the grid.
  EXPECT_EQ(chooser->getGrid()->getItems().size(), 1u);
  // Sends the choice straight to the listeners. Crew 21 already stands in slot 0, so taking it for
  // slot 1 would put it in the formation twice.
  ResponderManager::dispatch<kEventCrewChosen>(21LL);
  EXPECT_EQ(m_expedition.getArrayData().crews[0].crewId, 21);
  EXPECT_EQ(m_expedition.getArrayData().crews[1].crewId, 22);
  // Comparing with an empty list instead of testing for emptiness makes a failure print the missed
  // paths.
  EXPECT_EQ(missedPaths(m_log), std::vector<std::string>{});
}

TEST_F(ExpeditionArrayModuleTest, AddSignsFollowThePlacedAndTheLivingSoldiers) {
  giveState();
  ExpeditionArrayModule* window = openArray();
  ASSERT_NE(window, nullptr);
  plat::Node* root = window->getContentRoot();
  // icon_flag1 belongs to position 0, where soldier 11 stands; icon_flag2 belongs to the empty
  // position 1.
  EXPECT_FALSE(shown(root, "node_array.icon_flag1")) << "a filled position";
  EXPECT_TRUE(shown(root, "node_array.icon_flag2"));
  // The first window has to be gone before the second state arrives, so that openArray() builds a
  // new one from it.
  window->remove();
  test::TestWorld::endFrame();
  // Three living soldiers, three placed: no add sign although fewer than 5.
  giveState({soldier(11, 0, 80), soldier(12, 5, 60), soldier(13, 7, 40)});
  window = openArray();
  ASSERT_NE(window, nullptr);
  // Flags 1 to 16 cover positions 0 to 15. The roster has strengths 80, 60, 40 and 0, so the three
  // placed soldiers are all that live.
  for (int p = 1; p <= 16; ++p)
    EXPECT_FALSE(shown(window->getContentRoot(), "node_array.icon_flag" + std::to_string(p))) << p;
}

TEST_F(ExpeditionArrayModuleTest, DragsSwapOrSlideBackAndAMovedTouchIsNoTap) {
  giveState();
  ExpeditionArrayModule* window = openArray();
  ASSERT_NE(window, nullptr);
  // These pointers are kept through the drags to prove that the same figures change places and
  // aren't built anew.
  ExpeditionArraySoldier* first = window->getSoldierFigure(0);
  ExpeditionArraySoldier* second = window->getSoldierFigure(5);
  ASSERT_TRUE(first && second);
  ASSERT_NE(first->getFigure(), nullptr) << "the soldier's own unit figure";
  EXPECT_EQ(first->getFigure()->getTemplateId(), SoldierTemplate::Instance()->getAll().begin()->first);
  plat::TouchInjector finger;
  // Onto another filled position: both trade places, each sliding there.
  finger.drag(position(window, 0), position(window, 5));
  // Soldier 11 is first in the list and now has 5; soldier 12 has 0.
  EXPECT_EQ(placedPositions(), (std::vector<int>{5, 0}));
  // The index changes as soon as the finger lifts, while the figures are still on their way; their
  // coordinates are compared only after the frames below.
  EXPECT_EQ(window->getSoldierFigure(5), first);
  EXPECT_EQ(window->getSoldierFigure(0), second);
  m_testWorld.frames(20);
  EXPECT_EQ(first->getPosition(), window->getSoldierPosOfIndex(5));
  EXPECT_EQ(second->getPosition(), window->getSoldierPosOfIndex(0));
  // Onto an empty position: the soldier moves there alone.
  finger.drag(position(window, 5), position(window, 9));
  EXPECT_EQ(placedPositions(), (std::vector<int>{9, 0}));
  EXPECT_EQ(window->getSoldierFigure(9), first);
  // Released on the same position or off the boxes: it slides back.
  finger.drag(position(window, 9), position(window, 9) + plat::Vec2(20, 0));
  // Both releases must leave the formation alone, so one check after the frames covers the two
  // drags.
  finger.drag(position(window, 9), plat::Vec2(620, 1100));
  m_testWorld.frames(20);
  EXPECT_EQ(placedPositions(), (std::vector<int>{9, 0}));
  EXPECT_EQ(first->getPosition(), window->getSoldierPosOfIndex(9));
  // A touch that moves more than 5 units from an empty position opens nothing.
  finger.drag(position(window, 3), position(window, 3) + plat::Vec2(0, 8));
  EXPECT_EQ(m_modules->getModule(module::kExpeditionChooseSoldier), nullptr);
  // The same position opens the chooser on a plain tap, which shows that the movement was what
  // held it back before.
  finger.tap(position(window, 3));
  EXPECT_NE(m_modules->getModule(module::kExpeditionChooseSoldier), nullptr);
}

TEST_F(ExpeditionArrayModuleTest, TheSoldierChooserFillsTheTappedPositionAndListsTheFallen) {
  giveState();
  ExpeditionArrayModule* window = openArray();
  ASSERT_NE(window, nullptr);
  plat::TouchInjector().tap(position(window, 5));
  auto* chooser = m_modules->getModule<ExpeditionChooseSoldierModule>(module::kExpeditionChooseSoldier);
  ASSERT_NE(chooser, nullptr);
  ASSERT_NE(chooser->getHeader(), nullptr);
  EXPECT_EQ(chooser->getHeader()->getRecord().soldierId, 12);
  // Soldier 12 is the header, so the grid holds 11, 13 and 14 in roster order.
  ASSERT_EQ(chooser->getGrid()->getItems().size(), 3u);
  ExpeditionSoldierChooseItem* fallen = chooser->getGrid()->getItems()[2];
  EXPECT_EQ(fallen->getRecord().soldierId, 14);
  EXPECT_FALSE(shown(fallen->getCellNode(), "btn_up"));
  EXPECT_FALSE(shown(fallen->getCellNode(), "btn_down"));
  EXPECT_TRUE(shown(fallen->getCellNode(), "txt_dead"));
  ExpeditionSoldierChooseItem* free = chooser->getGrid()->getItems()[1];
  EXPECT_TRUE(shown(free->getCellNode(), "btn_up"));
  EXPECT_FALSE(shown(free->getCellNode(), "txt_dead"));
  // The strength left comes from the roster record, soldier(13, 0, 40).
  EXPECT_EQ(test::textOf(free->getCellNode(), "txt_left"), "40");
  EXPECT_EQ(test::textOf(free->getCellNode(), "txt_total"), "/100");
  // Soldier 13 takes position 5; soldier 12 leaves the formation.
  ResponderManager::dispatch<kEventSoldierChosen>(13LL);
  // The positions look unchanged because 13 took over 5 from 12; the id check below tells the two
  // apart.
  EXPECT_EQ(placedPositions(), (std::vector<int>{0, 5}));
  EXPECT_EQ(m_expedition.getArrayData().soldiers[1].soldierId, 13);
  ASSERT_NE(window->getSoldierFigure(5), nullptr);
  // The event names a soldier, not a position: 11 is found at position 0 and its figure goes with
  // it.
  ResponderManager::dispatch<kEventSoldierRemoved>(11LL);
  EXPECT_EQ(window->getSoldierFigure(0), nullptr);
  EXPECT_EQ(placedPositions(), std::vector<int>{5});
}

TEST_F(ExpeditionArrayModuleTest, AFormationClosedWhileItsFiguresSlideLeavesNothingRunning) {
  giveState();
  ExpeditionArrayModule* window = openArray();
  ASSERT_NE(window, nullptr);
  // Both points are read now because the last drag needs them after the window is gone.
  const plat::Vec2 from = position(window, 0);
  const plat::Vec2 to = position(window, 5);
  plat::TouchInjector finger;
  finger.drag(from, to);
  m_testWorld.frames(2);
  // Makes sure the close really falls into a running slide; two frames are too few to finish it.
  ASSERT_NE(window->getSoldierFigure(5)->getNumberOfRunningActions(), 0u);
  ASSERT_TRUE(plat::ui::tapWidget(window, "Layer.btn_close"));
  test::TestWorld::endFrame();
  EXPECT_EQ(m_modules->getModule(module::kExpeditionArray), nullptr);
  // Runs past the time the slide would have needed, so an action left behind would have its chance
  // to fire.
  m_testWorld.frames(20);
  // Its touch listener went with it.
  finger.drag(from, to);
  ResponderManager::dispatch<kEventSoldierChosen>(13LL);
  // {5, 0} is the result of the first drag. A listener still alive would have swapped the two back
  // to {0, 5}.
  EXPECT_EQ(placedPositions(), (std::vector<int>{5, 0}));
}

TEST_F(ExpeditionArrayModuleTest, TheBattleButtonSendsTheFormation) {
  giveState();
  ExpeditionArrayModule* window = openArray();
  ASSERT_NE(window, nullptr);
  // Drops what opening the window sent, so the one frame counted below belongs to the button.
  test::takeSent(m_sent);
  ASSERT_TRUE(plat::ui::tapWidget(window->getContentRoot(), "btn_battle"));
  std::vector<loopback::Frame> frames = test::takeSent(m_sent);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].id, 4155);
  // The body carries the formation's records, not the roster's: soldier 12 goes out with position
  // 5, where the roster has 0.
  EXPECT_EQ(frames[0].body,
            test::wireBody(3, std::vector<ExpeditionCrewInfoData>{crew(21)},
                           std::vector<ExpeditionSoldierInfoData>{soldier(11, 0, 80), soldier(12, 5, 60)}));
  // Sending also closes the window, which is gone once the frame ends.
  test::TestWorld::endFrame();
  EXPECT_EQ(m_modules->getModule(module::kExpeditionArray), nullptr);
}

}  // namespace
}  // namespace zarn
