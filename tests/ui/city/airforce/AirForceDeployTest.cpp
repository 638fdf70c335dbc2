// The air-force base popup and its deployment tab: which places are open,
// closed and selected, the list of the selected place's kind and its order,
// the toasts of closed places, what a deploy sends, and the popup's tabs and
// tutorial targets.
#include <gtest/gtest.h>

#include "AirForceFixture.h"
#include "core/LayerManager.h"
#include "ui/framework/JumpUtil.h"

namespace zarn {
namespace {

// Feeds the army model a list of owned units, deployed ids and open places, opens tab 3 of the
// base popup and checks the places and the rows drawn from it. Places 1 and 2 take airborne units
// and places 3 and 4 aeroplanes, so a count of one each opens places 1 and 3. Selecting a place
// decides which kind is listed, and a deploy sends the unit's id with the place counted from zero.
// The model is filled before the popup opens, and later answers are played by changing the model
// and then raising the event.
class AirForceDeployTest : public test::AirForceTest {
protected:
  void SetUp() override {
    AirForceTest::SetUp();
    // 101 and 102 are levels 1 and 2 of one unit and share a single row in the list. 201 needs
    // research level 3 and 301 level 2, which puts 301 first when neither is owned.
    borne(101, 101, 1, 102);
    borne(102, 101, 2, 0);
    borne(201, 201, 1, 0, 3);
    borne(301, 301, 1, 0, 2);
    plane(601, 601, 1, 0);
    plane(701, 701, 1, 0);
  }
  AirForceArrayView* openPlaces() {
    KongjunjidiModule* base = openBase(3);
    // Null is passed on when the popup did not open, so the tests assert the view before using it.
    return base ? base->getArrayView() : nullptr;
  }
};

TEST_F(AirForceDeployTest, OpenPlacesShowTheirUnitOrAPlusClosedOnesALock) {
  // One airborne place and no aeroplane place are open, so place 1 shows a plus and the other
  // three a lock.
  airList({unit(101, kAirborne, 1)}, {0, 0, 0, 0}, 1, 0);
  AirForceArrayView* view = openPlaces();
  ASSERT_NE(view, nullptr);
  plat::Node* root = view->getLayout();
  EXPECT_EQ(frameAt(root, "node_airforce.place_1.icon_state"), "btn_plus.png");
  for (const char* closed : {"node_airforce.place_2.icon_state", "node_airforce.place_3.icon_state",
                             "node_airforce.place_4.icon_state"}) {
    EXPECT_TRUE(visibleAt(root, closed)) << closed;
    EXPECT_EQ(frameAt(root, closed), "icon_lock.png") << closed;
  }
  EXPECT_EQ(view->getSelectedPlace(), 1);
  EXPECT_TRUE(visibleAt(root, "node_airforce.place_1.img_select"));
  EXPECT_FALSE(visibleAt(root, "node_airforce.place_2.img_select"));
  // The owned 101 leads, then 301 with research level 2 comes before 201 with level 3. Unit 102
  // has no row of its own.
  EXPECT_EQ(ids(view->getGrid()->getItems()), (std::vector<int>{101, 301, 201})) << "airborne only";
  EXPECT_EQ(frameAt(root, "node_airforce.place_3.army_head.army_photo"), "army_photo_2.png");

  // The server deploys 101 in place 1 (3301).
  m_soldiers.updateAirForceSelect({101, 0, 0, 0}, 1, 0);
  // The picture is named after the unit's image id, here 101, and has to be in the frame cache
  // before the event makes the view look it up.
  addFrame("army_photo_101.png");
  ResponderManager::dispatch<kEventAirForceSelectUpdate>();
  EXPECT_FALSE(visibleAt(root, "node_airforce.place_1.icon_state"));
  EXPECT_EQ(frameAt(root, "node_airforce.place_1.army_head.army_photo"), "army_photo_101.png");
  EXPECT_TRUE(visibleAt(root, "node_1"));
  EXPECT_EQ(textAt(root, "node_1.txt_name"), "Borne101(LV.1)");
  EXPECT_FALSE(visibleAt(root, "node_2"));
  EXPECT_EQ(view->getSelectedPlace(), 1) << "kept over the refresh";
  AirForceArrayItem* row = view->getSetItem(101);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(titleAt(row->getLayout(), "btn_set"), "Deployed");
  EXPECT_FALSE(enabledAt(row->getLayout(), "btn_set"));
  EXPECT_EQ(titleAt(view->getSetItem(201)->getLayout(), "btn_set"), "Not researched");
  // The click panel is handed out for a closed place too, since place 2 is still locked here.
  EXPECT_EQ(view->getSetButton(2), DisplayUtil::FindChildByName(root, "node_airforce.place_2.panel_click"));
}

TEST_F(AirForceDeployTest, AClosedPlaceTellsTheBaseLevelThatOpensIt) {
  opening(3, 1, 1);
  airList({}, {0, 0, 0, 0}, 1, 1);
  AirForceArrayView* view = openPlaces();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(tapAt(view->getLayout(), "node_airforce.place_4.panel_click"));
  // Place 4 is the second aeroplane place, and the sole row gives just one, so the message falls
  // back to level 1000.
  EXPECT_EQ(toasts, std::vector<std::string>{"Opens at air-force base level 1000"}) << "no row opens two";
  toasts.clear();
  // Rows 12 and 15 both give at least two places. The lowest one that does is reported, so places
  // 2 and 4 both name level 12.
  opening(12, 2, 2);
  opening(15, 3, 3);
  ASSERT_TRUE(tapAt(view->getLayout(), "node_airforce.place_4.panel_click"));
  ASSERT_TRUE(tapAt(view->getLayout(), "node_airforce.place_2.panel_click"));
  EXPECT_EQ(toasts, (std::vector<std::string>{"Opens at air-force base level 12",
                                              "Opens at air-force base level 12"}));
  // Tapping a closed place shows the toast and leaves the selection where it was.
  EXPECT_EQ(view->getSelectedPlace(), 1);
}

TEST_F(AirForceDeployTest, PlaceThreeListsAeroplanesAndDeploysWithItsIndex) {
  airList({unit(601, kAeroplane, 1), unit(101, kAirborne, 1)}, {0, 0, 0, 0}, 1, 1);
  AirForceArrayView* view = openPlaces();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(tapAt(view->getLayout(), "node_airforce.place_3.panel_click"));
  EXPECT_EQ(view->getSelectedPlace(), 3);
  // Both rows are aeroplanes: 601 is owned and comes first, 701 is not. The owned airborne 101 is
  // left out.
  EXPECT_EQ(ids(view->getGrid()->getItems()), (std::vector<int>{601, 701}));
  takeIds();
  ASSERT_TRUE(tapAt(view->getSetItem(601)->getLayout(), "btn_set"));
  std::vector<loopback::Frame> sent = takeSent(1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, 3304);
  // The second number is the place counted from zero, so place 3 is sent as 2.
  EXPECT_EQ(sent[0].body, test::wireBody(int32_t(601), int32_t(2)));
}

TEST_F(AirForceDeployTest, DeployedUnitsOfAnyLevelSortFirstAndOwnedBeforeUnowned) {
  borne(401, 401, 1, 0, 1);
  // 102 is level 2 of base 101; 201 is owned at level 1.
  airList({unit(102, kAirborne, 2), unit(201, kAirborne, 1), unit(401, kAirborne, 3)}, {102, 0, 0, 0}, 2, 0);
  AirForceArrayView* view = openPlaces();
  ASSERT_NE(view, nullptr);
  // The deployed 102 leads although its level 2 is below the 3 of 401. Among the owned rest, 401
  // with level 3 precedes 201 with level 1, and the unowned 301 ends the list.
  EXPECT_EQ(ids(view->getGrid()->getItems()), (std::vector<int>{102, 401, 201, 301}));
  // No pair may be ordered both ways, and the pairs include a row with itself. A sort given such a
  // comparison would have undefined behaviour.
  for (AirForceArrayItem* a : view->getGrid()->getItems())
    for (AirForceArrayItem* b : view->getGrid()->getItems())
      EXPECT_FALSE(AirForceArrayView::compareFunc(a->getData(), b->getData()) &&
                   AirForceArrayView::compareFunc(b->getData(), a->getData()));
}

TEST_F(AirForceDeployTest, DeployingWithoutASelectedPlaceSendsNothing) {
  airList({unit(101, kAirborne, 1)}, {0, 0, 0, 0}, 0, 0);
  AirForceArrayView* view = openPlaces();
  ASSERT_NE(view, nullptr);
  // With no place open the selection stays at 0, and the list falls back to the airborne units.
  EXPECT_EQ(view->getSelectedPlace(), 0);
  EXPECT_EQ(ids(view->getGrid()->getItems()), (std::vector<int>{101, 301, 201}));
  takeIds();
  ASSERT_TRUE(tapAt(view->getSetItem(101)->getLayout(), "btn_set"));
  // The button can be tapped, but with place 0 there is no index to send, so the deploy stops
  // before the request.
  EXPECT_TRUE(takeIds().empty());
  // Chosen from outside, a closed place is not refused.
  view->selectPlace(3);
  EXPECT_EQ(ids(view->getGrid()->getItems()), (std::vector<int>{601, 701}));
}

TEST_F(AirForceDeployTest, TheViewStandsAloneInAnotherWindowsLayer) {
  airList({unit(101, kAirborne, 1)}, {0, 0, 0, 0}, 1, 1);
  auto* view = plat::createAndInit<AirForceArrayView>();
  ASSERT_NE(view, nullptr);
  // The view is added straight to the module layer, with no base popup around it, so the steps
  // below must work without one.
  LayerManager::ModuleLayer()->addChild(view);
  endFrame();
  EXPECT_EQ(view->getSelectedPlace(), 1);
  ASSERT_TRUE(tapAt(view->getLayout(), "node_airforce.place_3.panel_click"));
  EXPECT_EQ(ids(view->getGrid()->getItems()), (std::vector<int>{601, 701}));
  takeIds();
  // The deploy runs from the event alone: it carries 601, and the view adds its own selected
  // place, 3, as index 2.
  ResponderManager::dispatch<kEventAirForceDeploy>(601);
  std::vector<loopback::Frame> sent = takeSent(1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body, test::wireBody(int32_t(601), int32_t(2)));
  view->removeFromParent();
  endFrame();
  // Raised after the view has left its parent and the frame has ended. A view that had stayed
  // registered would be called after it was freed.
  ResponderManager::dispatch<kEventAirForceSelectUpdate>();
}

TEST_F(AirForceDeployTest, ThePopupBuildsItsTabsOnFirstUseAndForwardsTheTargets) {
  airList({unit(101, kAirborne, 1)});
  KongjunjidiModule* base = openBase(3);
  ASSERT_NE(base, nullptr);
  // Tab 2 has not been shown, so its list does not exist, and the lookup of a research item
  // answers null where there is no list to ask.
  EXPECT_EQ(base->getListView(), nullptr);
  EXPECT_EQ(base->getResearchItem(101), nullptr);
  ASSERT_NE(base->getArrayView(), nullptr);
  EXPECT_NE(base->getSetButton(1), nullptr);
  EXPECT_EQ(base->getSetItem(101), base->getArrayView()->getSetItem(101));
  EXPECT_FALSE(visibleAt(base->getContentRoot(), "tab.tab_4"));
  EXPECT_EQ(titleAt(base->getContentRoot(), "tab.tab_2"), "Research");
  // The tutorial's arrow finds place 1 under tab 3.
  EXPECT_NE(DisplayUtil::FindChildByName(base->getTabView(3), "Node.node_airforce.place_1"), nullptr);
  base->showTab(2);
  EXPECT_NE(base->getResearchItem(101), nullptr);
  base->remove();
  endFrame();

  KongjunjidiModule* onTwo = openBase(2);
  // The view for the places does not exist before tab 3 is shown, so this call is dropped and does
  // not build it.
  onTwo->setAirForceArrayViewPlace(3);
  EXPECT_EQ(onTwo->getArrayView(), nullptr) << "nothing before tab 3 exists";
}

TEST_F(AirForceDeployTest, SetInTheConfirmationReplacesTheBaseBeneathOnPlaceThree) {
  airList({unit(601, kAeroplane, 1)}, {0, 0, 0, 0}, 1, 0);
  KongjunjidiModule* old = openBase(2);
  ASSERT_NE(old, nullptr);
  // The guard keeps the replaced popup alive. Without it the new one could be given the same
  // address, and comparing the pointers would prove nothing.
  plat::RefGuard keepOld(old);
  m_modules->showAirForceResearchConfirmModule(unit(601, kAeroplane, 1), LayerManager::PanelLayer());
  endFrame();
  auto* window = confirmation();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(tapAt(window->getContent(), "btn_set"));
  endFrame();
  EXPECT_EQ(confirmation(), nullptr);
  auto* base = m_modules->getModule<KongjunjidiModule>(module::kKongjunjidi);
  ASSERT_NE(base, nullptr);
  EXPECT_NE(base, old);
  EXPECT_EQ(old->getParent(), nullptr) << "the popup beneath was replaced";
  EXPECT_EQ(base->getCurTab(), 3);
  ASSERT_NE(base->getArrayView(), nullptr);
  // The list allowed no aeroplane place, so place 3 is closed. The confirmation selects it from
  // outside, where the check for open places does not apply.
  EXPECT_EQ(base->getArrayView()->getSelectedPlace(), 3) << "an aeroplane, though no place of its kind is open";
  EXPECT_EQ(ids(base->getArrayView()->getGrid()->getItems()), (std::vector<int>{601, 701}));
}

}  // namespace
}  // namespace zarn
