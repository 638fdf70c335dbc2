// The defender's buildings in a siege on the open battle screen: which kind
// each record makes and with what values, their start on the first hit,
// the turret's turning and the fort's all-round fire, the attackers' last
// targets, a building destroyed, and buildings that cannot be made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleHits.h"
#include "battle/DefenceFixture.h"
#include "battle/HeadlessFightModule.h"
#include "battle/actor/ActorManager.h"
#include "battle/actor/Bullet.h"
#include "battle/actor/CityDefenseActor.h"
#include "battle/actor/EffectSprite.h"
#include "battle/actor/FightActorUI.h"
#include "battle/skill/SkillData.h"
#include "data/template/DefenseTemplates.h"
#include "platform/Sprite.h"
#include "platform/ui/Text.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn {
namespace {

using test::army;
using test::cityTroop;
using test::defense;
using test::troop;

// Fights at once, on a siege field.
const char* kQuickSiege = R"({"id":61,"type":3,"fld_type":2,"play_time":90})";
// Armies that stand where they are put and never reach anything.
const std::string kStill = R"(,"m_spd":0,"rng":10,"dmg":0)";

// Battles here are opened on the full screen and stepped by hand. Unless defenders have been
// started by a first hit, their buildings only wait, which is why several tests deal a blow before
// they step frames.
class FightDefenceTest : public test::FightScreenTest {
protected:
  // The base set-up has to run first, since the look data are loaded into the m_data it provides.
  void SetUp() override {
    FightScreenTest::SetUp();
    test::loadDefenceLookData(*m_data);
  }
  // The buildings in the order they were made.
  static std::vector<CityDefenseActor*> buildings(FightModule* screen) {
    // An entry that is no city building would appear as null and keep its place, so positions
    // still match the order of the records that made a building.
    std::vector<CityDefenseActor*> out;
    for (const auto& entry : screen->actors()->defenses())
      out.push_back(dynamic_cast<CityDefenseActor*>(entry.second));
    return out;
  }
  // A hit from the attacking side's armies that names no particular army, so no army's damage
  // count is expected to change through it.
  static SHurtData blow(int64_t target, int amount) {
    SHurtData hit;
    hit.targetId = target;
    hit.hurt = amount;
    hit.attacker = true;
    hit.attackerKind = kMainArmy;
    return hit;
  }
  // A fight whose defenders wait: one still attacker at the point, the
  // given buildings, then the first hit (on the attacker) starts them.
  FightModule* standOff(const std::vector<std::string>& defenses, const plat::Vec2& attackerAt) {
    // With 5000 hit points the attacker outlives the shots of the buildings under test, so the
    // fight does not end early.
    FightModule* screen = start(kQuickSiege, troop({army(1, 101, 10101, kStill + R"(,"tot_hp":5000,"cur_hp":5000)")}),
                                cityTroop({}, defenses));
    if (!screen) return nullptr;
    screen->setFastMode(FightModule::kNormal);
    // Moved before the first hit, so the buildings choose and aim at the final position from their
    // first frame.
    screen->actors()->getActor(101)->setPosition(attackerAt);
    SHurtData first = blow(101, 1);
    screen->doActorHurt(first);
    return screen;
  }
};

TEST_F(FightDefenceTest, ASiegeMakesAFortOrATurretByTheDisplayRowForEachStandingRecord) {
  struct Case {
    const char* info;
    std::size_t made;
  };
  // Of the three records one has 0 hit points, so a siege field gives 2 buildings whatever the
  // battle type. The same records on field type 1 give none.
  const Case cases[] = {
      {kQuickSiege, 2},
      {R"({"id":62,"type":1,"fld_type":2,"pre_time":20})", 2},
      {R"({"id":63,"type":3,"fld_type":1,"play_time":90})", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.info);
    FightModule* screen = start(c.info, troop({army(1, 101, 10101)}),
                                cityTroop({army(1, 201, 40101)}, {defense(2001, 2000, 2000), defense(2101, 900, 1800),
                                                                  defense(2002, 0, 2600)}));
    ASSERT_NE(screen, nullptr);
    const std::vector<CityDefenseActor*> made = buildings(screen);
    ASSERT_EQ(made.size(), c.made) << "the record with no hit points left makes none";
    if (c.made == 0) {
      closeScreen();
      continue;
    }
    // One army on each side and two buildings.
    EXPECT_EQ(screen->actors()->allActors().size(), 4u);
    ASSERT_NE(made[0], nullptr);
    ASSERT_NE(made[1], nullptr);
    EXPECT_EQ(made[0]->getSubType(), kSubFort);
    EXPECT_EQ(made[1]->getSubType(), kSubTurret);
    EXPECT_NE(dynamic_cast<FortDefenseActor*>(made[0]), nullptr);
    auto* turret = dynamic_cast<TurretDefenseActor*>(made[1]);
    ASSERT_NE(turret, nullptr);
    for (CityDefenseActor* building : made) {
      EXPECT_EQ(building->getMainType(), kMainDefense);
      EXPECT_FALSE(building->isAttacker());
      EXPECT_GE(building->getArmyId(), 111111111111LL) << "an id handed out by the client";
      EXPECT_EQ(building->getParent(), screen->getUnitLayer());
      EXPECT_EQ(building->getShadow(), nullptr) << "buildings have no shadow";
      EXPECT_FLOAT_EQ(building->getActorRotation(), 90);
    }
    EXPECT_NE(made[0]->getArmyId(), made[1]->getArmyId());
    // The fort stands where its row starts; the turret's row moves it on.
    EXPECT_EQ(made[0]->getPosition(), plat::Vec2(520, 1900));
    EXPECT_EQ(made[1]->getPosition(), plat::Vec2(250, 1880));
    // The same address, not an equal copy: the actor works on the record in the screen's tally,
    // where the remaining hit points are later read for the report.
    EXPECT_EQ(made[0]->getDefenseData(), &screen->tally().defender.defenses[0]);
    // Faction 2's pictures, the gun on the body's tie point.
    EXPECT_EQ(made[0]->getBody()->getSpriteFrameName(), "army_defense_7002.png");
    ASSERT_NE(turret->getTurret(), nullptr);
    EXPECT_EQ(turret->getTurret()->getSpriteFrameName(), "army_defense_7112.png");
    // As a child of the body, the gun has its position and rotation relative to the body and not
    // to the field.
    EXPECT_EQ(turret->getTurret()->getParent(), turret->getBody());
    EXPECT_EQ(turret->getTurret()->getPosition(), plat::Vec2(4, 2));
    EXPECT_EQ(turret->getTurret()->getAnchorPoint(), plat::Vec2(0.25f, 0.5f));
    closeScreen();
  }
}

TEST_F(FightDefenceTest, TheSiegeIntroMarksTheBuildingsAfterTheDefendingArmies) {
  FightModule* screen = start(R"({"id":65,"type":1,"fld_type":2,"pre_time":20})", troop({army(1, 101, 10101)}),
                              cityTroop({army(1, 201, 40101)}, {defense(2001, 2000, 2000), defense(2101, 1800, 1800)}));
  ASSERT_NE(screen, nullptr);
  const std::vector<CityDefenseActor*> made = buildings(screen);
  ASSERT_EQ(made.size(), 2u);
  // The defending army comes first and the buildings follow in the order they were made.
  const plat::Vec2 expected[] = {screen->actors()->getActor(201)->getPosition(), made[0]->getPosition(),
                                 made[1]->getPosition()};
  // A mark every 0.3 s from 1.3 s on, each newest at its actor.
  int frame = 0;
  for (int mark = 0; mark < 3; ++mark) {
    // Marks fall at 1.3 s and every 0.3 s after, which is at frames 78, 96 and 114. The checks at
    // 85, 105 and 125 lie between one mark and the next, so the last child is the expected one.
    const int at = 85 + 20 * mark;
    // Steps only the difference to the previous check: 85 frames, then 20, then 20.
    m_testWorld.frames(at - frame);
    frame = at;
    ASSERT_GT(screen->getEffectLayer()->getChildrenCount(), 0u) << at;
    EXPECT_EQ(screen->getEffectLayer()->getChildren().back()->getPosition(), expected[mark]) << at;
  }
  EXPECT_EQ(screen->getPhase(), FightModule::kSiege);
  EXPECT_EQ(made[0]->getFSMState(), kStateWait) << "nothing fights during the intro";
}

TEST_F(FightDefenceTest, ABuildingTakesItsValuesFromItsRecordAndRowsAndShowsItsLevel) {
  FightModule* screen = start(kQuickSiege, troop({army(1, 101, 10101)}),
                              cityTroop({}, {defense(2002, 2400, 2600, R"(,"dmg":75,"amr":36)"),
                                             defense(2101, 900, 1800, R"(,"dmg":90,"amr":20)")}));
  ASSERT_NE(screen, nullptr);
  const std::vector<CityDefenseActor*> made = buildings(screen);
  ASSERT_EQ(made.size(), 2u);
  struct Expect {
    int tid, hp, totalHp;
    float hit, crit, armor, damage, interval, range;
    int effectType, category, level;
    const char* name;
    SCounterData counter;
  };
  // Hit points, damage and armor come from the records, and the rest from the rows. Current and
  // total hit points differ in both, so a mix-up of the two would be seen.
  const Expect expected[] = {
      {2002, 2400, 2600, 0.86f, 0.05f, 36, 75, 1.5f, 260, 1, 7, 2, "Pillbox", {2, 0, 25}},
      {2101, 900, 1800, 0.8f, 0.08f, 20, 90, 1.0f, 380, 6, 7, 1, "Flak Battery", {6, 0, 50}},
  };
  for (std::size_t i = 0; i < 2; ++i) {
    const Expect& e = expected[i];
    const CityDefenseActor* b = made[i];
    SCOPED_TRACE(e.tid);
    EXPECT_EQ(b->getTemplateId(), e.tid);
    EXPECT_EQ(b->getKindCode(), 4);
    EXPECT_EQ(b->getHp(), e.hp);
    EXPECT_EQ(b->getTotalHp(), e.totalHp);
    EXPECT_FLOAT_EQ(b->getHit(), e.hit);
    EXPECT_FLOAT_EQ(b->getCrit(), e.crit);
    EXPECT_FLOAT_EQ(b->getArmor(), e.armor);
    EXPECT_FLOAT_EQ(b->getDamage(), e.damage);
    EXPECT_FLOAT_EQ(b->getAttackInterval(), e.interval);
    EXPECT_FLOAT_EQ(b->getAttackSpeedFactor(), e.interval);
    EXPECT_FLOAT_EQ(b->getAttackRange(), e.range);
    EXPECT_FLOAT_EQ(b->getMoveSpeed(), 0);
    EXPECT_FLOAT_EQ(b->getTurnSpeed(), 30);
    EXPECT_EQ(b->getTroopNum(), 1);
    EXPECT_EQ(b->getEffectType(), e.effectType);
    EXPECT_EQ(b->getCategory(), e.category);
    EXPECT_EQ(b->getSoldierType(), 0);
    EXPECT_EQ(b->getQuality(), 0);
    EXPECT_EQ(b->getName(), e.name);
    EXPECT_EQ(b->getCounters()[0].category, e.counter.category);
    EXPECT_EQ(b->getCounters()[0].ratio, e.counter.ratio);
    EXPECT_EQ(b->getDeadEffectId(), 13001);
    EXPECT_EQ(b->getDispearEffectId(), 14001);
    // The display over a building: its bar and level, no troop number.
    FightActorUI* ui = b->getActorUI();
    ASSERT_NE(ui, nullptr) << "the fight shows the overhead bars";
    EXPECT_EQ(ui->getPosition(), plat::Vec2(0, 10));
    // The level comes from the building's row: 2002 has level 2 and shows LV.2.
    auto* level = DisplayUtil::FindChildAs<plat::ui::Text>(ui->getLayout(), "txt_level");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->getString(), "LV." + std::to_string(e.level));
    EXPECT_EQ(DisplayUtil::FindChildByName(ui->getLayout(), "txt_num"), nullptr);
  }
  // The flak battery's row lists an active skill; buildings cast none.
  EXPECT_TRUE(made[1]->getSkillDatas().empty());
}

TEST_F(FightDefenceTest, BuildingsWaitForTheFirstHitThenNeverMove) {
  FightModule* screen = start(kQuickSiege, troop({army(1, 101, 10101, kStill)}),
                              cityTroop({army(1, 201, 40101, kStill)}, {defense(2001, 2000, 2000)}));
  ASSERT_NE(screen, nullptr);
  CityDefenseActor* fort = buildings(screen).at(0);
  // Two seconds without a hit. The waiting building must not even have chosen a target, hence the
  // id 0.
  m_testWorld.frames(120);
  EXPECT_FALSE(screen->areDefendersStarted());
  EXPECT_EQ(fort->getFSMState(), kStateWait);
  EXPECT_EQ(fort->getAttackTargetId(), 0);
  // Here the first hit falls on a defender, while standOff deals it to the attacker; either one
  // starts the defenders.
  SHurtData first = blow(201, 1);
  screen->doActorHurt(first);
  EXPECT_TRUE(screen->areDefendersStarted());
  m_testWorld.frames(300);
  EXPECT_EQ(fort->getAttackTargetId(), 101) << "the only attacker";
  // The fort's range is too short for the distance, so it stays in the move state, and with a move
  // speed of 0 its position cannot change.
  EXPECT_EQ(fort->getFSMState(), kStateMove) << "out of range it waits in a move that goes nowhere";
  EXPECT_EQ(fort->getPosition(), plat::Vec2(520, 1900));
  EXPECT_FLOAT_EQ(fort->getActorRotation(), 90) << "a fort keeps its rotation";
}

TEST_F(FightDefenceTest, AFortFiresAtATargetBehindItWithoutTurning) {
  // The attacker stands 150 above the fort in y. The fort's rotation of 90 and the target's 270
  // are exactly opposite, the hardest case for a building that does not turn.
  FightModule* screen = standOff({defense(2001, 2000, 2000)}, plat::Vec2(520, 2050));
  ASSERT_NE(screen, nullptr);
  CityDefenseActor* fort = buildings(screen).at(0);
  // A few frames to choose the target and enter the attack, well before the first interval has run
  // out.
  m_testWorld.frames(3);
  EXPECT_EQ(fort->getFSMState(), kStateAttack);
  EXPECT_FLOAT_EQ(fort->getFightRotation(), 270) << "the target is straight behind";
  EXPECT_TRUE(fort->getFireReady());
  // Its first shot once the 1.5 s of its interval have passed, then one
  // every 1.5 s, never turning.
  m_testWorld.frames(97);
  EXPECT_EQ(screen->getShots(), 1);
  m_testWorld.frames(90);
  EXPECT_EQ(screen->getShots(), 2);
  EXPECT_FLOAT_EQ(fort->getActorRotation(), 90);
  // The shots leave from the body's tie point.
  const plat::Vec2 muzzle = fort->getBody()->convertToWorldSpace(plat::Vec2(4, 2));
  EXPECT_EQ(fort->getFirePoint(), muzzle);
}

TEST_F(FightDefenceTest, ATurretTurnsItsGunAtThirtyDegreesASecondAndFiresOnlyWhenAligned) {
  struct Case {
    int debuffPercent;
    float secondsToAlign;
  };
  // The attacker stands to the turret's right: rotation 0, a quarter turn
  // away from the hull's 90.
  for (const Case c : {Case{0, 3.0f}, Case{50, 6.0f}}) {
    SCOPED_TRACE(c.debuffPercent);
    FightModule* screen = standOff({defense(2101, 1800, 1800)}, plat::Vec2(450, 1880));
    ASSERT_NE(screen, nullptr);
    auto* turret = dynamic_cast<TurretDefenseActor*>(buildings(screen).at(0));
    ASSERT_NE(turret, nullptr);
    if (c.debuffPercent) {
      SkillDebuff slow;
      slow.targetId = turret->getArmyId();
      slow.kind = kDebuffTSpd;
      slow.value = c.debuffPercent;
      // Long enough to outlast the case, so the turn rate stays the same throughout.
      slow.duration = 1000;
      m_battle.addDebuff(slow);
      EXPECT_FLOAT_EQ(turret->getTurnSpeed(), 30 * (100 - c.debuffPercent) / 100.0f);
    }
    const int frames = static_cast<int>(c.secondsToAlign * 60);
    m_testWorld.frames(frames / 3);
    EXPECT_EQ(turret->getFSMState(), kStateAttack);
    EXPECT_FLOAT_EQ(turret->getFightRotation(), 0);
    // After 60 frames at full speed the gun has turned 30 of its 90 degrees and points at 60.
    EXPECT_NEAR(turret->getFireRatation(), 60, 1) << "a third of the way";
    // The gun at 60 on a hull at 90 is 30 degrees behind it, which is 330 on the full circle.
    EXPECT_NEAR(turret->getTurret()->getRotation(), 330, 1) << "the gun turns, relative to the hull";
    EXPECT_FLOAT_EQ(turret->getActorRotation(), 90) << "the hull never turns";
    EXPECT_FALSE(turret->getFireReady());
    // Stops 3 frames short. At full speed 177 frames turn 88.5 degrees, which leaves 1.5, still
    // far more than the 0.1 allowed for firing.
    m_testWorld.frames(frames - frames / 3 - 3);
    EXPECT_EQ(screen->getShots(), 0) << "not yet within 0.1 degrees";
    // Passes the alignment by 3 frames. The turret's interval of 1 second ran out during the turn,
    // so the shot follows as soon as the gun points at the target.
    m_testWorld.frames(6);
    EXPECT_TRUE(turret->getFireReady());
    EXPECT_EQ(screen->getShots(), 1);
    EXPECT_NEAR(turret->getFireRatation(), 0, 0.1f);
    const plat::Vec2 muzzle = turret->getTurret()->convertToWorldSpace(plat::Vec2(40, 1));
    EXPECT_EQ(turret->getFirePoint(), muzzle) << "from the gun's own tie point";
    closeScreen();
  }
}

TEST_F(FightDefenceTest, AttackersTurnToTheBuildingsOnlyWhenNoDefendingArmyLives) {
  FightModule* screen = start(kQuickSiege, troop({army(1, 101, 10101, kStill)}),
                              cityTroop({army(1, 201, 40101, kStill)}, {defense(2001, 2000, 2000)}));
  ASSERT_NE(screen, nullptr);
  const int64_t fort = buildings(screen).at(0)->getArmyId();
  ActorManager* actors = screen->actors();
  // The fort stands nearer the attacker than the army does.
  actors->getActor(101)->setPosition(plat::Vec2(520, 1800));
  EXPECT_EQ(actors->getAttackTarget(101), 201);
  EXPECT_EQ(actors->getAttackTarget(fort), 101) << "a building chooses among the attackers";
  SHurtData kill = blow(201, 100000);
  screen->doActorHurt(kill);
  // Holds at once, with no frame in between: the dead army no longer counts as a target although
  // its wreck has not had time to vanish.
  EXPECT_EQ(actors->getAttackTarget(101), fort);
  EXPECT_EQ(actors->getResult(), 0) << "a building still stands";
}

TEST_F(FightDefenceTest, ADestroyedBuildingKeepsItsRecordFadesAwayAndTheLastOneEndsTheSiege) {
  FightModule* screen = start(kQuickSiege, troop({army(1, 101, 10101, kStill)}),
                              cityTroop({}, {defense(2001, 2000, 2000), defense(2101, 1800, 1800)}));
  ASSERT_NE(screen, nullptr);
  const std::vector<CityDefenseActor*> made = buildings(screen);
  ASSERT_EQ(made.size(), 2u);
  const int64_t fortId = made[0]->getArmyId();
  // A building's hits count for its record, found by template id.
  SHurtData shot = BattleHits::freshHit(made[1], screen->actors()->getActor(101));
  shot.hurt = 40;
  screen->doActorHurt(shot);
  EXPECT_EQ(screen->tally().defender.defenses[1].damageDealt, 40);

  SHurtData wound = blow(fortId, 500);
  screen->doActorHurt(wound);
  EXPECT_EQ(screen->tally().defender.defenses[0].cur_hp, 1500);
  // Far more than the 1500 left; the record must stop at 0 and not go below.
  SHurtData kill = blow(fortId, 5000);
  screen->doActorHurt(kill);
  EXPECT_EQ(screen->tally().defender.defenses[0].cur_hp, 0);
  EXPECT_EQ(made[0]->getFSMState(), kStateDeath);
  // Gathered before a frame is stepped, while the effect started by the death is still in the
  // layer. Children of other types are passed over.
  std::vector<std::string> effects;
  for (plat::Node* child : screen->getEffectLayer()->getChildren())
    if (auto* effect = dynamic_cast<EffectSprite*>(child)) effects.push_back(effect->getEffectData()->id);
  EXPECT_EQ(effects, std::vector<std::string>{"13001"}) << "the wreck's effect of its display row";
  m_testWorld.frames(120);
  EXPECT_EQ(screen->actors()->getActor(fortId), nullptr) << "gone once its fade ended";
  EXPECT_EQ(screen->actors()->defenses().size(), 1u);
  EXPECT_FALSE(screen->isEnded());

  SHurtData last = blow(made[1]->getArmyId(), 5000);
  screen->doActorHurt(last);
  // The end is settled when the battle is stepped, not inside the hit, so one frame is needed
  // before it can be seen.
  m_testWorld.frames(1);
  EXPECT_TRUE(screen->isEnded());
  const std::string report = m_battle.getReport();
  EXPECT_NE(report.find("\"win\":1"), std::string::npos) << report;
  EXPECT_NE(report.find(R"("defenses":[{"tid":2001,"cur_hp":0},{"tid":2101,"cur_hp":0}])"), std::string::npos)
      << report;
}

TEST_F(FightDefenceTest, AShotAtABuildingThatFallsOrIsGoneBeforeItLandsIsDropped) {
  struct Case {
    const char* what;
    float distance;
    bool goneFirst;
  };
  // Bullets fly 1000 a second on the engine's clock; the fall and fade
  // take about 1.2 s at 2x.
  for (const Case c : {Case{"falling", 240, false}, Case{"gone", 1500, true}}) {
    SCOPED_TRACE(c.what);
    // The shooter fires only when told to.
    FightModule* screen = start(kQuickSiege,
                                troop({army(1, 101, 10101, R"(,"m_spd":0,"rng":2000,"hit":1.0,"a_spd":1000)")}),
                                cityTroop({}, {defense(2001, 2000, 2000), defense(2101, 1800, 1800)}));
    ASSERT_NE(screen, nullptr);
    // Double speed shortens the fall and fade but not the bullet's flight, and this lets the far
    // bullet arrive after its target has vanished.
    screen->setFastMode(FightModule::kDouble);
    FightActor* shooter = screen->actors()->getActor(101);
    CityDefenseActor* fort = buildings(screen).at(0);
    const int64_t fortId = fort->getArmyId();
    shooter->setPosition(fort->getPosition() - plat::Vec2(0, c.distance));
    screen->doArmyFire(shooter, fort);
    Bullet* bullet = nullptr;
    for (plat::Node* child : screen->getEffectLayer()->getChildren())
      if (auto* found = dynamic_cast<Bullet*>(child)) bullet = found;
    ASSERT_NE(bullet, nullptr);
    // Held so that its missing parent can be read after it landed. Nothing between here and the
    // release may return early, so the checks there are EXPECT.
    bullet->retain();
    SHurtData kill = blow(fortId, 5000);
    screen->doActorHurt(kill);
    // 80 frames are about 1.33 s, past the fade and before the far bullet's landing. After 5
    // frames the near target is still registered.
    m_testWorld.frames(c.goneFirst ? 80 : 5);
    EXPECT_EQ(screen->actors()->getActor(fortId) == nullptr, c.goneFirst);
    // Brings the totals to 180 and 105 frames, beyond both landings at about 90 and 15.
    m_testWorld.frames(100);
    EXPECT_EQ(bullet->getParent(), nullptr) << "the bullet has landed";
    bullet->release();
    EXPECT_EQ(screen->tally().attacker.armies[0].damageDealt, 0) << "a dropped hit is not counted";
    EXPECT_EQ(screen->tally().defender.defenses[1].cur_hp, 1800) << "nor taken by another building";
    // The second building still stands, so the siege goes on.
    EXPECT_FALSE(screen->isEnded());
    closeScreen();
  }
}

TEST_F(FightDefenceTest, TheLastAttackerAndTheLastBuildingFallingInOneFrameIsADefenceWin) {
  FightModule* screen = start(kQuickSiege, troop({army(1, 101, 10101, kStill)}),
                              cityTroop({}, {defense(2001, 2000, 2000)}));
  ASSERT_NE(screen, nullptr);
  SHurtData building = blow(buildings(screen).at(0)->getArmyId(), 5000);
  SHurtData attacker = blow(101, 5000);
  // Both fall before the next frame. The building goes first, so a result settled at the moment of
  // each hit would give the attack the win and fail the test.
  screen->doActorHurt(building);
  screen->doActorHurt(attacker);
  m_testWorld.frames(1);
  ASSERT_TRUE(screen->isEnded());
  EXPECT_NE(m_battle.getReport().find("\"win\":0"), std::string::npos) << m_battle.getReport();
}

TEST_F(FightDefenceTest, ABuildingWithoutItsLookDataOrPicturesIsNotMadeAndTheRestFight) {
  // Rows of faction 2 whose pictures are missing in turn.
  auto addBuilding = [](int tid, int picture, int turret) {
    // Rows are copied from a working turret, so only the picture under test can be the reason for
    // the failure. The picture id in the template is set to the new id, which links it to the new
    // display row.
    DefenseTemplate row = *DefenseTemplate::Instance()->get(2101);
    row.id = tid;
    row.combatImageIdZ = tid;
    DefenseTemplate::Instance()->add(row);
    DefenseShowData show = *DefenseShowData::Instance()->get(7012);
    show.id = tid;
    show.combatImageId = picture;
    show.turretImageId = turret;
    DefenseShowData::Instance()->add(show);
  };
  struct Case {
    const char* what;
    int picture, turret;
    const char* logged;
  };
  const Case cases[] = {
      {"no look record and no record 0", 7990, 0, "has no look data for picture 7990"},
      {"a look record but no body picture", 7992, 0, "has no picture 7992"},
      {"no turret picture", 7012, 7991, "has no turret picture 7991"},
  };
  int tid = 2990;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The id is raised before use, so the cases get 2991, 2992 and 2993 and do not share rows.
    addBuilding(++tid, c.picture, c.turret);
    // Emptied before the start, because the buildings are made, and their failures logged, while
    // the screen opens.
    m_log.clear();
    FightModule* screen = start(kQuickSiege, troop({army(1, 101, 10101)}),
                                cityTroop({}, {defense(tid, 1000, 1000), defense(2001, 2000, 2000)}));
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(m_log.contains(c.logged)) << testing::PrintToString(m_log.lines());
    // The failed building stands first in the list and the fort second, so this also shows that a
    // failure does not stop the records after it.
    ASSERT_EQ(screen->actors()->defenses().size(), 1u) << "nothing registered for the failed one";
    EXPECT_EQ(buildings(screen).at(0)->getTemplateId(), 2001);
    // The attacker's army and the fort; the failed building must not be left in the common list
    // either.
    EXPECT_EQ(screen->actors()->allActors().size(), 2u);
    closeScreen();
  }
}

// The headless screen makes the same buildings and starts them with the
// armies.
using HeadlessDefenceTest = test::HeadlessBattleTest;

TEST_F(HeadlessDefenceTest, AHeadlessSiegeFieldsTheBuildingsFromTheStart) {
  // This fixture lacks the set-up of the screen tests above, so the look data have to be loaded by
  // the test itself.
  test::loadDefenceLookData(*m_data);
  struct Case {
    const char* info;
    std::size_t made;
  };
  for (const Case c : {Case{kQuickSiege, 2}, Case{R"({"id":64,"type":3,"fld_type":1,"play_time":90})", 0}}) {
    SCOPED_TRACE(c.info);
    auto* screen = open(c.info, troop({army(1, 101, 10101)}),
                        cityTroop({army(1, 201, 40101)}, {defense(2001, 2000, 2000), defense(2101, 1800, 1800),
                                                          defense(2002, 0, 2600)}));
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->actors()->defenses().size(), c.made);
    // Checked before the first step: no hit has fallen, and yet the buildings are past the waiting
    // state that they keep on the open screen.
    for (const auto& entry : screen->actors()->defenses()) EXPECT_EQ(entry.second->getFSMState(), kStateMove);
    runToEnd(screen);
    // A result of 0 means undecided, so the battle must end with a winner, with or without
    // buildings.
    EXPECT_NE(screen->result(), 0);
    closeScreen();
  }
}

}  // namespace
}  // namespace zarn
