// The army window and the formation editor through the registry: tabs and
// accessors, formation switching and its request order, locks, the add
// buttons' rule, every kind of drop, the main formation, supply and the
// totals popup, with the requests read back from the wire.
#include <gtest/gtest.h>

#include "FormationFixture.h"
#include "net/protocol/SoldierWire.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/LoadingBar.h"
#include "ui/city/airforce/AirForceArrayView.h"
#include "ui/city/officer/PetManagerTab.h"

namespace zarn {
namespace {

// These are uuids of owned records, the keys used in formations and requests; the template numbers
// 100, 200, 999 and 700 are separate.
constexpr int64_t kTank = 11;
constexpr int64_t kGun = 12;
constexpr int64_t kCar = 13;
constexpr int64_t kOfficer = 71;

// Each test starts from the same stored formations and opens the window itself, so a test can
// store other formations or limits first. Slots count from 0 in the data and from 1 in node names:
// slot 5 is btn_army_6.
class ArrayTabTest : public test::FormationTest {
protected:
  // Three owned types (population 10, 20 and a row-less one) and formation
  // 1 with an officer, the tank on position 1 and the gun on position 6.
  void SetUp() override {
    FormationTest::SetUp();
    soldierRow(100, "Tank", 10);
    soldierRow(200, "Gun", 20).quality = 4;
    own(kTank, 100, 30);
    own(kGun, 200, 30);
    // Template 999 gets no row on purpose. The car still counts as an owned type, which makes
    // three for the add buttons' rule, but its icon has nothing to show.
    own(kCar, 999, 30);
    petRow(700, 700, "Ada", 1);
    ownPet(kOfficer, 700, 4);
    store({formation(1, {kOfficer}, {army(0, kTank, 4), army(5, kGun, 5)}), formation(2), formation(3)});
  }
  // Builds the list a save request carries, with the other fields left at their defaults. The
  // bodies are compared whole, so the pairs must be given in the order the editor writes them.
  static std::vector<ArraySoldierEasyInfoData> saved(const std::vector<std::pair<int64_t, int>>& slots) {
    std::vector<ArraySoldierEasyInfoData> out;
    for (const auto& [uuid, slot] : slots) {
      ArraySoldierEasyInfoData entry;
      entry.soldierUuid = uuid;
      entry.slot = slot;
      out.push_back(entry);
    }
    return out;
  }
  // -1 stands for a missing bar and differs from the 0 of an empty one.
  static float barOf(ArmyIcon* icon) {
    auto* bar = DisplayUtil::FindChildAs<plat::ui::LoadingBar>(icon->getLayout(), "blood_bar");
    return bar ? bar->getPercent() : -1;
  }
};

TEST_F(ArrayTabTest, OpeningShowsFormationOneAndTheAccessorsFollowTheTabs) {
  research({100, 200});
  ArmyModule* window = openArmy();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(textAt(window->getContentRoot(), "txt_title"), "Army");
  EXPECT_EQ(titleAt(window->getContentRoot(), "tab.tab_1"), "Formations");
  EXPECT_EQ(titleAt(window->getContentRoot(), "tab.tab_4"), "Air force");
  EXPECT_EQ(window->getCurTab(), 1);
  ArrayTab* tab = window->getArrayTab();
  ASSERT_NE(tab, nullptr);
  // The editor counts formations from 1, while the cursor in the model counts from 0. Requests
  // carry the number from 1.
  EXPECT_EQ(tab->getCurArray(), 1);
  EXPECT_EQ(m_soldiers.curArrayPosition, 0);
  EXPECT_EQ(textAt(tab->getLayout(), "txt_power"), "Power 1000");
  EXPECT_EQ(window->getBtnArmy(3), DisplayUtil::FindChildByName(tab->getLayout(), "army_btns.btn_army_3"));
  EXPECT_EQ(window->getBtnPet(2), DisplayUtil::FindChildByName(tab->getLayout(), "node_officer.btn_add_crew_2"));
  // There are 16 positions, so a number beyond them must give null and not some other node.
  EXPECT_EQ(window->getBtnArmy(17), nullptr);
  // The tutorial's finder paths below the tab view.
  EXPECT_NE(DisplayUtil::FindChildByName(tab, "Node.node_officer.img_crew_1"), nullptr);
  EXPECT_NE(DisplayUtil::FindChildByName(tab, "Node.tab_node.tab.tab_2"), nullptr);
  EXPECT_FALSE(visibleAt(tab->getLayout(), "tab_node.tab.tab_4"));

  // Opening sends a single request for formation 1. No save goes with it, since no formation was
  // shown before.
  const auto sent = takeSent(1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, 3292);
  EXPECT_EQ(sent[0].body, test::wireBody(int32_t(1)));

  EXPECT_EQ(window->getRSoldierItem(100), nullptr) << "tab 2 not built yet";
  ASSERT_TRUE(tapAt(window->getContentRoot(), "tab.tab_2"));
  EXPECT_NE(window->getRSoldierItem(100), nullptr);
  // The first tab's view is only hidden when another tab is chosen. The pointer stays good, and
  // the same view is visible again at the end.
  EXPECT_FALSE(tab->isVisible());
  ASSERT_TRUE(tapAt(window->getContentRoot(), "tab.tab_3"));
  EXPECT_EQ(window->getCurTab(), 3);
  EXPECT_NE(dynamic_cast<PetManagerTab*>(window->getTabView(3)), nullptr) << "the officers";
  ASSERT_TRUE(tapAt(window->getContentRoot(), "tab.tab_4"));
  EXPECT_NE(dynamic_cast<AirForceArrayView*>(window->getTabView(4)), nullptr) << "the air-force places";
  EXPECT_FALSE(m_log.contains("has no view"));
  ASSERT_TRUE(tapAt(window->getContentRoot(), "tab.tab_1"));
  EXPECT_TRUE(tab->isVisible());
  EXPECT_TRUE(takeIds().empty()) << "formation 1 is shown already";
}

TEST_F(ArrayTabTest, AWindowBeforeItsFirstTabHasNoTargets) {
  // Built directly and not through the registry, the window has no tab views yet. Its finders must
  // answer null instead of reaching into a view that does not exist.
  ArmyModule window;
  EXPECT_EQ(window.getBtnArmy(1), nullptr);
  EXPECT_EQ(window.getBtnPet(1), nullptr);
  EXPECT_EQ(window.getRSoldierItem(100), nullptr);
  EXPECT_EQ(window.getPetItem(100), nullptr);
}

TEST_F(ArrayTabTest, SwitchingSavesTheShownFormationBeforeCheckingTheNext) {
  ArrayTab* tab = openEditor();
  ASSERT_NE(tab, nullptr);
  // Takes the request sent on opening out of the way, so the next read holds only what the switch
  // sends.
  takeSent(1);
  ASSERT_TRUE(tapAt(tab->getLayout(), "tab_node.tab.tab_2"));
  const auto sent = takeSent(2);
  ASSERT_EQ(sent.size(), 2u);
  // The save comes first and names formation 1 with both armies on their slots. Only then does the
  // request for formation 2 follow, and the shown number changes with it.
  EXPECT_EQ(sent[0].id, 3262);
  EXPECT_EQ(sent[0].body, test::wireBody(int32_t(1), saved({{kTank, 0}, {kGun, 5}})));
  EXPECT_EQ(sent[1].id, 3292);
  EXPECT_EQ(sent[1].body, test::wireBody(int32_t(2)));
  EXPECT_EQ(tab->getCurArray(), 2);
  EXPECT_EQ(m_soldiers.curArrayPosition, 1);
  EXPECT_EQ(iconAt(tab, 0), nullptr) << "formation 2 is empty";
  EXPECT_EQ(textAt(tab->getLayout(), "txt_power"), "Power 2000");
}

TEST_F(ArrayTabTest, ClosedFormationsToastTheirLevelAndSendNothing) {
  struct Case {
    int opened;
    int nextLevel;
    int tab;
    const char* toast;
  };
  // With one formation open, tabs 2 and 3 both name level 12, although 3 is not the next to open.
  // A next level of -1 means no level is known, and the toast falls back to the general text.
  for (const Case& c : {Case{1, 12, 3, "This formation opens at HQ level 12"},
                        Case{1, 12, 2, "This formation opens at HQ level 12"},
                        Case{2, -1, 3, "Not open yet"}}) {
    SCOPED_TRACE(c.tab);
    Openings open;
    open.arrays = c.opened;
    open.nextArrayLevel = c.nextLevel;
    store({formation(1, {kOfficer}), formation(2), formation(3)}, open);
    ArrayTab* tab = openEditor();
    ASSERT_NE(tab, nullptr);
    takeSent(1);
    // Toasts pile up over the cases, and the check below expects exactly one.
    toasts.clear();
    ASSERT_TRUE(tapAt(tab->getLayout(), "tab_node.tab.tab_" + std::to_string(c.tab)));
    EXPECT_EQ(toasts, std::vector<std::string>{c.toast});
    EXPECT_EQ(tab->getCurArray(), 1);
    m_modules->removeModule(module::kArmy);
    endFrame();
    // Leaving the screen saves the formation shown.
    EXPECT_EQ(takeIds(1), std::vector<short>{3262});
  }
}

TEST_F(ArrayTabTest, CrewLocksFollowTheOpenedCount) {
  for (int opened = 1; opened <= 5; ++opened) {
    SCOPED_TRACE(opened);
    Openings open;
    open.crews = opened;
    // Once all five places are open there is no next level, which the model expresses as -1.
    open.nextCrewLevel = opened == 5 ? -1 : 20;
    store({formation(1, {kOfficer})}, open);
    ArrayTab* tab = openEditor();
    ASSERT_NE(tab, nullptr);
    plat::Node* root = tab->getLayout();
    // Place 1 has no lock, so the loop starts at 2. With 3 places open, locks 4 and 5 show, only
    // lock 4 has the level text, add buttons 1 to 3 are visible and there are 3 cards.
    for (int i = 2; i <= 5; ++i) {
      const std::string lock = "node_officer.icon_lock_" + std::to_string(i);
      EXPECT_EQ(visibleAt(root, lock), opened < i) << i;
      if (opened < i) {
        EXPECT_EQ(visibleAt(root, lock + ".txt_lock"), i == opened + 1) << i;
      }
    }
    for (int k = 1; k <= 5; ++k)
      EXPECT_EQ(visibleAt(root, "node_officer.btn_add_crew_" + std::to_string(k)), k <= opened) << k;
    EXPECT_EQ(tab->getCrewCards().size(), static_cast<std::size_t>(opened));
    if (opened < 5) {
      EXPECT_EQ(textAt(root, "node_officer.icon_lock_" + std::to_string(opened + 1) + ".txt_lock"),
                "Opens at HQ level 20");
    }
    m_modules->removeModule(module::kArmy);
    endFrame();
  }
}

TEST_F(ArrayTabTest, LockedCrewPlacesNameTheLevelOnlyForTheNextOne) {
  Openings open;
  open.crews = 3;
  open.nextCrewLevel = 20;
  store({formation(1, {kOfficer})}, open);
  ArrayTab* tab = openEditor();
  ASSERT_NE(tab, nullptr);
  // With 3 places open, place 4 is the next one and its toast names level 20. Place 5 gets the
  // general text, unlike the formation tabs, which name the level for any closed one.
  for (int lock : {4, 5}) ASSERT_TRUE(tapAt(tab->getLayout(), "node_officer.icon_lock_" + std::to_string(lock) + ".btn"));
  EXPECT_EQ(toasts, (std::vector<std::string>{"This crew place opens at HQ level 20", "Not open yet"}));
}

TEST_F(ArrayTabTest, CardsAndIconsShowTheFormation) {
  ArrayTab* tab = openEditor();
  ASSERT_NE(tab, nullptr);
  plat::Node* root = tab->getLayout();
  ASSERT_EQ(tab->getCrewCards().size(), 2u);
  plat::Node* card = tab->getCrewCards()[0];
  EXPECT_TRUE(card->isVisible());
  // Card names count from 0, while the frames img_crew_1 and up count from 1, so btn_crew_0 lies
  // on the first frame.
  EXPECT_EQ(card->getName(), "btn_crew_0");
  EXPECT_EQ(textAt(card, "txt_level"), "Lv.4");
  // The placeholder shows only on a place without an officer. Place 2 is open and has a card, but
  // that card stays hidden until somebody serves there.
  EXPECT_FALSE(visibleAt(root, "node_officer.img_crew_1.common_officerbg"));
  EXPECT_TRUE(visibleAt(root, "node_officer.img_crew_2.common_officerbg"));
  EXPECT_FALSE(tab->getCrewCards()[1]->isVisible());

  ASSERT_EQ(tab->getIcons().size(), 16u);
  ArmyIcon* tank = iconAt(tab, 0);
  ArmyIcon* gun = iconAt(tab, 5);
  ASSERT_NE(tank, nullptr);
  ASSERT_NE(gun, nullptr);
  // The second number is the maximum by population: 10 for the tank at population 10 and 5 for the
  // gun at 20, in line with a capacity of 100. The bar follows the same ratio, 4 / 10 = 40
  // percent.
  EXPECT_EQ(textAt(tank->getLayout(), "txt_num"), "4/10");
  EXPECT_FLOAT_EQ(barOf(tank), 40.0f);
  EXPECT_EQ(textAt(tank->getLayout(), "txt_level"), "LV.1");
  EXPECT_EQ(textAt(gun->getLayout(), "txt_num"), "5/5");
  // Icon and button are compared in world coordinates, so the check does not depend on which
  // parent each of them has.
  EXPECT_EQ(homeInWorld(tab, tank), worldOf(tab, "army_btns.btn_army_1"));
  EXPECT_FALSE(visibleAt(root, "army_btns.btn_army_1"));
  EXPECT_FALSE(visibleAt(root, "army_btns.btn_army_6"));
  // Position 2 keeps its add button because the formation holds two armies and three types are
  // owned.
  EXPECT_TRUE(visibleAt(root, "army_btns.btn_army_2"));
  EXPECT_TRUE(visibleAt(root, "node_array.icon_yuan_6"));
  EXPECT_FALSE(visibleAt(root, "node_array.icon_yuan_2"));
}

TEST_F(ArrayTabTest, PopulationZeroAndMissingRowsLeaveTheIconUnfilled) {
  SoldierTemplate::Instance()->get(100)->population = 0;
  // Three kinds of gaps in one formation: a row with population 0, an owned soldier whose template
  // has no row, and a uuid the model does not know.
  store({formation(1, {kOfficer}, {army(0, kTank, 4), army(1, kCar, 3), army(2, 999999, 1)})});
  ArrayTab* tab = openEditor();
  ASSERT_NE(tab, nullptr);
  ArmyIcon* tank = iconAt(tab, 0);
  ASSERT_NE(tank, nullptr);
  // A maximum of 0 must not be divided by. The text shows it as it is, and the bar stays at 0.
  EXPECT_EQ(textAt(tank->getLayout(), "txt_num"), "4/0");
  EXPECT_FLOAT_EQ(barOf(tank), 0.0f);
  ArmyIcon* car = iconAt(tab, 1);
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->getSoldierTemplate(), nullptr);
  EXPECT_EQ(textAt(car->getLayout(), "txt_num"), "");
  EXPECT_FALSE(visibleAt(tab->getLayout(), "node_array.icon_yuan_2"));
  EXPECT_NE(iconAt(tab, 2), nullptr) << "a soldier the model lacks is still shown";
}

TEST_F(ArrayTabTest, CardsAndIconsReusedForUnknownRecordsShowNothingOfTheirLast) {
  ArrayTab* tab = openEditor();
  ASSERT_NE(tab, nullptr);
  // These two checks prove that the card and the position were filled before, so the empty values
  // below show a real reset.
  ASSERT_EQ(textAt(tab->getCrewCards()[0], "txt_level"), "Lv.4");
  ASSERT_TRUE(visibleAt(tab->getLayout(), "node_array.icon_yuan_6"));
  // The same places now hold an officer and a soldier the models lack.
  replace(formation(1, {999}, {army(0, kTank, 4), army(5, 998, 5)}));
  EXPECT_EQ(textAt(tab->getCrewCards()[0], "txt_level"), "");
  EXPECT_FALSE(visibleAt(tab->getCrewCards()[0], "officer_head.officer_head"));
  ArmyIcon* unknown = iconAt(tab, 5);
  ASSERT_NE(unknown, nullptr);
  EXPECT_EQ(unknown->getSoldierTemplate(), nullptr);
  EXPECT_EQ(textAt(unknown->getLayout(), "txt_num"), "");
  EXPECT_FALSE(visibleAt(tab->getLayout(), "node_array.icon_yuan_6"));
}

TEST_F(ArrayTabTest, AddButtonsShowWhileTheFormationHoldsFewerThanAllowed) {
  // The rule is a strict comparison. Two armies against min(3, 16) = 3 leave room, two against
  // min(3, 2) = 2 do not, and three against 3 do not either, although 13 positions are still free.
  struct Case {
    int slots;
    std::vector<ArrayArmyInfoData> armies;
    bool room;
  };
  // Allowed = the smaller of the owned types (3) and the army limit.
  const std::vector<Case> cases = {
      {16, {army(0, kTank, 1), army(5, kGun, 1)}, true},
      {2, {army(0, kTank, 1), army(5, kGun, 1)}, false},
      {16, {army(0, kTank, 1), army(5, kGun, 1), army(9, kCar, 1)}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slots * 10 + static_cast<int>(c.armies.size()));
    Openings open;
    open.armySlots = c.slots;
    store({formation(1, {kOfficer}, c.armies)}, open);
    ArrayTab* tab = openEditor();
    ASSERT_NE(tab, nullptr);
    // The number of icons follows the army limit, not the positions. With a limit of 2 the gun
    // still sits on slot 5, so an icon's index in this list says nothing about its slot.
    EXPECT_EQ(tab->getIcons().size(), static_cast<std::size_t>(c.slots));
    for (int k = 1; k <= 16; ++k) {
      const bool taken = std::any_of(c.armies.begin(), c.armies.end(),
                                     [k](const ArrayArmyInfoData& a) { return a.slot == k - 1; });
      EXPECT_EQ(visibleAt(tab->getLayout(), "army_btns.btn_army_" + std::to_string(k)), c.room && !taken) << k;
    }
    m_modules->removeModule(module::kArmy);
    endFrame();
  }
}

TEST_F(ArrayTabTest, PositionsAndCrewsSetTheCursorAndOpenThePickers) {
  store({formation(1, {}, {army(0, kTank, 4)}), formation(2)});
  ArrayTab* tab = openEditor();
  ASSERT_NE(tab, nullptr);
  // Without an officer both ways to the troop picker are refused, the free position's button and
  // the army's own icon, each with a toast.
  ASSERT_TRUE(tapAt(tab->getLayout(), "army_btns.btn_army_4"));
  EXPECT_EQ(toasts, std::vector<std::string>{"Put an officer in the crew first"});
  ASSERT_TRUE(tapAt(iconAt(tab, 0)->getLayout(), "btn"));
  EXPECT_EQ(toasts.size(), 2u);
  EXPECT_EQ(m_modules->getModule(module::kChooseArmy), nullptr);

  // Tells whether the picker opened in the panel layer and then closes it, so the next tap starts
  // without one. The answer is taken before the removal, because the pointer must not be used
  // afterwards.
  const auto picked = [&](ModuleType type) {
    BaseUIModule* picker = m_modules->getModule(type);
    const bool open = picker && picker->getParent() == LayerManager::PanelLayer();
    m_modules->removeModule(type);
    endFrame();
    return open;
  };
  replace(formation(1, {kOfficer}, {army(0, kTank, 4)}));
  ASSERT_TRUE(tapAt(tab->getLayout(), "army_btns.btn_army_4"));
  // The button's number less one is the slot: btn_army_4 sets 3. An army's icon sets its own slot
  // instead.
  EXPECT_EQ(m_soldiers.curArmySlot, 3);
  EXPECT_TRUE(picked(module::kChooseArmy));
  ASSERT_TRUE(tapAt(iconAt(tab, 0)->getLayout(), "btn"));
  EXPECT_EQ(m_soldiers.curArmySlot, 0);
  EXPECT_TRUE(picked(module::kChooseArmy));
  ASSERT_TRUE(tapAt(tab->getLayout(), "node_officer.btn_add_crew_2"));
  // An empty crew place sets -1 whichever button was tapped; only a card with an officer gives its
  // index, here 0. The crew picker uses this to tell adding from replacing.
  EXPECT_EQ(m_soldiers.curCrewPosition, -1);
  EXPECT_TRUE(picked(module::kChooseCrew));
  ASSERT_TRUE(tapAt(tab->getCrewCards()[0], "btn"));
  EXPECT_EQ(m_soldiers.curCrewPosition, 0);
  EXPECT_TRUE(picked(module::kChooseCrew));
  EXPECT_EQ(toasts.size(), 2u);
}

TEST_F(ArrayTabTest, DropsOnTheirOwnPlaceOrNowhereGoHomeAndSendNothing) {
  ArrayTab* tab = openEditor();
  ASSERT_NE(tab, nullptr);
  takeSent(1);
  ArmyIcon* tank = iconAt(tab, 0);
  ASSERT_NE(tank, nullptr);
  const plat::Vec2 home = tank->getHomePosition();
  const plat::Vec2 start = plat::ui::worldCentre(btnOf(tank));
  // The icon leaves its place by 150 and comes back before the release, so it is a real drag that
  // ends where it began. The next drag ends at a point that belongs to no position.
  dragIcon(tank, {plat::Vec2(start.x + 150, start.y), start});
  EXPECT_EQ(tank->getPosition(), home);
  dragIcon(tank, {plat::Vec2(615, 470)});
  EXPECT_EQ(tank->getPosition(), home);
  // 1 is the resting z order; a dropped icon has to return to it and not only to its place.
  EXPECT_EQ(tank->getLocalZOrder(), 1);
  EXPECT_TRUE(takeIds().empty());
}

TEST_F(ArrayTabTest, DroppingOnAnotherArmySwapsThemWithOneMove) {
  ArrayTab* tab = openEditor();
  ASSERT_NE(tab, nullptr);
  takeSent(1);
  ArmyIcon* tank = iconAt(tab, 0);
  ArmyIcon* gun = iconAt(tab, 5);
  // Both homes are copied before the drag, because the swap exchanges them.
  const plat::Vec2 tankHome = tank->getHomePosition();
  const plat::Vec2 gunHome = gun->getHomePosition();
  dragIcon(tank, {plat::ui::worldCentre(btnOf(gun))});
  EXPECT_EQ(tank->getHomePosition(), gunHome);
  EXPECT_EQ(tank->getPosition(), gunHome);
  EXPECT_EQ(gun->getHomePosition(), tankHome);
  EXPECT_TRUE(visibleAt(tab->getLayout(), "node_array.icon_yuan_1")) << "the gun's colour moved to 1";
  const auto sent = takeSent(1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, 3283);
  // One request covers both armies: the tank, the formation, the old slot 0 and the new slot 5.
  // The gun's move to slot 0 is not sent separately.
  EXPECT_EQ(sent[0].body, test::wireBody(int64_t(kTank), int32_t(1), int32_t(0), int32_t(5)));
  // The icons change places at once, but the slot in the data stays 0 until an update arrives.
  EXPECT_EQ(tank->getData().slot, 0) << "numbers wait for the server";
}

TEST_F(ArrayTabTest, DroppingOnAFreePositionMovesTheArmyThere) {
  struct Case {
    int slots;
    bool oldButtonShown;
  };
  // Both cases hold two armies and move one. With a limit of 16 there is room for a third, so the
  // button on the position left behind returns; with a limit of 2 it stays hidden. The limit
  // counts armies and does not close positions, as slot 10 is accepted either way.
  for (const Case& c : {Case{16, true}, Case{2, false}}) {
    SCOPED_TRACE(c.slots);
    Openings open;
    open.armySlots = c.slots;
    store({formation(1, {kOfficer}, {army(0, kTank, 4), army(5, kGun, 5)})}, open);
    ArrayTab* tab = openEditor();
    ASSERT_NE(tab, nullptr);
    takeSent(1);
    ArmyIcon* tank = iconAt(tab, 0);
    ASSERT_NE(tank, nullptr);
    dragIcon(tank, {worldOf(tab, "node_array.array11")});
    EXPECT_EQ(homeInWorld(tab, tank), worldOf(tab, "army_btns.btn_army_11"));
    EXPECT_FALSE(visibleAt(tab->getLayout(), "army_btns.btn_army_11"));
    EXPECT_EQ(visibleAt(tab->getLayout(), "army_btns.btn_army_1"), c.oldButtonShown);
    EXPECT_FALSE(visibleAt(tab->getLayout(), "node_array.icon_yuan_1"));
    EXPECT_TRUE(visibleAt(tab->getLayout(), "node_array.icon_yuan_11"));
    const auto sent = takeSent(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 3283);
    EXPECT_EQ(sent[0].body, test::wireBody(int64_t(kTank), int32_t(1), int32_t(0), int32_t(10)));
    m_modules->removeModule(module::kArmy);
    endFrame();
    // Closing the window saves the formation, and that request must not be counted in the next
    // case.
    takeSent(1);
  }
}

TEST_F(ArrayTabTest, AFormationOnAnExpeditionRefusesEveryDrop) {
  ArrayInfoData away = formation(1, {kOfficer}, {army(0, kTank, 4), army(5, kGun, 5)});
  // This value marks the formation as away. The target below is the free position that the
  // previous test accepts, so the refusal comes from this field alone.
  away.value15 = 1;
  store({away});
  ArrayTab* tab = openEditor();
  ASSERT_NE(tab, nullptr);
  takeSent(1);
  ArmyIcon* tank = iconAt(tab, 0);
  const plat::Vec2 home = tank->getHomePosition();
  dragIcon(tank, {worldOf(tab, "node_array.array11")});
  EXPECT_EQ(toasts, std::vector<std::string>{"The formation is away on an expedition"});
  EXPECT_EQ(tank->getPosition(), home);
  EXPECT_TRUE(takeIds().empty());
}

TEST_F(ArrayTabTest, AFormationUpdateDuringADragLeavesNothingToSend) {
  ArrayTab* tab = openEditor();
  ASSERT_NE(tab, nullptr);
  takeSent(1);
  ArmyIcon* tank = iconAt(tab, 0);
  // The finger is driven step by step instead of through dragIcon, because the update has to
  // arrive between the move and the release.
  plat::TouchInjector finger;
  plat::Vec2 at = plat::ui::worldCentre(btnOf(tank));
  finger.press(at);
  moveFinger(finger, at, worldOf(tab, "node_array.array12"));
  EXPECT_TRUE(tank->isDragging());
  // The server took both armies out meanwhile.
  replace(formation(1, {kOfficer}));
  EXPECT_FALSE(tank->isVisible());
  // The army is no longer in the formation, so the release must not send a move with its old slot.
  // Position 12 keeps its add button, which shows that it was not taken as occupied.
  finger.release();
  endFrame();
  EXPECT_TRUE(takeIds().empty());
  EXPECT_TRUE(visibleAt(tab->getLayout(), "army_btns.btn_army_12"));
}

TEST_F(ArrayTabTest, ACancelledTouchReturnsTheIcon) {
  ArrayTab* tab = openEditor();
  ArmyIcon* tank = iconAt(tab, 0);
  const plat::Vec2 home = tank->getHomePosition();
  plat::TouchInjector finger;
  plat::Vec2 at = plat::ui::worldCentre(btnOf(tank));
  finger.press(at);
  moveFinger(finger, at, worldOf(tab, "node_array.array12"));
  // The finger is over the free position 12 at this moment. A cancelled touch does not count as a
  // drop there and puts the icon back with its resting z order.
  finger.cancel();
  EXPECT_EQ(tank->getPosition(), home);
  EXPECT_EQ(tank->getLocalZOrder(), 1);
}

TEST_F(ArrayTabTest, OnlyTheShownFormationsUpdateRedraws) {
  ArrayTab* tab = openEditor();
  ASSERT_NE(tab, nullptr);
  ArrayInfoData other = formation(1, {kOfficer}, {army(3, kTank, 2)});
  other.index = 2;
  // The model already has the tank on slot 3, but the editor keeps drawing slot 0 until an event
  // names the formation it shows. The event carries the number counted from 1.
  m_soldiers.updateArrayInfo(formation(1, {kOfficer}, {army(3, kTank, 2)}));
  ResponderManager::dispatch<kEventArrayUpdate>(2);
  EXPECT_NE(iconAt(tab, 0), nullptr) << "another formation's number is ignored";
  ResponderManager::dispatch<kEventArrayUpdate>(1);
  EXPECT_EQ(iconAt(tab, 0), nullptr);
  ASSERT_NE(iconAt(tab, 3), nullptr);
  EXPECT_EQ(textAt(iconAt(tab, 3)->getLayout(), "txt_num"), "2/10");
}

TEST_F(ArrayTabTest, ARedrawWithMoreCrewPlacesAndSlotsAddsCardsAndIcons) {
  // The editor is built with one card and one icon. The later store has the default limits, so the
  // redraw must create what is missing and not just refill what it has.
  Openings open;
  open.crews = 1;
  open.armySlots = 1;
  store({formation(1, {kOfficer}, {army(0, kTank, 4)})}, open);
  ArrayTab* tab = openEditor();
  ASSERT_NE(tab, nullptr);
  ASSERT_EQ(tab->getCrewCards().size(), 1u);
  ASSERT_EQ(tab->getIcons().size(), 1u);
  // The same officer fills both places, which is enough to make the second card visible. store
  // alone does not redraw the open editor, hence the event after it.
  store({formation(1, {kOfficer, kOfficer}, {army(0, kTank, 4), army(1, kGun, 2)})});
  ResponderManager::dispatch<kEventArrayUpdate>(1);
  EXPECT_EQ(tab->getCrewCards().size(), 2u);
  EXPECT_TRUE(tab->getCrewCards()[1]->isVisible());
  EXPECT_EQ(tab->getIcons().size(), 16u);
  EXPECT_NE(iconAt(tab, 1), nullptr);
}

TEST_F(ArrayTabTest, MainFormationSupplyAndTotals) {
  ArrayTab* tab = openEditor();
  ASSERT_NE(tab, nullptr);
  ASSERT_TRUE(tapAt(tab->getLayout(), "tab_node.tab.tab_2"));
  // Three requests are waiting by now: the one from opening, the save of formation 1 and the
  // request for formation 2.
  takeSent(3);
  ASSERT_TRUE(tapAt(tab->getLayout(), "btn_setmain"));
  auto sent = takeSent(1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, 3290);
  EXPECT_EQ(sent[0].body, test::wireBody(int32_t(2)));
  EXPECT_EQ(m_soldiers.getMainArrayIndex(), 1) << "until the server agrees";
  // The event brings no number, yet formation 2 becomes the main one, as asked for by the tap.
  // Before it neither the model nor the marker may move.
  ResponderManager::dispatch<kEventArraySetMain>();
  EXPECT_EQ(m_soldiers.getMainArrayIndex(), 2);
  EXPECT_EQ(DisplayUtil::FindChildByName(tab->getLayout(), "icon_main")->getPosition(),
            DisplayUtil::FindChildByName(tab->getLayout(), "main_array_point_2")->getPosition());

  ASSERT_TRUE(tapAt(tab->getLayout(), "checkbox_1"));
  // Auto supply is changed in the model at once, while the main formation waits for an answer.
  EXPECT_TRUE(m_soldiers.getArrayByIdx(2)->autoSupply);
  ASSERT_TRUE(tapAt(tab->getLayout(), "btn_full"));
  sent = takeSent(2);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].id, 3289);
  EXPECT_EQ(sent[0].body, test::wireBody(int32_t(2), true));
  EXPECT_EQ(sent[1].id, 3308);
  EXPECT_EQ(sent[1].body, test::wireBody(int32_t(2)));

  ArrayInfoData withBonus = formation(2);
  withBonus.property.value1 = 12.5f;
  withBonus.property.value8 = 3000;
  // No event is sent: the totals popup reads the model when it opens, so the new values only have
  // to be stored before the tap.
  m_soldiers.updateArrayInfo(withBonus);
  ASSERT_TRUE(tapAt(tab->getLayout(), "btn_info"));
  auto* totals = dynamic_cast<ArrayInfoModule*>(m_modules->getModule(module::kArrayInfo));
  ASSERT_NE(totals, nullptr);
  EXPECT_EQ(totals->getParent(), LayerManager::PanelLayer());
  EXPECT_EQ(textAt(totals->getContentRoot(), "property_node.property_1.txt"), "Tank attack 12.50%");
  EXPECT_EQ(textAt(totals->getContentRoot(), "property_node.property_9.txt"), "Soldier amount 3000");
  EXPECT_FALSE(visibleAt(totals->getContentRoot(), "property_node.property_1.txt_plus"));
}

TEST_F(ArrayTabTest, TheTotalsFollowTheirOwnFormationsUpdateOnly) {
  ArrayTab* tab = openEditor();
  ASSERT_NE(tab, nullptr);
  ASSERT_TRUE(tapAt(tab->getLayout(), "btn_info"));
  auto* totals = dynamic_cast<ArrayInfoModule*>(m_modules->getModule(module::kArrayInfo));
  ASSERT_NE(totals, nullptr);
  EXPECT_EQ(textAt(totals->getContentRoot(), "property_node.property_2.txt"), "Tank defence 0.00%");
  ArrayInfoData changed = formation(1, {kOfficer});
  changed.property.value2 = 7.25f;
  ArrayInfoData second = formation(2);
  second.property.value2 = 99;
  // Both formations change in the model before any event. After the event for formation 2 the text
  // must still read 0.00, neither 99 from formation 2 nor the stored 7.25; only the event for
  // formation 1 brings the new value in.
  m_soldiers.updateArrayInfo(changed);
  m_soldiers.updateArrayInfo(second);
  ResponderManager::dispatch<kEventArrayUpdate>(2);
  EXPECT_EQ(textAt(totals->getContentRoot(), "property_node.property_2.txt"), "Tank defence 0.00%");
  ResponderManager::dispatch<kEventArrayUpdate>(1);
  EXPECT_EQ(textAt(totals->getContentRoot(), "property_node.property_2.txt"), "Tank defence 7.25%");
  ASSERT_TRUE(tapAt(totals, "Layer.btn_close"));
  endFrame();
  EXPECT_EQ(m_modules->getModule(module::kArrayInfo), nullptr);
}

}  // namespace
}  // namespace zarn
