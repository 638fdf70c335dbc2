// Skills: the cast's items by effect family, the pending list and its
// roll, and the target selections.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battle/HeadlessBattle.h"
#include "battle/skill/BattleSkill.h"
#include "battle/skill/SkillMgr.h"
#include "core/CalculateUtil.h"

namespace zarn {
namespace {

using test::army;
using test::troop;

class SkillTest : public test::HeadlessBattleTest {
protected:
  void SetUp() override {
    HeadlessBattleTest::SetUp();
    // Caster 1 against 11 (category 1, full), 12 (category 2, 40 %),
    // 13 (category 1, 50 %), at growing distances.
    ASSERT_NE(open("{}", troop({army(0, 1, 10101), army(1, 2, 10201)}),
                   troop({army(0, 11, 10101), army(1, 12, 10201, ",\"cur_hp\":120"), army(2, 13, 20101, ",\"cur_hp\":150")}),
                   false),
              nullptr);
    actor(1)->setPosition(300, 600);
    actor(11)->setPosition(300, 700);
    actor(12)->setPosition(300, 900);
    actor(13)->setPosition(300, 1200);
  }
  static std::unique_ptr<BaseSkillItem> item(int type, int a, int b = 0, int c = 0, int d = 0,
                                             std::vector<int64_t> targets = {11}) {
    return BattleSkill::getSkillItem(1, targets, 77, type, a, b, c, d, 0);
  }
  ActorManager* screenActors() const { return ActorManager::Instance(); }
  static std::vector<int64_t> targetsOf(const std::vector<SkillDamage>& orders) {
    std::vector<int64_t> out;
    for (const SkillDamage& o : orders) out.push_back(o.targetId);
    return out;
  }
};

TEST_F(SkillTest, OneRowPerEffectFamily) {
  // Damage: the fewest hit points, the farthest, by category, below a share.
  EXPECT_EQ(targetsOf(item(2, 2, 80)->damages), (std::vector<int64_t>{12, 13}));
  EXPECT_EQ(targetsOf(item(5, 1, 80)->damages), (std::vector<int64_t>{13}));
  EXPECT_EQ(targetsOf(item(6, 1, 80, 0, 0, {11, 12, 13})->damages), (std::vector<int64_t>{11, 13}));
  EXPECT_EQ(targetsOf(item(7, 50, 80, 0, 0, {11, 12, 13})->damages), (std::vector<int64_t>{12}));
  EXPECT_EQ(targetsOf(item(4, 30, 0, 50)->damages), (std::vector<int64_t>{11}));
  EXPECT_EQ(item(4, 30, 9, 50)->damages.size(), 3u);
  std::unique_ptr<BaseSkillItem> next = item(3, 20);
  ASSERT_EQ(next->nextSkillUpdates.size(), 1u);
  EXPECT_EQ(next->nextSkillUpdates[0].value, 100);
  // Buffs on self and side, debuffs, dispels.
  std::unique_ptr<BaseSkillItem> reduce = item(28, 30, 5);
  ASSERT_EQ(reduce->buffs.size(), 1u);
  EXPECT_EQ(reduce->buffs[0].kind, kBuffReduceDmg);
  EXPECT_FALSE(reduce->buffs[0].active);
  EXPECT_EQ(reduce->buffs[0].value2, 5);
  EXPECT_EQ(item(31, 10, 6)->buffs.size(), 2u);  // both attackers, ASpd
  EXPECT_EQ(item(31, 10, 6)->buffs[1].kind, kBuffASpd);
  EXPECT_EQ(item(41, 9, 10, 5)->debuffs.size(), 3u);
  EXPECT_EQ(item(47, 5, 1, 20, 4)->debuffs.size(), 2u);  // category 1 only
  EXPECT_TRUE(item(47, 5, 7, 20, 4)->debuffs.empty());
  EXPECT_EQ(item(62, 2, 3)->dispel.mode, 2);
  EXPECT_FLOAT_EQ(item(62, 2, 3)->dispel.delay, 3);
  // Halos and passives copy their parameters, even without targets.
  EXPECT_EQ(item(83, 12, 0, 0, 0, {})->halo.kind, kHaloHit);
  EXPECT_EQ(item(113, 40, 0, 6, 0, {})->passive.kind, 14);
  EXPECT_EQ(item(114, 40, 0, 6, 0, {})->passive.kind, 13);
  EXPECT_EQ(item(114, 40, 0, 6, 0, {})->passive.value3, 6);
  EXPECT_EQ(item(109, 50, 30, 0, 0, {})->passive.value4, 30);
  // Without targets or of an unknown type: nothing.
  std::unique_ptr<BaseSkillItem> none = item(50, 1, 2, 3);
  EXPECT_TRUE(none->damages.empty() && none->buffs.empty() && none->debuffs.empty());
  EXPECT_TRUE(item(1, 10, 5, 0, 0, {})->damages.empty());
}

TEST_F(SkillTest, DamageOverTimeFollowsTheHitsOfTheAttack) {
  std::unique_ptr<BaseSkillItem> dot = item(43, 10, 1, 4);
  SHurtData nine = BattleHits::freshHit(actor(1), actor(12));
  nine.hurt = 9;
  SHurtData big = BattleHits::freshHit(actor(1), actor(13));
  big.hurt = 250;
  dot->rebuild({nine, big});
  ASSERT_EQ(dot->debuffs.size(), 1u);
  EXPECT_EQ(dot->debuffs[0].targetId, 13);
  EXPECT_EQ(dot->debuffs[0].tickDamage, 25);
  EXPECT_EQ(dot->debuffs[0].value2, 1);
}

TEST_F(SkillTest, TheRollAndThePendingList) {
  SoldierSkillTemplate row;
  row.id = 9801;
  row.group = 2;
  row.func1Type = 3;
  row.func1ParamA = 20;
  SoldierSkillTemplate::Instance()->add(row);
  FightActor* caster = actor(1);
  SkillMgr* skills = SkillMgr::Instance();
  ASSERT_NE(skills, nullptr);
  // rt 0 never casts; the skill stays first and the one behind is never tried.
  caster->getSkillDatas() = {SBattleSkillData{9801, 2, 0, 0, SoldierSkillTemplate::Instance()->get(9801)},
                             SBattleSkillData{9801, 1, 100, 0, SoldierSkillTemplate::Instance()->get(9801)}};
  for (int i = 0; i < 50; ++i) EXPECT_EQ(skills->useSkill(caster, {actor(11)}), nullptr);
  EXPECT_EQ(caster->getSkillDatas().size(), 2u);
  // rt 100 always casts and drops the skill from the list.
  caster->getSkillDatas()[0].rt = 100;
  std::unique_ptr<BattleSkill> cast = skills->useSkill(caster, {actor(11)});
  ASSERT_NE(cast, nullptr);
  EXPECT_EQ(cast->targetIds, std::vector<int64_t>{11});
  EXPECT_EQ(caster->getSkillDatas().size(), 1u);
  // Its type-3 item makes the next skill certain.
  caster->getSkillDatas()[0].rt = 0;
  std::vector<SHurtData> hits;
  BattleHits::applyCast(*cast, caster, hits);
  EXPECT_EQ(caster->getSkillDatas()[0].rt, 100);
  EXPECT_EQ(hits.size(), 1u);
  // Silenced: no cast, the list untouched.
  SkillDebuff silence;
  silence.casterId = 11;
  silence.targetId = 1;
  silence.kind = kDebuffSilence;
  silence.duration = 10;
  m_battle.addDebuff(silence);
  EXPECT_EQ(skills->useSkill(caster, {actor(11)}), nullptr);
  EXPECT_EQ(caster->getSkillDatas()[0].rt, 100);
}

TEST_F(SkillTest, TargetSelections) {
  std::vector<FightActor*> enemies;
  screenActors()->getAgainstActors(enemies, actor(1), nullptr, false);
  ASSERT_EQ(enemies.size(), 3u);
  std::vector<FightActor*> copy = enemies;
  // All of them, in registry order, when n is not below the size.
  EXPECT_EQ(SkillMgr::getTarget1(copy, 3), enemies);
  EXPECT_TRUE(SkillMgr::getTarget1(copy, 0).empty());
  EXPECT_EQ(SkillMgr::getTarget3(copy, 1), std::vector<FightActor*>{actor(13)});
  // Exactly half is not below half.
  EXPECT_EQ(SkillMgr::getTarget5(enemies, 50), std::vector<FightActor*>{actor(12)});
  EXPECT_TRUE(SkillMgr::getTarget5(enemies, 0).empty());
  EXPECT_TRUE(SkillMgr::getTarget7(enemies, 2, 9).empty());
  // A random pick depends on the seed alone.
  CalculateUtil::SetRandomSeed(5);
  std::vector<FightActor*> a = enemies;
  const std::vector<FightActor*> first = SkillMgr::getTarget2(a, 2);
  CalculateUtil::SetRandomSeed(5);
  std::vector<FightActor*> b = enemies;
  EXPECT_EQ(SkillMgr::getTarget2(b, 2), first);
}

}  // namespace
}  // namespace zarn

namespace zarn {
namespace {

// The coma item's query: in the order asked, the living actors with a
// debuff, each kept when its own roll exceeds the percent.
TEST_F(SkillTest, ActorsOfDebuffAreTheLivingDebuffedOnesWhoseRollExceedsThePercent) {
  for (const int64_t id : {11, 13, 2}) {
    SkillDebuff debuff;
    debuff.casterId = 1;
    debuff.targetId = id;
    debuff.kind = kDebuffSilence;
    debuff.duration = 10;
    m_battle.addDebuff(debuff);
  }
  actor(2)->setHp(0);
  const std::vector<int64_t> asked = {13, 12, 2, 11, 99};
  const auto ids = [](const std::vector<FightActor*>& actors) {
    std::vector<int64_t> out;
    for (const FightActor* a : actors) out.push_back(a->getArmyId());
    return out;
  };
  std::vector<FightActor*> found;
  screenActors()->getActorsOfDebuff(found, asked, -1);
  EXPECT_EQ(ids(found), (std::vector<int64_t>{13, 11})) << "12 bears none, 2 is dead, 99 is no actor";
  found.clear();
  screenActors()->getActorsOfDebuff(found, asked, 100);
  EXPECT_TRUE(found.empty());
  // One roll per candidate, in order.
  CalculateUtil::SetRandomSeed(7);
  const float first = CalculateUtil::Random(0, 100, 0);
  const float second = CalculateUtil::Random(0, 100, 0);
  // At or above the lower roll, below the higher one.
  const int percent = static_cast<int>(std::ceil(std::min(first, second)));
  std::vector<int64_t> expected;
  if (first > percent) expected.push_back(13);
  if (second > percent) expected.push_back(11);
  CalculateUtil::SetRandomSeed(7);
  found.clear();
  screenActors()->getActorsOfDebuff(found, asked, percent);
  EXPECT_EQ(ids(found), expected);
  EXPECT_EQ(expected.size(), 1u) << "the seed parts the two rolls";
}

}  // namespace
}  // namespace zarn
