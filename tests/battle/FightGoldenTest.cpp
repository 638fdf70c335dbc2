// Whole battles through the open battle screen, with its bullets, effects
// and HUD: a deployment swap saved by 3262 (after the intro of a siege
// with defence buildings), then the fight at 4x to its report, fixed seed
// and frame time; the bytes match their golden file and a second run in
// the same process.
#include "support/TestPaths.h"
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "battle/DefenceFixture.h"
#include "battle/FightScreenFixture.h"
#include "battle/actor/ActorManager.h"
#include "battle/actor/FightActor.h"
#include "battle/ui/FightFace.h"
#include "data/template/AirForceTemplates.h"
#include "net/protocol/SoldierWire.h"
#include "platform/TouchInjector.h"
#include "support/SentRequests.h"

namespace zarn {
namespace {

const char* kInfo = R"({"id":4201,"type":1,"fld_type":1,"pre_time":30,"play_time":120,"speed_up":1})";
const char* kAttacker = R"({"ali":1,"idx":2,"name":"Red","ARMIES":[
  {"idx":1,"uuid":3001,"tid":10101,"num":5,"tot_hp":4500,"cur_hp":4500,"dmg":120,"amr":40,"hit":0.85,
   "crt":0.2,"rng":220,"m_spd":90,"a_spd":1.2,"t_spd":120,"skill":[{"id":1001,"rt":30,"pri":1}]},
  {"idx":2,"uuid":3002,"tid":10201,"num":6,"tot_hp":3000,"cur_hp":3000,"dmg":80,"amr":20,"hit":0.9,
   "crt":0.1,"rng":200,"m_spd":110,"a_spd":0.8,"t_spd":180},
  {"idx":5,"uuid":3003,"tid":10301,"num":4,"tot_hp":2400,"cur_hp":2400,"dmg":150,"amr":10,"hit":0.75,
   "crt":0.05,"rng":420,"m_spd":60,"a_spd":2.5,"t_spd":90}]})";
const char* kDefender = R"({"ali":2,"name":"Blue","ARMIES":[
  {"idx":1,"uuid":4001,"tid":20101,"num":4,"tot_hp":5200,"cur_hp":5200,"dmg":130,"amr":60,"hit":0.8,
   "crt":0.05,"rng":230,"m_spd":80,"a_spd":1.4,"t_spd":100},
  {"idx":2,"uuid":4002,"tid":40101,"num":5,"tot_hp":2500,"cur_hp":2500,"dmg":140,"amr":15,"hit":0.7,
   "crt":0.1,"rng":380,"m_spd":70,"a_spd":2.2,"t_spd":90}]})";

// A siege: the intro marks the defenders and the two buildings, the
// deployment swaps two armies, then the fight at 4x through the defending
// army to the fort and the turret.
const char* kSiegeInfo = R"({"id":4202,"type":2,"fld_type":2,"pre_time":30,"play_time":150,"speed_up":1})";
const char* kSiegeAttacker = R"({"ali":1,"idx":3,"name":"Red","ARMIES":[
  {"idx":1,"uuid":3101,"tid":10101,"num":5,"tot_hp":6000,"cur_hp":6000,"dmg":260,"amr":40,"hit":0.9,
   "crt":0.2,"rng":260,"m_spd":90,"a_spd":1.2,"t_spd":120,"skill":[{"id":1001,"rt":30,"pri":1}]},
  {"idx":2,"uuid":3102,"tid":10201,"num":6,"tot_hp":4000,"cur_hp":4000,"dmg":200,"amr":20,"hit":0.9,
   "crt":0.1,"rng":240,"m_spd":110,"a_spd":0.8,"t_spd":180},
  {"idx":6,"uuid":3103,"tid":10301,"num":4,"tot_hp":3000,"cur_hp":3000,"dmg":300,"amr":10,"hit":0.8,
   "crt":0.05,"rng":420,"m_spd":60,"a_spd":2.5,"t_spd":90}]})";
const char* kSiegeDefender = R"({"ali":2,"name":"City","ARMIES":[
  {"idx":1,"uuid":4101,"tid":20101,"num":4,"tot_hp":9000,"cur_hp":9000,"dmg":130,"amr":60,"hit":0.8,
   "crt":0.05,"rng":230,"m_spd":80,"a_spd":1.4,"t_spd":100}],
  "DEFENSES":[{"tid":2001,"tot_hp":6000,"cur_hp":6000,"dmg":250,"amr":30},
              {"tid":2101,"tot_hp":5000,"cur_hp":4500,"dmg":300,"amr":20},
              {"tid":2002,"tot_hp":2600,"cur_hp":0,"dmg":75,"amr":36}]})";

class FightGoldenTest : public test::FightScreenTest {
protected:
  struct Run {
    std::string report;
    std::vector<loopback::Frame> sent;
  };
  // The army of one point dragged onto the other's (after a siege's
  // intro), the fight started from the deployment face, then played at 4x
  // to its end; during() runs before each of the fight's frames.
  Run play(const std::string& info = kInfo, const std::string& attacker = kAttacker,
           const std::string& defender = kDefender, int from = 1, int to = 2,
           const std::function<void(FightModule*, int)>& during = nullptr) {
    Run run;
    FightModule* screen = start(info, attacker, defender);
    EXPECT_NE(screen, nullptr);
    if (!screen) return run;
    m_testWorld.frames(5);
    for (int guard = 0; screen->getPhase() == FightModule::kSiege && guard < 1000; ++guard) m_testWorld.frame();
    plat::TouchInjector finger;
    finger.drag(worldPointOf(screen, from), worldPointOf(screen, to), 6);
    EXPECT_NE(screen->getArrayFace(), nullptr);
    if (screen->getArrayFace()) {
      EXPECT_TRUE(plat::ui::tapWidget(screen->getArrayFace()->getLayout(), "btn_start"));
    }
    screen->setFastMode(FightModule::kQuadruple);
    for (int frame = 0; during && !screen->isEnded() && frame < 40000; ++frame) {
      during(screen, frame);
      m_testWorld.frame();
    }
    runToEnd(screen, 40000);
    EXPECT_TRUE(screen->isEnded());
    run.report = m_battle.getReport();
    run.sent = m_sent.take(1);
    closeScreen();
    // The veil that waits for the server's result.
    m_modules->removeModule(module::kNetRequest);
    test::TestWorld::endFrame();
    return run;
  }
  static std::string golden(const std::string& name) {
    std::ifstream in(std::string(ZARN_TESTS_DIR) + "/battle/golden/" + name + ".json", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  test::SentRequests m_sent;
};

TEST_F(FightGoldenTest, ASwappedDeploymentFoughtOnTheScreenReproducesItsBytes) {
  const Run first = play();
  const Run second = play();
  ASSERT_FALSE(first.report.empty());
  EXPECT_EQ(first.report, second.report);
  EXPECT_EQ(first.report + "\n", golden("screen_swap")) << first.report;
  std::vector<ArraySoldierEasyInfoData> saved(3);
  saved[0].soldierUuid = 3001;
  saved[0].slot = 2;
  saved[1].soldierUuid = 3002;
  saved[1].slot = 1;
  saved[2].soldierUuid = 3003;
  saved[2].slot = 5;
  // The report goes to the test file, not the socket: the swap is all it sent.
  for (const Run* run : {&first, &second}) {
    ASSERT_EQ(run->sent.size(), 1u);
    EXPECT_EQ(run->sent[0].id, 3262);
    EXPECT_EQ(run->sent[0].body, test::wireBody(2, saved));
  }
}

// The siege's buildings are loaded with the units' look data.
class SiegeGoldenTest : public FightGoldenTest {
protected:
  void SetUp() override {
    FightGoldenTest::SetUp();
    test::loadDefenceLookData(*m_data);
  }
  // The run sent one request: the troop's formation, (uuid, point) a slot.
  static void expectOnlySaved(const Run& run, int troop, const std::vector<std::pair<long long, int>>& slots) {
    std::vector<ArraySoldierEasyInfoData> saved;
    for (const auto& [uuid, point] : slots) {
      saved.emplace_back();
      saved.back().soldierUuid = uuid;
      saved.back().slot = point;
    }
    ASSERT_EQ(run.sent.size(), 1u);
    EXPECT_EQ(run.sent[0].id, 3262);
    EXPECT_EQ(run.sent[0].body, test::wireBody(troop, saved));
  }
};

TEST_F(SiegeGoldenTest, ASiegeWithDefenceBuildingsReproducesItsBytes) {
  const Run first = play(kSiegeInfo, kSiegeAttacker, kSiegeDefender, 2, 1);
  const Run second = play(kSiegeInfo, kSiegeAttacker, kSiegeDefender, 2, 1);
  ASSERT_FALSE(first.report.empty());
  EXPECT_EQ(first.report, second.report);
  EXPECT_EQ(first.report + "\n", golden("siege")) << first.report;
  EXPECT_NE(first.report.find(R"("defenses":[{"tid":2001,)"), std::string::npos) << first.report;
  for (const Run* run : {&first, &second}) expectOnlySaved(*run, 3, {{3101, 2}, {3102, 1}, {3103, 6}});
}

TEST_F(FightGoldenTest, ParatroopsAndBothAircraftCalledAtFixedFramesReproduceTheirBytes) {
  // Sure-hitting aircraft, so that their strikes weigh on the report.
  AirPlaneTemplate::Instance()->get(60101)->accuracy = 2500;
  AirPlaneTemplate::Instance()->get(60201)->accuracy = 2500;
  std::string attacker = kAttacker;
  attacker.insert(1, R"("AIRFORCES":[{"tid":50101,"type":4},{"tid":60101,"type":5,"prop":{"itv_rdc":0.5}},)"
                     R"({"tid":60201,"type":5}],)");
  const auto support = [](FightModule* screen, int frame) {
    ActorManager* actors = screen->actors();
    FightActor* first = actors->getActor(4001);
    FightActor* second = actors->getActor(4002);
    switch (frame) {
      case 20:
        screen->doAirforceSelect(0);
        screen->doAirforceUse(plat::Vec2(375, 1100), nullptr);
        break;
      case 240:
        screen->doAirforceSelect(2);
        if (first) screen->doAirforceUse(first->getPosition(), nullptr);
        break;
      case 60:
        screen->doAirforceSelect(1);
        if (second) screen->doAirforceUse(second->getPosition(), second);
        break;
      default:
        break;
    }
  };
  const Run first = play(kInfo, attacker, kDefender, 1, 2, support);
  const Run second = play(kInfo, attacker, kDefender, 1, 2, support);
  ASSERT_FALSE(first.report.empty());
  EXPECT_EQ(first.report, second.report);
  EXPECT_EQ(first.report + "\n", golden("screen_air")) << first.report;
  EXPECT_NE(first.report.find("50101"), std::string::npos) << "the paratroops' use is reported";
  EXPECT_NE(first.report.find("60201"), std::string::npos) << "and the bomber's";
  ASSERT_EQ(first.sent.size(), 1u);
  ASSERT_EQ(second.sent.size(), 1u);
  EXPECT_EQ(first.sent[0].id, 3262);
  EXPECT_EQ(first.sent[0].body, second.sent[0].body);
}

}  // namespace
}  // namespace zarn
