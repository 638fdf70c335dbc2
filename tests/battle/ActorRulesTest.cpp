// The actors' rules on real ground kinds: behaviour arbitration, turning,
// targeting, collisions, landing, the damage formula, reductions in order,
// the effect stores and their clock, and units dying in the middle of it.
#include <gtest/gtest.h>

#include <climits>
#include <cstdarg>
#include <limits>
#include <string>
#include <vector>

#include "battle/BattleRecorder.h"
#include "battle/HeadlessBattle.h"
#include "battle/actor/EffectSprite.h"
#include "battle/actor/FightActorFSM.h"
#include "battle/actor/FightActorUI.h"
#include "platform/Sprite.h"
#include "platform/ui/LoadingBar.h"
#include "platform/ui/Text.h"
#include "ui/framework/DisplayUtil.h"
#include "battle/actor/RegularArmyActor.h"
#include "core/IResponder.h"
#include "net/protocol/ProtocolFixture.h"

namespace zarn {
namespace {

using test::army;
using test::troop;

// The fixture for the actor rules. It opens small battles without a display and reads actors back
// by army id, on soldier rows it defines itself, so the exact damage figures below rest on these
// rows and on the army fields each test sets.
class ActorRulesTest : public test::HeadlessBattleTest {
protected:
  void SetUp() override {
    HeadlessBattleTest::SetUp();
    // A counter row and its targets, all on the car's picture.
    addRow(90001, 9, 0, {{3, 0, 20}, {3, 5, 50}});
    // The targets differ in what the counter row matches. 90002 is category 3 and type 5, which
    // fits both pairs, and the exact pair wins alone: 300 becomes 450, not the 510 that adding 20
    // and 50 percent would give. 90003 fits only the pair with type 0, so 360. Category 7 fits
    // none and shows the plain figure.
    addRow(90002, 3, 5, {});
    addRow(90003, 3, 2, {});
    addRow(90004, 7, 0, {});
  }
  // Registers a soldier row with up to three counter pairs, each a category, a type and a ratio in
  // percent. A type of 0 stands for the whole category.
  static void addRow(int id, int category, int type, std::vector<SCounterData> counters) {
    SoldierTemplate row;
    row.id = id;
    row.category = category;
    row.soldierType = type;
    row.combatImageId = 102;
    row.attackSpeed = 1.0f;
    // Pads a short list with zeroed pairs, and cuts a longer one to three. Without it the fixed
    // indexes below would read past the end for the rows given no counters.
    counters.resize(3);
    row.srCategory1 = counters[0].category, row.srType1 = counters[0].type, row.srRatio1 = counters[0].ratio;
    row.srCategory2 = counters[1].category, row.srType2 = counters[1].type, row.srRatio2 = counters[1].ratio;
    row.srCategory3 = counters[2].category, row.srType3 = counters[2].type, row.srRatio3 = counters[2].ratio;
    SoldierTemplate::Instance()->add(row);
  }
  // Computes a hit's damage between two actors named by army id, without sending it through
  // arrival, so one pair can be asked again and again. The added ratio and the skill's own ratio
  // are percentages, while addDmg is a flat amount put on after the ratio: 300 with 50 and 10
  // gives 300 x 1.5 + 10 = 460.
  int hit(long long attacker, long long target, float addDmgRatio = 0, float addDmg = 0, float dmgRatio = 0) {
    SHurtData h = BattleHits::freshHit(actor(attacker), actor(target));
    return m_battle.damage(h, actor(attacker), actor(target), addDmgRatio, addDmg, dmgRatio);
  }
};

// Each case puts a unit into a current behaviour, makes one request and checks three things: the
// answer, the state, and what waits in the queue. Every case has its own unit, so nothing queued
// by one case can reach the next.
TEST_F(ActorRulesTest, BehaviourArbitration) {
  struct Case {
    const char* name;
    SActorBehavior current;
    SActorBehavior request;
    bool accepted;
    int stateAfter;
    int queuedAfter;
  };
  using H = ActorBehaviorHelper;
  // Accepted does not mean started. An attack answers true to cooperation but stays in the attack
  // state with the move queued, while coma and death replace it at once and leave the queue empty.
  const Case cases[] = {
      {"wait gives way to a move", H::Make(kStateWait, false), H::Make(kStateMove, false, kTaskAttackMove), true,
       kStateMove, kStateNone},
      {"a march ignores cooperation", H::Make(kStateMove, true, kTaskMarch, 3), H::Make(kStateMove, false, kTaskCooperate),
       false, kStateMove, kStateNone},
      {"a march ignores coma", H::Make(kStateMove, true, kTaskMarch, 3), H::Make(kStateComa, false), false, kStateMove,
       kStateNone},
      {"a march takes death at once", H::Make(kStateMove, true, kTaskMarch, 3), H::Make(kStateDeath, true), true,
       kStateDeath, kStateNone},
      {"an attack queues cooperation", H::Make(kStateAttack, false), H::Make(kStateMove, false, kTaskCooperate), true,
       kStateAttack, kStateMove},
      {"an attack takes coma at once", H::Make(kStateAttack, false), H::Make(kStateComa, false), true, kStateComa,
       kStateNone},
      {"death refuses death", H::Make(kStateDeath, true), H::Make(kStateDeath, true), false, kStateDeath, kStateNone},
      {"coma refuses a lower move", H::Make(kStateComa, false), H::Make(kStateMove, false, kTaskAttackMove), false,
       kStateComa, kStateNone},
  };
  std::string armies;
  std::vector<std::string> list;
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) list.push_back(army(i, 100 + i, 10201));
  ASSERT_NE(open("{}", troop(list), "{}", false), nullptr);
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    FightActorFSM* fsm = actor(100 + i)->getFSM();
    // The starting behaviour goes through the same arbitration as the request. It must be accepted
    // and show as the state, or the case would test a request against the wrong starting point.
    ASSERT_TRUE(fsm->addBehavior(c.current));
    ASSERT_EQ(fsm->getState(), c.current.state);
    EXPECT_EQ(fsm->addBehavior(c.request), c.accepted);
    EXPECT_EQ(fsm->getState(), c.stateAfter);
    EXPECT_EQ(fsm->next().state, c.queuedAfter);
  }
}

TEST_F(ActorRulesTest, TurningAndFiringAngles) {
  ASSERT_NE(open("{}", troop({army(0, 1, 10201), army(1, 2, 10101)}), "{}", false), nullptr);
  auto* car = dynamic_cast<CarActor*>(actor(1));
  auto* tank = dynamic_cast<TankActor*>(actor(2));
  ASSERT_NE(car, nullptr);
  ASSERT_NE(tank, nullptr);
  // 350 to 10 goes through 0: after 10 degrees of turning the hull is at 0.
  car->resetRotation(350);
  car->addBehavior(ActorBehaviorHelper::Make(kStateMove, true, kTaskMarch, 100, plat::Vec2(10000, 0)));
  car->setMoveRotation(10);
  // At 90 degrees a second, 10/90 s is 10 degrees of turning. From 350 the short way to 10 is 20
  // degrees up through 0, so the hull stands halfway, and its angle must read 0 and not 360. The
  // long way round would give 340.
  car->process(10.0f / 90);
  EXPECT_NEAR(car->getActorRotation(), 0, 1e-3);
  // 359.9 against 0.1 is not move-ready: the difference is not wrapped.
  car->resetRotation(0.1f);
  car->setFightRotation(359.9f);
  EXPECT_FALSE(car->getMoveReady());
  // A tank aims with its turret: fire-ready when the aim is on the fight
  // rotation, whatever the hull.
  tank->resetRotation(90);
  tank->setFightRotation(100);
  EXPECT_FALSE(tank->getFireReady());
  tank->process(0.05f);
  // The turret angle is relative to the hull: at 90 degrees a second, 0.05 s gives 4.5 of the 10
  // degrees needed. The next 0.1 s would allow 9 more but only 5.5 are left, so the turret must
  // stop on the aim and not swing past it.
  EXPECT_NEAR(tank->getTurretRotation(), 4.5f, 1e-3);
  tank->process(0.1f);
  EXPECT_NEAR(CalculateUtil::NormalizeRotation(tank->getActorRotation() + tank->getTurretRotation()), 100, 1e-3);
  EXPECT_TRUE(tank->getFireReady());
  EXPECT_FLOAT_EQ(tank->getActorRotation(), 90);
}

TEST_F(ActorRulesTest, TargetsByScoreInRegistrationOrderAndBuildingsOnlyAfterArmies) {
  // Two defenders at the same spots mirrored: the score ties and the one
  // registered first wins, whatever its id.
  test::FakeFightModule* screen =
      open("{}", troop({army(1, 5, 10201)}), troop({army(1, 900, 10201), army(2, 100, 10201)}), false);
  ASSERT_NE(screen, nullptr);
  ActorManager* actors = screen->actors();
  // Both defenders stand 300 ahead and 100 to the side of unit 5, one left and one right. 900
  // comes first in the defenders' list and has the higher id, so a choice by lowest id would fail
  // here.
  actor(5)->setPosition(300, 600);
  actor(900)->setPosition(200, 900);
  actor(100)->setPosition(400, 900);
  EXPECT_EQ(actors->getAttackTarget(5), 900);
  // Nearness counts, sideways offset twice.
  actor(100)->setPosition(300, 1000);
  // 100 now stands 400 straight ahead, while 900 is only about 316 away but 100 to the side. Plain
  // distance would still pick 900.
  EXPECT_EQ(actors->getAttackTarget(5), 100);
  // The dead are not chosen; with none left the answer is 0.
  actor(100)->setHp(0);
  EXPECT_EQ(actors->getAttackTarget(5), 900);
  actor(900)->setHp(0);
  EXPECT_EQ(actors->getAttackTarget(5), 0);
  // Zero hit points are enough to decide the battle's result. No death behaviour and no removal
  // from the registry has happened yet.
  EXPECT_EQ(actors->getResult(), 1);
  // A defender chooses among the attackers.
  EXPECT_EQ(actors->getAttackTarget(900), 5);
  // An id with no actor gives 0, the same answer as having no target left. The query for 900 above
  // still finds 5 although 900 has no hit points, so the choice looks at the state of the targets
  // and not of the one asking.
  EXPECT_EQ(actors->getAttackTarget(12345), 0);
}

TEST_F(ActorRulesTest, RegistrationRefusals) {
  // Row 90005 shows a picture the look data do not know (and there is no
  // record 0 to fall back on).
  SoldierTemplate unknown = *SoldierTemplate::Instance()->get(90004);
  unknown.id = 90005;
  unknown.combatImageId = 2;
  SoldierTemplate::Instance()->add(unknown);
  // One good army and two that cannot be built. The battle must still open with the good one, and
  // each refusal must leave a log line naming its army.
  test::FakeFightModule* screen =
      open("{}", troop({army(1, 5, 10201), army(2, 6, 55555), army(3, 7, 90005)}), "{}", false);
  ASSERT_NE(screen, nullptr);
  ActorManager* actors = screen->actors();
  EXPECT_EQ(actors->allActors().size(), 1u);
  EXPECT_TRUE(m_log.contains("[ActorFactory::CreateActor] army 6 has no soldier row"));
  EXPECT_TRUE(m_log.contains("[RegularArmyActor::init] army 7 has no look data for picture 2"));
  // Offers army 5 a second time under the id already registered. The refusal returns null and must
  // leave both the registry and the attackers' list at one entry, which the last two checks
  // confirm.
  BattleArmyData copy = m_battle.getAttacker().armies[0];
  EXPECT_EQ(actors->createActor(&copy, true), nullptr);
  EXPECT_TRUE(m_log.contains("FightActorManager::CreateActor actor 5 has been exist!!"));
  EXPECT_EQ(actors->allActors().size(), 1u);
  EXPECT_EQ(actors->attackers().size(), 1u);
}

TEST_F(ActorRulesTest, CollisionsAheadBlockAndWrecksToo) {
  test::FakeFightModule* screen = open("{}", troop({army(1, 5, 10201), army(2, 6, 10201)}), "{}", false);
  ASSERT_NE(screen, nullptr);
  FightActor* mover = actor(5);
  FightActor* other = actor(6);
  // The sum comes from the units themselves, so the cases state only the gap between the two
  // circles and hold whatever radius the picture gives.
  const float radii = mover->getCollisionRadius() + other->getCollisionRadius();
  struct Case {
    float dx, dy;
    plat::Vec2 dir;
    float distance;
    long long blocker;
  };
  // A gap of 5 or less counts as contact and gives distance 0. Above that the record holds the
  // full gap and still names the blocker, so a blocker id alone does not mean the mover is
  // stopped. With nothing ahead the record reads 10000 and 0. The sideways case shows that the gap
  // is taken between the circles, not along the heading.
  const Case cases[] = {
      {0, radii + 5, plat::Vec2(0, 1), 0, 6},        // within the gap: blocked
      {0, radii + 5.5f, plat::Vec2(0, 1), 5.5f, 6},  // just outside: free for 5.5
      {0, -(radii + 1), plat::Vec2(0, 1), 10000, 0},  // behind: not seen
      {radii + 6, 0, plat::Vec2(0, 1), 6, 6},         // at 90 degrees: still ahead
  };
  for (const Case& c : cases) {
    mover->setPosition(300, 300);
    other->setPosition(300 + c.dx, 300 + c.dy);
    SCollisionData record;
    mover->collisionTest(c.dir, record);
    EXPECT_NEAR(record.distance, c.distance, 1e-3) << c.dx << "," << c.dy;
    EXPECT_EQ(record.blockerId, c.blocker);
  }
  // Hit points of 0 do not take a unit out of the way. Until it leaves the registry it blocks
  // movers and can still be found under a point.
  other->setHp(0);
  other->setPosition(300, 300 + radii);
  SCollisionData record;
  mover->collisionTest(plat::Vec2(0, 1), record);
  EXPECT_EQ(record.blockerId, 6);
  EXPECT_EQ(screen->actors()->getActorUnderPoint(plat::Vec2(300, 300 + radii + 34)), other);
  EXPECT_EQ(screen->actors()->getActorUnderPoint(plat::Vec2(900, 900)), nullptr);
}

TEST_F(ActorRulesTest, AMarchingUnitRaisesDustThatGoesWhenItStops) {
  // A defender far away keeps the battle going.
  test::FakeFightModule* screen = open("{}", troop({army(1, 5, 10201)}), troop({army(15, 9, 10201)}), false);
  ASSERT_NE(screen, nullptr);
  FightActor* unit = actor(5);
  // The hull is set to the marching direction first, so the steps below are spent moving and not
  // turning.
  unit->resetRotation(270);  // facing up the field, where it marches
  unit->beginMarch();
  for (int i = 0; i < 30; ++i) screen->step(test::TestWorld::kDt);
  EXPECT_TRUE(unit->hasTrackEffect());
  EXPECT_GT(screen->tracks(), 0);
  ASSERT_EQ(unit->getBody()->getChildren().size(), 1u);
  auto* dust = dynamic_cast<EffectSprite*>(unit->getBody()->getChildren()[0]);
  ASSERT_NE(dust, nullptr);
  EXPECT_EQ(dust->getEffectData()->prefix, "yangchen");
  // No step runs between this request and the checks, so the dust must be taken off by the change
  // of state itself and not by a later update.
  unit->addBehavior(ActorBehaviorHelper::Make(kStateDeath, true));
  EXPECT_FALSE(unit->hasTrackEffect());
  EXPECT_TRUE(unit->getBody()->getChildren().empty());
}

TEST_F(ActorRulesTest, LandingPlaces) {
  test::FakeFightModule* screen = open("{}", troop({army(1, 5, 10201)}), "{}", false);
  ASSERT_NE(screen, nullptr);
  ActorManager* actors = screen->actors();
  FightActor* unit = actor(5);
  unit->setPosition(5000, 5000);  // off the grid: everything free
  // Landing places are centres of cells 50 wide. 310 / 50 lies in column 6, whose centre is 6 x 50
  // + 25 = 325, and 420 / 50 lies in row 8, whose centre is 425.
  EXPECT_EQ(actors->getAirBornePos2(plat::Vec2(310, 420)), plat::Vec2(325, 425));
  // A unit on the spot: the first free 3 x 3 area in breadth-first order
  // lies three rows up.
  unit->setPosition(325, 425);
  // Three rows of 50 take 425 to 275. One or two rows away, the 3 x 3 area would still touch the
  // unit's own surroundings.
  EXPECT_EQ(actors->getAirBornePos2(plat::Vec2(310, 420)), plat::Vec2(325, 275));
  // A point outside the field is first brought to the nearest cell: x to column 0 with centre 25,
  // y to row 37 with centre 37 x 50 + 25 = 1875. The corner cell itself is a valid answer, though
  // its 3 x 3 area reaches over the edge.
  EXPECT_EQ(actors->getAirBornePos2(plat::Vec2(-40, 99999)), plat::Vec2(25, 1875));
}

struct DamageCase {
  const char* name;
  long long attacker;
  long long target;
  float addDmgRatio, addDmg, dmgRatio;
  int hurt;
};

TEST_F(ActorRulesTest, TheDamageFormula) {
  const std::string c = ",\"crt\":0";
  test::FakeFightModule* screen = open(
      "{}",
      troop({army(0, 1, 90001, c), army(1, 2, 90001, c + ",\"cur_hp\":150"), army(2, 3, 90001, c + ",\"tot_hp\":0,\"cur_hp\":40"),
             army(3, 4, 90001, c + ",\"tot_hp\":0,\"cur_hp\":0"), army(4, 5, 90001, c + ",\"dmg\":1e9,\"num\":100000")}),
      troop({army(0, 11, 90004), army(1, 12, 90004, ",\"amr\":10000"), army(2, 13, 90002), army(3, 14, 90003)},
            "\"amr_ratio\":1.0,"),
      false);
  ASSERT_NE(screen, nullptr);
  // The plain 300 is three units of 100. Half the hit points leave 1.5 units, rounded up to 2,
  // hence 200. The armour case gives 300 x 0.625 = 187.5, cut to 187. A total of 0 cannot be
  // divided by, so any hit points left count as full strength and none count as 0. The largest
  // attacker would deal 1e14, which is held at INT_MAX.
  const DamageCase cases[] = {
      {"plain", 1, 11, 0, 0, 0, 300},
      {"half hit points: ceil(1.5) units", 2, 11, 0, 0, 0, 200},
      {"armour 10000: reduction 0.375", 1, 12, 0, 0, 0, 187},
      {"counter pair of category and type", 1, 13, 0, 0, 0, 450},
      {"counter pair of category only", 1, 14, 0, 0, 0, 360},
      {"no total: full strength", 3, 11, 0, 0, 0, 300},
      {"no total, no hit points", 4, 11, 0, 0, 0, 0},
      {"past the int range", 5, 11, 0, 0, 0, INT_MAX},
      {"skill with added ratio", 1, 11, 50, 10, 0, 460},
      {"skill with its own ratio", 1, 11, 0, 0, 200, 600},
  };
  for (const DamageCase& d : cases) EXPECT_EQ(hit(d.attacker, d.target, d.addDmgRatio, d.addDmg, d.dmgRatio), d.hurt) << d.name;
  // Test mode records each computation.
  EXPECT_EQ(m_battle.getRecorder()->getLines().size(), std::size(cases));
  // Searching backwards from position 0 can only match at the start, so this tests the beginning
  // of the line. It stops after the original damage, which leaves the later fields free to differ.
  EXPECT_EQ(m_battle.getRecorder()->getLines()[0].rfind("BATTLE_DAMAGE:[atk:1, tgt:11, hurt:300, oriDmg:300.00,", 0), 0u);
}

TEST_F(ActorRulesTest, PassivesOfLostHitPoints) {
  ASSERT_NE(open("{}", troop({army(0, 1, 90001, ",\"crt\":0,\"tot_hp\":100,\"cur_hp\":65,\"num\":100")}),
                 troop({army(0, 11, 90004)}), false),
            nullptr);
  SkillPassive p;
  p.casterId = p.targetId = 1;
  p.kind = 1;
  p.value1 = 10;
  p.value2 = 5;
  // Put straight into the store, since only the lookup and its place in the formula are tested
  // here.
  m_battle.getPassives().push_back(p);
  // 35 of 100 hit points are lost, at 5 percent for every 10: 35 x 5 / 10 = 17.5, cut to 17.
  // Counting whole tens only would give 0.15, and keeping the fraction 0.175.
  EXPECT_FLOAT_EQ(m_battle.getPassiveDmgRatio(1, 65, 100), 0.17f);
  // 100 x 1 x ceil(65) x (1 + 0.17), in floats: 7604.99..., cut to 7604.
  EXPECT_EQ(hit(1, 11), 7604);
}

// Each section loads one kind of effect on army 11, sends hits through and clears the store, so an
// effect left over cannot change the next section's figures. The arrival at the end runs with none
// left.
TEST_F(ActorRulesTest, AHitArrivesThroughReduceShieldAndAbsorbInOrder) {
  test::FakeFightModule* screen =
      open("{}", troop({army(0, 1, 90001)}), troop({army(0, 11, 90004), army(1, 12, 90004)}), false);
  ASSERT_NE(screen, nullptr);
  auto buff = [](long long caster, long long target, int kind, int value, float duration = 100) {
    SkillBuff b;
    b.casterId = caster;
    b.targetId = target;
    b.kind = kind;
    // Effects with the same caster, target and effect type replace each other. Mixing the value in
    // keeps the shields of 30 and 100 apart, as 30 and 100 give different types.
    b.effectType = kind * 10 + value;
    b.value = value;
    b.duration = duration;
    // A reduction starts inactive and the first hit wakes it. Its value then cuts hits on the
    // holder, while value2 lowers the holder's own damage ratio: 20 shows as -0.2, but only after
    // the hit.
    b.active = kind != kBuffReduceDmg;
    return b;
  };
  SkillBuff reduce = buff(11, 11, kBuffReduceDmg, 50);
  reduce.value2 = 20;
  m_battle.addBuff(reduce);
  SHurtData h = BattleHits::freshHit(actor(1), actor(11));
  h.hurt = 120;
  EXPECT_FLOAT_EQ(m_battle.getBuffDmgRatio(11), 0);
  m_battle.arriveHurt(h, actor(11));
  EXPECT_EQ(h.hurt, 60);
  EXPECT_FLOAT_EQ(m_battle.getBuffDmgRatio(11), -0.2f);  // active from the first hit
  m_battle.removeBuffOfArmy(11);

  SkillBuff s30 = buff(11, 11, kBuffShield, 30);
  SkillBuff s100 = buff(11, 11, kBuffShield, 100);
  m_battle.addBuff(s30);
  m_battle.addBuff(s100);
  h.hurt = 50;
  m_battle.arriveHurt(h, actor(11));
  EXPECT_EQ(h.hurt, 0);
  ASSERT_EQ(m_battle.getBuffArray(11).size(), 1u);
  // Shields are used in the order they were added. The hit of 50 uses up the 30, which is removed,
  // and takes 20 from the 100, leaving 80.
  EXPECT_EQ(m_battle.getBuffArray(11)[0].value, 80);
  m_battle.removeBuffOfArmy(11);

  // 12 guards 11: the first 40 is taken, the next hit ends the guard.
  SkillBuff guard = buff(12, 11, kBuffAbsorb, 100);
  m_battle.addBuff(guard);
  h.hurt = 40;
  m_battle.arriveHurt(h, actor(11));
  EXPECT_EQ(h.hurt, 0);
  EXPECT_EQ(m_battle.getBuffArray(11)[0].value, 60);
  h.hurt = 70;
  m_battle.arriveHurt(h, actor(11));
  // Only 60 of the guard was left against a hit of 70. The 10 beyond it do not pass through to
  // army 11; the guard takes the whole hit and ends.
  EXPECT_EQ(h.hurt, 0);
  EXPECT_TRUE(m_battle.getBuffArray(11).empty());
  // The arrival takes the blow and the report counts it before reductions.
  h.hurt = 70;
  SBattleTally tally;
  tally.attacker = m_battle.getAttacker();
  EXPECT_TRUE(BattleHits::arrive(h, &tally));
  EXPECT_EQ(actor(11)->getHp(), 230);
  EXPECT_EQ(tally.attacker.armies[0].damageDealt, 70);
  // A hit on a unit already at 0 is refused, and the refusal must also keep it out of the tally,
  // or the report would count damage dealt to a wreck.
  actor(11)->setHp(0);
  EXPECT_FALSE(BattleHits::arrive(h, &tally));
  EXPECT_EQ(tally.attacker.armies[0].damageDealt, 70);
}

TEST_F(ActorRulesTest, AReductionNeverTurnsAHitIntoHealingNorPastTheIntRange) {
  test::FakeFightModule* screen = open("{}", troop({army(0, 1, 90001)}), troop({army(0, 11, 90004)}), false);
  ASSERT_NE(screen, nullptr);
  struct Case {
    int percent;  // the kind-8 buff's value
    int hurt;
    int after;
    int hp;  // of 300, once the hit has arrived
  };
  // The hit is scaled by (100 - percent) / 100 and held between 0 and the int maximum. 150 percent
  // would make 100 into -50, which would heal, so it stops at 0. With -2000000000 the 120 grows to
  // about 2.4e9, more than an int holds.
  const Case cases[] = {
      {50, 120, 60, 240},
      {100, 120, 0, 300},
      {150, 100, 0, 300},
      {100000, 100, 0, 300},
      {-50, 100, 150, 150},
      {-2000000000, 120, std::numeric_limits<int>::max(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    // Each case starts from full hit points with only its own reduction in the store.
    m_battle.removeBuffOfArmy(11);
    actor(11)->setHp(300);
    SkillBuff reduce;
    reduce.casterId = 11;
    reduce.targetId = 11;
    reduce.kind = kBuffReduceDmg;
    reduce.value = c.percent;
    reduce.duration = 100;
    m_battle.addBuff(reduce);
    SHurtData h = BattleHits::freshHit(actor(1), actor(11));
    h.hurt = c.hurt;
    m_battle.arriveHurt(h, actor(11));
    EXPECT_EQ(h.hurt, c.after);
    // arriveHurt has overwritten the amount in place. The raw hit is put back because arrive
    // applies the reduction itself, and would otherwise apply it a second time.
    h.hurt = c.hurt;
    BattleHits::arrive(h, nullptr);
    EXPECT_EQ(actor(11)->getHp(), c.hp);
    EXPECT_LE(actor(11)->getHp(), actor(11)->getTotalHp());
  }
}

// Counts the effect events and, on each, changes the stores the way a
// screen reacting to them might.
class StoreChanger : public IResponder {
public:
  explicit StoreChanger(BattleManager& battle) : m_battle(battle) {}
  void listResponder() override { m_responderIds = {130001, 130002, 130003, 130004}; }
  // Each event carries one pointer, to a SkillBuff for the first two ids and to a SkillDebuff for
  // the other two, so the id must choose the cast.
  void handleResponder(int id, ...) override {
    va_list args;
    va_start(args, id);
    const void* record = va_arg(args, const void*);
    va_end(args);
    long long target = 0;
    if (id == 130001 || id == 130002) {
      const auto* buff = static_cast<const SkillBuff*>(record);
      m_battle.removeBuffOfArmy(buff->targetId);
      // Grow and shrink the store: its elements move.
      std::vector<SkillBuff>& store = m_battle.getBuffArray(buff->targetId);
      // Shrinking to fit may move the elements again. A reference or iterator the sender still
      // held into the store would dangle. The record is also read after its effects were removed,
      // so the sender has to pass one that does not live in the store.
      store.resize(store.size() + 64);
      store.resize(store.size() - 64);
      store.shrink_to_fit();
      target = buff->targetId;
    } else {
      const auto* debuff = static_cast<const SkillDebuff*>(record);
      m_battle.removeDebuffOfArmy(debuff->targetId);
      target = debuff->targetId;
    }
    seen.push_back(std::to_string(id) + ":" + std::to_string(target));
  }
  std::vector<std::string> seen;

private:
  BattleManager& m_battle;
};

TEST_F(ActorRulesTest, EffectEventsSurviveReceiversThatChangeTheStores) {
  ASSERT_NE(open("{}", troop({army(0, 1, 90001)}), troop({army(0, 11, 90004)}), false), nullptr);
  StoreChanger changer(m_battle);
  // The receiver is a local registered by address, so it must be removed again before the test
  // ends.
  ResponderManager::add(&changer);
  SkillBuff b;
  b.casterId = 1;
  b.targetId = 1;
  b.kind = kBuffDmg;
  b.duration = 0.05f;
  m_battle.addBuff(b);
  SkillDebuff d;
  d.casterId = 1;
  d.targetId = 11;
  d.kind = kDebuffArmor;
  d.duration = 0.05f;
  m_battle.addDebuff(d);
  SkillBuff b2 = b;
  b2.targetId = 1;
  b2.effectType = 2;
  // The receiver emptied both stores when the effects were added. These direct pushes raise no
  // event of their own and give the clock something to expire, so four events are expected and not
  // six.
  m_battle.getBuffArray(1).push_back(b2);
  m_battle.getDebuffArray(11).push_back(d);
  m_testWorld.frames(30);
  ResponderManager::remove(&changer);
  EXPECT_EQ(changer.seen, (std::vector<std::string>{"130001:1", "130003:11", "130002:1", "130004:11"}));
}

TEST_F(ActorRulesTest, EffectClockDotAndDispel) {
  test::FakeFightModule* screen =
      open("{\"play_time\":1000}", troop({army(0, 1, 90001)}), troop({army(0, 11, 90004)}), false);
  ASSERT_NE(screen, nullptr);
  // The same caster and effect on the same target replaces, without expiry.
  test::EventRecorder events({kEventBuffAdded, kEventBuffExpired});
  SkillBuff b;
  b.casterId = 1;
  b.targetId = 1;
  b.kind = kBuffDmg;
  b.effectType = 7;
  b.value = 20;
  b.duration = 10;
  m_battle.addBuff(b);
  // The second add raises its own event but leaves one entry, so the ratio below stays 0.2 and
  // does not double to 0.4.
  m_battle.addBuff(b);
  EXPECT_EQ(m_battle.getBuffArray(1).size(), 1u);
  EXPECT_FLOAT_EQ(m_battle.getBuffDmgRatio(1), 0.2f);
  // A DOT of 5 s ticking each second; one of interval 0 never ticks.
  SkillDebuff dot;
  dot.casterId = 1;
  dot.targetId = 11;
  dot.kind = kDebuffDot;
  dot.effectType = 1;
  dot.value2 = 1;
  dot.duration = 5;
  dot.tickDamage = 9;
  m_battle.addDebuff(dot);
  SkillDebuff still = dot;
  // A different effect type, so it stands beside the ticking one instead of replacing it.
  still.effectType = 2;
  still.value2 = 0;
  m_battle.addDebuff(still);
  int ticks = 0;
  int frames = 0;
  // The fight runs at 4x; the effects keep real time: 10 s of buff are 600
  // frames of 1/60 s, 40 s of fight.
  while (!m_battle.getBuffArray(1).empty() && frames < 2000) {
    // The frame drives the effects' clock and the step drives the fight, so both run once per turn
    // of the loop.
    m_testWorld.frame();
    screen->step(test::TestWorld::kDt);
    // The queue is counted and emptied on every frame, so each tick is counted once. A second
    // entry in one frame would mean that the effect with interval 0 had ticked too.
    const std::size_t queued = m_battle.getDotQueue().size();
    EXPECT_LE(queued, 1u);
    ticks += static_cast<int>(queued);
    m_battle.getDotQueue().clear();
    ++frames;
  }
  EXPECT_EQ(ticks, 5);
  EXPECT_NEAR(frames, 606, 2);  // 10 s plus the 0.1 s head start
  EXPECT_EQ(events.seen, (std::vector<std::string>{"130001", "130001", "130002"}));

  // Dispel of 2 of 5 debuffs at random, then of all.
  for (int i = 0; i < 5; ++i) {
    SkillDebuff e;
    e.casterId = 11;
    e.targetId = 11;
    // Distinct types keep all five. With one type, each would replace the one before and a single
    // debuff would be left.
    e.effectType = 100 + i;
    e.kind = kDebuffHit;
    e.duration = 100;
    m_battle.addDebuff(e);
  }
  SkillDispel dispel;
  dispel.casterId = 11;
  dispel.mode = 1;
  dispel.count = 2;
  m_battle.doDispel(dispel);
  EXPECT_EQ(m_battle.getDebuffArray(11).size(), 3u);
  // Asking for more than the three that are left is allowed and simply empties the store.
  dispel.count = 5;
  m_battle.doDispel(dispel);
  EXPECT_TRUE(m_battle.getDebuffArray(11).empty());
}

TEST_F(ActorRulesTest, TheDisplaySitsBelowAnAttackerAndCountsSoldiersUp) {
  ASSERT_NE(open("{}", troop({army(0, 1, 10201, ",\"tot_hp\":1000,\"cur_hp\":101,\"num\":10")}),
                 troop({army(0, 11, 10201, ",\"tot_hp\":0,\"cur_hp\":0")}), false),
            nullptr);
  ActorManager::Instance()->setActorsUIVisible(true);
  FightActorUI* mine = actor(1)->getActorUI();
  FightActorUI* theirs = actor(11)->getActorUI();
  ASSERT_NE(mine, nullptr);
  ASSERT_NE(theirs, nullptr);
  EXPECT_LT(mine->getPosition().y, 0);
  EXPECT_GT(theirs->getPosition().y, 0);
  auto text = [](FightActorUI* ui) {
    return DisplayUtil::GetChildAs<plat::ui::Text>(ui->getLayout(), "txt_num")->getString();
  };
  auto bar = [](FightActorUI* ui) {
    return DisplayUtil::GetChildAs<plat::ui::LoadingBar>(ui->getLayout(), "bar_blood")->getPercent();
  };
  EXPECT_EQ(text(mine), "2");  // ceil(101 x 10 / 1000)
  // 101 of 1000 is 10.1 percent, and the bar shows whole percents, cut down. The soldier count
  // rounds up instead, so a troop with any hit points left never shows 0.
  EXPECT_FLOAT_EQ(bar(mine), 10);
  EXPECT_EQ(text(theirs), "0");
  EXPECT_FLOAT_EQ(bar(theirs), 0);
  // Hit points above the total show the whole troop and a full bar.
  struct Counts {
    int num, hp, total;
    const char* shown;
    float percent;
  };
  // 1000 x INT_MAX does not fit in 32 bits, so the product needs a wider type or an earlier limit.
  // Hit points below 0 show as an empty troop.
  for (const Counts& c : {Counts{10, 2000, 1000, "10", 100}, Counts{1000, INT_MAX, 1, "1000", 100},
                          Counts{1000, INT_MAX, INT_MAX, "1000", 100}, Counts{1000, -5, 100, "0", 0}}) {
    SCOPED_TRACE(std::to_string(c.num) + " " + std::to_string(c.hp) + "/" + std::to_string(c.total));
    mine->updateProg(c.num, c.hp, c.total);
    EXPECT_EQ(text(mine), c.shown);
    EXPECT_FLOAT_EQ(bar(mine), c.percent);
  }
  // Six icons are asked for but only four are shown. The shorter list further down replaces the
  // row instead of adding to it.
  mine->updateBuffImgs({1, 2, 3, 4, 5, 6});
  EXPECT_EQ(mine->getBuffSprites().size(), 4u);
  EXPECT_EQ(mine->getBuffSprites()[2]->getPosition(), plat::Vec2(-48, -22));
  mine->updateBuffImgs({7, 8});
  EXPECT_EQ(mine->getBuffSprites().size(), 2u);
}

TEST_F(ActorRulesTest, AnImmuneTargetRefusesDebuffsWithAText) {
  ASSERT_NE(open("{}", troop({army(0, 1, 90001)}), troop({army(0, 11, 90004)}), false), nullptr);
  // The arguments must be read in the order and with the exact types they were sent in: the army
  // id first, then the text.
  test::EventRecorder texts({kEventBattleText}, [](int, va_list args) {
    const long long id = va_arg(args, long long);
    const char* text = va_arg(args, const char*);
    return std::to_string(id) + "|" + text;
  });
  SkillBuff immunity;
  immunity.casterId = immunity.targetId = 11;
  immunity.kind = kBuffImmunity;
  immunity.duration = 10;
  m_battle.addBuff(immunity);
  SkillDebuff d;
  d.casterId = 1;
  d.targetId = 11;
  d.kind = kDebuffArmor;
  d.duration = 10;
  m_battle.addDebuff(d);
  EXPECT_TRUE(m_battle.getDebuffArray(11).empty());
  EXPECT_EQ(texts.seen, std::vector<std::string>{"120005|11|Immune (11)"});
}

TEST_F(ActorRulesTest, AUnitDyingWhileOthersTargetBlockAndBuffIt) {
  test::FakeFightModule* screen = open("{}", troop({army(0, 1, 10201), army(1, 2, 10201)}),
                                       troop({army(0, 11, 10201, ",\"rng\":10"), army(1, 12, 10201, ",\"rng\":10")}),
                                       false);
  ASSERT_NE(screen, nullptr);
  // 11 stands straight ahead of both attackers, while 12 is 300 to the side and slightly farther
  // up, so both choose 11 first and have 12 to turn to.
  actor(1)->setPosition(300, 600);
  actor(2)->setPosition(300, 500);
  actor(11)->setPosition(300, 800);
  actor(12)->setPosition(600, 820);
  SkillBuff b;
  b.casterId = 2;
  b.targetId = 11;
  b.kind = kBuffArmor;
  b.duration = 100;
  m_battle.getBuffArray(11).push_back(b);
  // Both attackers fight 11 first.
  actor(1)->beginFight();
  actor(2)->beginFight();
  screen->step(test::TestWorld::kDt);
  EXPECT_EQ(actor(1)->getAttackTargetId(), 11);
  SHurtData blow = BattleHits::freshHit(actor(1), actor(11));
  blow.hurt = 100000;
  // One call must do it all: hold the hit points at 0 though the blow is 100000, drop the effects
  // stored on the unit and put it into the death state. No frame runs before the checks.
  screen->actors()->deliverHurt(blow);
  EXPECT_EQ(actor(11)->getHp(), 0);
  EXPECT_TRUE(m_battle.getBuffArray(11).empty());
  EXPECT_EQ(actor(11)->getFSMState(), kStateDeath);
  // The next decisions turn to 12; the wreck stays until its fade ends.
  for (int i = 0; i < 240 && screen->actors()->getActor(11); ++i) {
    // The loop ends when the registry no longer knows 11, with 240 frames as the limit. Actors are
    // looked up by id each time, since a kept pointer would not outlive the removal.
    m_testWorld.frame();
    screen->step(test::TestWorld::kDt);
  }
  EXPECT_EQ(actor(11), nullptr);
  EXPECT_EQ(actor(1)->getAttackTargetId(), 12);
  EXPECT_EQ(actor(2)->getAttackTargetId(), 12);
}

}  // namespace
}  // namespace zarn
