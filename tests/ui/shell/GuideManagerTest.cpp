/*
 * Plays the tutorial from login to its last step by raising bus events, running frames and tapping
 * the screen. The results are read from the overlay, the model's list of finished ids and the
 * saves that were sent. A step passes through fixed stages: once started it waits, a tick finds
 * its target through the finder table, the right tap marks it done, and the next tick ends it,
 * saves and starts its successor. Tests therefore need a tick between starting a step and tapping,
 * and another before looking at what follows. Sent messages pile up, so they are taken just before
 * the part whose saves are counted.
 */
#include "ui/shell/GuideManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/shell/GuideFixture.h"
#include "ui/shell/GuidePanels.h"
#include "ui/shell/NGuideModule.h"
#include "ui/shell/SpGuideModule.h"

namespace zarn {
namespace {

using test::FakeWindow;
using test::GuideTest;

TEST_F(GuideTest, TheTutorialStartsOncePerConnectionBehindAnOverlayThatWaitsForTheProgress) {
  m_guide.tryToGuide();
  ASSERT_NE(overlay(), nullptr);
  EXPECT_EQ(overlay()->getParent(), m_testWorld.layers->guideLayer());
  EXPECT_EQ(overlay()->getGuideType(), 0) << "no step before the progress";
  // Taking the ids also empties the list, so the next take shows only what the second tryToGuide
  // sent.
  EXPECT_EQ(m_sent.takeIds(1), std::vector<short>{721});
  m_guide.tryToGuide();
  EXPECT_EQ(m_sent.takeIds(), std::vector<short>{}) << "once per connection";
  // A new connection starts again.
  m_guide.reset();
  EXPECT_EQ(overlay(), nullptr);
  m_model.reset();
  m_guide.tryToGuide();
  EXPECT_EQ(m_sent.takeIds(1), std::vector<short>{721});
}

// Each case is a login of its own: both sides are reset, the overlay waits, and the stored text is
// then delivered by hand so that the log can be cleared in between.
TEST_F(GuideTest, TheStoredProgressDecidesWhereTheFirstLineStartsOrThatItIsOver) {
  struct Case {
    const char* name;
    std::string progress;
    int step;          // the step shown, 0: none
    bool notResumed;   // 200027 raised
    bool savedFinished;  // the line was marked finished and saved
  };
  // Traced through the rows: after 1001 the next step is 1002, whose resume row is 1001, so 1001
  // is shown again. After 1002 the next is 1003, whose resume row 9999 does not exist, so 1003
  // itself is shown. After 1003 the next id is 0 and the line is over.
  const Case cases[] = {
      {"a new player", "", 1001, false, false},
      {"after the first step: the next step's resume row", R"({"ids":[1001],"tfgf":false})", 1001, false, false},
      {"a resume row that does not exist: the next step itself", R"({"ids":[1001,1002],"tfgf":false})", 1003,
       false, false},
      {"the line was over", R"({"ids":[1001,1002],"tfgf":true})", 0, true, false},
      {"the last step had no next", R"({"ids":[1001,1002,1003],"tfgf":false})", 0, true, true},
      {"a chain step last, flag clear", R"({"ids":[2001],"tfgf":false})", 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_model.reset();
    m_guide.tryToGuide();
    EXPECT_EQ(m_sent.takeIds(1), std::vector<short>{721});
    m_model.loadData(c.progress);
    // Cleared right before the event, so the counts below belong to this case alone.
    m_guideEvents.events.clear();
    ResponderManager::dispatch<kEventLoadNewbieGuideData>();
    EXPECT_EQ(stepOnScreen(), c.step);
    EXPECT_EQ(heard(kEventTutorialNotResumed), c.notResumed ? 1u : 0u);
    if (c.step == 0) {
      EXPECT_EQ(overlay(), nullptr) << "the waiting overlay goes";
    }
    // The flag and the not-resumed event go together in every case. What differs is the save: a
    // line already stored as over is not saved again.
    EXPECT_EQ(m_model.isType1GuideFinished, c.notResumed);
    EXPECT_EQ(heard(kEventType1GuideFinished), c.savedFinished ? 1u : 0u);
    const std::vector<std::string> saved = saves();
    EXPECT_EQ(saved.size(), c.savedFinished ? 1u : 0u);
    m_guide.reset();
  }
}

TEST_F(GuideTest, TriggersStartTheirChainsAndAFinishedChainIsNotStartedAgain) {
  // The first line is stored as over, so whatever appears on screen below was started by a
  // trigger.
  start(R"({"ids":[1003],"tfgf":true})");
  m_sent.take();
  ASSERT_EQ(overlay(), nullptr);
  // (7, 9): the first type-4 chain whose total is at most 9; the map is not looked at.
  ResponderManager::dispatch<kEventCityStars>(99, 9);
  // Step 4001 asks for 12 and 4002 for 5, so a total of 9 passes over the earlier row.
  EXPECT_EQ(stepOnScreen(), 4002);
  NGuideModule* first = overlay();
  // A match while a step is on screen replaces it in the same overlay.
  ResponderManager::dispatch<kEventPetHireable>(77);
  EXPECT_EQ(overlay(), first);
  EXPECT_EQ(stepOnScreen(), 6001);
  // Any tap ends a step without a target; its chain leaves the pending list.
  ticks(2);
  tapAt(plat::Vec2(10, 10));
  // The tap only marks the step as done; it is ended, and the overlay removed, on a later tick.
  ticks(2);
  EXPECT_EQ(overlay(), nullptr);
  // The replaced step 4002 was never ended, so it does not come into the finished list here.
  EXPECT_EQ(m_model.finishedGuideIds.back(), 6001);
  EXPECT_EQ(m_model.getPendingGuideIds(6), std::vector<int>{});
  ResponderManager::dispatch<kEventPetHireable>(77);
  EXPECT_EQ(overlay(), nullptr) << "a type-6 chain runs once";
  ResponderManager::dispatch<kEventSoldierResearchable>(88);
  EXPECT_EQ(stepOnScreen(), 7001);
  ticks(2);
  tapAt(plat::Vec2(10, 10));
  ticks(2);
  ResponderManager::dispatch<kEventSoldierResearchable>(88);
  EXPECT_EQ(overlay(), nullptr) << "a type-7 chain runs once";
  // This trigger needs the exact value: 41 is above the 40 of step 3001 and still starts nothing,
  // unlike the star total.
  ResponderManager::dispatch<kEventEnemyBeaten>(41);
  EXPECT_EQ(overlay(), nullptr);
  ResponderManager::dispatch<kEventEnemyBeaten>(40);
  EXPECT_EQ(stepOnScreen(), 3001);
  // Building 2 at level 5: the chain whose first step has (2, 5).
  ResponderManager::dispatch<kEventBuildingLevel>(2, 5);
  EXPECT_EQ(stepOnScreen(), 2001);
  EXPECT_EQ(m_model.getPendingGuideIds(2), std::vector<int>{2001});
  // Ended by a direct call, because the step's target window is not open and no tap could pass it.
  m_guide.endGuide(*GuideModel::getGuideConfig(2001));
  EXPECT_EQ(stepOnScreen(), 2002) << "the chain goes on";
  // A chain stops being pending once its first step has ended, even though 2002 is still on
  // screen.
  EXPECT_EQ(m_model.getPendingGuideIds(2), std::vector<int>{});
  // The three are 6001, 7001 and 2001. Steps 4002 and 3001 were replaced before they ended and
  // saved nothing.
  EXPECT_EQ(saves().size(), 3u) << "each ended step saves";
}

TEST_F(GuideTest, ADisconnectClosesTheOverlayAndTakesTheManagerOffTheBus) {
  start("");
  ASSERT_EQ(stepOnScreen(), 1001);
  m_guide.reset();
  m_model.reset();
  EXPECT_EQ(overlay(), nullptr);
  // Triggers heard during the next login open nothing before the city shows.
  m_model.initDatas();
  ResponderManager::dispatch<kEventBuildingLevel>(2, 5);
  ResponderManager::dispatch<kEventLoadNewbieGuideData>();
  EXPECT_EQ(overlay(), nullptr);
}

TEST_F(GuideTest, AProgressThatNeverArrivesLiftsTheOverlayAndALateOneStillStarts) {
  m_guide.tryToGuide();
  m_sent.take(1);
  ASSERT_NE(overlay(), nullptr);
  // One frame per second and one second more than the wait, so the limit is passed for certain.
  m_testWorld.frames(static_cast<int>(GuideManager::kProgressWaitSeconds) + 1, 1.0f);
  EXPECT_EQ(overlay(), nullptr);
  EXPECT_EQ(saves(), std::vector<std::string>{}) << "nothing is saved";
  // No progress was loaded into the model, so this late event starts the line as for a new player.
  // It also shows that the manager goes on listening after it has lifted the overlay.
  ResponderManager::dispatch<kEventLoadNewbieGuideData>();
  EXPECT_EQ(stepOnScreen(), 1001);
}

// The finder table.
TEST_F(GuideTest, FindersOneTwoAndSixtySixAreReadyWithoutATarget) {
  for (int id : {1, 2, 66, 4, 53}) {
    SCOPED_TRACE(id);
    const GuideFinder* finder = m_guide.getFinder(id);
    ASSERT_NE(finder, nullptr);
    bool ready = false;
    // Null has two meanings that only the flag tells apart: here it means the step needs no
    // target, while null with ready false means keep waiting.
    EXPECT_EQ(GuideManager::runFinder(*finder, ready, 0, 0), nullptr);
    EXPECT_TRUE(ready);
  }
  for (int id : {0, 35, 41, 107}) EXPECT_EQ(m_guide.getFinder(id), nullptr) << id;
  // The count fits ids 1 to 106 without 35 and 41: 106 - 2 = 104. Adding or dropping a row changes
  // this number.
  EXPECT_EQ(m_guide.finders().size(), 104u);
}

TEST_F(GuideTest, EveryPathFinderFindsItsTargetInAWindowOfItsTypeAndWaitsWithout) {
  using Where = GuideFinder::Where;
  int checked = 0;
  for (const auto& [id, finder] : m_guide.finders()) {
    if (finder.where != Where::kContent && finder.where != Where::kBackground && finder.where != Where::kWindow)
      continue;
    // By building id, or a building popup (which only a popup class fills):
    // the path test over the real layouts covers them.
    if (finder.lookup || (finder.type >= module::kFirstBuilding && finder.type <= module::kLastBuilding)) continue;
    SCOPED_TRACE("finder " + std::to_string(id));
    bool ready = true;
    // Starts each row with no window open. Ending the frame releases the removed ones, so nothing
    // is left over from the row before.
    m_windows->removeAllModules();
    test::TestWorld::endFrame();
    m_ui.calls.clear();
    EXPECT_EQ(GuideManager::runFinder(finder, ready, 0, 0), nullptr);
    EXPECT_FALSE(ready) << "no window, not ready";
    // The lookup above may itself have opened something under this type. It has to go, or openFake
    // would meet that window instead of building its own.
    m_windows->removeAllModules();
    test::TestWorld::endFrame();
    const FakeWindow::Place place = finder.where == Where::kContent      ? FakeWindow::kInContent
                                    : finder.where == Where::kBackground ? FakeWindow::kInBackground
                                                                         : FakeWindow::kInWindow;
    FakeWindow* window = openFake(finder.type, {finder.path}, place);
    ASSERT_NE(window, nullptr);
    plat::Node* target = GuideManager::runFinder(finder, ready, 0, 0);
    EXPECT_TRUE(ready);
    ASSERT_NE(target, nullptr);
    // Compares with the last name of the path: for "a.b" that is "b". Without a dot rfind gives
    // npos, and npos + 1 wraps to 0, so the whole path is used.
    EXPECT_EQ(target->getName(), std::string(finder.path).substr(std::string(finder.path).rfind('.') + 1));
    ++checked;
  }
  EXPECT_GE(checked, 30);
}

// Both lookups end with null and not ready, for different reasons: first the window is closed,
// then one is open but fails the class check. The call list shows that the second did not open it
// again.
TEST_F(GuideTest, AFinderOpensItsWindowAndAWindowOfAnotherClassIsNeverReady) {
  const GuideFinder& quest = *m_guide.getFinder(7);
  bool ready = true;
  EXPECT_EQ(GuideManager::runFinder(quest, ready, 5, 0), nullptr);
  EXPECT_FALSE(ready);
  EXPECT_EQ(m_ui.calls, std::vector<std::string>{"module|76"}) << "the quest window is opened";
  // What is open under 76 now is a stand-in, not the quest window.
  EXPECT_EQ(GuideManager::runFinder(quest, ready, 5, 0), nullptr);
  EXPECT_FALSE(ready);
  EXPECT_EQ(m_ui.calls.size(), 1u) << "nothing opened again";
}

// The overlay.
class OverlayTest : public GuideTest {
protected:
  void SetUp() override {
    GuideTest::SetUp();
    m_testWorld.frames(1);
  }
  // The new player at step 1002 (pointing at the detail's "btn_get").
  FakeWindow* atStepTwo() {
    // Progress [1001] resumes at 1001 and not at 1002, so the second step is started by hand. The
    // window opens last, and the step is still waiting on return: callers run a tick before the
    // target is held.
    start(R"({"ids":[1001],"tfgf":false})");
    m_model.finishedGuideIds = {1001};
    m_guide.startGuide(*GuideModel::getGuideConfig(1002));
    return openFake(kTargetWindow, {"btn_get", "btn_other"});
  }
  // Needs an overlay on screen, as it searches below the overlay's content root.
  plat::Node* nodeOf(const char* path) const { return DisplayUtil::FindChildByName(overlay()->getContentRoot(), path); }
};

TEST_F(OverlayTest, WaitsForTheTargetPointsAtItAndPassesOnlyTheRightTap) {
  start(R"({"ids":[1001],"tfgf":false})");
  m_guide.startGuide(*GuideModel::getGuideConfig(1002));
  // Ticks alone don't move the step on; it stays waiting for as long as the window is closed.
  ticks(3);
  EXPECT_EQ(overlay()->getGuideState(), NGuideModule::kWaiting) << "the window is not open";
  FakeWindow* window = openFake(kTargetWindow, {"btn_get", "btn_other"});
  plat::Node* button = window->getContentNode("btn_get");
  // The same node seen as a widget. Its propagate flag shows whether the overlay has hold of the
  // target: off while held, on again afterwards.
  auto* widget = dynamic_cast<plat::ui::Widget*>(button);
  tapAt(button);
  EXPECT_EQ(window->clicks, std::vector<std::string>{}) << "swallowed while waiting";
  ticks(1);
  ASSERT_EQ(overlay()->getGuideState(), NGuideModule::kShown);
  EXPECT_EQ(overlay()->getTarget(), button);
  EXPECT_TRUE(nodeOf("dialog")->isVisible());
  EXPECT_EQ(DisplayUtil::FindChildAs<plat::ui::Text>(nodeOf("dialog"), "txt_content")->getString(), "Press it");
  EXPECT_EQ(DisplayUtil::FindChildAs<plat::ui::Text>(nodeOf("dialog"), "txt_name")->getString(), "Ada");
  plat::Node* arrow = nodeOf("arrow_1");
  EXPECT_TRUE(arrow->isVisible());
  const plat::Vec2 centre = plat::ui::worldCentre(button);
  // The 10 is the x shift that every row of the fixture carries. No y shift is set, so y stays at
  // the button's centre.
  EXPECT_FLOAT_EQ(arrow->getPosition().x, centre.x + 10);
  EXPECT_FLOAT_EQ(arrow->getPosition().y, centre.y);
  EXPECT_FALSE(widget->isPropagateTouchEvents()) << "taken over";
  // Another widget is not reached.
  tapAt(window->getContentNode("btn_other"));
  EXPECT_EQ(window->clicks, std::vector<std::string>{});
  EXPECT_EQ(overlay()->getTouchCount(), 2) << "the tap while waiting counts too";
  m_sent.take();
  tapAt(button);
  EXPECT_EQ(window->clicks, std::vector<std::string>{"btn_get"}) << "the target fires its own click";
  // The tap leaves step 1002 in place as done, and its successor comes with the next tick. The
  // button's own click has already run by then.
  EXPECT_EQ(overlay()->getGuideState(), NGuideModule::kDone);
  ticks(1);
  EXPECT_EQ(stepOnScreen(), 1003);
  EXPECT_TRUE(widget->isPropagateTouchEvents()) << "given back when the step ends";
  EXPECT_EQ(m_model.finishedGuideIds, (std::vector<int>{1001, 1002}));
  EXPECT_EQ(saves().size(), 1u);
}

TEST_F(OverlayTest, MissedTapsCountDownToTheSkipDialogWhichEndsTheLine) {
  FakeWindow* window = atStepTwo();
  ticks(1);
  m_sent.take();
  ASSERT_EQ(overlay()->getGuideState(), NGuideModule::kShown);
  // Eight missed taps in all. The first two pass silently, taps three to seven count down from 5
  // to 1, and the eighth, after the loop, opens the dialog.
  for (int i = 0; i < 7; ++i) {
    tapAt(window->getContentNode("btn_other"));
    m_ui.collect();
  }
  EXPECT_EQ(m_toasts, (std::vector<std::string>{"skip in 5", "skip in 4", "skip in 3", "skip in 2", "skip in 1"}));
  EXPECT_TRUE(nodeOf("countdown")->isVisible());
  EXPECT_TRUE(m_asks.empty());
  tapAt(window->getContentNode("btn_other"));
  EXPECT_EQ(m_asks.texts(), std::vector<std::string>{"Notice|skip step?|Notice|OK|Cancel"});
  EXPECT_EQ(overlay()->getTouchCount(), 0) << "the count starts again";
  // Emptied before the answer, so the single save found below is the one made by the skip.
  m_sent.take();
  m_ui.onYes();
  EXPECT_EQ(overlay(), nullptr);
  // The list gets 0 and not 1002, and no step 1003 follows: skipping one step of the first line
  // ends all of it.
  EXPECT_EQ(m_model.finishedGuideIds.back(), 0) << "a skipped first-line step is saved as 0";
  EXPECT_TRUE(m_model.isType1GuideFinished);
  EXPECT_EQ(saves(), std::vector<std::string>{m_model.getSaveText()});
  auto* widget = dynamic_cast<plat::ui::Widget*>(window->getContentNode("btn_get"));
  EXPECT_TRUE(widget->isPropagateTouchEvents()) << "given back on the skip";
}

TEST_F(OverlayTest, TheSkipButtonLeadsToTheClosingStep) {
  atStepTwo();
  ticks(1);
  EXPECT_TRUE(nodeOf("btn_pass")->isVisible()) << "type 1, from step 1002 on";
  // Calls the button's handler directly, so this test does not depend on where the button lies.
  overlay()->onBtn2();
  EXPECT_EQ(m_asks.texts(), std::vector<std::string>{"Notice|skip all?|Notice|OK|Cancel"});
  m_ui.onYes();
  // Step 1099 is the type-5 row. The skipped step has already been stored as 0 while this closing
  // step is still on screen.
  EXPECT_EQ(stepOnScreen(), 1099);
  EXPECT_EQ(m_model.finishedGuideIds.back(), 0);
  ticks(1);
  // Looked at after a tick, once the overlay has shown the new step.
  EXPECT_FALSE(nodeOf("btn_pass")->isVisible()) << "not on a type-5 step";
}

TEST_F(OverlayTest, AStepWithoutTextShowsNoDialogAndAnyTapEndsAStepWithoutTarget) {
  start(R"({"ids":[1003],"tfgf":true})");
  // Step 3001 has neither text nor target, so a single tick is enough to show it without any
  // window open.
  ResponderManager::dispatch<kEventEnemyBeaten>(40);
  ticks(1);
  ASSERT_EQ(overlay()->getGuideState(), NGuideModule::kShown);
  EXPECT_FALSE(nodeOf("dialog")->isVisible());
  EXPECT_FALSE(nodeOf("btn_pass")->isVisible());
  tapAt(plat::Vec2(5, 5));
  ticks(1);
  EXPECT_EQ(overlay(), nullptr);
}

TEST_F(OverlayTest, TheTargetGetsItsOwnSettingsBackWhenTheOverlayGoesOrItLeavesTheScreen) {
  FakeWindow* window = atStepTwo();
  auto* widget = dynamic_cast<plat::ui::Widget*>(window->getContentNode("btn_get"));
  int ownExits = 0;
  // Set before the overlay takes hold of the widget, so the test can tell whether the overlay
  // keeps this callback and passes the exit on.
  widget->setOnExitCallback([&ownExits] { ++ownExits; });
  ticks(1);
  ASSERT_EQ(overlay()->getTarget(), widget);
  // A trigger replaces the step while the target is held.
  ResponderManager::dispatch<kEventEnemyBeaten>(40);
  // Let go as soon as the step is replaced, without waiting for a tick.
  EXPECT_EQ(overlay()->getTarget(), nullptr);
  EXPECT_TRUE(widget->isPropagateTouchEvents());
  // Held again, then the target leaves the screen: its own exit runs.
  m_guide.startGuide(*GuideModel::getGuideConfig(1002));
  ticks(1);
  ASSERT_EQ(overlay()->getTarget(), widget);
  window->remove();
  // Exactly one call: the widget's own callback is neither lost nor run twice.
  EXPECT_EQ(ownExits, 1);
  EXPECT_EQ(overlay()->getTarget(), nullptr);
  EXPECT_TRUE(widget->isPropagateTouchEvents());
  // The removed window may be freed here, so widget must not be used from this line on.
  test::TestWorld::endFrame();
  // With the target gone a tap passes as for a step without one.
  tapAt(plat::Vec2(5, 5));
  EXPECT_EQ(overlay()->getGuideState(), NGuideModule::kDone);
}

// Under AddressSanitizer these two catch a target or overlay used after it
// was freed.
TEST_F(OverlayTest, ADisconnectDuringAStepWithItsWindowOpenThenANewLoginStartsClean) {
  FakeWindow* window = atStepTwo();
  ticks(1);
  auto* widget = dynamic_cast<plat::ui::Widget*>(window->getContentNode("btn_get"));
  ASSERT_EQ(overlay()->getTarget(), widget);
  // As the game drops a connection: the tutorial first, then every window.
  m_guide.reset();
  // Checked before the windows are removed, while the widget is certain to exist.
  EXPECT_TRUE(widget->isPropagateTouchEvents());
  m_windows->removeAllModules();
  test::TestWorld::endFrame();
  m_model.reset();
  // Runs frames with neither overlay nor window, so a tick left behind by the old overlay would
  // show up here.
  ticks(3);
  // The next login: the line resumes and its target is found anew.
  start(R"({"ids":[1001],"tfgf":false})");
  ASSERT_EQ(stepOnScreen(), 1001);
  ticks(1);
  // Step 1001 has no target, so a tap anywhere ends it and the line moves on to 1002.
  tapAt(plat::Vec2(5, 5));
  ticks(1);
  ASSERT_EQ(stepOnScreen(), 1002);
  FakeWindow* again = openFake(kTargetWindow, {"btn_get"});
  ticks(1);
  // Compared with the button of the new window, which shows that no pointer from the first login
  // was kept.
  ASSERT_EQ(overlay()->getTarget(), again->getContentNode("btn_get"));
  tapAt(again->getContentNode("btn_get"));
  EXPECT_EQ(again->clicks, std::vector<std::string>{"btn_get"});
}

TEST_F(OverlayTest, AStepReplacedWhileItsTargetIsHeldLetsGoBeforeTheTargetGoes) {
  FakeWindow* window = atStepTwo();
  ticks(1);
  ASSERT_NE(overlay()->getTarget(), nullptr);
  ResponderManager::dispatch<kEventEnemyBeaten>(40);
  // By now the trigger has replaced the step, so the target goes while the overlay no longer holds
  // it. The frames after this would run into a pointer that had been kept.
  window->remove();
  test::TestWorld::endFrame();
  ticks(2);
  tapAt(plat::Vec2(5, 5));
  ticks(1);
  EXPECT_EQ(overlay(), nullptr) << "the new step had no target: any tap ended it";
  // The overlay goes with a target held: the target outlives it unharmed.
  m_guide.startGuide(*GuideModel::getGuideConfig(1002));
  FakeWindow* next = openFake(kTargetWindow, {"btn_get"});
  ticks(1);
  auto* widget = dynamic_cast<plat::ui::Widget*>(next->getContentNode("btn_get"));
  ASSERT_EQ(overlay()->getTarget(), widget);
  // Takes the overlay away without ending the step, so the target has to be given back by the
  // removal itself.
  m_guide.removeGuide();
  test::TestWorld::endFrame();
  EXPECT_TRUE(widget->isPropagateTouchEvents());
  // No overlay lies above any more, so this touch reaches the button directly and its own listener
  // records it.
  tapAt(widget);
  EXPECT_EQ(next->clicks, std::vector<std::string>{"btn_get"}) << "the widget works on its own again";
}

TEST_F(OverlayTest, SpecialHelpOpensItsPanelFilledOrEmpty) {
  test::SpGuidePanels panels;
  m_guide.showSpGuide(4);
  m_guide.showSpGuide(99);
  // The help table has a row for 4 only. A panel opens for 99 as well, but it stays unfilled.
  EXPECT_EQ(panels.ids(), (std::vector<int>{4, 99}));
  EXPECT_EQ(panels.filled(), std::vector<int>{4});
}

}  // namespace
}  // namespace zarn
