// Aircraft supports through the open battle screen: the emitters' launch
// timing, the bombers' warning marks, bombs and empty runs, the battle
// planes' homing, slow-down and strikes on living, dead and vanished
// targets, aircraft outside the sides but in the way of the units, and the
// screen closed with planes, bombs and emitters in flight.
#include <gtest/gtest.h>

#include <cstdarg>
#include <string>
#include <vector>

#include "battle/FightScreenFixture.h"
#include "battle/HeadlessBattle.h"
#include "battle/actor/ActorManager.h"
#include "battle/actor/AirPlaneActor.h"
#include "battle/actor/AirPlaneEmitter.h"
#include "battle/actor/Bullet.h"
#include "battle/actor/EffectSprite.h"
#include "battle/actor/FightActor.h"
#include "core/Events.h"
#include "core/IResponder.h"
#include "core/LayerManager.h"
#include "core/ResponderManager.h"
#include "data/template/AirForceTemplates.h"
#include "platform/Sprite.h"

namespace zarn {
namespace {

using test::army;
using test::troop;

// Armies that stand still and never wound.
const std::string kStill = R"(,"dmg":0,"m_spd":0)";
// A battle plane used up to twice, a bomber once.
const std::string kAirForces = R"("AIRFORCES":[{"tid":60101,"type":5},{"tid":60201,"type":5}],)";
// Slots are positions in the AIRFORCES list, so these two fit kAirForces. A test that passes its
// own list has to pick its slots by that list's order, as the tests with paratroops at slot 1 do.
constexpr int kFighter = 0;
constexpr int kBomber = 1;

// The marks' events, in order.
class MarkEvents : public IResponder {
public:
  // Listening lasts as long as the object does, so a test must create it before the call whose
  // mark it wants to see.
  MarkEvents() { ResponderManager::add(this); }
  ~MarkEvents() override { ResponderManager::remove(this); }
  void listResponder() override { m_responderIds = {kEventWarningMarkShown, kEventWarningMarkRemoved}; }
  void handleResponder(int id, ...) override {
    // The arguments arrive untyped, so they have to be read with the types and in the order that
    // belong to the event id. The removal event is read for its key alone.
    va_list args;
    va_start(args, id);
    int key = 0;
    int radius = 0;
    const plat::Vec2* point = nullptr;
    if (id == kEventWarningMarkShown) {
      readEvent<kEventWarningMarkShown>(args, key, radius, point);
      // Coordinates are cut to whole numbers, so an expected text needs the same casts. A mark
      // with key 7 and radius 120 at (375.6, 1200.2) is recorded as "show 7 120 375,1200".
      seen.push_back("show " + std::to_string(key) + " " + std::to_string(radius) + " " +
                     (point ? std::to_string(static_cast<int>(point->x)) + "," + std::to_string(static_cast<int>(point->y))
                            : "null"));
    } else {
      readEvent<kEventWarningMarkRemoved>(args, key);
      seen.push_back("remove " + std::to_string(key));
    }
    va_end(args);
  }
  std::vector<std::string> seen;
};

// A zero vector comes back unchanged, which avoids a division by zero when a plane sits exactly on
// its target.
plat::Vec2 unit(const plat::Vec2& v) {
  const float length = v.length();
  return length > 0 ? v * (1 / length) : v;
}

using test::childrenOf;

// Tests edit template rows, open a screen with fight, send aircraft through call and then step
// frames by hand. Nothing moves between two frames, so state can be read and changed there.
class FightAircraftTest : public test::FightScreenTest {
protected:
  // Hands out the shared template itself and not a copy, so an assignment changes what the battle
  // reads. Editing a row after the screen has opened is still early enough, as long as it happens
  // before the call.
  static AirPlaneTemplate& row(int id) { return *AirPlaneTemplate::Instance()->get(id); }
  // A quick battle fought at 1x with still armies on both sides.
  FightModule* fight(const std::string& airForces = kAirForces, int defenders = 3) {
    // Defenders get the ids 201, 202 and so on in list order, so the default of 3 ends at 203. The
    // tests address them by these ids.
    std::vector<std::string> def;
    for (int i = 1; i <= defenders; ++i) def.push_back(army(i, 200 + i, 40101, kStill));
    FightModule* screen = start(R"({"id":81,"type":3,"fld_type":1,"play_time":600})",
                                troop({army(1, 101, 10101, kStill), army(2, 102, 10101, kStill)}, airForces),
                                troop(def));
    // A failed start is passed on as null for the caller to assert. At 1x, 60 frames make one
    // second of battle time, and the tests' frame counts rest on that.
    if (screen) screen->setFastMode(FightModule::kNormal);
    return screen;
  }
  static void call(FightModule* screen, int slot, const plat::Vec2& point, FightActor* target = nullptr) {
    // doAirforceUse takes no slot and works on the current selection, so the selection must come
    // first.
    screen->doAirforceSelect(slot);
    screen->doAirforceUse(point, target);
  }
  static std::vector<AirPlaneActor*> planes(FightModule* screen) {
    // The list is built anew on each request and its pointers are not retained. Ask again after
    // stepping frames, or retain a plane that has to be read after it left.
    std::vector<AirPlaneActor*> out;
    for (const auto& entry : screen->actors()->aircraft()) out.push_back(dynamic_cast<AirPlaneActor*>(entry.second));
    return out;
  }
  // Gives null once the actor is no longer registered. A wreck is still found here until it has
  // vanished.
  static FightActor* actor(FightModule* screen, int64_t id) { return screen->actors()->getActor(id); }
  // One sure-hitting battle plane sent at defender 201, one frame on.
  BattlePlaneActor* sendFighter(FightModule* screen) {
    // The row must be set before the call. One turn keeps the call to a single plane, so the first
    // entry of the aircraft list is the one that was sent.
    row(60101).accuracy = 2500;
    row(60101).attackTurns = 1;
    call(screen, kFighter, plat::Vec2(375, 1200), actor(screen, 201));
    // The call only creates the emitter; the plane appears when the emitter is stepped. Without
    // this frame the list below would still be empty.
    m_testWorld.frame();
    return planes(screen).empty() ? nullptr : dynamic_cast<BattlePlaneActor*>(planes(screen)[0]);
  }
  static void kill(FightActor* target) {
    // The blow goes straight to the actor and its attacker fields stay at their defaults. Tests
    // can therefore kill a target and still expect the aircraft's own damage to be 0.
    SHurtData blow;
    blow.targetId = target->getArmyId();
    blow.hurt = 1000000;
    target->hurt(blow);
  }
  // Frames until the condition holds (or the guard); false on the guard.
  template <typename Condition>
  bool runUntil(Condition done, int guard = 1200) {
    // The condition is tested before the first frame, so one that already holds costs no time. The
    // default guard allows 1200 frames, which is 20 seconds at 1x, and the condition is tested
    // once more after the last of them.
    while (!done()) {
      if (--guard < 0) return false;
      m_testWorld.frame();
    }
    return true;
  }
};

// With a reduction of 0.5 the interval is 2 * (1 - 0.5) = 1 second. A timer that starts at 2
// seconds then covers two launches, but they fall in separate frames, and the third waits until
// about one second.
TEST_F(FightAircraftTest, AnEmitterLaunchesAtMostOnePlaneAFrameAtItsReducedInterval) {
  struct Case {
    float reduction;
    std::vector<float> launches;  // seconds of battle time
  };
  // Three turns two seconds apart; halved, the timer that starts full
  // sends two planes in the first two frames.
  const Case cases[] = {{0, {0, 2, 4}}, {0.5f, {0, 1 / 60.0f, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reduction);
    row(60101).attackTurns = 3;
    row(60101).attackInterval = 2;
    FightModule* screen = fight(R"("AIRFORCES":[{"tid":60101,"type":5,"prop":{"itv_rdc":)" +
                                std::to_string(c.reduction) + "}}],");
    ASSERT_NE(screen, nullptr);
    call(screen, kFighter, plat::Vec2(375, 1200), actor(screen, 201));
    ASSERT_EQ(screen->actors()->emitters().size(), 1u);
    // This bare pointer stays usable because the loop below ends at the last launch. The emitter
    // is dropped only when its last plane has left, and that plane has just taken off.
    const AirPlaneEmitter* emitter = screen->actors()->emitters().front().get();
    EXPECT_GT(emitter->getId(), AirPlaneEmitter::kFirstId);
    EXPECT_FLOAT_EQ(emitter->getInterval(), 2 * (1 - c.reduction));
    std::vector<float> launched;
    int left = emitter->getLaunchesLeft();
    // 300 frames are 5 seconds, enough for the latest expected launch at 4 seconds. If launches
    // are missing, the loop still ends and the size check reports it.
    for (int frame = 0; frame < 300 && left > 0; ++frame) {
      m_testWorld.frame();
      if (emitter->getLaunchesLeft() == left) continue;
      left = emitter->getLaunchesLeft();
      // The index is taken before it is raised, so a launch in the first frame after the call
      // counts as 0 seconds.
      launched.push_back(static_cast<float>(frame) / 60);
      // This is what proves one plane a frame: two launches in one frame would add a single entry
      // to the list but two aircraft. The time tolerance of one and a half frames could not tell
      // them apart.
      EXPECT_EQ(screen->actors()->aircraft().size(), launched.size());
    }
    ASSERT_EQ(launched.size(), c.launches.size());
    for (std::size_t i = 0; i < launched.size(); ++i) EXPECT_NEAR(launched[i], c.launches[i], 1.5f / 60) << i;
    // The next case opens its own battle, so this screen has to go first.
    closeScreen();
  }
}

TEST_F(FightAircraftTest, ABomberMarksItsPointDropsOneBombOnWhatStandsNearAndTheMarkGoesWithItsLastPlane) {
  row(60201).accuracy = 2500;  // a sure hit
  FightModule* screen = fight();
  ASSERT_NE(screen, nullptr);
  // Created before the call, since the mark is shown during the call itself and not in a later
  // frame.
  MarkEvents marks;
  const plat::Vec2 point = actor(screen, 202)->getPosition();
  std::vector<FightActor*> near;
  // Collected before the bomber flies. The defenders stand still, so the same actors are in range
  // when the bomb drops, and the order is reused below to match the hits one by one.
  screen->actors()->getDeferInRange(near, point, row(60201).damageRadius);
  ASSERT_FALSE(near.empty());
  call(screen, kBomber, point);
  ASSERT_EQ(marks.seen.size(), 1u);
  // The mark carries the emitter's id as its key, which is what ties the later removal to this
  // call.
  const int key = screen->actors()->emitters().front()->getId();
  EXPECT_EQ(marks.seen[0], "show " + std::to_string(key) + " 120 " + std::to_string(static_cast<int>(point.x)) + "," +
                               std::to_string(static_cast<int>(point.y)));
  ASSERT_EQ(screen->getWarningMarkCount(), 1u);

  ASSERT_TRUE(runUntil([&] { return !childrenOf<PlaneBomb>(screen->getEffectLayer()).empty(); }));
  AirPlaneActor* bomber = planes(screen).at(0);
  EXPECT_EQ(bomber->getSubType(), kSubBome);
  EXPECT_TRUE(bomber->hasAttacked());
  EXPECT_EQ(bomber->getParent(), screen->getAirLayer());
  // The bomb goes only after the plane has covered its approach distance, measured from where it
  // started and not from the marked point.
  EXPECT_GE((bomber->getPosition() - bomber->getStartPos()).length(), bomber->getApproachDistance());
  // Copied out of the bomb, which will have left the effect layer by the time the damage is
  // compared with the tally.
  const std::vector<SHurtData> hurts = childrenOf<PlaneBomb>(screen->getEffectLayer()).front()->getHurts();
  ASSERT_EQ(hurts.size(), near.size());
  int total = 0;
  for (std::size_t i = 0; i < hurts.size(); ++i) {
    EXPECT_EQ(hurts[i].targetId, near[i]->getArmyId());
    EXPECT_EQ(hurts[i].attackerKind, kMainAirPlane);
    EXPECT_EQ(hurts[i].hurtEffectId, 3502);
    EXPECT_GT(hurts[i].hurt, 0);
    total += hurts[i].hurt;
  }
  for (const FightActor* target : near) {
    // This counter hides the event recorder of the same name inside the loop; after the loop the
    // name means the recorder again. A comparison adds 1 for a child at the target's position and
    // 0 otherwise.
    std::size_t marks = 0;
    for (plat::Node* mark : screen->getTopLayer()->getChildren()) marks += mark->getPosition() == target->getPosition();
    EXPECT_EQ(marks, 1u) << "a strike mark on " << target->getArmyId();
  }
  EXPECT_EQ(screen->tally().aircraftUses.at(0).damageDealt, 0) << "nothing lands before the bomb";

  ASSERT_TRUE(runUntil([&] { return childrenOf<PlaneBomb>(screen->getEffectLayer()).empty(); }));
  // The tally takes the full sum of the hits, while a target may lose less than its hit after
  // reductions. That is why the next check asks only for some loss from the 300 hit points.
  EXPECT_EQ(screen->tally().aircraftUses.at(0).damageDealt, total) << "counted before the reductions";
  EXPECT_LT(actor(screen, 202)->getHp(), 300);

  ASSERT_TRUE(runUntil([&] { return screen->actors()->aircraft().empty(); }, 600));
  // No frame is stepped between the last plane's leaving and this check, so an emitter dropped one
  // frame late would fail it.
  EXPECT_TRUE(screen->actors()->emitters().empty()) << "dropped in the frame its last plane left";
  EXPECT_EQ(marks.seen.back(), "remove " + std::to_string(key));
  EXPECT_EQ(screen->getWarningMarkCount(), 0u);
  EXPECT_TRUE(screen->actors()->aircraft().empty());
  EXPECT_TRUE(childrenOf<AirPlaneActor>(screen->getAirLayer()).empty()) << "the plane left with its registration";
}

TEST_F(FightAircraftTest, ABombersSkillHitsOneTargetAndItsNormalStrikeTheOthersAllInOneBomb) {
  AirPlaneTemplate& bomber = row(60201);
  bomber.accuracy = 2500;
  // A sure skill on the first target; skills of other groups are dropped.
  bomber.skillId1 = 1001;
  bomber.priority1 = 1;
  bomber.rate1 = 100;
  bomber.skillId2 = 1401;
  bomber.skillId3 = 1101;
  FightModule* screen = fight(kAirForces, 4);
  ASSERT_NE(screen, nullptr);
  const plat::Vec2 point(375, 1500);
  const plat::Vec2 around[] = {{0, 0}, {40, 0}, {-40, 0}, {0, 40}};
  // The offsets reach at most 40 from the point, inside the radius of 120 that this bomber's mark
  // shows, so all four must be hit. They are set before the call, and still armies keep them.
  for (int i = 0; i < 4; ++i) actor(screen, 201 + i)->setPosition(point + around[i]);
  call(screen, kBomber, point);
  const AirPlaneEmitter* emitter = screen->actors()->emitters().front().get();
  ASSERT_EQ(emitter->getActiveSkills().size(), 1u);
  EXPECT_EQ(emitter->getActiveSkills()[0].id, 1001);
  EXPECT_TRUE(emitter->getPassiveSkills().empty());
  m_testWorld.frame();
  AirPlaneActor* plane = planes(screen).at(0);
  // The addresses are compared, not the contents. A pending skill used up by one plane is thereby
  // used up for the later planes of the same call.
  EXPECT_EQ(&plane->getSkillDatas(), &screen->actors()->emitters().front()->getSkillDatas())
      << "the planes of a call share one pending list";

  ASSERT_TRUE(runUntil([&] { return !childrenOf<PlaneBomb>(screen->getEffectLayer()).empty(); }));
  const std::vector<SHurtData> hurts = childrenOf<PlaneBomb>(screen->getEffectLayer()).front()->getHurts();
  std::vector<int64_t> targets;
  for (const SHurtData& hurt : hurts) targets.push_back(hurt.targetId);
  // Target 201 takes the skill and must not appear again among the normal hits, so four defenders
  // give exactly four entries.
  EXPECT_EQ(targets, (std::vector<int64_t>{201, 202, 203, 204})) << "the skill's hit first, each target once";
  for (const SHurtData& hurt : hurts) EXPECT_GT(hurt.hurt, 0) << hurt.targetId;
  EXPECT_GT(hurts[0].hurt, hurts[1].hurt) << "the skill adds to the damage";
}

TEST_F(FightAircraftTest, ABomberWithNothingInRangeDropsNoBombAndTurnlessCallsLaunchNothing) {
  row(60201).accuracy = 2500;
  FightModule* screen = fight();
  ASSERT_NE(screen, nullptr);
  MarkEvents marks;
  // A point near the field's corner, away from the defenders, so the search for targets comes back
  // empty.
  call(screen, kBomber, plat::Vec2(20, 40));
  bool bombed = false;
  bool attacked = false;
  // Both flags are latched frame by frame, because a bomb and its plane exist for a limited time.
  // Looking only at the end would find neither, whether or not they had been there.
  ASSERT_TRUE(runUntil([&] {
    bombed = bombed || !childrenOf<PlaneBomb>(screen->getEffectLayer()).empty();
    for (AirPlaneActor* plane : planes(screen)) attacked = attacked || plane->hasAttacked();
    return screen->actors()->emitters().empty();
  }));
  EXPECT_TRUE(attacked) << "it reached its point";
  EXPECT_FALSE(bombed);
  EXPECT_EQ(screen->tally().aircraftUses.at(0).damageDealt, 0);
  EXPECT_EQ(marks.seen.size(), 2u) << "shown, then removed as the plane left";

  // No turns: no plane, the emitter gone on its first frame and its mark
  // left standing, since no plane ever leaves.
  row(60101).attackTurns = 0;
  row(60101).attackType = 2;
  // Drops the two events of the bomber's call, so the count below covers this call alone.
  marks.seen.clear();
  // Goes to the screen directly and past the selection, with 0 for no target. The mark count of 1
  // below belongs to this call, since the bomber's mark is already gone.
  screen->addAirPlaneEmitter(screen->tally().attacker.airforces.at(kFighter), plat::Vec2(300, 900), 0);
  ASSERT_EQ(screen->actors()->emitters().size(), 1u);
  m_testWorld.frame();
  EXPECT_TRUE(screen->actors()->emitters().empty());
  EXPECT_TRUE(screen->actors()->aircraft().empty());
  ASSERT_EQ(marks.seen.size(), 1u);
  // A search that may start only at position 0 is a test for the prefix.
  EXPECT_EQ(marks.seen[0].rfind("show ", 0), 0u);
  EXPECT_EQ(screen->getWarningMarkCount(), 1u);
}

TEST_F(FightAircraftTest, APlaneThatCannotBeMadeCountsAsGoneForItsCall) {
  // A bomber picture the look data know nothing of.
  row(60201).combatImageId = 777;
  FightModule* screen = fight();
  ASSERT_NE(screen, nullptr);
  // The log is emptied once the screen stands, so the message looked for must come from the call
  // or the frame after it.
  m_log.clear();
  call(screen, kBomber, actor(screen, 202)->getPosition());
  // One frame is enough for the whole course: the launch fails, the plane is counted as gone, and
  // the emitter and its mark go with it.
  m_testWorld.frame();
  EXPECT_TRUE(m_log.contains("[AirPlaneActor::init] aircraft 60201 have no look data for picture 777"));
  EXPECT_TRUE(screen->actors()->aircraft().empty());
  EXPECT_TRUE(screen->actors()->emitters().empty());
  EXPECT_EQ(screen->getWarningMarkCount(), 0u) << "its mark went with the plane that never flew";
  EXPECT_EQ(screen->tally().aircraftUses.size(), 1u) << "the use stays counted";
}

TEST_F(FightAircraftTest, ABattlePlaneHomesOnItsTargetSlowsDownOnceAndStrikesItFromClose) {
  FightModule* screen = fight();
  ASSERT_NE(screen, nullptr);
  FightActor* target = actor(screen, 201);
  BattlePlaneActor* fighter = sendFighter(screen);
  ASSERT_NE(fighter, nullptr);
  AirPlaneActor* plane = fighter;
  // The extra reference is given back at the end of the test. Only EXPECT checks stand in between;
  // an ASSERT that failed there would return early and leak the plane.
  plane->retain();  // read after it has left
  EXPECT_EQ(fighter->getTargetId(), 201);
  EXPECT_NEAR(plane->getVelocity().length(), 750, 0.01);
  EXPECT_NEAR(plane->getStartPos().y, -300, 0.001);
  EXPECT_FLOAT_EQ(plane->getPlane()->getRotation(), plane->getPlaneShadow()->getRotation());

  // The speed at points of the slow timer, read as the frames go.
  struct Sample {
    float from, to, speed;
  };
  // A speed of -1 means the value is taken from slowSpeedAt, for the two changing stretches. At
  // 1.0 the plane must fly 150, at 0.25 whatever the curve gives, and times between the windows
  // are not checked.
  const Sample samples[] = {{0.20f, 0.30f, -1}, {0.6f, 1.4f, 150}, {1.55f, 1.95f, -1}, {2.001f, 3.0f, 750}};
  int checked[4] = {};
  bool struckClose = false;
  for (int frame = 0; frame < 400; ++frame) {
    // Read before the frame, because the strike happens inside it and the plane has moved on
    // afterwards.
    const bool before = fighter->hasAttacked();
    const float d = (target->getPosition() - plane->getPosition()).length();
    m_testWorld.frame();
    // The distance is one frame old. At 750 a second a plane covers 12.5 in a frame, so a strike
    // within 300 may show up to 312.5 here.
    if (!before && fighter->hasAttacked()) struckClose = d <= 300 + 750.0f / 60;
    // Skips the flight before the slow-down begins. Afterwards the timer is no longer 0, so the
    // frames at regained speed are sampled too.
    if (!fighter->isSlowing() && fighter->getSlowTimer() == 0) continue;
    const float t = fighter->getSlowTimer();
    const float speed = plane->getVelocity().length();
    for (int i = 0; i < 4; ++i) {
      if (t < samples[i].from || t > samples[i].to) continue;
      const float expected = samples[i].speed > 0 ? samples[i].speed : BattlePlaneActor::slowSpeedAt(t);
      EXPECT_NEAR(speed, expected, 0.5f) << t;
      ++checked[i];
    }
  }
  // A window that no frame fell into would otherwise pass without a single comparison.
  for (int n : checked) EXPECT_GT(n, 0);
  EXPECT_FALSE(fighter->isSlowing()) << "once only";
  EXPECT_TRUE(struckClose);
  EXPECT_EQ(childrenOf<EffectSprite>(plane->getPlane()).size(), 0u) << "the two flashes played once";
  EXPECT_LT(target->getHp(), 300);
  EXPECT_GT(screen->tally().aircraftUses.at(0).damageDealt, 0);
  EXPECT_EQ(plane->getParent(), nullptr) << "gone past the field's top";
  plane->release();
}

TEST_F(FightAircraftTest, ABattlePlaneOnAWreckFlashesButStrikesNothingAndOnAVanishedTargetFliesOn) {
  struct Case {
    const char* name;
    float killAt;  // the target's distance from the plane when it dies; 0 at launch
    std::size_t flashes;
  };
  const Case cases[] = {{"wreck", 600, 2}, {"vanished", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FightModule* screen = fight();
    ASSERT_NE(screen, nullptr);
    FightActor* target = actor(screen, 201);
    BattlePlaneActor* fighter = sendFighter(screen);
    ASSERT_NE(fighter, nullptr);
    // Killed at launch, the target has the plane's whole approach to fade and leave the registry.
    if (c.killAt == 0) kill(target);
    std::size_t flashes = 0;
    bool homedOnWreck = false;
    ASSERT_TRUE(runUntil([&] {
      // Has to come first: once the registry no longer knows the actor, the pointer must not be
      // read by the steps below.
      if (target && !screen->actors()->getActor(201)) target = nullptr;
      // For the case with 0 no length is smaller, so only the wreck case kills here, when the
      // plane is less than 600 away.
      if (target && target->getHp() > 0 && (target->getPosition() - fighter->getPosition()).length() < c.killAt)
        kill(target);
      if (target && target->getHp() == 0 && !fighter->hasAttacked()) {
        const plat::Vec2 aim = unit(target->getPosition() - fighter->getPosition());
        // Overwritten frame by frame, so it keeps the last value before the attack or before the
        // wreck vanished. A difference of 0.05 between unit vectors is about 3 degrees.
        homedOnWreck = (unit(fighter->getVelocity()) - aim).length() < 0.05f;
      }
      if (fighter->hasAttacked()) {
        // Counted in the first frame that shows the attack, as the flashes play once and then
        // remove themselves.
        flashes = childrenOf<EffectSprite>(fighter->getPlane()).size();
        return true;
      }
      return false;
    }));
    EXPECT_EQ(flashes, c.flashes);
    EXPECT_TRUE(homedOnWreck) << "while the wreck is registered";
    EXPECT_EQ(target == nullptr, c.killAt == 0) << "the vanished target left before the plane came";
    EXPECT_EQ(screen->tally().aircraftUses.at(0).damageDealt, 0);
    const plat::Vec2 heading = fighter->getVelocity();
    m_testWorld.frames(10);
    EXPECT_LT((unit(fighter->getVelocity()) - unit(heading)).length(), 1e-4f) << "straight on after the attack";
    closeScreen();
  }
}

TEST_F(FightAircraftTest, TwoUsesOfOneAircraftCountAllTheirDamageOnTheFirst) {
  row(60101).accuracy = 2500;
  row(60101).attackTurns = 1;
  FightModule* screen = fight();
  ASSERT_NE(screen, nullptr);
  call(screen, kFighter, plat::Vec2(375, 1200), actor(screen, 201));
  call(screen, kFighter, plat::Vec2(375, 1200), actor(screen, 202));
  ASSERT_EQ(screen->tally().aircraftUses.size(), 2u);
  ASSERT_TRUE(runUntil([&] { return actor(screen, 201)->getHp() < 300 && actor(screen, 202)->getHp() < 300; }));
  // Both defenders start with 300. If they ended at 250 and 240, the loss would be 110, all of it
  // expected on the first use and 0 on the second.
  const int lost = 600 - actor(screen, 201)->getHp() - actor(screen, 202)->getHp();
  EXPECT_EQ(screen->tally().aircraftUses[0].damageDealt, lost);
  EXPECT_EQ(screen->tally().aircraftUses[1].damageDealt, 0);
}

TEST_F(FightAircraftTest, ATargetedCallWhoseTargetIsGoneTurnsToTheFirstLivingDefender) {
  row(60101).attackTurns = 1;
  FightModule* screen = fight();
  ASSERT_NE(screen, nullptr);
  kill(actor(screen, 201));
  ASSERT_TRUE(runUntil([&] { return actor(screen, 201) == nullptr; }));
  // Killed only after 201 has vanished. Killed together, both would be gone by now and the choice
  // would not have to pass over a wreck.
  kill(actor(screen, 202));  // a wreck, still registered
  // Takes an id where the call helper needs an actor, so it can name the vanished 201. The search
  // must skip 201 and the wreck 202 and arrive at 203.
  screen->addAirPlaneEmitter(screen->tally().attacker.airforces.at(kFighter), plat::Vec2(375, 1200), 201);
  m_testWorld.frame();
  ASSERT_EQ(planes(screen).size(), 1u);
  EXPECT_EQ(static_cast<BattlePlaneActor*>(planes(screen)[0])->getTargetId(), 203);
}

TEST_F(FightAircraftTest, AircraftAreOnNoSideButBlockTheUnitsTheyFlyOver) {
  row(60101).attackTurns = 1;
  FightModule* screen = fight(R"("AIRFORCES":[{"tid":60101,"type":5},{"tid":50101,"type":4}],)");
  ASSERT_NE(screen, nullptr);
  call(screen, 1, plat::Vec2(375, 600));
  ASSERT_EQ(screen->actors()->attackers().size(), 3u);
  // The newest attacker stands last: two armies from the start, then the paratroops just dropped.
  FightActor* paratroops = (screen->actors()->attackers().end() - 1)->second;
  call(screen, kFighter, plat::Vec2(375, 1200), actor(screen, 201));
  m_testWorld.frame();
  ASSERT_EQ(planes(screen).size(), 1u);
  AirPlaneActor* plane = planes(screen)[0];
  EXPECT_EQ(screen->actors()->attackers().size(), 3u);
  EXPECT_FALSE(screen->actors()->defenders().contains(plane->getArmyId()));
  EXPECT_TRUE(plane->isAttacker());
  EXPECT_EQ(plane->getActorUI(), nullptr) << "no overhead bar";
  for (FightActor* unit : {paratroops, actor(screen, 101)}) {
    // The plane is put 40 straight ahead of the unit, and the test then looks along that same
    // direction. A distance of 0 means the unit cannot advance at all.
    plane->setPosition(unit->getPosition() + plat::Vec2(0, 40));
    SCollisionData record;
    screen->actors()->collisionTest(unit, plat::Vec2(0, 1), record);
    EXPECT_EQ(record.blockerId, plane->getArmyId()) << unit->getArmyId();
    EXPECT_EQ(record.distance, 0);
  }
  // The attack has lost once its units are gone, planes flying or not.
  for (int64_t id : {101LL, 102LL, paratroops->getArmyId()}) kill(actor(screen, id));
  m_testWorld.frame();
  EXPECT_TRUE(screen->isEnded());
  EXPECT_NE(m_battle.getReport().find("\"win\":0"), std::string::npos);
}

TEST_F(FightAircraftTest, ParatroopsBringTheirPassivesAndHalosAndEachPlaneItsCallsPassives) {
  // The plane carries only 9106, yet it is expected to have as many passives as the paratroops
  // with both skills. The passives therefore come from 9106, and the paratroops' halos from 9105.
  test::addSkill(9105, 5, {{82, 10, 0, 0, 0}, {81, 10, 0, 0, 0}});
  test::addSkill(9106, 6, {{101, 10, 5, 0, 0}, {103, 15, 5, 0, 0}, {109, 50, 30, 0, 0}});
  AirBorneTemplate& drop = *AirBorneTemplate::Instance()->get(50101);
  drop.skillId1 = 9105;
  drop.skillId2 = 9106;
  row(60101).skillId1 = 9106;
  row(60101).attackTurns = 2;
  // The short interval brings the second plane up while the first still flies, since the wait
  // below needs both registered at once.
  row(60101).attackInterval = 0.1f;
  FightModule* screen = fight(R"("AIRFORCES":[{"tid":60101,"type":5},{"tid":50101,"type":4}],)");
  ASSERT_NE(screen, nullptr);
  const auto passivesOf = [this](int64_t id) {
    std::size_t n = 0;
    for (const SkillPassive& p : m_battle.getPassives()) n += p.casterId == id;
    return n;
  };
  // The halos are read through army 101, an attacker, so the paratroops' halos are found among
  // those of its own side.
  const auto halosOf = [this](int64_t id) {
    std::size_t n = 0;
    for (const SkillHalo& h : m_battle.getHaloArray(101)) n += h.casterId == id;
    return n;
  };
  call(screen, 1, plat::Vec2(375, 600));
  FightActor* paratroops = (screen->actors()->attackers().end() - 1)->second;
  ASSERT_EQ(paratroops->getMainType(), kMainAirBorne);
  const std::size_t passives = passivesOf(paratroops->getArmyId());
  EXPECT_GT(passives, 0u);
  EXPECT_GT(halosOf(paratroops->getArmyId()), 0u) << "in the attacker's halos";

  call(screen, kFighter, plat::Vec2(375, 1200), actor(screen, 201));
  ASSERT_TRUE(runUntil([&] { return planes(screen).size() == 2; }));
  for (const AirPlaneActor* plane : planes(screen)) {
    EXPECT_EQ(passivesOf(plane->getArmyId()), passives) << "the same passive skill";
    EXPECT_EQ(halosOf(plane->getArmyId()), 0u) << "aircraft have no halos";
  }
}

TEST_F(FightAircraftTest, ClosingTheScreenWithPlanesBombsAndEmittersInFlightReachesNothingFreed) {
  row(60201).accuracy = 2500;
  // Three turns 3 seconds apart keep this emitter from being finished when the bomb drops, so
  // planes, a bomb and two emitters are all present at the close.
  row(60101).attackTurns = 3;
  row(60101).attackInterval = 3;
  FightModule* screen = fight();
  ASSERT_NE(screen, nullptr);
  call(screen, kBomber, actor(screen, 202)->getPosition());
  call(screen, kFighter, plat::Vec2(375, 1200), actor(screen, 201));
  ASSERT_TRUE(runUntil([&] { return !childrenOf<PlaneBomb>(screen->getEffectLayer()).empty(); }));
  ASSERT_EQ(screen->actors()->emitters().size(), 2u);
  closeScreen();
  EXPECT_EQ(ModuleManager::GetFightModule(), nullptr);
  EXPECT_EQ(ActorManager::Instance(), nullptr);
  // Two more seconds of frames after the close, in which a callback or movement that outlived the
  // screen would run and show itself.
  m_testWorld.frames(120);
  EXPECT_EQ(LayerManager::BattleSceneLayer()->getChildrenCount(), 0u);
}

// The headless screen resolves an aircraft's strike at once.
using HeadlessAircraftTest = test::HeadlessBattleTest;

TEST_F(HeadlessAircraftTest, ACalledBomberStrikesAtOnceAndItsDamageCountsOnItsOneUse) {
  AirPlaneTemplate::Instance()->get(60201)->accuracy = 2500;
  test::FakeFightModule* screen = open(R"({"id":82,"type":3,"fld_type":1,"play_time":600})",
                                       troop({army(1, 101, 10101, kStill)}, kAirForces),
                                       troop({army(1, 201, 40101, kStill + R"(,"tot_hp":3000,"cur_hp":3000)")}), false);
  ASSERT_NE(screen, nullptr);
  FightActor* target = actor(201);
  // Of the three calls only the first may count. The second finds the bomber's one use spent, and
  // the third names a slot that is not in the list.
  screen->callAirPlane(kBomber, target->getPosition());
  screen->callAirPlane(kBomber, target->getPosition());
  screen->callAirPlane(5, target->getPosition());
  ASSERT_EQ(screen->tally().aircraftUses.size(), 1u) << "the bomber has one use; there is no slot 5";
  // The loop ends when the target is hit, when step reports the end of the battle or when the
  // guard runs out. With 3000 hit points the target can survive the blow, so its loss can be
  // measured.
  int guard = 600;
  while (target->getHp() == 3000 && !screen->step(test::TestWorld::kDt) && --guard > 0) m_testWorld.frame();
  ASSERT_GT(guard, 0);
  EXPECT_LT(target->getHp(), 3000);
  EXPECT_EQ(screen->tally().aircraftUses[0].damageDealt, 3000 - target->getHp()) << "nothing reduces the blow";
}

}  // namespace
}  // namespace zarn
