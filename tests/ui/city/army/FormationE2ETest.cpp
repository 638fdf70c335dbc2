// Formations over the real socket: units produced in the factory go into
// formation 1 through the pickers with a crew, the editor redraws from the
// server's formation replies, switching formations saves before it checks,
// and every other request of the army windows makes its round trip.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "ArmyServerFixture.h"
#include "data/PetModel.h"
#include "data/template/EconomyTemplates.h"
#include "platform/TouchInjector.h"
#include "ui/city/army/ArmyModule.h"
#include "ui/city/army/ArrayPickers.h"
#include "ui/city/army/ArrayTab.h"
#include "ui/city/army/BuildArmyModule.h"
#include "ui/city/army/ResearchSoldierTab.h"
#include "ui/city/army/SoldierDetailModule.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn {
namespace {

constexpr long long kOfficer = 0x7001;

bool visibleAt(plat::Node* root, const std::string& path) {
  plat::Node* node = DisplayUtil::FindChildByName(root, path);
  return node && node->isVisible();
}

ArmyIcon* iconAt(ArrayTab* tab, int slot) {
  for (ArmyIcon* icon : tab->getIcons())
    if (icon->isVisible() && icon->getData().slot == slot) return icon;
  return nullptr;
}

class FormationE2ETest : public test::ArmyServerTest {
protected:
  // Formations 1 and 2 open with two crew places and three army places; a
  // second tank rank and a gun to research; one officer the player holds.
  void SetUp() override {
    ArmyServerTest::SetUp();
    army.soldiers[0].injured = 0;
    SoldierTmplInfoData gun;
    gun.templateId = 300;
    army.research.push_back(gun);
    for (int index : {1, 2}) {
      ArrayInfoData array;
      array.index = index;
      array.capacity = 100;
      army.arrays.push_back(array);
    }
    army.openedArrays = 2;
    army.openedCrews = 2;
    army.openArmySlots = 3;
    army.unitsPerPosition = 10;
    army.nextRanks = {{100, 101}};
    SoldierTemplate::Instance()->get(100)->nextLevelId = 101;
    SoldierTemplate::Instance()->get(100)->researchNeedLevel = 1;
    addSoldierRow(101, 100, "Tank II").researchNeedLevel = 1;
    addSoldierRow(300, 300, "Gun").researchNeedLevel = 1;
    PetTemplate::Destroy();
    PetTemplate::Init();
    PetTemplate officer;
    officer.id = 700;
    officer.rootTmplId = 700;
    officer.name = "Ada";
    officer.petCatalogId = 1;
    PetTemplate::Instance()->add(officer);
  }
  void TearDown() override {
    modules().removeAllModules();
    PetTemplate::Destroy();
    ArmyServerTest::TearDown();
  }
  void enterCityWithOfficer() {
    ASSERT_NO_FATAL_FAILURE(enterCity());
    PetData pet;
    pet.id = kOfficer;
    pet.templateId = 700;
    pet.level = 3;
    pets.updatePetData(pet);
  }
  // Waits for the request to reach the server (ids before `from` do not
  // count), then for its answer to be drawn.
  bool roundTrip(short id, const std::function<bool()>& drawn, std::size_t from = 0) {
    return runUntil([&] {
      const std::vector<short> ids = peer.receivedIds();
      return ids.size() > from && std::find(ids.begin() + static_cast<long>(from), ids.end(), id) != ids.end() &&
             drawn();
    });
  }

  PetModel pets;
};

TEST_F(FormationE2ETest, ProducedUnitsGoIntoAFormationWithACrewAndSwitchingSavesBeforeTheCheck) {
  enterCityWithOfficer();
  // Production: the factory's troop list, 3 more units through queue 5.
  BuildingBaseModule* factory = modules().showBuildingModule(2, nullptr);
  ASSERT_NE(factory, nullptr);
  factory->showTab(2);
  auto* list = dynamic_cast<ResearchSoldierTab*>(factory->getTabView(2));
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(plat::ui::tapWidget(list->getRsoldierItem(100)->getLayout(), "btn_creat"));
  auto* production = dynamic_cast<BuildArmyModule*>(modules().getModule(module::kBuildArmy));
  ASSERT_NE(production, nullptr);
  ASSERT_TRUE(plat::ui::tapWidget(production->getContentRoot(), "btn_plus"));
  ASSERT_TRUE(plat::ui::tapWidget(production->getContentRoot(), "btn_upgrade"));
  ASSERT_TRUE(runUntil([&] { return player.getCdCountsByType(5)->busy == 1; }));
  loopback::advanceSoldierClock(peer, army, 90000);
  ASSERT_TRUE(runUntil([&] { return units() == 5; }));
  modules().removeAllModules();

  auto* window = dynamic_cast<ArmyModule*>(modules().showModule(module::kArmy));
  ASSERT_NE(window, nullptr);
  ArrayTab* editor = window->getArrayTab();
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(roundTrip(3292, [] { return true; }));

  // A crew through the crew picker (3285), drawn from the server's 3276.
  ASSERT_TRUE(plat::ui::tapWidget(editor->getLayout(), "node_officer.btn_add_crew_1"));
  auto* crews = modules().getModule<ChooseCrewModule>(module::kChooseCrew);
  ASSERT_NE(crews, nullptr);
  ASSERT_NE(crews->getChoosePetItem(700), nullptr);
  ASSERT_TRUE(plat::ui::tapWidget(crews->getChoosePetItem(700)->getLayout(), "btn_up"));
  ASSERT_TRUE(roundTrip(3285, [&] { return editor->getCrewCards()[0]->isVisible(); }));
  EXPECT_EQ(soldiers.getArrayByIdx(1)->crews[0].petId, kOfficer);

  // The produced type onto position 1 through the army picker (3277).
  ASSERT_TRUE(plat::ui::tapWidget(editor->getLayout(), "army_btns.btn_army_1"));
  auto* armies = modules().getModule<ChooseArmyModule>(module::kChooseArmy);
  ASSERT_NE(armies, nullptr);
  ChooseArmyItem* card = armies->getChooseArmyItem(100);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->getChosen(), 5);
  ASSERT_TRUE(plat::ui::tapWidget(card->getLayout(), "btn_up"));
  ASSERT_TRUE(roundTrip(3277, [&] { return iconAt(editor, 0) && units() == 0; }));
  EXPECT_EQ(iconAt(editor, 0)->getData().count, 5);
  EXPECT_FALSE(visibleAt(editor->getLayout(), "army_btns.btn_army_1"));

  // Switching: the save of formation 1 before the check of formation 2.
  const std::size_t before = peer.receivedIds().size();
  ASSERT_TRUE(plat::ui::tapWidget(editor->getLayout(), "tab_node.tab.tab_2"));
  ASSERT_TRUE(roundTrip(3292, [] { return true; }, before));
  const std::vector<short> ids = peer.receivedIds();
  ASSERT_GE(ids.size(), before + 2);
  EXPECT_EQ(ids[before], 3262);
  EXPECT_EQ(ids[before + 1], 3292);
  EXPECT_EQ(editor->getCurArray(), 2);
  EXPECT_EQ(iconAt(editor, 0), nullptr);
  EXPECT_TRUE(peer.sendsOk());
}

TEST_F(FormationE2ETest, EveryOtherFormationAndDetailRequestMakesItsRoundTrip) {
  army.arrays[0].crews.emplace_back();
  army.arrays[0].crews.back().petId = kOfficer;
  army.soldiers[0].count = 12;
  army.arrays[0].armies.emplace_back();
  army.arrays[0].armies.back().slot = 0;
  army.arrays[0].armies.back().soldierUuid = kTank;
  army.arrays[0].armies.back().count = 4;
  enterCityWithOfficer();
  auto* window = dynamic_cast<ArmyModule*>(modules().showModule(module::kArmy));
  ASSERT_NE(window, nullptr);
  ArrayTab* editor = window->getArrayTab();
  ASSERT_TRUE(roundTrip(3292, [&] { return iconAt(editor, 0) != nullptr; }));

  // 3283: dragged onto position 3.
  {
    ArmyIcon* icon = iconAt(editor, 0);
    plat::TouchInjector finger;
    plat::Vec2 at = plat::ui::worldCentre(DisplayUtil::FindChildByName(icon->getLayout(), "btn"));
    const plat::Vec2 to = plat::ui::worldCentre(DisplayUtil::FindChildByName(editor->getLayout(), "node_array.array3"));
    finger.press(at);
    for (int i = 1; i <= 20; ++i) finger.moveTo(plat::Vec2(at.x + (to.x - at.x) * i / 20, at.y + (to.y - at.y) * i / 20));
    finger.release();
  }
  ASSERT_TRUE(roundTrip(3283, [&] { return iconAt(editor, 2) != nullptr; }));

  // 3281: fewer units on the position through the top card.
  ASSERT_TRUE(plat::ui::tapWidget(iconAt(editor, 2)->getLayout(), "btn"));
  auto* armies = modules().getModule<ChooseArmyModule>(module::kChooseArmy);
  ASSERT_NE(armies, nullptr);
  ChooseArmyItem* top = armies->getTopItem();
  ASSERT_NE(top, nullptr);
  top->onSliderChange(30);
  ASSERT_EQ(top->getChosen(), 3);
  ASSERT_TRUE(plat::ui::tapWidget(top->getLayout(), "btn_add"));
  ASSERT_TRUE(roundTrip(3281, [&] { return iconAt(editor, 2)->getData().count == 3; }));
  EXPECT_EQ(units(), 13);

  // 3308: filled up to ten from the units on hand.
  ASSERT_TRUE(plat::ui::tapWidget(editor->getLayout(), "btn_full"));
  ASSERT_TRUE(roundTrip(3308, [&] { return iconAt(editor, 2)->getData().count == 10; }));
  EXPECT_EQ(units(), 6);

  // 3289: automatic resupply on.
  ASSERT_TRUE(plat::ui::tapWidget(editor->getLayout(), "checkbox_1"));
  ASSERT_TRUE(roundTrip(3289, [&] { return army.arrays[0].autoSupply; }));
  EXPECT_TRUE(soldiers.getArrayByIdx(1)->autoSupply);

  // 3279: the army taken off.
  ASSERT_TRUE(plat::ui::tapWidget(iconAt(editor, 2)->getLayout(), "btn"));
  armies = modules().getModule<ChooseArmyModule>(module::kChooseArmy);
  ASSERT_NE(armies, nullptr);
  ASSERT_TRUE(plat::ui::tapWidget(armies->getTopItem()->getLayout(), "btn_down"));
  ASSERT_TRUE(roundTrip(3279, [&] { return iconAt(editor, 2) == nullptr && units() == 16; }));

  // 3287: the crew taken off.
  ASSERT_TRUE(plat::ui::tapWidget(editor->getCrewCards()[0], "btn"));
  auto* crews = modules().getModule<ChooseCrewModule>(module::kChooseCrew);
  ASSERT_NE(crews, nullptr);
  ASSERT_NE(crews->getTopItem(), nullptr);
  ASSERT_TRUE(plat::ui::tapWidget(crews->getTopItem()->getLayout(), "btn_down"));
  ASSERT_TRUE(roundTrip(3287, [&] { return !editor->getCrewCards()[0]->isVisible(); }));

  // 3290: formation 2 made the main one (3291 moves the marker).
  ASSERT_TRUE(plat::ui::tapWidget(editor->getLayout(), "tab_node.tab.tab_2"));
  ASSERT_TRUE(plat::ui::tapWidget(editor->getLayout(), "btn_setmain"));
  ASSERT_TRUE(roundTrip(3290, [&] { return soldiers.getMainArrayIndex() == 2; }));
  EXPECT_EQ(DisplayUtil::FindChildByName(editor->getLayout(), "icon_main")->getPosition(),
            DisplayUtil::FindChildByName(editor->getLayout(), "main_array_point_2")->getPosition());
  modules().removeAllModules();

  // 3260: the gun researched; the detail turns to the owned form.
  auto* detail = dynamic_cast<SoldierDetailModule*>(
      modules().showModuleInLayer(module::kSoldierDetail, LayerManager::ModuleLayer()));
  ASSERT_NE(detail, nullptr);
  detail->setData(*SoldierTemplate::Instance()->get(300));
  ASSERT_TRUE(plat::ui::tapWidget(detail->getContentRoot(), "btn_get"));
  ASSERT_TRUE(roundTrip(3260, [&] { return visibleAt(detail->getContentRoot(), "btn_train"); }));
  modules().removeAllModules();

  // 3256: the tank ranks up; the detail follows it to rank 2.
  detail = dynamic_cast<SoldierDetailModule*>(
      modules().showModuleInLayer(module::kSoldierDetail, LayerManager::ModuleLayer()));
  ASSERT_NE(detail, nullptr);
  detail->setData(*SoldierTemplate::Instance()->get(100));
  ASSERT_TRUE(plat::ui::tapWidget(detail->getContentRoot(), "btn_upgrade"));
  ASSERT_TRUE(roundTrip(3256, [&] { return detail->getData().id == 101; }));
  ASSERT_TRUE(runUntil([&] { return visibleAt(detail->getContentRoot(), "node_effect"); }));
  EXPECT_TRUE(peer.sendsOk());
}

}  // namespace
}  // namespace zarn
