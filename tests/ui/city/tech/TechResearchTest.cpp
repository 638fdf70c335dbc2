// The research institute's technology list and the technology detail:
// the list asked for on each showing of tab 2, its order at the
// institute's level (and the type order without an institute), the rows'
// lock and mark, the research gate's toasts and help page, the level
// effect of a 2453, the queue line on 852, and the queue link that closes
// every window from its own click.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../officer/OfficerFixture.h"
#include "data/UpCheckModel.h"
#include "data/upcheck/TechUpData.h"
#include "net/protocol/TechCGMessage.h"
#include "ui/shell/UpCheckModule.h"
#include "ui/shell/GuidePanels.h"

namespace zarn {
namespace {

// Opens the institute, building 12, shows its second tab and feeds it technologies, then follows a
// row's button into the detail window. Data arrives through the models and their events, and the
// tests read rows and nodes back by name, along with toasts, opened help pages and sent requests.
// The institute's level 5 is the pivot for order and locks: a technology that needs 6 or more is
// locked. Rows exist once a list has been delivered, so a detail can be opened from the list only
// after that. The last test reaches the same window from the city's upgrade list.
constexpr int kGold = 3;
constexpr int kHonor = 7;

class TechResearchTest : public test::OfficerTest {
protected:
  void SetUp() override {
    OfficerTest::SetUp();
    update(record(12, 5, "Institute"));
  }
  // Returns the tab without rows, or null if the building window did not open. The tests deliver
  // the list afterwards.
  TechManagerTab* openList() {
    BuildingBaseModule* popup = open(12);
    if (!popup) return nullptr;
    popup->showTab(2);
    endFrame();
    return tabOf<TechManagerTab>(popup, 2);
  }
  // Reads the names in the grid's order, which makes the sorting comparable as a plain list.
  static std::vector<std::string> names(TechManagerTab* list) {
    std::vector<std::string> out;
    for (MTechItem* row : list->getGrid()->getItems()) out.push_back(row->getData().name);
    return out;
  }
  static ResourceInfoData costOf(int resId, int amount) {
    ResourceInfoData res;
    res.resId = static_cast<uint8_t>(resId);
    res.amount = amount;
    return res;
  }
  // Goes the player's way, through the button of the technology's row. A missing list, a missing
  // row or a failed tap gives null, which the caller asserts on.
  TechDetailModule* openDetail(TechManagerTab* list, int type) {
    MTechItem* row = list ? list->getTechItem(type) : nullptr;
    if (!row || !tapAt(row->getLayout(), "btn_upgrade")) return nullptr;
    return m_modules->getModule<TechDetailModule>(module::kTechDetail);
  }
};

TEST_F(TechResearchTest, TabTwoAsksForTheListEachTimeItIsShown) {
  BuildingBaseModule* popup = open(12);
  ASSERT_NE(popup, nullptr);
  // Drops whatever opening the building sent, so that only the tab's requests are counted.
  takeIds();
  popup->showTab(2);
  EXPECT_EQ(takeIds(1), std::vector<short>{2451});
  popup->showTab(2);
  popup->showTab(1);
  EXPECT_EQ(takeIds(), std::vector<short>{}) << "the tab shown already, then the construct tab";
  // Coming back from another tab counts as a new showing, so the list is asked for again.
  popup->showTab(2);
  EXPECT_EQ(takeIds(1), std::vector<short>{2451});
  EXPECT_EQ(titleAt(popup->getContentRoot(), "tab.tab_2"), lang("building_tab_yanfakeji"));
  EXPECT_FALSE(visibleAt(popup->getContentRoot(), "tab.tab_3"));
  auto* keyan = dynamic_cast<KeyanModule*>(popup);
  ASSERT_NE(keyan, nullptr);
  EXPECT_EQ(keyan->getTechItem(1), nullptr) << "nothing listed before 2452";
}

TEST_F(TechResearchTest, UnlockedFirstByLevelThenLockedByTheLevelTheyNeed) {
  TechManagerTab* list = openList();
  ASSERT_NE(list, nullptr);
  // The arguments are type, name, level and the institute level needed. At level 5 A, B and E are
  // open and go by falling level: B 7, then A and E, both 3, by type. C and F need 6 and D needs
  // 9, so they follow by rising need, again by type where equal. B needs exactly 5 and counts as
  // open.
  techList({tech(1, "A", 3, 4), tech(2, "B", 7, 5), tech(3, "C", 0, 6), tech(4, "D", 0, 9), tech(5, "E", 3, 2),
            tech(6, "F", 0, 6)});
  EXPECT_EQ(names(list), (std::vector<std::string>{"B", "A", "E", "C", "F", "D"}));
  const std::vector<MTechItem*>& rows = list->getGrid()->getItems();
  // Sorting needs a strict order: no row may come before itself, and no two rows may each come
  // before the other. Ties such as A with E or C with F are where a careless comparison would
  // break this.
  for (MTechItem* a : rows) {
    EXPECT_FALSE(TechManagerTab::compareAt(5, a->getData(), a->getData()));
    for (MTechItem* b : rows)
      EXPECT_FALSE(TechManagerTab::compareAt(5, a->getData(), b->getData()) &&
                   TechManagerTab::compareAt(5, b->getData(), a->getData()));
  }

  // Without an institute the list keeps the type order.
  m_buildings.saveBuildingDatas({});
  // The update makes the list sort again after the buildings are gone. B rises to 8 but stays
  // second, so the level no longer counts.
  techUpdate(tech(2, "B", 8, 5));
  EXPECT_EQ(names(list), (std::vector<std::string>{"A", "B", "C", "D", "E", "F"}));
}

TEST_F(TechResearchTest, ARowShowsItsLevelEffectOrDescriptionAndItsLockOrMark) {
  // One effect row, for type 91 at level 3. The other technologies have none, which leaves them
  // their description.
  TechLevelTemplate effect;
  effect.id = 9001;
  effect.techTypeId = 91;
  effect.level = 3;
  effect.techDesc = "+3% armour";
  TechLevelTemplate::Instance()->add(effect);
  m_player.setResource(kGold, 100);
  TechInfoData cheap = tech(91, "Armour", 3, 4);
  cheap.costs = {costOf(kGold, 100)};
  TechInfoData dear = tech(92, "Engines", 1, 5);
  // With 100 gold held, a cost of 100 earns the mark and 101 does not, so the two rows test both
  // sides of the limit.
  dear.costs = {costOf(kGold, 101)};
  TechManagerTab* list = openList();
  ASSERT_NE(list, nullptr);
  techList({cheap, dear, tech(93, "Radar", 0, 6)});

  plat::Node* armour = list->getTechItem(91)->getLayout();
  EXPECT_EQ(textAt(armour, "txt_name"), "Armour Lv.3");
  EXPECT_EQ(textAt(armour, "node_num.num_label"), "+3% armour");
  EXPECT_FALSE(visibleAt(armour, "txt_lock"));
  EXPECT_TRUE(visibleAt(armour, "can_do"));
  EXPECT_FALSE(visibleAt(armour, "item_icon.icon_clip"));

  plat::Node* engines = list->getTechItem(92)->getLayout();
  EXPECT_EQ(textAt(engines, "node_num.num_label"), "Engines text") << "no level row: the description";
  EXPECT_FALSE(visibleAt(engines, "can_do")) << "gold short by one";

  plat::Node* radar = list->getTechItem(93)->getLayout();
  EXPECT_TRUE(visibleAt(radar, "txt_lock"));
  EXPECT_EQ(textAt(radar, "txt_lock"), langFormat("tech_item_tip", 6));
  EXPECT_FALSE(visibleAt(radar, "can_do"));
}

TEST_F(TechResearchTest, TheResearchButtonRefusesWithAToastOrTheHonorHelpAndSendsOtherwise) {
  test::SpGuidePanels spPanels;
  TechInfoData gold = tech(1, "Armour", 3, 4);
  gold.costs = {costOf(kGold, 100)};
  TechInfoData honor = tech(2, "Flags", 1, 1);
  // The 10 gold are covered by the 50 held below, so the honor is what falls short.
  honor.costs = {costOf(kGold, 10), costOf(kHonor, 5)};
  TechInfoData high = tech(3, "Radar", 0, 6);
  TechManagerTab* list = openList();
  techList({gold, honor, high});
  m_player.setResource(kGold, 50);
  takeIds();

  TechDetailModule* detail = openDetail(list, 1);
  ASSERT_NE(detail, nullptr);
  ASSERT_TRUE(tapAt(detail->getContentRoot(), "btn_upgrade"));
  EXPECT_EQ(toasts.texts(), std::vector<std::string>{lang("tech_pre_check_tip_2")});
  toasts.clear();
  // The open window is given another technology, so each refusal is tested without going back to
  // the list.
  detail->setData(*m_techs.getPetDataById(2));
  ASSERT_TRUE(tapAt(detail->getContentRoot(), "btn_upgrade"));
  EXPECT_EQ(spPanels.ids(), std::vector<int>{4}) << "honor short: its help page, no toast";
  EXPECT_TRUE(toasts.empty());
  detail->setData(*m_techs.getPetDataById(3));
  // Radar needs institute level 6 and it is at 5, so this toast is about the level and not about
  // the cost.
  ASSERT_TRUE(tapAt(detail->getContentRoot(), "btn_upgrade"));
  EXPECT_EQ(toasts.texts(), std::vector<std::string>{lang("tech_pre_check_tip_1")});
  EXPECT_EQ(takeIds(), std::vector<short>{}) << "nothing sent";

  // Raises the gold to exactly the cost, which has to be enough for the request to go out.
  m_player.setResource(kGold, 100);
  detail->setData(*m_techs.getPetDataById(1));
  ASSERT_TRUE(tapAt(detail->getContentRoot(), "btn_upgrade"));
  const std::vector<loopback::Frame> sent = takeSent(1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, 2454);
  EXPECT_EQ(loopback::readRequest<TechRequests::CG_TECH_UPGRADE>(sent[0]), std::make_tuple(1));
}

TEST_F(TechResearchTest, TheDetailShowsTheNextLevelAndPlaysTheEffectOnceWhenItsTechnologyRises) {
  TechInfoData armour = tech(1, "Armour", 3, 4);
  // The time is in milliseconds: 90 minutes and 5 seconds show as 01:30:05.
  armour.time = 90 * 60 * 1000 + 5000;
  armour.costs = {costOf(kGold, 100), costOf(4, 30)};
  TechManagerTab* list = openList();
  techList({armour, tech(2, "Radar", 1, 1)});
  TechDetailModule* detail = openDetail(list, 1);
  ASSERT_NE(detail, nullptr);
  plat::Node* content = detail->getContentRoot();
  EXPECT_EQ(textAt(detail->getFrame(), "txt_title"), lang("tech_detail_title"));
  EXPECT_EQ(textAt(content, "txt_name"), "Armour");
  EXPECT_EQ(textAt(content, "txt_level"), "Lv.3");
  EXPECT_EQ(textAt(content, "txt_levelup"), langFormat("tech_to_lv", 4));
  EXPECT_EQ(textAt(content, "txt_time"), "01:30:05");
  EXPECT_EQ(textAt(content, "txt_desc"), "Armour text");
  ASSERT_EQ(detail->getQueueGrid()->getItems().size(), 1u);
  ASSERT_EQ(detail->getBuildingGrid()->getItems().size(), 1u);
  // The three grids are stacked downwards: the queue line on top, the building need 45 below it,
  // and the costs another 45 down.
  EXPECT_EQ(detail->getBuildingGrid()->getPositionY(), -45);
  EXPECT_EQ(detail->getCostGrid()->getItems().size(), 2u);
  EXPECT_EQ(detail->getCostGrid()->getPositionY(), -90);
  EXPECT_EQ(effectsUnder(content, "node_effect"), 0) << "opening plays nothing";

  // An update names one technology, and the window must ignore those that are not its own.
  techUpdate(tech(2, "Radar", 2, 1));
  EXPECT_EQ(textAt(content, "txt_level"), "Lv.3") << "another technology";
  TechInfoData raised = armour;
  raised.level = 4;
  techUpdate(raised);
  EXPECT_EQ(textAt(content, "txt_level"), "Lv.4");
  EXPECT_EQ(textAt(content, "txt_levelup"), langFormat("tech_to_lv", 5));
  EXPECT_TRUE(visibleAt(content, "node_effect"));
  EXPECT_EQ(effectsUnder(content, "node_effect"), 1);
  // The effect is tied to a rise in level, not to the update itself, so repeating level 4 must
  // leave the count at one.
  techUpdate(raised);
  EXPECT_EQ(effectsUnder(content, "node_effect"), 1) << "the same level plays nothing more";

  // A 2453 whose record the model lost leaves the window as it is.
  m_techs.reset();
  // The event still names the window's technology, but looking it up finds nothing. The window has
  // to check for that before it refills.
  ResponderManager::dispatch<kEventTechUpdate>(1);
  EXPECT_EQ(textAt(content, "txt_level"), "Lv.4");
}

TEST_F(TechResearchTest, TheQueueLineFollowsTheQueuesAndItsLinkClosesEveryWindow) {
  // The arguments are the queue type, its index, the time left and whether it is open. One queue
  // is open and idle, so the line reads 0 of 1; the closed one does not count.
  m_player.saveCdDatas({slot(2, 0, 0, true), slot(2, 1, 0, false)});
  TechManagerTab* list = openList();
  techList({tech(1, "Armour", 3, 4)});
  TechDetailModule* detail = openDetail(list, 1);
  ASSERT_NE(detail, nullptr);
  plat::Node* content = detail->getContentRoot();
  EXPECT_EQ(textAt(content, "txt_queue"), lang("cdtype_2") + langFormat("queue_cur_max_t", 0, 1));
  EXPECT_EQ(frameAt(content, "icon_yes"), "icon_yes.png");
  // 30 left on the open queue makes it busy, 1 of 1, so the tick turns into a cross.
  m_player.saveCdDatas({slot(2, 0, 30, true), slot(2, 1, 0, false)});
  ResponderManager::dispatch<kEventCdQueueUpdate>();
  EXPECT_EQ(textAt(content, "txt_queue"), lang("cdtype_2") + langFormat("queue_cur_max_t", 1, 1));
  EXPECT_EQ(frameAt(content, "icon_yes"), "icon_x.png");

  takeIds();
  ASSERT_TRUE(tapAt(content, "btn_buy"));
  EXPECT_EQ(takeIds(1), std::vector<short>{854}) << "one more research queue";

  // The tapped node belongs to a window that its own click closes, so nothing under the content
  // may be touched after this.
  ASSERT_TRUE(tapAt(content, "txt_queue"));
  EXPECT_EQ(m_modules->getModule(module::kTechDetail), nullptr);
  EXPECT_EQ(m_modules->getModule(module::kKeyan), nullptr);
  EXPECT_EQ(asks.texts(), std::vector<std::string>{});
  EXPECT_NE(std::find(m_ui.calls.begin(), m_ui.calls.end(), "queue|3"), m_ui.calls.end());
  // Lets two more frames run, so that work left over from the closed windows happens inside this
  // test.
  frames(2);
}

}  // namespace
}  // namespace zarn

namespace zarn {
namespace {

// The city's upgrade list hands its technology row to the detail window.
TEST_F(TechResearchTest, TheUpgradeListOpensTheDetailOnItsTechnology) {
  UpCheckModel checks;
  // The module manager needs a builder for this window before it can show it.
  m_modules->setBuilder(module::kUpCheck, &plat::createAndInit<UpCheckModule>);
  TechInfoData armour = tech(5, "Armour", 2, 2);
  armour.costs = {costOf(kGold, 100)};
  // The technology has to be in the model first, since the upgrade entry below is made from the
  // model's record.
  m_techs.updateTechData(armour);
  m_player.setResource(kGold, 100);
  ASSERT_TRUE(checks.addUpData(std::make_unique<TechUpData>(m_techs.getPetDataById(5))));
  auto* list = dynamic_cast<UpCheckModule*>(m_modules->showModule(module::kUpCheck));
  ASSERT_NE(list, nullptr);
  frames(2);
  ASSERT_EQ(list->getGrid()->getItems().size(), 1u);
  ASSERT_TRUE(tapAt(list->getGrid()->getItems()[0]->getLayoutNode(), "btn_1"));
  auto* detail = m_modules->getModule<TechDetailModule>(module::kTechDetail);
  ASSERT_NE(detail, nullptr);
  // The type has to survive the way from the entry through the row's button to the detail window.
  EXPECT_EQ(detail->getData().techType, 5);
  EXPECT_EQ(textAt(detail->getContentRoot(), "txt_name"), "Armour");
}

}  // namespace
}  // namespace zarn
