// The troop type detail through the registry: the form for a type not
// owned and for an owned one, the requirement layout, research and rank-up
// checks with their requests, following a research and a rank-up, and the
// callers that open it with their row.
#include <gtest/gtest.h>

#include "ArmyFixture.h"
#include "core/LayerManager.h"
#include "data/UpCheckModel.h"
#include "data/upcheck/SoldierUpData.h"
#include "ui/city/army/BuildArmyModule.h"
#include "ui/city/army/SoldierDetailModule.h"
#include "ui/shell/UpCheckItem.h"

namespace zarn {
namespace {

// Builds template rows and owned soldiers in the shared fixture, shows the detail window through
// the module registry, then reads its nodes and the requests it sends. openDetail() hands the
// window its row and runs a frame before a test looks at it. The tests play the server's part:
// they change the soldier model first and dispatch the event afterwards, because the window reads
// the model again when the event arrives. The uuid below names the one owned soldier in those
// tests, and research is sent by template id but a rank-up by this uuid.
constexpr int64_t kTank = 41;

class SoldierDetailTest : public test::ArmyTest {
protected:
  // The defaults let a research pass: factory level 10 is above the 5 that chain() asks for, and
  // 1000 in resource slot 3 covers its 100 gold. Tests that need a refusal lower one of these
  // values after SetUp.
  void SetUp() override {
    ArmyTest::SetUp();
    // The item table is a global singleton, so it is rebuilt here to keep rows added by item() in
    // one test from being found in the next.
    ItemTemplate::Destroy();
    ItemTemplate::Init();
    // showModuleInLayer() creates a window from its registered builder, so both must be set before
    // a test opens the detail or taps through to production.
    m_modules->setBuilder(module::kSoldierDetail, &plat::createAndInit<SoldierDetailModule>);
    m_modules->setBuilder(module::kBuildArmy, &plat::createAndInit<BuildArmyModule>);
    update(record(2, 10, "Factory"));
    m_player.getMutableHuman().resources[3] = 1000;
  }
  void TearDown() override {
    ItemTemplate::Destroy();
    ArmyTest::TearDown();
  }
  // Rank 1 (100) leads to rank 2 (101), the highest.
  SoldierTemplate& chain() {
    // Rank 2 is filled completely before rank 1 is added, and the returned reference is to the row
    // added last. Its nextLevelId is not set, which is what makes it the highest rank.
    SoldierTemplate& second = soldierRow(101, "Tank II");
    second.baseTempId = 100;
    // Compared with the soldier's own level when ranking up from 100, whereas the 5 on rank 1 is
    // compared with the factory's level when researching it.
    second.researchNeedLevel = 3;
    second.damage = 20;
    second.damageGrow = 2.5f;
    second.hpGrow = 30;
    second.armorGrow = 4;
    second.needGold = 50;
    SoldierTemplate& first = soldierRow(100, "Tank");
    first.nextLevelId = 101;
    first.researchNeedLevel = 5;
    first.damage = 12.5f;
    first.hp = 300;
    first.damageGrow = 1.5f;
    first.hpGrow = 20;
    first.armorGrow = 3;
    first.needGold = 100;
    return first;
  }
  static void item(int id, const std::string& name) {
    ItemTemplate row;
    row.id = id;
    row.name = name;
    row.iconId = std::to_string(id);
    ItemTemplate::Instance()->add(row);
  }
  // Returns null when the registry yields no such window, so callers assert on the result first.
  // setData() comes before the frame, so that the layout is already made for this row when a test
  // measures positions or taps.
  SoldierDetailModule* openDetail(const SoldierTemplate& row) {
    auto* detail = dynamic_cast<SoldierDetailModule*>(
        m_modules->showModuleInLayer(module::kSoldierDetail, LayerManager::ModuleLayer()));
    if (detail) detail->setData(row);
    endFrame();
    return detail;
  }
  static plat::Node* content(SoldierDetailModule* detail) { return detail->getContentRoot(); }
  // A missing node gives -9999, a height no layout here produces, so a wrong path fails the
  // position check instead of crashing.
  static float yOf(SoldierDetailModule* detail, const std::string& path) {
    plat::Node* node = DisplayUtil::FindChildByName(content(detail), path);
    return node ? node->getPositionY() : -9999;
  }
  // The owned soldier as the server stores it, with its current values.
  void ownTank(int templateId, int level) {
    // The template must already have a row, so chain() has to run first. The stored damage and HP
    // are the template's base values whatever the level is: a level 4 Tank still has damage 12.5
    // here.
    SoldierDetailInfoData& tank = own(kTank, templateId, 5, level);
    const SoldierTemplate* row = SoldierTemplate::Instance()->get(templateId);
    tank.property.damage = row->damage;
    tank.property.hp = static_cast<int>(row->hp);
  }
};

TEST_F(SoldierDetailTest, ATypeNotOwnedBelowTheFactoryLevelOffersResearchThatRefuses) {
  // Replaces the level 10 factory from SetUp with level 3, two short of the 5 needed.
  update(record(2, 3, "Factory"));
  SoldierDetailModule* detail = openDetail(chain());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(textAt(detail->getFrame(), "txt_title"), "Research troops");
  EXPECT_EQ(textAt(content(detail), "txt_name"), "Tank");
  EXPECT_TRUE(visibleAt(content(detail), "btn_get"));
  EXPECT_FALSE(visibleAt(content(detail), "btn_train"));
  EXPECT_FALSE(visibleAt(content(detail), "btn_upgrade"));
  // The effect on the button marks a research that can be done now; the next test sees it shown
  // with the factory at level 10.
  EXPECT_FALSE(visibleAt(content(detail), "btn_get.node_effect"));
  EXPECT_EQ(textAt(content(detail), "property_node.property_1.txt"), "Damage 12.5");
  EXPECT_EQ(textAt(content(detail), "property_node.property_3.txt"), "HP 300");
  // There is no owned soldier to compare with a next rank, so the plus texts stay empty although
  // rank 2 has higher values.
  EXPECT_EQ(textAt(content(detail), "property_node.property_1.txt_plus"), "");
  EXPECT_EQ(textAt(content(detail), "property_node.property_1.txt_grow"), "+1.5 a level");
  EXPECT_EQ(textAt(content(detail), "property_node.property_3.txt_grow"), "+20 a level");
  EXPECT_FALSE(visibleAt(content(detail), "property_node.property_1.txt_grow_plus"));
  ASSERT_EQ(detail->getLevelRows().size(), 1u);
  // Kind 5 is the row for the factory's level, 3 of 5. For an owned soldier the window lists kind
  // 3 instead, which holds the soldier's own level.
  EXPECT_EQ(detail->getLevelRows()[0].kind, 5);
  EXPECT_EQ(detail->getLevelRows()[0].current, 3);
  EXPECT_EQ(detail->getLevelRows()[0].needed, 5);

  // The button still takes the tap when the level is too low. The check runs in the tap, answers
  // with a toast and stops before a request is made.
  ASSERT_TRUE(tapAt(content(detail), "btn_get"));
  EXPECT_EQ(toasts, std::vector<std::string>{"The military factory's level is too low"});
  EXPECT_TRUE(takeIds().empty());
}

TEST_F(SoldierDetailTest, AResearchTurnsTheWindowIntoTheOwnedForm) {
  SoldierDetailModule* detail = openDetail(chain());
  ASSERT_NE(detail, nullptr);
  EXPECT_TRUE(visibleAt(content(detail), "btn_get.node_effect"));
  ASSERT_TRUE(tapAt(content(detail), "btn_get"));
  const auto sent = takeSent(1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, 3260);
  // The body is the template id alone, as 32 bits: a type not yet owned has no uuid to send.
  EXPECT_EQ(sent[0].body, test::wireBody(int32_t(100)));

  // The new soldier type (200024) shows the received-soldier card.
  ownTank(100, 4);
  ASSERT_NE(m_modules->getModule(module::kItemGetAll), nullptr);
  m_modules->removeModule(module::kItemGetAll);
  // The soldier is already in the model, so the handler can find it by uuid and switch the form.
  // The cast gives the uuid the same type as the LL literals in other dispatches, since int64_t
  // may be plain long.
  ResponderManager::dispatch<kEventSoldierUpdate>(100, static_cast<long long>(kTank));
  EXPECT_EQ(textAt(detail->getFrame(), "txt_title"), "Rank up troops");
  EXPECT_EQ(textAt(content(detail), "txt_name"), "Tank Lv.4");
  EXPECT_TRUE(visibleAt(content(detail), "btn_train"));
  EXPECT_TRUE(visibleAt(content(detail), "btn_upgrade"));
  EXPECT_FALSE(visibleAt(content(detail), "btn_get"));
  EXPECT_EQ(detail->getOwnedUuid(), kTank);
  ASSERT_NE(detail->getTarget(), nullptr);
  // For an owned soldier the target is the next rank, so the requirements and the plus texts below
  // describe 101 and not the row the window was opened with.
  EXPECT_EQ(detail->getTarget()->id, 101);
  // The next rank's damage (20 + 4 levels x 2.5) is higher: a plus text.
  EXPECT_EQ(textAt(content(detail), "property_node.property_1.txt_plus"), "-> 30.0");
  // Growth is compared in the same way as the values: 1.5 to 2.5 for damage and 20 to 30 for HP,
  // each shown because the next rank's is higher.
  EXPECT_EQ(textAt(content(detail), "property_node.property_1.txt_grow_plus"), "-> 2.5");
  EXPECT_EQ(textAt(content(detail), "property_node.property_3.txt_grow_plus"), "-> 30");
  EXPECT_EQ(textAt(content(detail), "property_node.property_2.txt_plus"), "") << "not higher";
  ASSERT_EQ(detail->getLevelRows().size(), 1u);
  // The needed level 3 comes from rank 2's researchNeedLevel and the 4 from the soldier. The row's
  // id carries the uuid, which tells whose level is meant.
  EXPECT_EQ(detail->getLevelRows()[0].kind, 3);
  EXPECT_EQ(detail->getLevelRows()[0].current, 4);
  EXPECT_EQ(detail->getLevelRows()[0].needed, 3);
  EXPECT_EQ(detail->getLevelRows()[0].id, kTank);

  ASSERT_TRUE(tapAt(content(detail), "btn_train"));
  auto* production = dynamic_cast<BuildArmyModule*>(m_modules->getModule(module::kBuildArmy));
  ASSERT_NE(production, nullptr);
  EXPECT_EQ(production->getParent(), LayerManager::ModuleLayer());
}

TEST_F(SoldierDetailTest, ARankUpIsCheckedSentAndFollowedToTheNewTemplate) {
  chain();
  ownTank(100, 2);
  SoldierDetailModule* detail = openDetail(*SoldierTemplate::Instance()->get(100));
  ASSERT_NE(detail, nullptr);
  // One level short, so the button has no effect on it, and the tap that follows ends in a toast
  // with nothing sent.
  EXPECT_FALSE(visibleAt(content(detail), "btn_upgrade.node_effect")) << "level 2 of 3";
  ASSERT_TRUE(tapAt(content(detail), "btn_upgrade"));
  EXPECT_EQ(toasts, std::vector<std::string>{"The troops' level is too low"});
  EXPECT_TRUE(takeIds().empty());

  m_soldiers.updateSoldierNum(kTank, 5, 0);
  // The getter returns a const pointer, so the test casts it away to raise the level in place.
  // This raises no event, which is why setData() is called again to make the window read the new
  // level.
  const_cast<SoldierDetailInfoData*>(m_soldiers.getSoldierDetailInfoByUuid(kTank))->level = 3;
  detail->setData(*SoldierTemplate::Instance()->get(100));
  EXPECT_TRUE(visibleAt(content(detail), "btn_upgrade.node_effect"));
  ASSERT_TRUE(tapAt(content(detail), "btn_upgrade"));
  const auto sent = takeSent(1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, 3256);
  // A rank-up names the owned soldier by its 64-bit uuid, not by a template id.
  EXPECT_EQ(sent[0].body, test::wireBody(int64_t(kTank)));

  // This event only starts the window's own effect, a different node from the one on the button.
  // The soldier still has template 100 at this point; the new rank arrives with the next event.
  ResponderManager::dispatch<kEventSoldierUpRank>();
  EXPECT_TRUE(visibleAt(content(detail), "node_effect"));
  // The model moves to 101 before the event tells of it. The window then takes the row for the
  // event's template id, while the level in the name still comes from the soldier and stays 3.
  const_cast<SoldierDetailInfoData*>(m_soldiers.getSoldierDetailInfoByUuid(kTank))->templateId = 101;
  ResponderManager::dispatch<kEventSoldierUpdate>(101, static_cast<long long>(kTank));
  EXPECT_EQ(detail->getData().id, 101);
  EXPECT_EQ(textAt(content(detail), "txt_name"), "Tank II Lv.3");
  // A template without a row is ignored.
  ResponderManager::dispatch<kEventSoldierUpdate>(555, static_cast<long long>(kTank));
  EXPECT_EQ(detail->getData().id, 101);
}

TEST_F(SoldierDetailTest, TheHighestRankShowsNoGrowthNoPlusAndSendsNothing) {
  chain();
  // Level 9 would satisfy any level asked for in chain(), so only the lack of a next rank can hold
  // back the upgrade here.
  ownTank(101, 9);
  SoldierDetailModule* detail = openDetail(*SoldierTemplate::Instance()->get(101));
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->getTarget(), nullptr);
  for (const char* line : {"property_1", "property_3", "property_5"}) {
    EXPECT_FALSE(visibleAt(content(detail), std::string("property_node.") + line + ".txt_grow")) << line;
    EXPECT_FALSE(visibleAt(content(detail), std::string("property_node.") + line + ".txt_grow_plus")) << line;
  }
  // Without a next rank nothing can be higher, so all nine property lines must leave the plus text
  // empty, including those that have no growth text to check.
  for (int code = 1; code <= 9; ++code)
    EXPECT_EQ(textAt(content(detail), "property_node.property_" + std::to_string(code) + ".txt_plus"), "") << code;
  EXPECT_FALSE(visibleAt(content(detail), "btn_upgrade.node_effect"));
  // Unlike a level that is too low, the highest rank gives no toast: the tap ends silently.
  ASSERT_TRUE(tapAt(content(detail), "btn_upgrade"));
  EXPECT_TRUE(toasts.empty());
  EXPECT_TRUE(takeIds().empty());
}

TEST_F(SoldierDetailTest, CostAndItemRowsLayOutBelowTheLevelRows) {
  SoldierTemplate& row = chain();
  item(801, "Gear");
  item(803, "Plate");
  row.itemId1 = 801;
  row.itemNum1 = 2;
  // An item id without a template row is skipped, not drawn as an empty slot. The third item
  // therefore moves into the second position.
  row.itemId2 = 999;  // no row
  row.itemNum2 = 1;
  row.itemId3 = 803;
  row.itemNum3 = 4;
  // Together with the 100 gold from chain() this makes two currency rows, so the third row must be
  // hidden.
  row.needFood = 30;
  SoldierDetailModule* detail = openDetail(row);
  ASSERT_NE(detail, nullptr);
  // The level rows come first and take their grid's height.
  ASSERT_NE(detail->getLevelGrid(), nullptr);
  EXPECT_EQ(detail->getLevelGrid()->getItems().size(), detail->getLevelRows().size());
  // The level grid grows with its rows, so the expected heights are measured from its real content
  // height. Everything below is placed relative to this edge, and a lower position means a smaller
  // y.
  const float top = yOf(detail, "research_node.node_level") - detail->getLevelGrid()->m_contentHeight;
  EXPECT_TRUE(visibleAt(content(detail), "research_node.node_list"));
  EXPECT_TRUE(visibleAt(content(detail), "research_node.node_list.1"));
  EXPECT_TRUE(visibleAt(content(detail), "research_node.node_list.2"));
  EXPECT_FALSE(visibleAt(content(detail), "research_node.node_list.3"));
  EXPECT_EQ(textAt(content(detail), "research_node.node_list.1.txt_need"), "100") << "gold first";
  EXPECT_EQ(textAt(content(detail), "research_node.node_list.2.txt_need"), "30");
  EXPECT_FLOAT_EQ(yOf(detail, "research_node.node_list"), top - 10);
  // The extra 60 is the room taken by the currency block. With no costs the items sit directly at
  // 10 below the level rows, as the next test checks.
  EXPECT_FLOAT_EQ(yOf(detail, "research_node.node_item"), top - 10 - 60);

  // The third item follows the first without a gap.
  EXPECT_TRUE(visibleAt(content(detail), "research_node.node_item.2"));
  EXPECT_FALSE(visibleAt(content(detail), "research_node.node_item.3"));
  // The 4 is itemNum3, which shows that the count moved up together with its item.
  EXPECT_EQ(textAt(content(detail), "research_node.node_item.2.item.txt_have"), "4");
  plat::Node* first = DisplayUtil::FindChildByName(content(detail), "research_node.node_item.1");
  plat::Node* second = DisplayUtil::FindChildByName(content(detail), "research_node.node_item.2");
  EXPECT_FLOAT_EQ(second->getPositionX(), first->getPositionX() + 120);
}

TEST_F(SoldierDetailTest, ATargetWithoutCostsHidesTheCurrencyRows) {
  SoldierTemplate& row = chain();
  // Gold is the only cost set in chain(), so clearing it leaves no currency row at all and the
  // item block moves up into the free place.
  row.needGold = 0;
  SoldierDetailModule* detail = openDetail(row);
  ASSERT_NE(detail, nullptr);
  EXPECT_FALSE(visibleAt(content(detail), "research_node.node_list"));
  ASSERT_NE(detail->getLevelGrid(), nullptr);
  EXPECT_FLOAT_EQ(yOf(detail, "research_node.node_item"),
                  yOf(detail, "research_node.node_level") - detail->getLevelGrid()->m_contentHeight - 10);
  EXPECT_FALSE(visibleAt(content(detail), "research_node.node_item.1"));
}

TEST_F(SoldierDetailTest, TheTroopRowAndTheUpgradeListOpenItWithTheirRow) {
  chain();
  // Type 100 is researched in the list but not owned yet, so its row offers btn_get, the button
  // tapped below.
  research({100});
  BuildingBaseModule* factory = open(2);
  ASSERT_NE(factory, nullptr);
  factory->showTab(2);
  auto* list = dynamic_cast<ResearchSoldierTab*>(factory->getTabView(2));
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(tapAt(list->getRsoldierItem(100)->getLayout(), "btn_get"));
  auto* detail = dynamic_cast<SoldierDetailModule*>(m_modules->getModule(module::kSoldierDetail));
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->getData().id, 100);
  EXPECT_EQ(textAt(content(detail), "txt_name"), "Tank");
  // Both windows are closed and a frame is run, so that the second half cannot find the detail
  // left open by the first.
  m_modules->removeModule(module::kSoldierDetail);
  m_modules->removeModule(module::kJungongchang);
  endFrame();

  ownTank(100, 4);
  SoldierUpData candidate(SoldierTemplate::Instance()->get(100));
  UpData row;
  // The row holds only a pointer to the candidate, which therefore has to stay alive until
  // openTarget() and the checks after it are done.
  row.data = &candidate;
  UpCheckItem* item = UpCheckItem::create(nullptr);
  ASSERT_NE(item, nullptr);
  item->setData(row);
  item->openTarget();
  detail = dynamic_cast<SoldierDetailModule*>(m_modules->getModule(module::kSoldierDetail));
  ASSERT_NE(detail, nullptr);
  ASSERT_NE(candidate.getTarget(), nullptr);
  // The window must open with the candidate's target row, so it is compared with getTarget() and
  // not with the row the candidate was built from.
  EXPECT_EQ(detail->getData().id, candidate.getTarget()->id);
}

}  // namespace
}  // namespace zarn
