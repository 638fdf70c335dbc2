// Bullets and bombs on the engine's clock, and what the open battle screen
// makes of the hits they bring: numbers, misses, hit and death effects,
// shakes and tracks; a screen closed or a target gone with bullets in
// flight; and no node left behind after a long fast battle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/FightScreenFixture.h"
#include "battle/HeadlessBattle.h"
#include "battle/actor/ActorManager.h"
#include "battle/actor/Bullet.h"
#include "battle/actor/EffectSprite.h"
#include "battle/actor/FightActor.h"
#include "battle/actor/FightActorTrack.h"
#include "data/template/ArmyTemplates.h"
#include "battle/actor/ScreenShakeAction.h"
#include "core/LayerManager.h"
#include "data/DataManager.h"
#include "platform/FileUtils.h"
#include "platform/Sprite.h"
#include "platform/ui/Text.h"

namespace zarn {
namespace {

using test::army;
using test::troop;

using test::childrenOf;

// Bullets and bombs without a battle screen: a registry that records what
// arrives, and a parent in the running scene.
class ProjectileTest : public test::FightScreenTest {
protected:
  // The registry is made after the base set-up, once the world exists. Its callback keeps a copy
  // of each hit in m_arrived, since it is only handed a reference.
  void SetUp() override {
    FightScreenTest::SetUp();
    m_actors = std::make_unique<ActorManager>();
    m_actors->registerHurtCallback([this](SHurtData& hit) { m_arrived.push_back(hit); });
  }
  // The registry goes first, while the world it was made in is still there.
  void TearDown() override {
    m_actors.reset();
    FightScreenTest::TearDown();
  }
  // The layer is part of the running scene. A bullet in a node outside it would get no updates and
  // never fly.
  plat::Node* field() const { return LayerManager::BattleSceneLayer(); }
  static SHurtData hurt(int64_t target, int amount) {
    SHurtData hit;
    hit.targetId = target;
    hit.hurt = amount;
    return hit;
  }

  std::unique_ptr<ActorManager> m_actors;
  std::vector<SHurtData> m_arrived;
};

// The distance is 500 and a bullet covers 1000 a second, so the flight takes half a second, or 30
// frames. After 29 frames it must still be under way.
TEST_F(ProjectileTest, ABulletFliesToThePointOfFiringAndReportsThere) {
  Bullet* bullet = Bullet::create(3103);
  ASSERT_NE(bullet, nullptr);
  field()->addChild(bullet);
  bullet->start(plat::Vec2(100, 100), plat::Vec2(100, 600), hurt(7, 40));
  EXPECT_FLOAT_EQ(bullet->getRotation(), 270) << "pointing up the field";
  // The bullet removes itself from its parent on arrival, which could free it. The extra reference
  // keeps it readable for the checks and is given back by the release below.
  bullet->retain();
  m_testWorld.frames(29);
  EXPECT_TRUE(m_arrived.empty());
  EXPECT_NEAR(bullet->getPositionY(), 100 + 29 * 1000.0f / 60, 0.01);
  // The sum of the frame times may fall just short of half a second on frame 30, so a second frame
  // is allowed for the arrival.
  m_testWorld.frames(2);
  ASSERT_EQ(m_arrived.size(), 1u);
  EXPECT_EQ(m_arrived[0].hurt, 40);
  EXPECT_EQ(bullet->getParent(), nullptr) << "a hit leaves at once";
  bullet->release();

  // Within one step of its end it arrives in its first update.
  Bullet* close = Bullet::create(3103);
  field()->addChild(close);
  // The way is 10 long and one step covers about 16.7, so the bullet would overshoot if the step
  // were not cut off at its end.
  close->start(plat::Vec2(10, 10), plat::Vec2(20, 10), hurt(7, 5));
  m_testWorld.frame();
  EXPECT_EQ(m_arrived.size(), 2u);
}

// A miss is a hit whose hurt is 0. The callback does get it, so the screen can show the miss, and
// the bullet flies on for a moment instead of vanishing as a hit does.
TEST_F(ProjectileTest, AMissReportsNothingThenGlancesOffAndFades) {
  Bullet* bullet = Bullet::create(3203);
  ASSERT_NE(bullet, nullptr);
  field()->addChild(bullet);
  bullet->start(plat::Vec2(0, 0), plat::Vec2(10, 0), hurt(7, 0));
  // Kept alive by hand, because the bullet takes itself out of the field at the end of its fade
  // and is still asked for its parent after that.
  bullet->retain();
  m_testWorld.frame();
  ASSERT_EQ(m_arrived.size(), 1u);
  EXPECT_EQ(m_arrived[0].hurt, 0);
  EXPECT_TRUE(bullet->isMissing());
  EXPECT_EQ(bullet->getParent(), field());
  m_testWorld.frames(2);
  EXPECT_LT(bullet->getOpacity(), 255);
  m_testWorld.frames(1);
  EXPECT_EQ(bullet->getParent(), nullptr) << "gone once its alpha fell below 180";
  bullet->release();
}

// One bomb can carry hits for several armies. They are handed over together on landing, in the
// order given and with the miss included.
TEST_F(ProjectileTest, ABombShrinksAsItFallsAndDeliversEveryHitInOrderOnLanding) {
  PlaneBomb* bomb = PlaneBomb::create();
  ASSERT_NE(bomb, nullptr);
  field()->addChild(bomb);
  bomb->start({hurt(1, 10), hurt(2, 20), hurt(3, 0)});
  // The fall lasts 0.6 s, which is 36 frames. By then the bomb has shrunk to 0.4 of its size, and
  // the hits follow in the next frame.
  m_testWorld.frames(36);
  EXPECT_TRUE(m_arrived.empty());
  EXPECT_NEAR(bomb->getScale(), 0.4f, 0.001);
  m_testWorld.frame();
  ASSERT_EQ(m_arrived.size(), 3u);
  EXPECT_EQ(m_arrived[0].targetId, 1);
  EXPECT_EQ(m_arrived[2].targetId, 3);
}

TEST_F(ProjectileTest, WithoutARecordNothingFliesAndWithoutACallbackBulletsStillVanish) {
  m_log.clear();
  // The caller gets null and has to test for it before adding the bullet to a layer.
  EXPECT_EQ(Bullet::create(4242), nullptr);
  EXPECT_TRUE(m_log.contains("[Bullet] no effect record 4242: nothing flies"));
  // Taking the callback away must not keep a bullet in the air. It still ends its flight and
  // leaves the field, only nobody hears of the hit.
  m_actors->registerHurtCallback(nullptr);
  Bullet* bullet = Bullet::create(3103);
  field()->addChild(bullet);
  bullet->start(plat::Vec2(0, 0), plat::Vec2(0, 30), hurt(7, 40));
  // 30 units take two steps at about 16.7 each, and the third frame is spare.
  m_testWorld.frames(3);
  EXPECT_TRUE(childrenOf<Bullet>(field()).empty());
}

TEST_F(ProjectileTest, AFiniteEffectWithoutFramesStillLeavesAndAnEndlessOneStays) {
  ASSERT_TRUE(plat::FileUtils::getInstance()->writeStringToWritable("effect/effectEdit.xml", R"(<effectList>
  <dic id="blank" frames="3" delay="0.1" anchorX="0.5" anchorY="0.5" prefix="no_such_frame"/>
</effectList>)"));
  // The effect list has to be read again after the file is written, otherwise the id blank would
  // be unknown and create would have nothing to work with.
  m_data->initEffectEditData();
  EffectSprite* once = EffectSprite::createWithEffectId("blank");
  EffectSprite* endless = EffectSprite::createWithEffectId("blank");
  ASSERT_NE(once, nullptr);
  field()->addChild(once);
  field()->addChild(endless);
  // A count of 1 plays once and then removes the sprite, and 0 plays without end. With no frame
  // found there is no animation whose end could trigger the removal, so the finite sprite has to
  // leave by another way.
  once->play(1);
  endless->play(0);
  m_testWorld.frames(2);
  EXPECT_EQ(childrenOf<EffectSprite>(field()), std::vector<EffectSprite*>{endless});
  EXPECT_TRUE(m_log.contains("EffectSprite frame [no_such_frame0.png] is not exist"));
}

TEST_F(ProjectileTest, TrackMarksStandApartAndFadeOffAfterAboutTwoAndAHalfSeconds) {
  FightActorTrack* track = FightActorTrack::create(50, "lvdai1.png");
  ASSERT_NE(track, nullptr);
  field()->addChild(track);
  ASSERT_NE(track->getMark(0), nullptr);
  // The marks are 50 apart, the spacing passed to create, with mark 0 above mark 1.
  EXPECT_EQ(track->getMark(0)->getPosition() - track->getMark(1)->getPosition(), plat::Vec2(0, 50));
  m_testWorld.frames(60);
  // 170 is 255 less a third, so a mark loses 85 of its opacity in the first second.
  EXPECT_EQ(track->getMark(0)->getOpacity(), 170);
  // The track still stands after 143 frames and is gone after 145, which puts its end at about 2.4
  // seconds.
  m_testWorld.frames(83);
  EXPECT_EQ(track->getParent(), field());
  m_testWorld.frames(2);
  EXPECT_TRUE(childrenOf<FightActorTrack>(field()).empty());
}

// Hits through the open screen.
class FightHitTest : public test::FightScreenTest {
protected:
  // The defenders deal no damage, and by default neither does the attacker, so hit points and the
  // tally change only through hits a test makes itself. Passing attackerExtra replaces that
  // default as a whole: unless it names dmg, the attacker has its usual damage again.
  FightModule* fight(const std::string& attackerExtra = R"(,"dmg":0)") {
    return start(R"({"id":71,"type":3,"fld_type":1,"play_time":300})", troop({army(1, 101, 10101, attackerExtra)}),
                 troop({army(1, 201, 40101, R"(,"dmg":0)"), army(2, 202, 40101, R"(,"dmg":0)")}));
  }
  // Builds a hit from the attacking side's main army. An amount of 0 makes it a miss, and extra is
  // the share of a crit that is shown apart.
  static SHurtData hit(int64_t attacker, int64_t target, int amount, bool crit = false, int extra = 0) {
    SHurtData h;
    h.attackerId = attacker;
    h.targetId = target;
    h.attackerKind = kMainArmy;
    h.attacker = true;
    h.hurt = amount;
    h.crit = crit;
    h.critExtra = extra;
    h.hurtEffectId = 3102;
    return h;
  }
  // Each entry joins the font file and the text, so one comparison covers the look, the value and
  // the order of the floating numbers.
  static std::vector<std::string> numbers(FightModule* screen) {
    std::vector<std::string> out;
    for (auto* text : childrenOf<plat::ui::TextBMFont>(screen->getEffectLayer()))
      out.push_back(text->getFntFile() + " " + text->getString());
    return out;
  }
  // Reads the first attacking army, which is 101 in these battles. at() throws when the tally has
  // no army, so a missing entry fails the test instead of reading past the end.
  static int dealt(FightModule* screen) { return screen->tally().attacker.armies.at(0).damageDealt; }
};

// Two things are left out: the effects listed for another map, and an entry whose effect id is
// unknown, which is skipped without stopping the rest. The one that remains is still playing after
// two seconds.
TEST_F(FightHitTest, TheMapsSceneEffectsPlayOnInTheEffectsLayer) {
  ASSERT_TRUE(plat::FileUtils::getInstance()->writeStringToWritable("effect/sceneEffectEdit.xml", R"(<sceneEffectList>
  <sceneEffect sceneId="defense_map_1">
    <dic id="1" effectId="yangchen" posx="120" posy="900"/>
    <dic id="2" effectId="no_such_effect" posx="300" posy="300"/>
  </sceneEffect>
  <sceneEffect sceneId="defense_map_2">
    <dic id="1" effectId="13001" posx="50" posy="50"/>
  </sceneEffect>
</sceneEffectList>)"));
  // The list must be loaded before the window opens, since the effects are placed for its map
  // while it is being built.
  m_data->initSceneEffectEditData();
  FightModule* screen = fight();
  ASSERT_NE(screen, nullptr);
  m_testWorld.frames(120);
  const auto effects = childrenOf<EffectSprite>(screen->getEffectLayer());
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0]->getEffectData()->id, "yangchen");
  EXPECT_EQ(effects[0]->getPosition(), plat::Vec2(120, 900));
}

TEST_F(FightHitTest, AHitFloatsItsNumberAndItsEffectAndAMissItsPictureCountingNothing) {
  FightModule* screen = fight();
  ASSERT_NE(screen, nullptr);
  SHurtData blow = hit(101, 201, 120);
  screen->doActorHurt(blow);
  // An army of this battle starts with 300 hit points, so 120 leave 180.
  EXPECT_EQ(screen->actors()->getActor(201)->getHp(), 180);
  EXPECT_EQ(numbers(screen), (std::vector<std::string>{"font/shanghai_0.fnt -120"}));
  EXPECT_EQ(childrenOf<EffectSprite>(screen->getEffectLayer()).size(), 1u) << "the hit effect";
  EXPECT_EQ(dealt(screen), 120);

  SHurtData miss = hit(101, 202, 0);
  screen->doActorHurt(miss);
  EXPECT_EQ(dealt(screen), 120);
  // An EffectSprite is counted as a sprite as well, so 2 stands for the first blow's hit effect
  // plus one miss picture. The miss adds no effect of its own.
  EXPECT_EQ(childrenOf<plat::Sprite>(screen->getEffectLayer()).size(), 2u) << "the miss picture beside the effect";
  EXPECT_EQ(screen->actors()->getActor(202)->getHp(), 300);

  // A crit floats a second number for its extra, which takes nothing.
  SHurtData crit = hit(101, 202, 50, true, 30);
  screen->doActorHurt(crit);
  EXPECT_EQ(screen->actors()->getActor(202)->getHp(), 250);
  EXPECT_EQ(numbers(screen), (std::vector<std::string>{"font/shanghai_0.fnt -120", "font/shanghai_1.fnt -50",
                                                       "font/shanghai_1.fnt -30"}));
  // A crit that leaves its target alive gives the light shake. The heavy one is kept for kills.
  EXPECT_EQ(screen->getScreenShake()->getType(), kShakeLight);
  // The texts go once their flight is over.
  m_testWorld.frames(60);
  EXPECT_TRUE(numbers(screen).empty());
}

// A skill's hit flies with the skill's own hurt effect for the shooter's
// effect type (row 1 gives 2102, the unit's own is 3102), and a cast that
// attacked shows the muzzle (3101) again after its effect.
TEST_F(FightHitTest, ASkillHitCarriesTheSkillsHurtEffectAndTheCastShowsTheMuzzleAgain) {
  // A hit value of 5 is far above certainty, so the shot cannot miss. The extra also leaves out
  // dmg, so the tank really does damage here.
  FightModule* screen = fight(R"(,"hit":5)");
  ASSERT_NE(screen, nullptr);
  SoldierSkillTemplate skill;
  skill.id = 9901;
  skill.group = 1;  // in place of the normal attack
  skill.effectType = 1;
  skill.func1Type = 4;
  skill.func1ParamA = 30;
  skill.func1ParamC = 50;
  // The skill goes into the shared table first, because the unit's skill data below holds what the
  // table returns for 9901.
  SoldierSkillTemplate::Instance()->add(skill);
  FightActor* shooter = screen->actors()->getActor(101);
  FightActor* target = screen->actors()->getActor(201);
  ASSERT_NE(shooter, nullptr);
  ASSERT_NE(target, nullptr);
  // The assignment replaces the whole list, so no skill the unit had before can take part in the
  // shot.
  shooter->getSkillDatas() = {SBattleSkillData{9901, 1, 100, 0, SoldierSkillTemplate::Instance()->get(9901)}};
  // Earlier muzzle effects may still be in the layer, so the checks compare the count before and
  // after a shot and not the count itself.
  const auto muzzles = [&] {
    int n = 0;
    for (EffectSprite* effect : childrenOf<EffectSprite>(screen->getEffectLayer()))
      n += effect->getEffectData() && effect->getEffectData()->id == "3101";
    return n;
  };
  const int before = muzzles();
  // The shot is fired by a direct call and no frame runs afterwards, so the bullet is still in the
  // layer with its hit unspent.
  screen->doArmyFire(shooter, target);
  const std::vector<Bullet*> bullets = childrenOf<Bullet>(screen->getEffectLayer());
  ASSERT_EQ(bullets.size(), 1u) << "only the skill's hit";
  EXPECT_EQ(bullets[0]->getHurt().targetId, 201);
  EXPECT_GT(bullets[0]->getHurt().hurt, 0);
  EXPECT_EQ(bullets[0]->getHurt().hurtEffectId, 2102);
  EXPECT_EQ(muzzles() - before, 2) << "the shot's muzzle and the cast's";

  // Without a skill: one muzzle, the unit's own hurt effect.
  for (Bullet* bullet : bullets) bullet->removeFromParent();
  // The first shot's bullets are taken away so that the next list holds only new ones, and the
  // muzzles are counted afresh for the same reason.
  const int again = muzzles();
  // The skill is still in the unit's list, yet this second shot comes out as a normal attack with
  // the unit's own effect.
  screen->doArmyFire(shooter, target);
  const std::vector<Bullet*> plain = childrenOf<Bullet>(screen->getEffectLayer());
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_EQ(plain[0]->getHurt().hurtEffectId, 3102);
  EXPECT_EQ(muzzles() - again, 1);
}

// One blow is both a crit and a kill, and the two ask for different shakes. The heavy one of the
// death must win, whichever of them is handled first.
TEST_F(FightHitTest, AKillShowsTheDeathEffectAndAHeavyShakeThatItsCritDoesNotCutShort) {
  FightModule* screen = fight();
  ASSERT_NE(screen, nullptr);
  SHurtData kill = hit(101, 201, 500, true);
  screen->doActorHurt(kill);
  ASSERT_NE(screen->getScreenShake(), nullptr);
  EXPECT_EQ(screen->getScreenShake()->getType(), kShakeHeavy);
  const auto effects = childrenOf<EffectSprite>(screen->getEffectLayer());
  // The killing blow shows the death effect alone. The usual hit effect 3102 would make a second
  // child here.
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0]->getEffectData()->id, "13001");
  // Hits on the dead are dropped uncounted.
  const int before = dealt(screen);
  SHurtData late = hit(101, 201, 90);
  // The army is already dead, so this hit must not raise the damage dealt, or the report would
  // credit more than was taken.
  screen->doActorHurt(late);
  EXPECT_EQ(dealt(screen), before);
}

TEST_F(FightHitTest, ABattleTextFliesFromItsArmyToItsSidesEndAndAnUnknownArmyShowsNone) {
  FightModule* screen = fight();
  ASSERT_NE(screen, nullptr);
  const std::size_t before = screen->getChildrenCount();
  ResponderManager::dispatch<kEventBattleText>(201LL, "Fury +10%");
  ResponderManager::dispatch<kEventBattleText>(999LL, "nobody");
  // Two texts were sent but only one child was added: army 999 is not in the battle, so its text
  // has no place to start from.
  ASSERT_EQ(screen->getChildrenCount(), before + 1);
  // The flight to the far end takes about half a second, and the text then stands there for a
  // while. 61 more frames see it gone.
  m_testWorld.frames(31);
  const auto labels = childrenOf<plat::Label>(screen);
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0]->getString(), "Fury +10%");
  EXPECT_EQ(labels[0]->getPosition(), plat::Vec2(320, 1100)) << "a defender's text goes to the top";
  m_testWorld.frames(61);
  EXPECT_TRUE(childrenOf<plat::Label>(screen).empty());
}

TEST_F(FightHitTest, ShotsFlyAsBulletsAndATargetGoneUnderThemTakesNothing) {
  FightModule* screen = start(R"({"id":73,"type":3,"fld_type":1,"play_time":300})",
                              troop({army(1, 101, 10101, R"(,"dmg":50,"hit":1.0,"rng":2000)")}),
                              troop({army(1, 201, 40101, R"(,"dmg":0)")}));
  ASSERT_NE(screen, nullptr);
  // The tank may need some time before its first shot. The guard gives up after 600 frames, or ten
  // seconds, so a tank that never fires fails the check below and does not hang the test.
  int guard = 600;
  while (childrenOf<Bullet>(screen->getEffectLayer()).empty() && --guard > 0) m_testWorld.frame();
  ASSERT_GT(guard, 0) << "the tank fires";
  const int64_t target = childrenOf<Bullet>(screen->getEffectLayer()).front()->getHurt().targetId;
  // The killing blow comes from no army and goes straight to the actor, past the screen, so only
  // the bullets already in flight could still add to the tank's tally.
  SHurtData blow = hit(0, target, 100000);
  blow.attackerKind = 0;
  screen->actors()->getActor(target)->hurt(blow);
  const int before = dealt(screen);
  // Two seconds are enough for the dead army to be removed and for each bullet then in the air to
  // reach its end and find no target.
  m_testWorld.frames(120);
  EXPECT_EQ(screen->actors()->getActor(target), nullptr);
  EXPECT_EQ(dealt(screen), before) << "the bullets in flight were dropped";
}

TEST_F(FightHitTest, ClosingTheScreenWithBulletsInFlightReachesNothingFreed) {
  FightModule* screen = fight(R"(,"dmg":50,"hit":1.0,"rng":2000)");
  ASSERT_NE(screen, nullptr);
  int guard = 600;
  while (childrenOf<Bullet>(screen->getEffectLayer()).empty() && --guard > 0) m_testWorld.frame();
  ASSERT_GT(guard, 0);
  closeScreen();
  EXPECT_EQ(ModuleManager::GetFightModule(), nullptr);
  // The bullets lose their screen in mid-flight. These frames give any update or callback left
  // over from them time to run, and the empty layer then shows that nothing stayed behind.
  m_testWorld.frames(120);
  EXPECT_EQ(LayerManager::BattleSceneLayer()->getChildrenCount(), 0u);
}

TEST_F(FightHitTest, ALongFastBattleLeavesNoBulletTextEffectOrTrackBehind) {
  // Sure shots through thick armour: many hits before one side is gone.
  const std::string tough = R"(,"hit":1.0,"tot_hp":3000,"cur_hp":3000,"amr":20)";
  FightModule* screen = start(R"({"id":72,"type":3,"fld_type":1,"play_time":600})",
                              troop({army(1, 101, 10101, tough), army(2, 102, 10201, tough), army(3, 103, 10301, tough)}),
                              troop({army(1, 201, 40101, tough), army(2, 202, 40101, tough), army(3, 203, 10101, tough)}));
  ASSERT_NE(screen, nullptr);
  screen->setFastMode(FightModule::kQuadruple);
  // The limit is high because the fight has to be decided by its many hits and not by running out
  // of frames.
  runToEnd(screen, 40000);
  ASSERT_TRUE(screen->isEnded());
  EXPECT_GT(screen->getShots(), 30);
  EXPECT_NE(m_battle.getReport().find("\"win\":"), std::string::npos);
  // Three seconds outlast the slowest leftovers, the tracks, which take about 2.4 seconds to fade.
  m_testWorld.frames(180);
  EXPECT_EQ(screen->getEffectLayer()->getChildrenCount(), 0u);
  // The surviving armies rightly stay in the unit layer, so only children that are not actors
  // count as left behind.
  std::size_t others = 0;
  for (plat::Node* child : screen->getUnitLayer()->getChildren())
    if (!dynamic_cast<FightActor*>(child)) ++others;
  EXPECT_EQ(others, 0u) << "tracks and wreck fades are gone";
}

}  // namespace
}  // namespace zarn
