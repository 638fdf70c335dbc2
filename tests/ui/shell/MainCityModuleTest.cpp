// The city view on the sample city layout through the registry: centring a
// building at any scale, the zoom and drag limits, taps and drags, the
// buildings' texts and locks from the building model, and the parade
// ground's order.
#include "ui/shell/MainCityModule.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../framework/UiFixture.h"
#include "../framework/WindowFixture.h"
#include "core/CustomShaderManager.h"
#include "core/LayerManager.h"
#include "data/BuildingModel.h"
#include "data/PlayerModel.h"
#include "data/SoldierModel.h"
#include "data/template/ArmyTemplates.h"
#include "platform/EventDispatcher.h"
#include "platform/TouchInjector.h"
#include "platform/ui/Text.h"
#include "ui/city/army/SoldierInfoModule.h"
#include "ui/city/building/SilingbuModule.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/DragLayer.h"
#include "ui/framework/ModuleFactory.h"

namespace zarn {
namespace {

// Fills the player, building and soldier models with a few records, shows the city through the
// module registry, and checks the node tree, the scale, the drag range and the calls the recorder
// kept. The order matters: records a test wants in the first view go into the models before
// openCity(), and a later change needs an event or an update call to reach the screen. openCity()
// hands back the view, which each test stores in city, and the helpers for positions and texts
// read through that pointer without checking it. Touches go in through the event dispatcher or an
// injected finger, so the dispatch path is exercised too.
BuildingInfoData building(short type, short level, const std::string& key, const std::string& name) {
  BuildingInfoData b;
  b.buildingType = type;
  b.level = level;
  b.nodeKey = key;
  b.name = name;
  return b;
}

// The count comes before the level: soldier(3, 40101, 2, 1) is two units of template 40101 at
// level 1. Fields not named here keep their defaults.
SoldierDetailInfoData soldier(long long uuid, int templateId, int count, int level) {
  SoldierDetailInfoData s;
  s.uuid = uuid;
  s.templateId = templateId;
  s.count = count;
  s.level = level;
  return s;
}

// The models are members, so they exist before SetUp() runs and are destroyed only after
// TearDown().
class MainCityModuleTest : public test::UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    // Destroying first gives a fresh table whatever an earlier test left behind. The army order
    // and the parade ground look templates up in it.
    SoldierTemplate::Destroy();
    SoldierTemplate::Init();
    ui.install({module::kBingying, module::kSoldierInfo});
    // The alliance picks the layout: with 2 the root node is "maincity2".
    player.getMutableHuman().allianceId = 2;
    // The barracks needs headquarters level 3 while the headquarters below is stored at level 2,
    // so it starts out locked in each test.
    BuildingInfoData barracks = building(10, 0, "bingying", "Barracks");
    PreBuildingInfoData needs;
    needs.buildingType = 1;
    needs.level = 3;
    barracks.preBuildings = {needs};
    buildings.saveBuildingDatas({building(1, 2, "silingbu", "HQ"), barracks});
  }
  // The recorder is reset while the base fixture is still up, and the soldier table outlasts the
  // base teardown.
  void TearDown() override {
    ui.reset();
    UiTest::TearDown();
    SoldierTemplate::Destroy();
  }

  // A missing or wrongly typed module fails the expectation but still returns null, so a caller
  // that cannot go on must assert. The caller also has to store the result in city.
  MainCityModule* openCity() {
    auto* opened = dynamic_cast<MainCityModule*>(m_modules->showModule(module::kMainCity));
    EXPECT_NE(opened, nullptr);
    return opened;
  }
  // The sprite's position is in the node layer's space, so it is the layer's own conversion that
  // brings in the current zoom and drag. The key must exist in the layout.
  plat::Vec2 onScreen(const std::string& key) const {
    plat::Node* sprite = city->getNodeLayer()->getChildByName(key);
    return city->getNodeLayer()->convertToWorldSpace(sprite->getPosition());
  }
  std::string text(const std::string& path) const {
    auto* label = DisplayUtil::GetChildAs<plat::ui::Text>(city->getNodeLayer(), path);
    return label ? label->getString() : "<none>";
  }
  // Both fingers travel in one event, so the view sees the new distance between them at once. They
  // must have been put down by a BEGAN event before.
  void pinch(const plat::Vec2& a, const plat::Vec2& b) {
    using Code = plat::EventTouch::EventCode;
    director()->getEventDispatcher()->dispatchTouches(Code::MOVED, {{0, a}, {1, b}});
  }

  PlayerModel player;
  BuildingModel buildings;
  SoldierModel soldiers;
  test::UiRecorder ui;
  MainCityModule* city = nullptr;
};

TEST_F(MainCityModuleTest, TheCityOfThePlayersAllianceOpensOnItsHeadquarters) {
  city = openCity();
  ASSERT_NE(city, nullptr);
  EXPECT_EQ(city->getRootNode()->getName(), "maincity2");
  const plat::Vec2 hq = onScreen("silingbu");
  EXPECT_NEAR(hq.x, MainCityModule::kFocusX, 1);
  EXPECT_NEAR(hq.y, MainCityModule::kFocusY, 1);
}

// The building lands on the focus point whatever the zoom.
TEST_F(MainCityModuleTest, CentringABuildingTakesTheScaleIntoAccount) {
  buildings.updateBuildingData(building(11, 1, "weixiuchang", "Repair"));
  city = openCity();
  // All three scales lie within the 0.5 to 1.2 limits, so none is clamped and each really changes
  // the conversion.
  for (float scale : {1.0f, 0.6f, 1.2f}) {
    SCOPED_TRACE(scale);
    city->setScale(scale);
    city->setPosByBuilding(11, false);
    const plat::Vec2 at = onScreen("weixiuchang");
    EXPECT_NEAR(at.x, MainCityModule::kFocusX, 1);
    EXPECT_NEAR(at.y, MainCityModule::kFocusY, 1);
  }
  // The second argument asks for the guide arrow; the loop above passes false.
  city->setPosByBuilding(11, true);
  EXPECT_NE(m_modules->getModule(module::kArrow), nullptr);
}

TEST_F(MainCityModuleTest, TheZoomIsClampedAndTheLabelsKeepTheirScreenSize) {
  city = openCity();
  plat::Node* label = city->getNodeLayer()->getChildByName("node_silingbu");
  // 0.3 is raised to the floor of 0.5, where the labels are hidden; at 0.51, just above it, they
  // are back.
  city->setScale(0.3f);
  EXPECT_FLOAT_EQ(city->getCityScale(), 0.5f);
  EXPECT_FALSE(label->isVisible());
  city->setScale(0.51f);
  EXPECT_TRUE(label->isVisible());
  // The label is scaled by the inverse, about 1.96 here, which cancels the 0.51 of the city around
  // it.
  EXPECT_FLOAT_EQ(label->getScale(), 1 / 0.51f);
  city->setScale(2.0f);
  EXPECT_FLOAT_EQ(city->getCityScale(), 1.2f);
  EXPECT_FLOAT_EQ(city->getRootNode()->getScale(), 1.2f);
  // The range spans -1760 to 0 across and -1629.6 to 150 upwards, since -1629.6 + 1779.6 = 150. It
  // depends on the scale, so these numbers hold for the clamped 1.2 only.
  const plat::Rect& range = city->getDragLayer()->getDragRange();
  EXPECT_FLOAT_EQ(range.origin.x, -1760);
  EXPECT_NEAR(range.origin.y, -1629.6, 0.01);
  EXPECT_FLOAT_EQ(range.size.width, 1760);
  EXPECT_NEAR(range.size.height, 1779.6, 0.01);
}

TEST_F(MainCityModuleTest, TwoFingersSpreadingZoomInAThirdPausesAndALiftEnds) {
  city = openCity();
  // Starting at 0.6 leaves room below the 1.2 limit, so the clamp cannot hide a wrong step.
  city->setScale(0.6f);
  director()->getEventDispatcher()->dispatchTouches(plat::EventTouch::EventCode::BEGAN,
                                                    {{0, {200, 500}}, {1, {400, 500}}});
  pinch({200, 500}, {400, 500});
  EXPECT_TRUE(city->isPinching());
  EXPECT_FLOAT_EQ(city->getCityScale(), 0.6f) << "the first move only starts the pinch";
  // The distance grows from 200 to 400, and the gain of 200 is divided by 750: 0.6 + 0.267 =
  // 0.867.
  pinch({100, 500}, {500, 500});  // 200 points further apart
  EXPECT_NEAR(city->getCityScale(), 0.6f + 200 / 750.0f, 1e-4);
  // A third finger stops the updates but ends nothing.
  using Code = plat::EventTouch::EventCode;
  director()->getEventDispatcher()->dispatchTouches(Code::BEGAN, {{2, {300, 300}}});
  // Fingers 0 and 1 are now 500 apart. Were this move counted, the scale would grow by another 100
  // / 750 to about 1.0, still under the limit, so an unchanged 0.867 shows it was ignored.
  director()->getEventDispatcher()->dispatchTouches(Code::MOVED, {{0, {50, 500}}, {1, {550, 500}}, {2, {300, 310}}});
  EXPECT_NEAR(city->getCityScale(), 0.6f + 200 / 750.0f, 1e-4);
  EXPECT_TRUE(city->isPinching());
  // The extra finger goes up first, then one of the pinching pair; the pinch must be over after
  // the second lift.
  director()->getEventDispatcher()->dispatchTouches(Code::ENDED, {{2, {300, 310}}});
  director()->getEventDispatcher()->dispatchTouches(plat::EventTouch::EventCode::ENDED, {{0, {100, 500}}});
  EXPECT_FALSE(city->isPinching());
}

TEST_F(MainCityModuleTest, ATapOpensTheBuildingsPopupAndADragDoesNot) {
  city = openCity();
  const plat::Vec2 hq = onScreen("silingbu");
  plat::TouchInjector finger;
  ui.calls.clear();
  finger.press(hq);
  finger.moveTo(hq + plat::Vec2(12, 0));
  finger.release();
  EXPECT_NE(m_modules->getModule<SilingbuModule>(module::kSilingbu), nullptr) << "12 points is still a tap";
  // The popup has to go before the second try, or the null check at the end would find it. city is
  // used again afterwards, so this relies on the call leaving the city scene open.
  m_modules->removeAllModules();
  frames(1);
  ui.calls.clear();
  // The position is read again, so the press lands on the building wherever the city now stands.
  const plat::Vec2 again = onScreen("silingbu");
  finger.press(again);
  finger.moveTo(again + plat::Vec2(13, 0));
  finger.release();
  EXPECT_TRUE(ui.calls.empty()) << "13 points is a drag";
  EXPECT_EQ(m_modules->getModule(module::kSilingbu), nullptr) << "13 points is a drag";
}

TEST_F(MainCityModuleTest, ALockedBuildingShowsItsLockAndNoLevelAndOpensNothing) {
  city = openCity();
  plat::Node* node = city->getNodeLayer()->getChildByName("node_bingying");
  plat::Node* lock = node->getChildByName("bingying_lock_icon");
  ASSERT_NE(lock, nullptr);
  EXPECT_TRUE(lock->isVisible());
  EXPECT_FALSE(node->getChildByName("level")->isVisible());
  EXPECT_EQ(text("node_bingying.name"), "Barracks");
  ui.calls.clear();
  // The click handler is called directly, without a touch. Other lines may be recorded, such as a
  // tip; only the window's line is ruled out.
  city->onBuildingClick(10);
  for (const std::string& line : ui.calls) EXPECT_NE(line, "module|18");

  // The headquarters reaching level 3 unlocks it on its update.
  buildings.updateBuildingData(building(1, 3, "silingbu", "HQ"));
  // The event names the headquarters, type 1, yet the barracks must change as well, because its
  // requirement points there. The model is updated first, since the view reads it when the event
  // arrives.
  ResponderManager::dispatch<kEventBuildingUpdate>(1);
  EXPECT_FALSE(lock->isVisible());
  EXPECT_TRUE(node->getChildByName("level")->isVisible());
  EXPECT_EQ(text("node_silingbu.level"), "3");
}

// A grouped record's sprite shows its queue's activity: grey while fewer
// slots are busy than the digit its key ends in.
TEST_F(MainCityModuleTest, AGroupedBuildingShowsItsQueuesBusySlots) {
  // The shaders are set up before the city opens, so the grey program exists when the sprites
  // first choose theirs.
  CustomShaderManager shaders;
  shaders.init();
  BuildingInfoData worker = building(40, 1, "zhubichang2", "Worker");
  worker.groupCode = 32;
  buildings.updateBuildingData(worker);
  CdQueueInfoData slot;
  slot.queueType = 1;
  slot.opened = true;
  // An opened slot with time remaining is busy. The key "zhubichang2" asks for two: one busy slot
  // is fewer, so grey, while two are not.
  slot.remaining = 10;
  player.saveCdDatas({slot});
  city = openCity();
  plat::Node* sprite = city->getNodeLayer()->getChildByName("zhubichang2");
  EXPECT_EQ(sprite->getGLProgram(), shaders.getShader(ECustomShader::Gray)) << "1 busy of 2";
  EXPECT_EQ(city->getClickAreas().count(40), 0u) << "grouped records take no tap";
  CdQueueInfoData second = slot;
  // Its own index makes this a second slot of the same queue and not a repeat of the first.
  second.slotIndex = 1;
  player.saveCdDatas({slot, second});
  // The view is told to refresh here, so the check does not depend on the queue data raising an
  // event.
  city->updateAllBuilding();
  EXPECT_NE(sprite->getGLProgram(), shaders.getShader(ECustomShader::Gray));
  // The locked barracks is grey too.
  EXPECT_EQ(city->getNodeLayer()->getChildByName("bingying")->getGLProgram(), shaders.getShader(ECustomShader::Gray));
}

TEST_F(MainCityModuleTest, AllModulesClosedRaisesTheCityEventOnce) {
  city = openCity();
  test::EventCounter after(kEventCityAfterNoModuleLeft);
  ResponderManager::add(&after);
  ResponderManager::dispatch<kEventNoModuleLeft>();
  // The registry was given the address of a local counter, so it must be taken out before the test
  // returns.
  ResponderManager::remove(&after);
  EXPECT_EQ(after.count, 1);
}

// Sorting needs a strict order: no pair may come first both ways, and a record never precedes
// itself. The two missing rows have levels 1 and 9 and still count as equal, so the level does not
// matter without a template.
TEST_F(MainCityModuleTest, TheArmyOrderIsStrictAndPutsMissingRowsLast) {
  const SoldierDetailInfoData missingA = soldier(1, 999, 1, 1);
  const SoldierDetailInfoData missingB = soldier(2, 998, 1, 9);
  const SoldierDetailInfoData low = soldier(3, 10101, 1, 1);     // quality 2
  const SoldierDetailInfoData lowHigher = soldier(4, 10102, 1, 3);  // quality 2
  const SoldierDetailInfoData high = soldier(5, 40101, 1, 1);    // quality 4
  EXPECT_FALSE(BuildSoldierTab::compairArmy(missingA, missingB));
  EXPECT_FALSE(BuildSoldierTab::compairArmy(missingB, missingA));
  EXPECT_TRUE(BuildSoldierTab::compairArmy(low, missingA));
  EXPECT_FALSE(BuildSoldierTab::compairArmy(missingA, low));
  EXPECT_TRUE(BuildSoldierTab::compairArmy(high, low));
  // Both have quality 2, and the level 3 record goes ahead of the level 1 record.
  EXPECT_TRUE(BuildSoldierTab::compairArmy(lowHigher, low));
  EXPECT_FALSE(BuildSoldierTab::compairArmy(low, low));
}

TEST_F(MainCityModuleTest, TheParadeGroundShowsTheArmyInOrderAndSkipsMissingRows) {
  // The record without a template row is stored first, so skipping it must not leave a gap: count
  // 2 of quality 4 takes slot 1, count 7 of quality 2 takes slot 2.
  soldiers.saveSoldierDetailInfos({soldier(1, 999, 4, 1), soldier(2, 10101, 7, 1), soldier(3, 40101, 2, 1)});
  city = openCity();
  plat::Node* park = city->getNodeLayer()->getChildByName("node_park");
  EXPECT_EQ(text("node_park.txt1"), "2") << "quality 4 first";
  EXPECT_EQ(text("node_park.txt2"), "7");
  EXPECT_TRUE(park->getChildByName("1")->isVisible());
  EXPECT_TRUE(park->getChildByName("2")->isVisible());
  EXPECT_FALSE(park->getChildByName("3")->isVisible()) << "no row for the third";
  ui.calls.clear();
  EXPECT_TRUE(plat::ui::tapWidget(park, "1.size"));
  ui.collect();
  EXPECT_EQ(ui.calls, std::vector<std::string>{"panel|55"});
}

TEST_F(MainCityModuleTest, AParadeGroundTapOpensTheTroopTipOfThatSoldier) {
  m_modules->setBuilder(module::kSoldierInfo, &buildModule<SoldierInfoModule>);
  soldiers.saveSoldierDetailInfos({soldier(2, 10101, 7, 1), soldier(3, 40101, 2, 1)});
  city = openCity();
  plat::Node* park = city->getNodeLayer()->getChildByName("node_park");
  for (const auto& [slot, templateId] : {std::pair<const char*, int>{"1.size", 40101}, {"2.size", 10101}}) {
    SCOPED_TRACE(slot);
    ASSERT_TRUE(plat::ui::tapWidget(park, slot));
    auto* tip = m_modules->getModule<SoldierInfoModule>(module::kSoldierInfo);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getData().id, templateId);
    EXPECT_EQ(tip->getParent(), LayerManager::PanelLayer());
    m_modules->removeModule(module::kSoldierInfo);
    // Ending the frame after the removal lets the old tip go, so the next round finds the one its
    // own tap opened.
    test::TestWorld::endFrame();
  }
}

}  // namespace
}  // namespace zarn
