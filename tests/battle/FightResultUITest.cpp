// The battle result window and the damage report on their own: what they
// show of a result and of the count lists, the campaign notes a win raises,
// and the three buttons, each leaving once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/BattleManager.h"
#include "battle/FightHurtCountUI.h"
#include "battle/FightResultUI.h"
#include "core/AudioManager.h"
#include "core/IResponder.h"
#include "core/LayerManager.h"
#include "core/ResponderManager.h"
#include "data/MissionModel.h"
#include "data/template/EconomyTemplates.h"
#include "platform/AudioEngine.h"
#include "platform/TouchInjector.h"
#include "platform/ui/LoadingBar.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn {
namespace {

// The events of one id with their first argument.
struct Heard : IResponder {
  // Registered from construction to destruction, so a Heard has to be declared before the action
  // whose events it counts; anything raised earlier is missed.
  explicit Heard(int eventId) : id(eventId) { ResponderManager::add(this); }
  ~Heard() override { ResponderManager::remove(this); }
  void listResponder() override { m_responderIds = {id}; }
  // The arguments are ignored. The list above holds a single id, so the count needs no check of
  // which event came.
  void handleResponder(int, ...) override { ++count; }
  int id;
  int count = 0;
};

// Heard only counts, while this one also unpacks what the event carries. It keeps the values of
// the last event, so a test reads count first to know that city and stars were set at all.
struct CityStars : IResponder {
  CityStars() { ResponderManager::add(this); }
  ~CityStars() override { ResponderManager::remove(this); }
  void listResponder() override { m_responderIds = {kEventCityStars}; }
  void handleResponder(int id, ...) override {
    // The arguments come as a C variable list, so they have to be read in the order and with the
    // types they were sent; readEvent takes them from the event's id, city first and then stars.
    va_list args;
    va_start(args, id);
    readEvent<kEventCityStars>(args, city, stars);
    va_end(args);
    ++count;
  }
  int city = 0, stars = 0, count = 0;
};

// Layout paths the windows asked for and their fixtures lack.
std::vector<std::string> missedPaths(const plat::LogCapture& log) {
  // Whole log lines are returned rather than a number, so a comparison with an empty list prints
  // the paths that failed.
  std::vector<std::string> missed;
  for (const std::string& line : log.lines())
    if (line.find(DisplayUtil::kMissedPathLog) != std::string::npos) missed.push_back(line);
  return missed;
}

// Counts every play of the sound since SetUp cleared the records, not since the last call, so a
// test with several windows sees their sum.
int played(const std::string& sound) {
  int n = 0;
  for (const auto& record : plat::AudioEngine::getInstance()->records(plat::AudioEngine::Event::Play))
    n += record.file == AudioManager::SoundPath(sound);
  return n;
}

// A missing node gives a text no window shows, which keeps it apart from a node that is there but
// empty, as txt_limit is for an officer who gained experience.
std::string textOf(plat::Node* root, const std::string& path) {
  auto* text = DisplayUtil::FindChildAs<plat::ui::Text>(root, path);
  return text ? text->getString() : "<missing>";
}

// -1 lies outside the percentages, so a missing bar cannot pass for an empty one.
float barOf(plat::Node* root, const std::string& path) {
  auto* bar = DisplayUtil::FindChildAs<plat::ui::LoadingBar>(root, path);
  return bar ? bar->getPercent() : -1;
}

// Level and template id are the same for each officer, so the rows of a test differ only in
// experience and in the level-up flag.
SBattlePetExpData officer(int exp, int expAdd, int expMax, bool levelUp = false) {
  SBattlePetExpData row;
  row.exp = exp;
  row.expAdd = expAdd;
  row.expMax = expMax;
  row.level = 7;
  row.levelUp = levelUp;
  row.tmplId = 0;
  return row;
}

// Each test fills m_battle's result, and m_missions where it matters, before it calls open(): the
// window takes no arguments and the checks follow at once, with no frame run in between.
class FightResultUITest : public test::BattleWorldTest {
protected:
  FightResultUITest()
      : BattleWorldTest(test::TestWorld::kWindows | test::TestWorld::kLayers | test::TestWorld::kAudio |
                        test::TestWorld::kConfig) {}
  void SetUp() override {
    BattleWorldTest::SetUp();
    ItemTemplate::Init();
    PetTemplate::Init();
    // Without this, plays recorded before the test would be counted by played().
    plat::AudioEngine::getInstance()->clearRecords();
  }
  void TearDown() override {
    // The windows go and the frame ends while the item and officer templates still exist; the
    // tables are destroyed only after that, in the reverse order of SetUp.
    LayerManager::BattleLayer()->removeAllChildren();
    test::TestWorld::endFrame();
    PetTemplate::Destroy();
    ItemTemplate::Destroy();
    BattleWorldTest::TearDown();
  }
  // The layer holds the window, not the caller: once it is removed from there, a test that goes on
  // using the pointer must retain it first.
  FightResultUI* open() {
    FightResultUI* window = FightResultUI::create();
    if (window) LayerManager::BattleLayer()->addChild(window);
    return window;
  }

  BattleManager m_battle;
  MissionModel m_missions;
};

TEST_F(FightResultUITest, AWinShowsPictureStarsSoundOfficersAndACentredItemRow) {
  SBattleResultData& result = m_battle.getResultData();
  result.win = 1;
  result.star = 2;
  result.resRewards = {{1, 300}, {2, 40}};
  // Long, unknown, normal, normal: the unknown one is left out of the row
  // and of its numbering.
  result.itemRewards = {{20003, 1}, {99999, 5}, {10001, 2}, {10101, 3}};
  // The first officer gains nothing at 50 of 200; the second gains 5, needs nothing more and rises
  // a level. Together they show that the limit text follows the missing gain and not the bar.
  result.petExps = {officer(50, 0, 200), officer(10, 5, 0, true)};
  FightResultUI* window = open();
  ASSERT_NE(window, nullptr);
  plat::Node* root = window->getLayoutNode();
  EXPECT_EQ(root->getName(), "Layer") << "the tutorial finds its buttons from the root";

  plat::Node* star = DisplayUtil::FindChildByName(root, "star.node");
  ASSERT_NE(star, nullptr);
  ASSERT_EQ(star->getChildren().size(), 1u);
  // One picture stands for the whole rating, its number being the star count, so two stars still
  // make a single child.
  EXPECT_EQ(star->getChildren()[0]->getName(), "fight_star_2");
  EXPECT_EQ(played("sys_zdsl"), 1);
  EXPECT_EQ(played("sys_zdsb"), 0);

  plat::Node* row = window->getItemRow();
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(row->getChildren().size(), 3u);
  // The steps are uneven, 113 and then 101, because the long item comes first. The names run on
  // without a gap although the second reward was dropped.
  const struct {
    const char* name;
    float x;
  } icons[] = {{"item1", 60}, {"item2", 173}, {"item3", 274}};
  for (const auto& icon : icons) {
    plat::Node* node = DisplayUtil::FindChildByName(row, icon.name);
    ASSERT_NE(node, nullptr) << icon.name;
    EXPECT_FLOAT_EQ(node->getPositionX(), icon.x) << icon.name;
    EXPECT_FLOAT_EQ(node->getScale(), 0.75f);
  }
  // Half of 327 to the left, which centres the row on its parent's origin.
  EXPECT_FLOAT_EQ(row->getPositionX(), -163.5f);

  FightResultResGrid* res = window->getResGrid();
  ASSERT_NE(res, nullptr);
  ASSERT_EQ(res->getItems().size(), 2u);
  EXPECT_EQ(textOf(res->getItems()[1]->getLayoutNode(), "txt"), "40");
  // The second cell starts one cell width and a gap of 20 after the first.
  EXPECT_FLOAT_EQ(res->getItems()[1]->getPositionX(), FightResultResItem::kWidth + 20);
  EXPECT_FLOAT_EQ(res->getPositionX(), -res->m_contentWidth / 2);

  FightResultPetGrid* pets = window->getPetGrid();
  ASSERT_NE(pets, nullptr);
  ASSERT_EQ(pets->getItems().size(), 2u);
  plat::Node* atLimit = pets->getItems()[0]->getLayoutNode();
  // The bar is only at 50 * 100 / 200 = 25, yet the limit text shows, since this officer's gain is
  // 0.
  EXPECT_EQ(textOf(atLimit, "txt_limit"), m_lang->getStr("battle_result_exp_full"));
  EXPECT_FLOAT_EQ(barOf(atLimit, "expbar"), 25);
  plat::Node* risen = pets->getItems()[1]->getLayoutNode();
  EXPECT_EQ(textOf(risen, "txt_limit"), "");
  EXPECT_EQ(textOf(risen, "txt_expbar"), m_lang->getFormatStr("battle_result_exp_add", 5));
  EXPECT_FLOAT_EQ(barOf(risen, "expbar"), 100) << "nothing more needed reads as a full bar";
  EXPECT_FALSE(DisplayUtil::FindChildByName(risen, "node_effect")->getChildren().empty()) << "the level-up effect";
  EXPECT_EQ(missedPaths(m_log), std::vector<std::string>{});
}

TEST_F(FightResultUITest, ExperienceBarsStayExactPastTwoToTheThirtyOne) {
  // 30,000,000 x 100 overflows 32 bits.
  EXPECT_FLOAT_EQ(FightResultPetItem::expPercent(officer(30000000, 1, 60000000)), 50);
  // A maximum below zero is treated like zero and reads as full; dividing by it would give a
  // negative percentage.
  EXPECT_FLOAT_EQ(FightResultPetItem::expPercent(officer(5, 1, -3)), 100);
}

TEST_F(FightResultUITest, ADefeatShowsTheLosePictureNoStarsAndTheDefeatSound) {
  SBattleResultData& result = m_battle.getResultData();
  result.win = 0;
  result.star = 0;
  // Both notes start at values other than zero, so a wrong clearing on defeat would be seen.
  m_missions.m_attackNpcId = 42;
  m_missions.m_curCityId = 3;
  FightResultUI* window = open();
  ASSERT_NE(window, nullptr);
  // With no stars the node stays empty instead of holding a picture for zero.
  EXPECT_TRUE(DisplayUtil::FindChildByName(window->getLayoutNode(), "star.node")->getChildren().empty());
  EXPECT_EQ(played("sys_zdsb"), 1);
  EXPECT_EQ(played("sys_zdsl"), 0);
  EXPECT_EQ(m_missions.m_attackNpcId, 42) << "only a win clears the campaign's notes";
  EXPECT_EQ(m_missions.m_curCityId, 3);
}

TEST_F(FightResultUITest, AWinRaisesTheCampaignNotesItHasAndClearsThemAlways) {
  // The two events are independent. The beaten one needs an npc that was not passed before; the
  // stars one needs only a city the model knows, so it is heard even with npc 0 or an npc already
  // passed.
  const struct {
    int npc;
    int passed;
    bool cityKnown;
    int beaten;    // 200022s heard
    int starsOut;  // 200023s heard
  } cases[] = {
      {42, 0, true, 1, 1},
      {42, 1, true, 0, 1},
      {0, 0, true, 0, 1},
      {42, 0, false, 1, 0},
      {0, 0, false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "npc " << c.npc << " passed " << c.passed << " city " << c.cityKnown);
    // A new model for each row, so a city saved by an earlier row cannot leak into the next. The
    // fixture's m_missions still exists beside it; the checks below hold only if the window uses
    // this later one.
    MissionModel missions;
    // Without this the current city is still set to 3 below, but the model has no entry for it,
    // and so no stars can be reported.
    if (c.cityKnown) {
      CityInfoData city;
      city.cityId = 3;
      city.starsEarned = 4;
      missions.saveNpcList(city, {});
    }
    missions.m_attackNpcId = c.npc;
    missions.m_attackNpcPassed = c.passed;
    missions.m_curCityId = 3;
    m_battle.getResultData().win = 1;
    m_battle.getResultData().star = 2;
    // Both listeners have to stand before open(), because the window raises the events while it
    // opens.
    Heard beaten(kEventEnemyBeaten);
    CityStars stars;
    FightResultUI* window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(beaten.count, c.beaten);
    EXPECT_EQ(stars.count, c.starsOut);
    if (c.starsOut) {
      EXPECT_EQ(stars.city, 3);
      // 4 stars earned before and 2 won now.
      EXPECT_EQ(stars.stars, 6) << "the city's stars with those won";
    }
    // Checked for each row, also those that raise nothing: a note left behind would be credited to
    // the next battle won.
    EXPECT_EQ(missions.m_attackNpcId, 0);
    EXPECT_EQ(missions.m_curCityId, 0);
    // Taken off here so that the windows of the rows do not pile up on the layer.
    window->removeFromParent();
  }
}

TEST_F(FightResultUITest, EachButtonLeavesOnceEvenPressedTwiceInAFrame) {
  m_battle.getResultData().win = 1;
  {
    FightResultUI* window = open();
    ASSERT_NE(window, nullptr);
    Heard info(kEventDamageReport);
    ASSERT_TRUE(plat::ui::tapWidget(window->getLayoutNode(), "btn_info"));
    EXPECT_EQ(info.count, 1);
    EXPECT_NE(window->getParent(), nullptr) << "the result stays under the report";
    Heard closed(kEventResultClosed);
    // The first onClose takes the window off its layer. The extra reference keeps it alive for the
    // further calls and for getParent(), and is given back at the end of the block.
    window->retain();
    window->onClose(nullptr);
    window->onClose(nullptr);
    // Home after close must do nothing either: the window leaves once, whichever button comes
    // first.
    window->onHome(nullptr);
    EXPECT_EQ(closed.count, 1);
    EXPECT_EQ(window->getParent(), nullptr);
    // One sound for three calls. The count runs from the start of the test, so the tap on btn_info
    // did not play it either.
    EXPECT_EQ(played("sys_fhan"), 1);
    window->release();
  }
  {
    FightResultUI* window = open();
    ASSERT_NE(window, nullptr);
    Heard home(kEventResultHome);
    ASSERT_TRUE(plat::ui::tapWidget(window->getLayoutNode(), "button.btn_home"));
    EXPECT_EQ(home.count, 1);
    EXPECT_EQ(window->getParent(), nullptr);
  }
}

// The order is units, damage, the side's largest damage, hit points left and hit points in total.
// The defaults make a row of kind 1 in camp 1 whose template id is 0.
SHurtCountData count(int num, int dmg, int dmgMax, int hp, int totHp, int atkType = 1, int tid = 0, int camp = 1) {
  SHurtCountData row;
  row.tid = tid;
  row.camp = camp;
  row.num = num;
  row.atkType = atkType;
  row.dmg = dmg;
  row.dmgMax = dmgMax;
  row.hp = hp;
  row.totHp = totHp;
  return row;
}

TEST_F(FightResultUITest, DamageReportRowsShowBarsAndLosses) {
  const struct {
    const char* what;
    SHurtCountData row;
    // Losses count whole units: 350 of 1000 hit points leave 3.5 of 10 units, the half one still
    // stands, so 6 are lost. In the last row the single unit at half its hit points is not lost. A
    // total or largest damage of zero gives 0 percent instead of a division by zero.
    int damagePercent, hpPercent, lost;
  } cases[] = {
      {"the side's largest damage", count(10, 500, 500, 350, 1000), 100, 35, 6},
      {"a side that dealt nothing", count(10, 0, 0, 1000, 1000), 0, 100, 0},
      {"destroyed", count(10, 10, 40, 0, 1000), 25, 0, 10},
      {"no hit points at all", count(10, 10, 40, 0, 0), 25, 0, 0},
      {"past 2^31 before the division", count(1, 30000000, 60000000, 30000000, 60000000), 50, 50, 0},
  };
  for (const auto& c : cases) {
    const fight_hurt::RowLook look = fight_hurt::lookOf(c.row);
    EXPECT_EQ(look.damagePercent, c.damagePercent) << c.what;
    EXPECT_EQ(look.hpPercent, c.hpPercent) << c.what;
    EXPECT_EQ(look.lost, c.lost) << c.what;
  }
}

TEST_F(FightResultUITest, DamageReportNamesUnitsByKindAndDefencesByCamp) {
  // The first row of each table is taken, so the test depends on no particular id, only on neither
  // table being empty.
  const SoldierTemplate* soldier = &SoldierTemplate::Instance()->getAll().begin()->second;
  const DefenseTemplate* defence = &DefenseTemplate::Instance()->getAll().begin()->second;
  fight_hurt::RowLook unit = fight_hurt::lookOf(count(1, 0, 0, 1, 1, 1, soldier->id));
  ASSERT_NE(unit.name, nullptr);
  EXPECT_EQ(std::string(unit.name), soldier->name);
  EXPECT_EQ(unit.photoId, soldier->showImageId);
  // Camps 1, 2 and 4 each have a picture of their own for a defence; 3 stands for the rest, which
  // get picture 0 but keep the name.
  for (const int camp : {1, 2, 4, 3}) {
    const fight_hurt::RowLook look = fight_hurt::lookOf(count(1, 0, 0, 1, 1, 4, defence->id, camp));
    ASSERT_NE(look.name, nullptr);
    EXPECT_EQ(std::string(look.name), defence->name);
    const int expected = camp == 1   ? defence->combatImageIdA
                         : camp == 2 ? defence->combatImageIdZ
                         : camp == 4 ? defence->combatImageIdS
                                     : 0;
    EXPECT_EQ(look.photoId, expected) << "camp " << camp;
  }
  EXPECT_EQ(fight_hurt::lookOf(count(1, 0, 0, 1, 1, 1, 999999)).name, nullptr) << "a missing row leaves the name";
  // The soldier's id is a valid one here, so the missing name can only come from kind 7.
  EXPECT_EQ(fight_hurt::lookOf(count(1, 0, 0, 1, 1, 7, soldier->id)).name, nullptr) << "an unknown kind too";
}

TEST_F(FightResultUITest, ALongDamageReportScrollsFromItsFirstRow) {
  FightHurtCountUI* report = FightHurtCountUI::create();
  ASSERT_NE(report, nullptr);
  // Unlike the result window, which open() has to add, the report puts itself on the battle layer
  // when it is created.
  EXPECT_EQ(report->getParent(), LayerManager::BattleLayer());
  std::vector<SHurtCountData> many(20, count(10, 5, 5, 100, 100));
  report->updateView(many, {count(1, 0, 0, 1, 1)});
  auto* scroll = DisplayUtil::FindChildAs<plat::ui::ScrollView>(report->getLayoutNode(), "scroll_atk");
  ASSERT_NE(scroll, nullptr);
  // The y axis points up and the rows hang down from the grid's origin, so 20 rows need the grid
  // at the full height of the content for the first row to be at the top.
  EXPECT_FLOAT_EQ(report->getAtkGrid()->getPositionY(), 20 * FightHurtAtkItem::kHeight);
  EXPECT_FLOAT_EQ(scroll->getInnerContainerSize().height, 20 * FightHurtAtkItem::kHeight);
  // One row is lower than the view; placed at its own height it would sit at the bottom, so the
  // view's height is used instead.
  auto* short_ = DisplayUtil::FindChildAs<plat::ui::ScrollView>(report->getLayoutNode(), "scroll_def");
  EXPECT_FLOAT_EQ(report->getDefGrid()->getPositionY(), short_->getContentSize().height)
      << "a short list starts at the view's top";
  // The list shrinks; cells are reused by position.
  report->updateView({count(1, 0, 0, 1, 1)}, {});
  // The 19 rows no longer needed have to go, and an empty list has to clear the other side.
  EXPECT_EQ(report->getAtkGrid()->getItems().size(), 1u);
  EXPECT_TRUE(report->getDefGrid()->getItems().empty());
  // The log covers both updates, so paths asked for while cells are reused are checked too.
  EXPECT_EQ(missedPaths(m_log), std::vector<std::string>{});
  ASSERT_TRUE(plat::ui::tapWidget(report->getLayoutNode(), "btn_close"));
  EXPECT_EQ(report->getParent(), nullptr);
}

}  // namespace
}  // namespace zarn
