// The scout report through the registry: mine and player reports, the
// defence rows' hit points and faction pictures, a second report replacing
// the first, and taps on the troop against drags and the tolerance edge.
#include "ui/campaign/WorldScoutModule.h"

#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "battle/actor/SimpleFightActor.h"
#include "core/LayerManager.h"
#include "data/template/ArmyTemplates.h"
#include "data/template/DefenseTemplates.h"
#include "data/template/EconomyTemplates.h"
#include "platform/Sprite.h"
#include "platform/TouchInjector.h"
#include "platform/ui/LoadingBar.h"

namespace zarn {
namespace {

// Opens the scout window through the module registry, dispatches mine or player reports to it as
// events, and reads back the labels, defence rows, figures and tap areas they leave. The window is
// open before the dispatch in each test, and the report's lists are locals passed by address.
// SetUp registers one defence (9001) and one officer (7001), the ids that defence() and troop()
// put into reports. Taps are checked two ways: straight through onEClick for the hit areas, and
// through an injected finger for the drag limit. Detail cards are counted on the panel layer,
// since they are not children of the report.
class WorldScoutModuleTest : public test::WorldWindowTest {
protected:
  void SetUp() override {
    WorldWindowTest::SetUp();
    DefenseTemplate::Init();
    PetTemplate::Init();
    DefenseTemplate wall;
    wall.id = 9001;
    wall.name = "Wall";
    wall.level = 3;
    // The fraction is deliberate: the row must read HP:250/1000, so it is dropped and not rounded
    // up to 1001. The bar must also come out at exactly 25, which 250 of 1000 gives and 250 of
    // 1000.9 does not.
    wall.totalHp = 1000.9f;
    // Three different ids let a frame name alone tell which picture was chosen: 11 for faction 1,
    // 22 for faction 2 and 33 for faction 4.
    wall.combatImageIdA = 11;
    wall.combatImageIdZ = 22;
    wall.combatImageIdS = 33;
    DefenseTemplate::Instance()->add(wall);
    PetTemplate officer;
    officer.id = 7001;
    officer.name = "Marsh";
    officer.rarityId = 2;
    officer.allianceId = 1;
    PetTemplate::Instance()->add(officer);
  }
  void TearDown() override {
    // The base goes down first, so the templates outlive whatever it closes.
    WorldWindowTest::TearDown();
    DefenseTemplate::Destroy();
    PetTemplate::Destroy();
    // Just one test initialises the soldier table, but it is destroyed here so that a failed
    // ASSERT leaving that test early still cleans up. It therefore also runs in tests that never
    // called Init.
    SoldierTemplate::Destroy();
  }
  WorldScoutModule* open() {
    auto* window = dynamic_cast<WorldScoutModule*>(m_modules->showModule(module::kWorldScout));
    // ASSERT cannot be used in a function that returns a value, so this only records the failure.
    // Callers must check the pointer before using it.
    EXPECT_NE(window, nullptr);
    return window;
  }
  static TroopSimpleInfoData troop() {
    TroopSimpleInfoData t;
    TroopCrewSimpleInfoData crew;
    // Has to match the officer template registered in SetUp.
    crew.value1 = 7001;
    crew.value2 = 12;
    t.crews = {crew};
    return t;
  }
  static DefenseSimpleInfoData defence(int hp) {
    DefenseSimpleInfoData d;
    d.value1 = 9001;
    d.value2 = hp;
    return d;
  }
  // The officer area's centre on the screen.
  static plat::Vec2 officerPoint(WorldScoutModule* window) {
    // front() needs a report with an officer to have arrived already. Officer areas come first in
    // the list, so the front one is the officer even when armies follow.
    const SWorldScoutClickData& area = window->getClickAreas().front();
    return window->getContentRoot()->convertToWorldSpace(area.centre);
  }
  // A player's report whose troop is its officer alone.
  WorldScoutModule* openWithOfficer() {
    WorldScoutModule* window = open();
    // Empty lists still go in as valid pointers, not null. With no army and no defence, the report
    // leaves exactly one tap area.
    const std::vector<ResourceInfoData> resources;
    const TroopSimpleInfoData t = troop();
    const std::vector<DefenseSimpleInfoData> none;
    ResponderManager::dispatch<kEventScoutPlayer>("Foe", 20, 1, 9000, &resources, &t, &none);
    return window;
  }
  static int cards() {
    int n = 0;
    // A child counts only if the officer card's node is found beneath it, so other nodes on the
    // panel layer do not disturb the number.
    for (plat::Node* child : LayerManager::PanelLayer()->getChildren())
      if (DisplayUtil::FindChildByName(child, "world_report_officer")) ++n;
    return n;
  }
};

TEST_F(WorldScoutModuleTest, AMineReportShowsTheStockAndNoDefences) {
  WorldScoutModule* window = open();
  ASSERT_NE(window, nullptr);
  ResourceInfoData stock;
  stock.resId = 5;
  stock.amount = 4200;
  const TroopSimpleInfoData t = troop();
  // A mine report carries a single resource and no defence list. The 8 comes back as LV.8 and the
  // 4 as the faction.
  ResponderManager::dispatch<kEventScoutMine>("Holder", 8, 4, 3000, &stock, &t);
  plat::Node* root = window->getContentRoot();
  EXPECT_FALSE(visible(root, "node_player"));
  EXPECT_TRUE(visible(root, "node_res"));
  EXPECT_FALSE(visible(root, "node_defense"));
  EXPECT_EQ(textOf(root, "node_res.txt_count"), "4200");
  EXPECT_EQ(textOf(root, "txt_level"), "LV.8");
  EXPECT_EQ(window->getFaction(), 4);
}

TEST_F(WorldScoutModuleTest, PlayerReportsDefenceRowsAndASecondReport) {
  WorldScoutModule* window = open();
  ASSERT_NE(window, nullptr);
  ResourceInfoData gold;
  gold.resId = 3;
  gold.amount = 77;
  const std::vector<ResourceInfoData> resources = {gold};
  const TroopSimpleInfoData t = troop();
  const std::vector<DefenseSimpleInfoData> defences = {defence(250)};
  ResponderManager::dispatch<kEventScoutPlayer>("Foe", 20, 2, 9000, &resources, &t, &defences);
  plat::Node* root = window->getContentRoot();
  EXPECT_TRUE(visible(root, "node_player"));
  EXPECT_EQ(textOf(root, "node_player.txt_gold"), "77");
  ASSERT_NE(window->getDefenseGrid(), nullptr);
  ASSERT_EQ(window->getDefenseGrid()->getItems().size(), 1u);
  plat::Node* row = window->getDefenseGrid()->getItems()[0]->getNode();
  EXPECT_EQ(textOf(row, "hp.txt_hp"), "HP:250/1000");
  auto* bar = DisplayUtil::FindChildAs<plat::ui::LoadingBar>(row, "hp.hp");
  ASSERT_NE(bar, nullptr);
  // 250 x 100 / 1000 = 25.
  EXPECT_EQ(bar->getPercent(), 25.0f);

  // Another report: one grid and one set of tap areas, not two.
  const std::vector<DefenseSimpleInfoData> two = {defence(2000000000), defence(1)};
  // Goes to the same open window, and with another faction. The slot must still hold one grid, now
  // with two rows, which shows the old grid was removed before the new one was added.
  ResponderManager::dispatch<kEventScoutPlayer>("Foe", 20, 1, 9000, &resources, &t, &two);
  plat::Node* slot = DisplayUtil::FindChildByName(root, "node_defense.node_def_grid");
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->getChildren().size(), 1u);
  EXPECT_EQ(window->getClickAreas().size(), 1u);
  EXPECT_EQ(window->getDefenseGrid()->getItems().size(), 2u);
  // 2000000000 x 100 is 200000000000, far beyond 32 bits, and it is also far more than the wall's
  // 1000. The bar must therefore both avoid wrapping and stop at 100.
  auto* big = DisplayUtil::FindChildAs<plat::ui::LoadingBar>(window->getDefenseGrid()->getItems()[0]->getNode(), "hp.hp");
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->getPercent(), 100.0f) << "current x 100 in 64 bits: full, not wrapped to an empty bar";
}

// The armies stand as unit figures on their slots, each with a tap area; a
// second report's figures replace the first's.
TEST_F(WorldScoutModuleTest, ArmiesStandAsUnitFiguresReplacedByTheNextReport) {
  SoldierTemplate::Init();
  ASSERT_TRUE(plat::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("fight/fight_units.plist"));
  WorldScoutModule* window = open();
  ASSERT_NE(window, nullptr);
  // Takes the first row of the loaded table, so the test depends on the table not being empty but
  // not on a particular id.
  const int templateId = SoldierTemplate::Instance()->getAll().begin()->first;
  TroopSimpleInfoData t = troop();
  for (int slot : {0, 4}) {
    TroopArmySimpleInfoData army;
    army.value1 = templateId;
    army.value2 = slot;
    army.value3 = 30;
    t.armies.push_back(army);
  }
  TroopArmySimpleInfoData unknown = t.armies.front();
  // No template has this id. Slot 7 is otherwise free, so a missing figure can only come from the
  // missing template and not from two armies sharing a slot.
  unknown.value1 = 99999;
  unknown.value2 = 7;
  t.armies.push_back(unknown);
  const std::vector<ResourceInfoData> resources;
  const std::vector<DefenseSimpleInfoData> none;
  ResponderManager::dispatch<kEventScoutPlayer>("Foe", 20, 1, 9000, &resources, &t, &none);
  plat::Node* array = DisplayUtil::FindChildByName(window->getContentRoot(), "node_array");
  ASSERT_NE(array, nullptr);
  // The array node also holds the slot markers, such as array5, so the children are filtered by
  // type. It is a lambda because the list must be read afresh after the second report.
  const auto figures = [&] {
    std::vector<SimpleFightActor*> out;
    for (plat::Node* child : array->getChildren())
      if (auto* figure = dynamic_cast<SimpleFightActor*>(child)) out.push_back(figure);
    return out;
  };
  ASSERT_EQ(figures().size(), 2u) << "a template without a row stands no figure";
  EXPECT_EQ(figures()[0]->getTemplateId(), templateId);
  // Slots count from 0 and the markers from 1, so slot 4 stands on array5.
  EXPECT_EQ(figures()[1]->getPosition(), array->getChildByName("array5")->getPosition());
  EXPECT_EQ(window->getClickAreas().size(), 3u) << "the officer and two armies";
  EXPECT_EQ(window->getClickAreas().front().kind, 1) << "officers first: one wins where areas overlap";

  // Keeps only the army on slot 0. One figure must remain, and two tap areas: the officer and that
  // army.
  t.armies.resize(1);
  ResponderManager::dispatch<kEventScoutPlayer>("Foe", 20, 1, 9000, &resources, &t, &none);
  ASSERT_EQ(figures().size(), 1u);
  EXPECT_EQ(window->getClickAreas().size(), 2u);
}

TEST_F(WorldScoutModuleTest, TapsAgainstDragsAndTheToleranceEdge) {
  WorldScoutModule* window = openWithOfficer();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->getClickAreas().size(), 1u);
  const plat::Vec2 centre = officerPoint(window);

  // Calls the handler directly, so no drag check takes part and only the hit area decides.
  window->onEClick(plat::Vec2(centre.x + 50, centre.y));
  EXPECT_EQ(cards(), 0) << "50 units off is outside the tolerance";

  plat::TouchInjector finger;
  finger.press(centre);
  finger.moveTo(plat::Vec2(centre.x + 13, centre.y));
  finger.release(plat::Vec2(centre.x + 13, centre.y));
  EXPECT_EQ(cards(), 0) << "moved 13 units: a drag";

  // The limit is inclusive: 12 units pass where 13 did not. The release point is also still inside
  // the officer's area, so the hit test passes too and the count goes from 0 to 1.
  finger.press(centre);
  finger.moveTo(plat::Vec2(centre.x + 12, centre.y));
  finger.release(plat::Vec2(centre.x + 12, centre.y));
  EXPECT_EQ(cards(), 1) << "moved 12 units: still a tap";
}

TEST_F(WorldScoutModuleTest, DefencePicturesFollowTheScoutedFaction) {
  // Registers frames for all three of the wall's picture ids, so an empty name for faction 3 means
  // no picture was chosen, not that a frame was missing.
  for (const char* frame : {"army_photo_11.png", "army_photo_22.png", "army_photo_33.png"}) addFrame(frame);
  WorldScoutModule* window = open();
  ASSERT_NE(window, nullptr);
  const std::vector<ResourceInfoData> resources;
  const TroopSimpleInfoData t = troop();
  const std::vector<DefenseSimpleInfoData> defences = {defence(1)};
  const std::vector<std::pair<int, std::string>> cases = {
      {1, "army_photo_11.png"}, {2, "army_photo_22.png"}, {4, "army_photo_33.png"}, {3, ""}};
  // The cases share one window. Faction 3 comes last, after a picture has been shown, so its empty
  // name also proves that nothing carries over from the report before.
  for (const auto& [faction, frame] : cases) {
    ResponderManager::dispatch<kEventScoutPlayer>("Foe", 20, faction, 9000, &resources, &t, &defences);
    ASSERT_EQ(window->getDefenseGrid()->getItems().size(), 1u);
    auto* photo = DisplayUtil::FindChildAs<plat::Sprite>(window->getDefenseGrid()->getItems()[0]->getNode(),
                                                         "army_head.army_photo");
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->getSpriteFrameName(), frame) << "faction " << faction;
  }
}

// The cards stand on the panel layer, outside the report, and close with it.
TEST_F(WorldScoutModuleTest, DetailCardsCloseThemselvesOrWithTheReport) {
  WorldScoutModule* window = openWithOfficer();
  ASSERT_NE(window, nullptr);
  window->onEClick(officerPoint(window));
  ASSERT_EQ(cards(), 1);
  // The newest child of the layer is the card just opened, and the close panel's path is resolved
  // from it.
  plat::Node* first = LayerManager::PanelLayer()->getChildren().back();
  ASSERT_TRUE(plat::ui::tapWidget(first, "world_report_officer.panel_close_self"));
  // The count drops at once, before another frame runs.
  EXPECT_EQ(cards(), 0);
  frames(1);
  // Two clicks in a row stack two cards, as an open card does not block another.
  window->onEClick(officerPoint(window));
  window->onEClick(officerPoint(window));
  EXPECT_EQ(cards(), 2);

  // Both cards must go, so the report has to close more than the latest one.
  m_modules->removeModule(module::kWorldScout);
  frames(1);
  EXPECT_EQ(m_modules->getModule(module::kWorldScout), nullptr);
  EXPECT_EQ(cards(), 0);
}

}  // namespace
}  // namespace zarn
