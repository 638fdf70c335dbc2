// The academy's officer list: which root officers of the faction are
// listed for the academy's level, their order (owned by rarity and level,
// lines without a current template after those with one, then hireable
// before not, by the level needed; the id last), each row's state, the
// rebuild on 953, the row buttons, and the academy's requests per tab.
#include <gtest/gtest.h>

#include "OfficerFixture.h"

namespace zarn {
namespace {

// Resource index given to setResource. The hire test sets it to 50, the same amount its row asks
// for in rebornNeedGold.
constexpr int kGold = 3;

// Starts a test with the academy, building 7, at level 5. A row may need up to 15 levels more, so
// the limit for being listed is 5 + 15 = 20 until a test updates the record.
class PetManagerTabTest : public test::OfficerTest {
protected:
  void SetUp() override {
    OfficerTest::SetUp();
    update(record(7, 5, "Academy"));
  }
  // Opens the academy on tab 2 and returns that tab's list. Templates and officers go in before
  // this call, because a template added later does not show up by itself.
  PetManagerTab* openList() { return tabOf<PetManagerTab>(openAcademy(2), 2); }
  // Reads the names from the grid's rows in display order, so one comparison checks both which
  // officers are listed and how they are sorted. Call it again after a rebuild instead of keeping
  // row pointers.
  static std::vector<std::string> names(PetManagerTab* list) {
    std::vector<std::string> out;
    for (MPetItem* row : list->getGrid()->getItems()) out.push_back(row->getData().name);
    return out;
  }
};

// Checks both edges of the level window with the academy at 5: a need of 20 is listed but locked,
// a need of 21 is left out. Raising the academy to 20 then unlocks the first and brings in the
// second.
TEST_F(PetManagerTabTest, OfficersShowFifteenAcademyLevelsAheadLockedUntilTheAcademyReachesThem) {
  // The arguments are the template id, the name, the rarity and the academy level needed.
  officerRow(10, "Early", 3, 5);
  officerRow(11, "Later", 3, 20);
  officerRow(12, "Far", 3, 21);
  petRow(13, 10, "Early II", 1);  // a higher rank: not a row
  PetTemplate& other = officerRow(14, "Enemy", 3, 1);
  // officerRow returns the stored template, so this edit reaches the table. A need of 1 would pass
  // the level rule, so the alliance alone keeps this row out.
  other.allianceId = 2;
  PetManagerTab* list = openList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(names(list), (std::vector<std::string>{"Early", "Later"}));

  // Needs 20 while the academy is at 5: the hint names the level in red, recruiting is disabled
  // and the lock is drawn closed.
  plat::Node* later = list->getPetItem(11)->getLayout();
  EXPECT_EQ(textAt(later, "txt_able"), langFormat("pet_upgrade_tip2", 20));
  EXPECT_EQ(colourAt(later, "txt_able"), army::kRed);
  EXPECT_FALSE(enabledAt(later, "btn_get"));
  EXPECT_TRUE(visibleAt(later, "officer_head.node_lock"));
  EXPECT_EQ(frameAt(later, "officer_head.node_lock.icon_lock"), "icon_lock.png");
  EXPECT_FALSE(visibleAt(later, "btn_upgrade"));
  EXPECT_FALSE(visibleAt(later, "node_exp"));

  // Needs 5 with the academy at 5: reaching the level is enough, it does not have to be passed.
  // The lock node stays, with the open icon.
  plat::Node* early = list->getPetItem(10)->getLayout();
  EXPECT_EQ(textAt(early, "txt_able"), lang("pet_upgrade_tip1"));
  EXPECT_EQ(colourAt(early, "txt_able"), army::kGreen);
  EXPECT_TRUE(visibleAt(early, "btn_get.node_notice"));
  EXPECT_EQ(frameAt(early, "officer_head.node_lock.icon_lock"), "icon_lockopen.png");
  EXPECT_EQ(titleAt(early, "btn_get"), lang("pet_recruit_btn"));
  EXPECT_EQ(textAt(early, "txt_type"), lang("pet_type_1"));

  // The new level is checked after leaving tab 2 and returning to it, as showing the tab is what
  // redraws it here. The row's layout is then fetched again.
  update(record(7, 20, "Academy"));
  BuildingBaseModule* popup = m_modules->getModule<BuildingBaseModule>(module::kJunxiao);
  popup->showTab(1);
  popup->showTab(2);
  later = list->getPetItem(11)->getLayout();
  EXPECT_EQ(textAt(later, "txt_able"), lang("pet_upgrade_tip1")) << "redrawn when the tab shows again";
  EXPECT_TRUE(enabledAt(later, "btn_get"));
  // Far needs 21, which is now within 20 + 15 = 35.
  EXPECT_EQ(names(list).size(), 3u);
}

// Eight rows that tie on one key at a time. TopB leads TopA by level (7 over 3), TopA leads Also
// by id (11 before 17), and Low comes after them in spite of level 9, because rarity is compared
// before level.
TEST_F(PetManagerTabTest, OwnedFirstByRarityAndLevelThenHireableByTheLevelNeeded) {
  officerRow(10, "Low", 2);
  officerRow(11, "TopA", 5);
  officerRow(12, "TopB", 5);
  officerRow(13, "Lost", 6);
  officerRow(14, "Cheap", 1, 5);
  PetTemplate& dear = officerRow(15, "Dear", 1, 1);
  // Dear needs only level 1 against Cheap's 5, but the 100 gold is not at hand. It sorts last,
  // which shows that being hireable is compared before the level needed.
  dear.rebornNeedGold = 100;
  officerRow(16, "Cheap2", 1, 5);
  officerRow(17, "Also", 5);
  petInfo(1, 10, 9);
  petInfo(2, 11, 3);
  petInfo(3, 12, 7);
  petInfo(4, 13, 1);
  petInfo(5, 17, 3);
  // The officer of 13 ranks up into a template that is gone.
  m_pets.getMutablePetDataByUuid(4)->templateId = 999;
  PetManagerTab* list = openList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(names(list),
            (std::vector<std::string>{"TopB", "TopA", "Also", "Low", "Lost", "Cheap", "Cheap2", "Dear"}));
  const std::vector<MPetItem*>& rows = list->getGrid()->getItems();
  // A sort needs a strict order: no row before itself, and no two rows each before the other.
  // Breaking this makes std::sort undefined, so the comparison is tried on all pairs, including
  // ties such as Cheap and Cheap2.
  for (MPetItem* a : rows) {
    EXPECT_FALSE(PetManagerTab::compare(a->getData(), a->getData()));
    for (MPetItem* b : rows)
      EXPECT_FALSE(PetManagerTab::compare(a->getData(), b->getData()) &&
                   PetManagerTab::compare(b->getData(), a->getData()));
  }

  // The model does not count an officer of an unknown template as its
  // line's: that row is offered for hire.
  plat::Node* lost = list->getPetItem(13)->getLayout();
  // An owned id of 0 means that no officer is matched to the row.
  EXPECT_EQ(list->getPetItem(13)->getOwnedId(), 0);
  EXPECT_EQ(textAt(lost, "txt_armyname"), "Lost");
  EXPECT_TRUE(visibleAt(lost, "btn_get"));
}

// Compares an officer with all marks set (in training, in a formation, no further rank) with one
// that has none, so a mark that is drawn always would fail on the second row.
TEST_F(PetManagerTabTest, AnOwnedRowShowsLevelExperienceMarksAndRank) {
  PetTemplate& top = officerRow(10, "Ace", 4);
  // With 0 there is no template to rank up into, and the row shows pet_upgrade_tip4 in red while
  // its upgrade button stays visible.
  top.rebornPetTmplId = 0;
  officerRow(11, "Rookie", 2);
  // The arguments are the officer's own id, the template id, level, experience, experience needed
  // and whether it is training. 30 of 120 fills the bar to 25 percent.
  petInfo(1, 10, 6, 30, 120, true);
  // 5 experience with 0 needed: the percentage cannot be had by dividing.
  petInfo(2, 11, 2, 5, 0);
  ArrayInfoData second;
  second.index = 2;
  second.crews.emplace_back();
  // A formation refers to the officer's own id, here 1, and not to template 10.
  second.crews.back().petId = 1;
  m_soldiers.updateArrayInfo(second);
  PetManagerTab* list = openList();
  plat::Node* ace = list->getPetItem(10)->getLayout();
  EXPECT_EQ(textAt(ace, "txt_armyname"), "Ace Lv.6");
  EXPECT_EQ(colourAt(ace, "txt_armyname"), SoldierModel::getColorByQuality(4));
  EXPECT_EQ(textAt(ace, "node_exp.txt_expbar"), "30/120");
  EXPECT_FLOAT_EQ(DisplayUtil::FindChildAs<plat::ui::LoadingBar>(ace, "node_exp.expbar")->getPercent(), 25);
  EXPECT_EQ(textAt(ace, "txt_state"), langFormat("array_index_is_in", 2));
  EXPECT_TRUE(visibleAt(ace, "txt_traing"));
  EXPECT_EQ(textAt(ace, "txt_able"), lang("pet_upgrade_tip4"));
  EXPECT_EQ(colourAt(ace, "txt_able"), army::kRed);
  EXPECT_TRUE(visibleAt(ace, "btn_upgrade"));
  EXPECT_FALSE(visibleAt(ace, "btn_get"));
  EXPECT_FALSE(visibleAt(ace, "officer_head.node_lock"));
  EXPECT_TRUE(visibleAt(ace, "officer_head.icon_yuan"));

  plat::Node* rookie = list->getPetItem(11)->getLayout();
  EXPECT_FALSE(visibleAt(rookie, "txt_state"));
  EXPECT_FALSE(visibleAt(rookie, "txt_traing"));
  EXPECT_FLOAT_EQ(DisplayUtil::FindChildAs<plat::ui::LoadingBar>(rookie, "node_exp.expbar")->getPercent(), 100)
      << "nothing needed: a full bar";
}

// Both rows fail to be hireable for different reasons but share one text. Items holds 1 of 4
// medals and prints 1 and 4; Gold lacks 50 gold, names no item and so prints 0 and 0.
TEST_F(PetManagerTabTest, AHireShortOfItsFirstItemSaysTheCountsAndAResourceShortageSaysNone) {
  itemRow(501, "Medal");
  hold(501, 1);
  PetTemplate& items = officerRow(10, "Items", 3, 1);
  items.rebornNeedItem1Id = 501;
  items.rebornNeedItem1Count = 4;
  PetTemplate& gold = officerRow(11, "Gold", 3, 1);
  gold.rebornNeedGold = 50;
  PetManagerTab* list = openList();
  EXPECT_EQ(textAt(list->getPetItem(10)->getLayout(), "txt_frag"), langFormat("pet_hire_item_need", 1, 4));
  EXPECT_EQ(textAt(list->getPetItem(11)->getLayout(), "txt_frag"), langFormat("pet_hire_item_need", 0, 0));
  EXPECT_EQ(frameAt(list->getPetItem(11)->getLayout(), "officer_head.node_lock.icon_lock"), "icon_lock.png");

  // A hire arrives: the officer moves to the owned part.
  m_player.setResource(kGold, 50);
  // No updateView follows: the officer's record alone has to rebuild the open list. Row 11 moves
  // ahead of row 10, though its id is higher.
  petInfo(1, 11, 1, 10, 100);
  EXPECT_EQ(list->getGrid()->getItems().front()->getData().id, 11);
  // The owned id is the officer's own id, 1, while getPetItem looks rows up by template id, 11.
  EXPECT_EQ(list->getPetItem(11)->getOwnedId(), 1);
  EXPECT_TRUE(visibleAt(list->getPetItem(11)->getLayout(), "node_exp"));
}

// The two windows go to different layers: the detail to the module layer, the tip to the panel
// layer. Both must carry the template of the tapped row.
TEST_F(PetManagerTabTest, RowButtonsOpenTheTipTheDetailAndTheManager) {
  officerRow(10, "Ace", 3, 1);
  officerRow(11, "Free", 3, 1);
  petInfo(1, 10, 3);
  PetManagerTab* list = openList();
  ASSERT_TRUE(tapAt(list->getPetItem(11)->getLayout(), "btn_get"));
  auto* detail = m_modules->getModule<PetDetailModule>(module::kPetDetail);
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->getData().id, 11);
  EXPECT_EQ(detail->getParent(), LayerManager::ModuleLayer());
  // The detail covers the list until it closes.
  detail->remove();
  ASSERT_TRUE(tapAt(list->getPetItem(11)->getLayout(), "btn_info"));
  auto* tip = m_modules->getModule<PetInfoModule>(module::kPetInfo);
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->getData().id, 11);
  EXPECT_EQ(tip->getParent(), LayerManager::PanelLayer());
  tip->remove();
  // Empties the call log, so that the comparison below sees just what the upgrade button did.
  m_ui.calls.clear();
  ASSERT_TRUE(tapAt(list->getPetItem(10)->getLayout(), "btn_upgrade"));
  EXPECT_EQ(m_ui.calls, std::vector<std::string>{"module|116"});
}

// The request belongs to the change onto tab 3, not to showTab itself. Asking for tab 3 while it
// is already shown, or going to tab 2, sends nothing; coming back sends 958 again.
TEST_F(PetManagerTabTest, TheAcademyAsksForTheTrainingListOnEachShowingOfTabThree) {
  BuildingBaseModule* popup = open(7);
  ASSERT_NE(popup, nullptr);
  auto* academy = dynamic_cast<JunxiaoModule*>(popup);
  ASSERT_NE(academy, nullptr);
  // The academy's lookups reach into its tabs, so they have to give null while the tab in question
  // has not been built.
  EXPECT_EQ(academy->getTrainingPetBtn(1), nullptr) << "tab 3 not built yet";
  EXPECT_EQ(academy->getTrainingBtn(0), nullptr);
  EXPECT_EQ(academy->getPetItem(10), nullptr);
  // Drops the requests sent while opening, which would otherwise be counted with those of tab 3.
  takeIds();
  popup->showTab(3);
  EXPECT_EQ(takeIds(1), std::vector<short>{958});
  popup->showTab(3);
  popup->showTab(2);
  EXPECT_EQ(takeIds(), std::vector<short>{});
  popup->showTab(3);
  EXPECT_EQ(takeIds(1), std::vector<short>{958});
  EXPECT_NE(academy->getTrainingBtn(0), nullptr);
  EXPECT_EQ(titleAt(popup->getContentRoot(), "tab.tab_3"), lang("building_tab_xunlian"));
  EXPECT_FALSE(visibleAt(popup->getContentRoot(), "tab.tab_4"));
}

}  // namespace
}  // namespace zarn

namespace zarn {
namespace {

// The list on its own, as another window hosts it: built with its rows,
// rebuilt when asked and on every officer record.
// With no academy a row not owned has no hint and no lock, and recruiting
// stays open, also on a row that showed the academy's lock before.
TEST_F(PetManagerTabTest, WithoutAnAcademyARowHasNoHintNoLockAndRecruits) {
  // Needs exactly the fixture's level 5, so the row is first drawn with a lock node. The later
  // checks then prove that the lock is taken away, not just never drawn.
  officerRow(10, "Ace", 3, 5);
  PetManagerTab* list = PetManagerTab::create();
  ASSERT_NE(list, nullptr);
  // Holds a reference, so the list stays valid after removeFromParent gives up the parent's one.
  plat::RefGuard keep(list);
  top()->addChild(list);
  ASSERT_NE(list->getPetItem(10), nullptr);
  ASSERT_TRUE(visibleAt(list->getPetItem(10)->getLayout(), "officer_head.node_lock")) << "the academy's lock";
  // The stored buildings are replaced by this single one, which leaves no academy to read a level
  // from.
  m_buildings.saveBuildingDatas({record(1, 5, "HQ")});
  // The first pass redraws from the locked state, the second from the state without an academy.
  // Both must end alike, so the result may not depend on what the row showed before.
  for (const bool again : {false, true}) {
    SCOPED_TRACE(again ? "rebuilt once more" : "the academy gone");
    list->updateView();
    ASSERT_NE(list->getPetItem(10), nullptr);
    plat::Node* row = list->getPetItem(10)->getLayout();
    EXPECT_FALSE(visibleAt(row, "officer_head.node_lock"));
    EXPECT_FALSE(visibleAt(row, "txt_able"));
    EXPECT_FALSE(visibleAt(row, "txt_frag"));
    EXPECT_FALSE(visibleAt(row, "btn_get.node_notice"));
    EXPECT_TRUE(visibleAt(row, "btn_get"));
    EXPECT_TRUE(enabledAt(row, "btn_get"));
  }
  list->removeFromParent();
}

// Hosts the list without the academy's window, so nothing but its own code can fill it or follow
// changes.
TEST_F(PetManagerTabTest, OnItsOwnTheListBuildsAtOnceAndFollowsTheRecords) {
  officerRow(10, "Ace", 3);
  officerRow(11, "Bo", 4);
  PetManagerTab* list = PetManagerTab::create();
  ASSERT_NE(list, nullptr);
  plat::RefGuard keep(list);
  top()->addChild(list);
  // Bo has the higher rarity, 4 against 3, yet comes second: rarity ranks owned officers, not
  // those still to be hired.
  EXPECT_EQ(names(list), (std::vector<std::string>{"Ace", "Bo"})) << "both hireable: by id";
  petInfo(1, 11, 2);
  EXPECT_EQ(names(list), (std::vector<std::string>{"Bo", "Ace"}));
  // A new template sends no event, so the count stays at 2 until updateView reads the table again.
  // An officer's record, as above, needs no such call.
  officerRow(12, "Cy", 3);
  EXPECT_EQ(names(list).size(), 2u);
  list->updateView();
  EXPECT_EQ(names(list).size(), 3u);
  list->removeFromParent();
}

}  // namespace
}  // namespace zarn
