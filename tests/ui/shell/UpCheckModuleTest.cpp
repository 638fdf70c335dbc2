// The upgrade list through the registry: an empty list closes once placed,
// a technology row with its text and its target, a drag that opens
// nothing, the order by kind, and the recount that empties it.
#include "ui/shell/UpCheckModule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../framework/UiFixture.h"
#include "data/BuildingModel.h"
#include "data/PlayerModel.h"
#include "data/TechModel.h"
#include "data/UpCheckModel.h"
#include "data/upcheck/TechUpData.h"
#include "platform/TouchInjector.h"
#include "platform/ui/Text.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn {
namespace {

// The same id serves the technology's cost, the player's stock and the recount; they must agree
// for the gold to decide whether the row exists.
constexpr int kGold = 3;

// A candidate of a given kind that passes every check.
class PassingUp : public BaseUpData {
public:
  // The family is the same for each instance and only the kind varies, so the kind is what the
  // order tests compare. The empty overrides below keep the flags given here from being
  // recalculated.
  explicit PassingUp(int kindCode) : BaseUpData(kFamilyTech, kindCode, true, true, true) {}
  ~PassingUp() = default;
  void updateLevel() override {}
  void updateItem() override {}
  void updateRes() override {}
  void addEvents() override {}
};

class UpCheckModuleTest : public test::UiTest {
protected:
  // The building's level 2 equals the technology's needLevel, and its price is 100 gold while all
  // eleven resources start at 0. A test therefore has to supply the gold before the technology can
  // pass.
  void SetUp() override {
    UiTest::SetUp();
    ui.install({module::kTechDetail});
    BuildingInfoData institute;
    institute.buildingType = 12;
    institute.level = 2;
    buildings.saveBuildingDatas({institute});
    player.getMutableHuman().resources = std::vector<int32_t>(11, 0);
    player.setHuman(player.getHuman());
    TechInfoData tech;
    tech.techType = 5;
    tech.name = "Armour";
    tech.needLevel = 2;
    tech.costs.emplace_back();
    tech.costs.back().resId = kGold;
    tech.costs.back().amount = 100;
    techs.updateTechData(tech);
  }
  // The recorder is reset while the base fixture is still up, so this has to come before the base
  // tear-down.
  void TearDown() override {
    ui.reset();
    UiTest::TearDown();
  }
  // The stock is set to exactly the price, 100 against 100, before the candidate is built, which
  // also shows that an equal amount is enough.
  void addTechCandidate() {
    player.setResource(kGold, 100);
    ASSERT_TRUE(checks.addUpData(std::make_unique<TechUpData>(techs.getPetDataById(5))));
    ASSERT_TRUE(checks.getTechUpDatas().at(5)->isOk());
  }

  PlayerModel player;
  BuildingModel buildings;
  TechModel techs;
  UpCheckModel checks;
  test::UiRecorder ui;
};

TEST_F(UpCheckModuleTest, WithNothingToUpgradeItClosesOncePlaced) {
  BaseUIModule* window = m_modules->showModule(module::kUpCheck);
  ASSERT_NE(window, nullptr);
  // The guard holds a reference so the window can still be examined after it has closed itself. A
  // count of 1 at the end is then this guard's own.
  plat::RefGuard keep(window);
  frames(2);
  EXPECT_EQ(window->getParent(), nullptr) << "not left standing empty on its layer";
  EXPECT_EQ(window->getReferenceCount(), 1u) << "only the test holds it";
}

TEST_F(UpCheckModuleTest, ATechnologyRowSaysWhatAndOpensTheTechnologyDetail) {
  addTechCandidate();
  auto* window = dynamic_cast<UpCheckModule*>(m_modules->showModule(module::kUpCheck));
  ASSERT_NE(window, nullptr);
  frames(2);
  // The same two frames that close an empty list must leave this one open.
  ASSERT_EQ(m_modules->getModule(module::kUpCheck), window);
  UpCheckGrid* grid = window->getGrid();
  ASSERT_EQ(grid->getChildrenCount(), 1u);
  auto* row = dynamic_cast<UpCheckItem*>(grid->getChildren()[0]);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(DisplayUtil::GetChildAs<plat::ui::Text>(row->getLayoutNode(), "txt_1")->getString(),
            m_lang->getFormatStr("up_check_tech_can_upgrade", "Armour"));

  // A drag along the list is no click.
  plat::Node* button = DisplayUtil::GetChildByName(row->getLayoutNode(), "btn_1");
  // The finger goes down on the button's centre and lifts 9 units away, so the movement is what
  // must keep the press from counting as a click.
  const plat::Vec2 centre = plat::ui::worldCentre(button);
  // Earlier records are cleared so that the counts below cover just the drag and then the tap.
  ui.calls.clear();
  plat::TouchInjector finger;
  finger.press(centre);
  finger.moveTo(centre + plat::Vec2(0, 9));
  finger.release(centre + plat::Vec2(0, 9));
  ui.collect();
  EXPECT_EQ(std::count(ui.calls.begin(), ui.calls.end(), "module|51"), 0);
  EXPECT_TRUE(plat::ui::tapWidget(row->getLayoutNode(), "btn_1"));
  ui.collect();
  EXPECT_EQ(std::count(ui.calls.begin(), ui.calls.end(), "module|51"), 1);

  // Gold spent: the recount leaves nothing and the list goes.
  m_modules->removeModule(module::kTechDetail);
  // Three steps in order: the player's stock drops to 0, the candidates are checked again against
  // it, and the event tells the window to rebuild. With 100 needed and 0 held, no row is left.
  player.setResource(kGold, 0);
  checks.updateResData(kGold, 0);
  ResponderManager::dispatch<kEventRecounted>();
  frames(2);
  EXPECT_EQ(m_modules->getModule(module::kUpCheck), nullptr);
}

TEST_F(UpCheckModuleTest, RowsGoByKindAndAMissingCandidateNeverComesFirst) {
  PassingUp officer(BaseUpData::kKindPetAdvance);
  PassingUp research(BaseUpData::kKindSoldierResearch);
  PassingUp tech(BaseUpData::kKindTech);
  // The list starts in an order that differs from the expected one. Its entries point at the
  // candidates above, which must outlive it, and the checks compare those addresses.
  std::vector<UpData> list = {{&officer}, {&research}, {&tech}};
  std::stable_sort(list.begin(), list.end(), &UpCheckModule::compairArmy);
  EXPECT_EQ(list[0].data, &research);
  EXPECT_EQ(list[1].data, &tech);
  EXPECT_EQ(list[2].data, &officer);
  // A default entry has a null candidate. Two such entries must not come before each other, or the
  // comparison would contradict itself.
  const UpData none;
  EXPECT_FALSE(UpCheckModule::compairArmy(none, list[0]));
  EXPECT_TRUE(UpCheckModule::compairArmy(list[0], none)) << "a missing candidate goes last";
  EXPECT_FALSE(UpCheckModule::compairArmy(none, none));
}

// With missing candidates among the rows the order still is a strict weak
// one (else the sort's result is undefined): never both ways, transitive,
// and "neither before the other" transitive too.
TEST_F(UpCheckModuleTest, TheOrderStaysStrictAndWeakWithMissingCandidates) {
  PassingUp research(BaseUpData::kKindSoldierResearch);
  PassingUp tech(BaseUpData::kKindTech);
  PassingUp otherTech(BaseUpData::kKindTech);
  PassingUp officer(BaseUpData::kKindPetAdvance);
  // Two empty entries and two of the same kind are mixed in, so ties occur both among the missing
  // and among real candidates.
  const std::vector<UpData> rows = {{&officer}, {}, {&tech}, {&research}, {}, {&otherTech}};
  const auto less = &UpCheckModule::compairArmy;
  // Neither before the other is what a sort treats as equal.
  const auto same = [&](const UpData& x, const UpData& y) { return !less(x, y) && !less(y, x); };
  // Six rows give 216 triples, all of them tried; the trace names the indices of a failing one.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_FALSE(less(rows[i], rows[i])) << i;
    for (std::size_t j = 0; j < rows.size(); ++j) {
      EXPECT_FALSE(less(rows[i], rows[j]) && less(rows[j], rows[i])) << i << " " << j;
      for (std::size_t k = 0; k < rows.size(); ++k) {
        SCOPED_TRACE(std::to_string(i) + " " + std::to_string(j) + " " + std::to_string(k));
        if (less(rows[i], rows[j]) && less(rows[j], rows[k])) {
          EXPECT_TRUE(less(rows[i], rows[k]));
        }
        // This catches a missing candidate that ties with everything: research would tie with it
        // and it with tech, yet research comes before tech, so the tie would not carry over.
        if (same(rows[i], rows[j]) && same(rows[j], rows[k])) {
          EXPECT_TRUE(same(rows[i], rows[k]));
        }
      }
    }
  }
  std::vector<UpData> sorted = rows;
  std::stable_sort(sorted.begin(), sorted.end(), less);
  std::vector<BaseUpData*> order;
  for (const UpData& row : sorted) order.push_back(row.data);
  // The stable sort keeps tech ahead of otherTech, as they stood in the input, and both empty
  // entries end up last.
  EXPECT_EQ(order, (std::vector<BaseUpData*>{&research, &tech, &otherTech, &officer, nullptr, nullptr}));
}

}  // namespace
}  // namespace zarn
