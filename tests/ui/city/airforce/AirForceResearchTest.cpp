// The air-force research list on tab 2 of the base popup, the unit tip and
// the research confirmation: the list's order and row states, the click
// throttle, the confirmation by category and level, what it sends, and how
// it follows its unit through the server's answers.
#include <gtest/gtest.h>

#include "AirForceFixture.h"
#include "core/LayerManager.h"
#include "data/ItemModel.h"
#include "net/protocol/SoldierCGMessage.h"
#include "ui/city/army/ArmyShared.h"

namespace zarn {
namespace {

// Drives the way from the research list to the confirmation: rows come from the unit tables and
// the owned records, a tap opens a window for one unit, and its button sends the request. The
// server's answers are played by raising an event or updating the model, after which the open
// window has to follow its unit. openList starts on tab 2 of the base popup, while
// openConfirmation goes straight to the window with a record of the test's choice, past the list
// and its click throttle. Windows are removed and the frame ended before the next one is opened.
class AirForceResearchTest : public test::AirForceTest {
protected:
  AirForceListView* openList() {
    KongjunjidiModule* base = openBase(2);
    // The list exists once tab 2 has been shown. A popup that failed to open gives null.
    return base ? base->getListView() : nullptr;
  }
  AirForceResearchConfirmModule* openConfirmation(const AirForceInfoData& record) {
    // The record need not match the model: a level of 0 shows the unit as not researched whatever
    // the owned list says.
    m_modules->showAirForceResearchConfirmModule(record, LayerManager::PanelLayer());
    endFrame();
    return confirmation();
  }
};

TEST_F(AirForceResearchTest, OwnedUnitsComeFirstByLevelThenAffordableOnesThenByResearchLevel) {
  borne(101, 101, 3, 102);
  borne(102, 101, 4, 0);
  borne(201, 201, 5, 0);
  borne(301, 301, 1, 0, 1, 100);   // not owned, affordable
  borne(401, 401, 1, 0, 2, 9999);  // not owned, too dear, lower research level
  borne(501, 501, 1, 0, 3, 9999);  // not owned, too dear
  borne(402, 402, 1, 0, 2, 9999);  // as 401, higher id
  // With 500 gold, 301 at 100 can be paid and the units at 9999 cannot.
  setResource(3, 500);
  airList({unit(101, kAirborne, 3), unit(201, kAirborne, 5)});
  AirForceListView* list = openList();
  ASSERT_NE(list, nullptr);
  // Seven rows give six entries, since 102 is the next level of 101. The owned ones go from level
  // 5 to level 3, then comes the affordable 301. 401 and 402 tie on research level 2 and are split
  // by id, and 501 with level 3 is last.
  EXPECT_EQ(ids(list->getGrid()->getItems()), (std::vector<int>{201, 101, 301, 401, 402, 501}));
  const std::vector<AirForceResearchItem*>& rows = list->getGrid()->getItems();
  for (AirForceResearchItem* a : rows) {
    // A row must not come before itself, nor two rows before each other, or a sort using this
    // comparison would have undefined behaviour.
    EXPECT_FALSE(AirForceListView::compareFunc(a->getData(), a->getData()));
    for (AirForceResearchItem* b : rows)
      EXPECT_FALSE(AirForceListView::compareFunc(a->getData(), b->getData()) &&
                   AirForceListView::compareFunc(b->getData(), a->getData()));
  }
  // The lookup goes by template id and returns the grid's own row; an unknown id gives null.
  EXPECT_EQ(list->getResearchItem(401), rows[3]);
  EXPECT_EQ(list->getResearchItem(999), nullptr);
}

TEST_F(AirForceResearchTest, RowsShowTheirNextStepAndAReusedRowIsSetAfresh) {
  borne(101, 101, 1, 102, 1, 0);
  borne(102, 101, 2, 0, 1, 0);
  borne(201, 201, 1, 202, 9);       // not owned, base level 5 below 9
  borne(202, 201, 2, 0, 9);
  borne(301, 301, 1, 302, 1, 0);    // not owned, affordable
  borne(302, 301, 2, 0, 1, 0);
  borne(401, 401, 1, 402, 1, 800);  // not owned, too dear; its level 2 is free
  borne(402, 401, 2, 0, 1, 0);
  // 100 gold is enough for the free 301 and too little for the 800 of 401. The free second level
  // of 401 must not count, because an unowned unit is judged by its own row.
  setResource(3, 100);
  airList({unit(102, kAirborne, 2)});
  AirForceListView* list = openList();
  ASSERT_NE(list, nullptr);

  // 102 has no next row, so the button is disabled and the requirement gives way to the
  // highest-level text. The layout pointer is kept to recognise this row after the refill below.
  plat::Node* top = list->getResearchItem(102)->getLayout();
  EXPECT_FALSE(enabledAt(top, "btn_upgrade"));
  EXPECT_EQ(titleAt(top, "btn_upgrade"), "Upgrade");
  EXPECT_EQ(textAt(top, "txt_need"), "Highest level");
  EXPECT_EQ(colourAt(top, "txt_need"), army::kRed);
  EXPECT_EQ(textAt(top, "txt_name"), "Borne101(LV.2)");
  EXPECT_FALSE(visibleAt(top, "army_head.node_lock"));

  plat::Node* high = list->getResearchItem(201)->getLayout();
  EXPECT_EQ(titleAt(high, "btn_upgrade"), "Research");
  // The button works although base level 5 is below the 9 needed; the row merely states the
  // requirement.
  EXPECT_TRUE(enabledAt(high, "btn_upgrade"));
  EXPECT_EQ(textAt(high, "txt_need"), "Air-force base level 9 needed");
  EXPECT_EQ(colourAt(high, "txt_need"), plat::Color3B(255, 0, 0));
  EXPECT_TRUE(visibleAt(high, "army_head.node_lock"));
  EXPECT_EQ(frameAt(high, "army_head.node_lock.icon_lock"), "icon_lock.png");

  plat::Node* ready = list->getResearchItem(301)->getLayout();
  EXPECT_EQ(textAt(ready, "txt_need"), "Can be researched");
  EXPECT_EQ(colourAt(ready, "txt_need"), army::kGreen);
  // The lock is drawn open when the unit can be researched at once. Next to it, 401 has the base
  // level but not the gold, so its lock stays closed and its text differs.
  EXPECT_EQ(frameAt(ready, "army_head.node_lock.icon_lock"), "icon_lockopen.png");

  plat::Node* dear = list->getResearchItem(401)->getLayout();
  EXPECT_EQ(textAt(dear, "txt_need"), "Ready to research");
  EXPECT_EQ(frameAt(dear, "army_head.node_lock.icon_lock"), "icon_lock.png");

  // The server moves the top unit back to level 1: the same row (first in
  // the list) is refilled from the model and its button works again.
  airList({unit(101, kAirborne, 1)});
  AirForceResearchItem* first = list->getGrid()->getItems().front();
  EXPECT_EQ(first->getData().templateId, 101);
  // The same node now shows another record. The refill has to switch the button back on and not
  // just switch it off when needed, or the state of the top level would remain.
  EXPECT_EQ(first->getLayout(), top);
  EXPECT_TRUE(enabledAt(top, "btn_upgrade"));
  EXPECT_FALSE(visibleAt(top, "army_head.node_lock"));
}

TEST_F(AirForceResearchTest, UpgradeClicksAreThrottledUnlessATutorialStepShows) {
  borne(101, 101, 1, 102);
  borne(102, 101, 2, 0);
  airList({});
  AirForceListView* list = openList();
  ASSERT_NE(list, nullptr);
  plat::Node* row = list->getResearchItem(101)->getLayout();
  ASSERT_TRUE(tapAt(row, "btn_upgrade"));
  endFrame();
  ASSERT_NE(confirmation(), nullptr);
  // The window is removed so that the next check for null speaks about the second tap and not
  // about this window.
  confirmation()->remove();
  endFrame();
  clock.advanceMs(500);
  ASSERT_TRUE(tapAt(row, "btn_upgrade"));
  endFrame();
  EXPECT_EQ(confirmation(), nullptr) << "500 ms after the first";
  // This is 1100 ms after the accepted tap and 600 ms after the refused one, and the tap goes
  // through again.
  clock.advanceMs(600);
  ASSERT_TRUE(tapAt(row, "btn_upgrade"));
  endFrame();
  ASSERT_NE(confirmation(), nullptr);
  confirmation()->remove();
  endFrame();

  int overlay = 0;
  // Just the pointer's being set matters here: it leads to a plain int and must never be followed.
  // The clock has not moved since the last accepted tap, so the throttle alone would refuse the
  // next one.
  m_guide.setNGuideModule(reinterpret_cast<NGuideModule*>(&overlay));
  ASSERT_TRUE(tapAt(row, "btn_upgrade"));
  endFrame();
  ASSERT_NE(confirmation(), nullptr) << "a tutorial step lets every click by";
  // Cleared before the local goes out of scope, so the guide keeps no pointer to it.
  m_guide.setNGuideModule(nullptr);
}

TEST_F(AirForceResearchTest, TheTipShowsTheUnitsKindLinesAndItsSkills) {
  AirPlaneTemplate& bomber = plane(601, 601, 1, 0);
  // 12.6 must appear as "13" for an aeroplane, and 1.25 as "1.2" with one decimal. The radius of 0
  // hides its line altogether.
  bomber.damage = 12.6f;
  bomber.attackInterval = 1.25f;
  bomber.damageRadius = 0;
  // The first skill id is left unset, so this one moves up to the first slot and the other two
  // slots stay hidden.
  bomber.skillId2 = 7;
  skillRow(7, "Carpet");
  airList({});
  AirForceListView* list = openList();
  ASSERT_NE(list->getResearchItem(601), nullptr);
  ASSERT_TRUE(tapAt(list->getResearchItem(601)->getLayout(), "btn_info"));
  endFrame();
  AirForceInfoModule* tip = unitTip();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->getParent(), LayerManager::PanelLayer());
  plat::Node* root = tip->getContentRoot();
  EXPECT_EQ(textAt(root, "txt_level"), "Lv.1") << "the row's level";
  EXPECT_EQ(textAt(root, "txt_type"), "Fighter");
  EXPECT_FALSE(visibleAt(root, "property_node"));
  EXPECT_FALSE(visibleAt(root, "property_node_3"));
  // The tip has separate groups of lines by kind. An aeroplane uses property_node_2, and the
  // airborne record further down uses property_node_3.
  ASSERT_TRUE(visibleAt(root, "property_node_2"));
  EXPECT_EQ(textAt(root, "property_node_2.property_1.txt"), "Damage per pass 13") << "no decimal for aeroplanes";
  EXPECT_EQ(textAt(root, "property_node_2.property_12.txt"), "Pass interval 1.2");
  EXPECT_FALSE(visibleAt(root, "property_node_2.property_13"));
  EXPECT_FALSE(visibleAt(root, "property_node_2.property_1.txt_plus"));
  EXPECT_TRUE(visibleAt(root, "skill_1")) << "the second skill id fills the first slot";
  EXPECT_EQ(textAt(root, "skill_1.name"), "Carpet Lv.1");
  EXPECT_FALSE(visibleAt(root, "skill_1.lock_txt"));
  EXPECT_FALSE(visibleAt(root, "skill_2"));
  EXPECT_FALSE(visibleAt(root, "skill_3"));

  // A row of level 0 is not researched: its skills are locked at level 1.
  SAirForceDetailTmplData unresearched = SoldierModel::getAirForceDetailTmplData(601);
  // The record is a local copy, so the table keeps its values. Setting level 0 and the other
  // category together lets one more call cover the unresearched state and the airborne lines.
  unresearched.level = 0;
  unresearched.category = kAirborne;
  unresearched.damage = 12.6f;
  m_modules->showAirForceInfoModule(unresearched, LayerManager::PanelLayer());
  // Read through the same root as before: showing the tip again refills the open window, so texts,
  // groups and locks must all be set anew.
  EXPECT_EQ(textAt(root, "txt_level"), "Not researched");
  EXPECT_TRUE(visibleAt(root, "property_node_3"));
  EXPECT_EQ(textAt(root, "property_node_3.property_1.txt"), "Damage 12.6");
  EXPECT_EQ(textAt(root, "skill_1.name"), "Carpet");
  EXPECT_EQ(textAt(root, "skill_1.lock_txt"), "Opens at level 1");
  EXPECT_TRUE(greyAt(root, "skill_1.pic"));
}

// One line of the table for the confirmation: the category and level to open it with, the property
// group that must be shown and the one that must be hidden, the texts of the current and next
// level, and whether the research button stands in place of upgrade and set.
struct ConfirmCase {
  const char* name;
  int category;
  int level;
  const char* used;
  const char* unused;
  const char* level1;
  const char* level2;
  bool research;
};

TEST_F(AirForceResearchTest, TheConfirmationShowsItsUnitByCategoryAndLevel) {
  AirBorneTemplate& b1 = borne(101, 101, 1, 102, 1, 0);
  // The values are chosen for their rounding: 10.04 gives "10.0" and 12.46 gives "12.5".
  b1.damage = 10.04f;
  b1.damageRadius = 2;
  AirBorneTemplate& b2 = borne(102, 101, 2, 0, 3, 0);
  b2.damage = 12.46f;
  b2.damageRadius = 2.5f;
  plane(601, 601, 1, 602, 1, 0);
  AirPlaneTemplate& p2 = plane(602, 601, 2, 0, 1, 0);
  p2.damage = 30;
  airList({});
  // Level 0 still reads "Lv.1", because the window then shows the row that would be researched and
  // leaves the next level empty.
  const std::vector<ConfirmCase> cases = {
      {"airborne, not researched", kAirborne, 0, "property_node", "property_node_2", "Lv.1", "", true},
      {"airborne, level 1", kAirborne, 1, "property_node", "property_node_2", "Lv.1", "LV.2", false},
      {"aeroplane, level 1", kAeroplane, 1, "property_node_2", "property_node", "Lv.1", "LV.2", false},
  };
  for (const ConfirmCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The id follows from the category, 101 for airborne and 601 for aeroplanes, and the level is
    // taken from the case even when it is 0.
    AirForceResearchConfirmModule* window = openConfirmation(unit(c.category == kAirborne ? 101 : 601, c.category, c.level));
    ASSERT_NE(window, nullptr);
    plat::Node* root = window->getContent();
    EXPECT_TRUE(visibleAt(root, c.used));
    EXPECT_FALSE(visibleAt(root, c.unused));
    EXPECT_EQ(textAt(root, "txt_level"), c.level1);
    EXPECT_EQ(textAt(root, "txt_next_level"), c.level2);
    // Research on one side and upgrade with set on the other exclude each other, so the three
    // buttons are checked against one flag.
    EXPECT_EQ(visibleAt(root, "btn_research"), c.research);
    EXPECT_EQ(visibleAt(root, "btn_upgrade"), !c.research);
    EXPECT_EQ(visibleAt(root, "btn_set"), !c.research);
    // The effect belongs to whichever button is in use. It shows here because the rows cost
    // nothing.
    EXPECT_EQ(visibleAt(root, c.research ? "btn_research.node_effect" : "btn_upgrade.node_effect"), true)
        << "affordable";
    window->remove();
    endFrame();
  }
  AirForceResearchConfirmModule* window = openConfirmation(unit(101, kAirborne, 1));
  plat::Node* root = window->getContent();
  EXPECT_EQ(textAt(root, "property_node.property_1.txt"), "Damage 10.0");
  // The plus text is the next level's value and not the gain: 12.46 gives "+12.5", where the
  // difference from 10.04 would be about 2.4. The radius below follows the same rule with "+2.5".
  EXPECT_EQ(textAt(root, "property_node.property_1.txt_plus"), "+12.5");
  EXPECT_EQ(textAt(root, "property_node.property_13.txt"), "Blast radius 2") << "no decimal in the confirmation";
  EXPECT_EQ(textAt(root, "property_node.property_13.txt_plus"), "+2.5") << "one in the plus text";
  EXPECT_EQ(textAt(root, "property_node.property_3.txt_plus"), "") << "unchanged";
  window->remove();
  endFrame();
  root = openConfirmation(unit(601, kAeroplane, 1))->getContent();
  EXPECT_EQ(textAt(root, "property_node_2.property_1.txt"), "Damage per pass 0");
  // A line that is 0 at this level still appears for damage, with the next level's 30 behind it,
  // while a radius of 0 hides its line.
  EXPECT_EQ(textAt(root, "property_node_2.property_1.txt_plus"), "+30");
  EXPECT_FALSE(visibleAt(root, "property_node_2.property_13")) << "no damage radius";
}

TEST_F(AirForceResearchTest, RequirementsListTheBaseLevelTheCostsAndTheItems) {
  // The unit is not researched, so the requirements come from its own row: base level 4, 300 gold,
  // 50 food and 20 honor.
  AirBorneTemplate& b1 = borne(101, 101, 1, 0, 4, 300);
  b1.needFood = 50;
  b1.needHonor = 20;
  airList({});
  setResource(3, 1000);
  AirForceResearchConfirmModule* window = openConfirmation(unit(101, kAirborne, 0));
  ASSERT_NE(window, nullptr);
  plat::Node* root = window->getContent();
  ASSERT_NE(window->getLevelGrid(), nullptr);
  ASSERT_EQ(window->getLevelGrid()->getItems().size(), 1u);
  plat::Node* levelRow = window->getLevelGrid()->getItems()[0]->getLayout();
  // The base has level 5 and the unit needs 4. Both numbers stay on show even when the requirement
  // is met.
  EXPECT_EQ(textAt(levelRow, "txt_need"), "4");
  EXPECT_EQ(textAt(levelRow, "txt_have"), "5");
  // The three costs fill the slots in the order gold, food, honor, and the unused fourth slot is
  // hidden.
  EXPECT_EQ(textAt(root, "research_node.node_list.1.txt_need"), "300");
  EXPECT_EQ(textAt(root, "research_node.node_list.2.txt_need"), "50");
  EXPECT_EQ(textAt(root, "research_node.node_list.3.txt_need"), "20") << "honor is shown";
  EXPECT_FALSE(visibleAt(root, "research_node.node_list.4"));
  EXPECT_FALSE(visibleAt(root, "research_node.node_item.1"));
  plat::Node* levels = DisplayUtil::FindChildByName(root, "research_node.node_level");
  plat::Node* list = DisplayUtil::FindChildByName(root, "research_node.node_list");
  plat::Node* items = DisplayUtil::FindChildByName(root, "research_node.node_item");
  // The blocks are stacked from the top: the costs start below the level rows with a gap of 10,
  // here 30 + 10 = 40 under the level block, and the items start one background height below the
  // costs.
  EXPECT_FLOAT_EQ(list->getPositionY(), levels->getPositionY() - window->getLevelGrid()->m_contentHeight - 10);
  EXPECT_FLOAT_EQ(window->getLevelGrid()->m_contentHeight, 30) << "one slim row";
  EXPECT_FLOAT_EQ(items->getPositionY(),
                  list->getPositionY() - DisplayUtil::FindChildByName(list, "bg_res")->getContentSize().height);
}

// The base-level row is the slim requirement row: the tick and the held
// level's colour follow the base, and a level-7 row has no button.
TEST_F(AirForceResearchTest, TheBaseLevelRowTicksAtTheNeededLevelAndGoesWithoutABase) {
  borne(101, 101, 1, 102, 1, 0);
  // The unit is owned at level 1, so the needed level 6 comes from this next row and not from the
  // 1 of the current one.
  borne(102, 101, 2, 0, 6, 0);
  airList({unit(101, kAirborne, 1)});
  struct Case {
    int baseLevel;  // 0: no base record
    const char* mark;
    plat::Color3B colour;
  };
  // The cases surround the needed level 6: 5 is one short, 6 meets it exactly and 7 is above. The
  // last case has no base, so its mark and colour are not compared.
  const Case cases[] = {{5, "icon_x.png", plat::Color3B(255, 0, 0)},
                        {6, "icon_yes.png", army::kGreen},
                        {7, "icon_yes.png", army::kGreen},
                        {0, "", army::kGreen}};
  for (const Case& c : cases) {
    SCOPED_TRACE("base level " + std::to_string(c.baseLevel));
    if (c.baseLevel > 0) {
      update(record(14, c.baseLevel, "Air base"));
    } else {
      // Saving an empty list takes the base away altogether, which is different from a base of a
      // low level: there is then no level to compare and no row.
      m_buildings.saveBuildingDatas({});
    }
    AirForceResearchConfirmModule* window = openConfirmation(unit(101, kAirborne, 1));
    ASSERT_NE(window, nullptr);
    NewLevelPreGrid* grid = window->getLevelGrid();
    ASSERT_NE(grid, nullptr);
    plat::Node* levels = DisplayUtil::FindChildByName(window->getContent(), "research_node.node_level");
    plat::Node* list = DisplayUtil::FindChildByName(window->getContent(), "research_node.node_list");
    if (c.baseLevel == 0) {
      EXPECT_TRUE(grid->getItems().empty());
      // An empty grid has no height, so just the gap of 10 remains between the level block and the
      // costs.
      EXPECT_FLOAT_EQ(list->getPositionY(), levels->getPositionY() - 10) << "the costs move up";
    } else {
      ASSERT_EQ(grid->getItems().size(), 1u);
      plat::Node* row = grid->getItems()[0]->getLayout();
      EXPECT_EQ(textAt(row, "txt_name"), "Air-force base level");
      EXPECT_EQ(textAt(row, "txt_have"), std::to_string(c.baseLevel));
      EXPECT_EQ(textAt(row, "txt_need"), "6") << "the next level's research level";
      EXPECT_EQ(frameAt(row, "icon_yes"), c.mark);
      EXPECT_EQ(colourAt(row, "txt_have"), c.colour);
      EXPECT_FALSE(visibleAt(row, "btn_goto"));
      EXPECT_FALSE(visibleAt(row, "img_icon"));
    }
    window->remove();
    endFrame();
  }
}

TEST_F(AirForceResearchTest, ResearchChecksThenSendsTheCurrentRowAndFollowsTheAnswers) {
  borne(101, 101, 1, 102, 1, 500);
  borne(102, 101, 2, 0, 1, 900);
  airList({});
  AirForceResearchConfirmModule* window = openConfirmation(unit(101, kAirborne, 0));
  ASSERT_NE(window, nullptr);
  // The amount changes after the window has opened and without an event, so the check must read
  // the model at the moment of the tap.
  setResource(3, 100);
  ASSERT_TRUE(tapAt(window->getContent(), "btn_research"));
  EXPECT_EQ(toasts, std::vector<std::string>{"Not enough resources to research"});
  // 100 is below the 500 of the row, so the tap ends at the toast and no request leaves.
  EXPECT_TRUE(takeIds().empty());
  toasts.clear();

  setResource(3, 1000);
  ASSERT_TRUE(tapAt(window->getContent(), "btn_research"));
  std::vector<loopback::Frame> sent = takeSent(1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, 3302);
  EXPECT_EQ(sent[0].body, test::wireBody(int32_t(101)));

  // The server accepts (3303), then stores the level-1 unit (3300).
  ResponderManager::dispatch<kEventAirForceUpgrade>();
  // The acceptance only starts the effect. The window's record changes when the model receives the
  // unit below.
  EXPECT_TRUE(visibleAt(window->getContent(), "node_effect"));
  // The record goes from level 0 to level 1 under the same id, which is what counts as a finished
  // research and brings up the card.
  m_soldiers.updateAirForce(101, unit(101, kAirborne, 1));
  endFrame();
  ASSERT_NE(m_modules->getModule(module::kItemGetAll), nullptr) << "the received-unit card";
  m_modules->removeModule(module::kItemGetAll);
  endFrame();
  // The pointer is compared to show that the window was refilled in place. Its buttons change from
  // research to upgrade and set, and the next level appears.
  EXPECT_EQ(confirmation(), window) << "stays open";
  EXPECT_TRUE(visibleAt(window->getContent(), "btn_upgrade"));
  EXPECT_TRUE(visibleAt(window->getContent(), "btn_set"));
  EXPECT_FALSE(visibleAt(window->getContent(), "btn_research"));
  EXPECT_EQ(textAt(window->getContent(), "txt_next_level"), "LV.2");

  // The upgrade asks for the next row's cost but sends the current row.
  setResource(3, 800);
  ASSERT_TRUE(tapAt(window->getContent(), "btn_upgrade"));
  // The 800 would cover the current row's 500 but not the next row's 900, so the toast proves
  // which cost is asked for.
  EXPECT_EQ(toasts, std::vector<std::string>{"Not enough resources to upgrade"});
  // Exactly 900 is enough: the comparison includes equality.
  setResource(3, 900);
  ASSERT_TRUE(tapAt(window->getContent(), "btn_upgrade"));
  sent = takeSent(1);
  ASSERT_EQ(sent.size(), 1u);
  // The body names 101, the level owned now, although 102 is the level being bought.
  EXPECT_EQ(sent[0].body, test::wireBody(int32_t(101)));

  // Another unit's change is not this window's.
  m_soldiers.updateAirForce(555, unit(555, kAirborne, 1));
  // The window follows the id it shows, so a change to 555 leaves its record alone.
  EXPECT_EQ(window->getData().templateId, 101);

  // Closed while its effect plays: the frames after it touch nothing freed.
  ResponderManager::dispatch<kEventAirForceUpgrade>();
  ASSERT_TRUE(tapAt(window->getFrame(), "btn_close"));
  // Ten frames are enough for the window to go. The further 120 let time run on, so a callback of
  // the effect that had outlived it would be reached.
  frames(10);
  EXPECT_EQ(confirmation(), nullptr);
  frames(120);
}

TEST_F(AirForceResearchTest, AUnitReachingItsTopLevelWhileShownCannotBeUpgradedAgain) {
  borne(101, 101, 1, 102, 1, 0);
  borne(102, 101, 2, 0, 1, 0);
  airList({unit(101, kAirborne, 1)});
  AirForceResearchConfirmModule* window = openConfirmation(unit(101, kAirborne, 1));
  ASSERT_NE(window, nullptr);
  // The first argument is the id being replaced and the record carries the new one, so the window
  // has to move from 101 to 102.
  m_soldiers.updateAirForce(101, unit(102, kAirborne, 2));
  endFrame();
  EXPECT_EQ(window->getData().templateId, 102);
  // The card belongs to a unit received for the first time. This one was owned at level 1, so
  // going to level 2 brings none.
  EXPECT_EQ(m_modules->getModule(module::kItemGetAll), nullptr) << "not a research";
  EXPECT_FALSE(enabledAt(window->getContent(), "btn_upgrade"));
  EXPECT_FALSE(visibleAt(window->getContent(), "btn_upgrade.node_effect"));
  // There is no row after 102, so the next-level text stays at the level just reached.
  EXPECT_EQ(textAt(window->getContent(), "txt_next_level"), "LV.2");
  // Called directly because the disabled button no longer takes taps. The method must itself stop
  // when there is no next row.
  window->onUpgrade();
  EXPECT_TRUE(takeIds().empty()) << "nothing to upgrade to";
}

TEST_F(AirForceResearchTest, OwnedSkillsShowWhatTheNextLevelChanges) {
  AirBorneTemplate& b1 = borne(101, 101, 1, 102);
  AirBorneTemplate& b2 = borne(102, 101, 2, 0);
  b1.skillId1 = 11;  // the next level keeps it: its own next row
  b2.skillId1 = 11;
  b1.skillId2 = 21;  // the next level has another row
  b2.skillId2 = 22;
  b1.skillId3 = 31;  // none at the next level
  // Row 11 leads on to row 12. Because both unit levels name skill 11, the window looks to the
  // skill's own next row for the change.
  SoldierSkillTemplate& s11 = skillRow(11, "Drop", 1);
  s11.nextLevelId = 12;
  SoldierSkillTemplate& s12 = skillRow(12, "Drop", 2);
  // The 6 appears as the opening level of the first skill. The upgrade brings the unit to level 2,
  // so that step stays out of reach and its name is red.
  s12.nextNeedLevel = 6;
  skillRow(21, "Flare", 1);
  skillRow(22, "Flare", 3);
  skillRow(31, "Smoke", 2);
  airList({unit(101, kAirborne, 1)});
  plat::Node* root = openConfirmation(unit(101, kAirborne, 1))->getContent();
  EXPECT_EQ(textAt(root, "skill_1.name"), "Drop Lv.1 to Lv.2");
  EXPECT_EQ(textAt(root, "skill_1.info"), "Drop text");
  EXPECT_EQ(colourAt(root, "skill_1.name"), army::kRed);
  EXPECT_EQ(textAt(root, "skill_1.lock_txt"), "Opens at level 6");
  // Here the unit's next level names another row, so the levels come from rows 21 and 22, which
  // gives 1 to 3. The upgrade itself brings the change, so it is green and has no lock text.
  EXPECT_EQ(textAt(root, "skill_2.name"), "Flare Lv.1 to Lv.3");
  EXPECT_EQ(colourAt(root, "skill_2.info"), army::kGreen);
  EXPECT_FALSE(visibleAt(root, "skill_2.lock_txt"));
  // With no skill at the next level there is nothing to compare, so the name keeps its own level
  // in white. The skill is owned, so its picture is not grey.
  EXPECT_EQ(textAt(root, "skill_3.name"), "Smoke Lv.2");
  EXPECT_EQ(colourAt(root, "skill_3.name"), army::kWhite);
  EXPECT_FALSE(greyAt(root, "skill_3.pic"));
}

}  // namespace
}  // namespace zarn
