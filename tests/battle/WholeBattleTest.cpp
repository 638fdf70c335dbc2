// Whole battles on the real ground kinds, headless: fixture snapshots,
// fixed seed and frame time, the report compared byte for byte with its
// golden file, and run twice in one process.
#include "support/TestPaths.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>

#include "battle/BattleRecorder.h"
#include "battle/HeadlessBattle.h"
#include "net/protocol/ProtocolFixture.h"

namespace zarn {
namespace {

// One battle as the texts given to startBattle, with the side that must win. The name is also the
// stem of the golden file, so renaming a battle means renaming that file.
struct FixtureBattle {
  const char* name;
  const char* info;
  const char* attacker;
  const char* defender;
  int winner;  // 1 attack, 2 defence
};

// Three attacking armies with 9900 hit points in all meet two defending ones with 7700. Any change
// to these numbers changes the report and so needs a new golden file.
const FixtureBattle kSkirmish{
    "skirmish",
    R"({"id":4101,"type":1,"play_time":120})",
    R"({"ali":1,"name":"Red","dmg_ratio":1.0,"amr_ratio":1.0,"ARMIES":[
      {"idx":1,"uuid":1001,"tid":10101,"num":5,"tot_hp":4500,"cur_hp":4500,"dmg":120,"amr":40,"hit":0.85,
       "crt":0.05,"rng":220,"m_spd":90,"a_spd":1.2,"t_spd":120,"skill":[{"id":1001,"rt":30,"pri":1}]},
      {"idx":2,"uuid":1002,"tid":10201,"num":6,"tot_hp":3000,"cur_hp":3000,"dmg":80,"amr":20,"hit":0.9,
       "crt":0.1,"rng":200,"m_spd":110,"a_spd":0.8,"t_spd":180},
      {"idx":5,"uuid":1003,"tid":10301,"num":4,"tot_hp":2400,"cur_hp":2400,"dmg":150,"amr":10,"hit":0.75,
       "crt":0.05,"rng":420,"m_spd":60,"a_spd":2.5,"t_spd":90}]})",
    R"({"ali":2,"name":"Blue","ARMIES":[
      {"idx":1,"uuid":2001,"tid":20101,"num":4,"tot_hp":5200,"cur_hp":5200,"dmg":130,"amr":60,"hit":0.8,
       "crt":0.05,"rng":230,"m_spd":80,"a_spd":1.4,"t_spd":100},
      {"idx":2,"uuid":2002,"tid":40101,"num":5,"tot_hp":2500,"cur_hp":2500,"dmg":140,"amr":15,"hit":0.7,
       "crt":0.1,"rng":380,"m_spd":70,"a_spd":2.2,"t_spd":90}]})",
    1};

// The attackers bring 2700 hit points against 10800, with a damage ratio of 0.6 against an armour
// ratio of 2.0. Army 1101 enters already hurt, at 900 of 1200, so current and total hit points
// differ from the start.
const FixtureBattle kAttackersFall{
    "attackers_fall",
    R"({"id":4102,"type":1,"play_time":120})",
    R"({"ali":4,"name":"Red","dmg_ratio":0.6,"ARMIES":[
      {"idx":0,"uuid":1101,"tid":10201,"num":3,"tot_hp":1200,"cur_hp":900,"dmg":60,"amr":10,"hit":0.8,
       "crt":0.05,"rng":200,"m_spd":110,"a_spd":0.9,"t_spd":180},
      {"idx":3,"uuid":1102,"tid":10101,"num":2,"tot_hp":1800,"cur_hp":1800,"dmg":100,"amr":30,"hit":0.85,
       "crt":0.05,"rng":220,"m_spd":90,"a_spd":1.2,"t_spd":120}]})",
    R"({"ali":1,"name":"Blue","amr_ratio":2.0,"ARMIES":[
      {"idx":0,"uuid":2101,"tid":20101,"num":6,"tot_hp":7800,"cur_hp":7800,"dmg":150,"amr":80,"hit":0.85,
       "crt":0.1,"rng":240,"m_spd":80,"a_spd":1.3,"t_spd":100},
      {"idx":1,"uuid":2102,"tid":10301,"num":5,"tot_hp":3000,"cur_hp":3000,"dmg":160,"amr":10,"hit":0.8,
       "crt":0.05,"rng":420,"m_spd":60,"a_spd":2.4,"t_spd":90}]})",
    2};

// Skills of every effect family, each sure to fire when tried.
const FixtureBattle kEffects{
    "effects",
    R"({"id":4103,"type":1,"play_time":150})",
    R"({"ali":1,"name":"Red","ARMIES":[
      {"idx":1,"uuid":1201,"tid":10101,"num":5,"tot_hp":4500,"cur_hp":4500,"dmg":110,"amr":40,"hit":0.85,
       "crt":0.2,"rng":420,"m_spd":90,"a_spd":1.0,"t_spd":120,
       "skill":[{"id":9101,"rt":100,"pri":2},{"id":9102,"rt":100,"pri":1},{"id":9105},{"id":9106}]},
      {"idx":2,"uuid":1202,"tid":10201,"num":6,"tot_hp":3000,"cur_hp":3000,"dmg":80,"amr":20,"hit":0.9,
       "crt":0.3,"rng":200,"m_spd":110,"a_spd":0.8,"t_spd":180,
       "skill":[{"id":9103,"rt":60,"pri":1},{"id":9104,"rt":60,"pri":1},{"id":9106}]}]})",
    R"({"ali":2,"name":"Blue","ARMIES":[
      {"idx":1,"uuid":2201,"tid":20101,"num":4,"tot_hp":9000,"cur_hp":9000,"dmg":120,"amr":60,"hit":0.8,
       "crt":0.1,"rng":400,"m_spd":80,"a_spd":1.4,"t_spd":100,"skill":[{"id":9107,"rt":50,"pri":1},{"id":9105}]},
      {"idx":2,"uuid":2202,"tid":40101,"num":5,"tot_hp":6000,"cur_hp":6000,"dmg":130,"amr":15,"hit":0.7,
       "crt":0.1,"rng":380,"m_spd":70,"a_spd":2.2,"t_spd":90,"skill":[{"id":9101,"rt":40,"pri":1},{"id":9106}]}]})",
    1};

using test::addSkill;

// Adds the skill rows that kEffects refers to by id, and runs a fixture battle from start to
// report.
class WholeBattleTest : public test::HeadlessBattleTest {
protected:
  void SetUp() override {
    HeadlessBattleTest::SetUp();
    // Damage, buffs, debuffs, damage over time, dispels, halos, passives.
    addSkill(9101, 2, {{4, 30, 2, 50, 0}, {21, 20, 5, 0, 0}, {41, 1, 10, 5, 0}});
    // In each row the item type comes first and its parameters follow. Type 43 with 10 ticks for
    // 10 percent of a hit, so a hit of 250 gives ticks of 25; type 62 here is a dispel of mode 2
    // with a delay of 3.
    addSkill(9102, 3, {{43, 10, 1, 4, 0}, {30, 10, 6, 0, 0}, {62, 2, 3, 0, 0}});
    addSkill(9103, 1, {{2, 2, 120, 0, 0}, {28, 30, 5, 0, 0}, {63, 1, 0, 0, 0}});
    // The type 3 item makes the caster's next pending skill certain, so a skill listed with a rate
    // of 60 behind this one goes to 100.
    addSkill(9104, 4, {{3, 20, 0, 0, 0}, {46, 2, 1, 20, 5}, {36, 15, 6, 0, 0}});
    addSkill(9105, 5, {{82, 10, 0, 0, 0}, {81, 10, 0, 0, 0}});
    addSkill(9106, 6, {{101, 10, 5, 0, 0}, {103, 15, 5, 0, 0}, {109, 50, 30, 0, 0}});
    addSkill(9107, 2, {{29, 3, 0, 0, 0}, {61, 1, 0, 0, 0}, {22, 20, 5, 0, 0}});
  }

  // The battle from its snapshots to its report, at speed 4 and 60 frames
  // a second.
  std::string fight(const FixtureBattle& b, test::FakeFightModule** window = nullptr) {
    // Opening also resets the random seed to its default, so each call draws the same numbers
    // whatever ran before.
    test::FakeFightModule* screen = open(b.info, b.attacker, b.defender);
    // ASSERT_NE would not compile in a function that returns a string, hence the check and the
    // early return.
    EXPECT_NE(screen, nullptr);
    if (!screen) return "";
    // Gives up after 20000 steps, so a fight that never ends cannot hang the test; the winner
    // check then has to judge what is there.
    runToEnd(screen);
    EXPECT_EQ(screen->result(), b.winner) << b.name;
    // The screen is left open for the caller. The pointer holds until closeScreen, which TearDown
    // calls at the latest.
    if (window) *window = screen;
    return m_battle.getReport();
  }
  static std::string golden(const std::string& name) {
    // Binary mode keeps line ends as they are on every platform. A missing file reads as an empty
    // string, which fails the comparison.
    std::ifstream in(std::string(ZARN_TESTS_DIR) + "/battle/golden/" + name + ".json", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
};

TEST_F(WholeBattleTest, FixtureBattlesReproduceTheirGoldenReports) {
  for (const FixtureBattle* b : {&kSkirmish, &kAttackersFall, &kEffects}) {
    SCOPED_TRACE(b->name);
    const std::string first = fight(*b);
    // The first battle must be closed before the same one starts again. Anything that outlives the
    // closing and sways the fight shows up as a difference between the two reports.
    closeScreen();
    const std::string second = fight(*b);
    closeScreen();
    EXPECT_EQ(first, second);
    // The golden files end with a newline that the report lacks. On failure the whole report is
    // printed.
    EXPECT_EQ(first + "\n", golden(b->name)) << first;
    EXPECT_EQ(std::count(first.begin(), first.end(), '{'), std::count(first.begin(), first.end(), '}'));
  }
}

// The effects battle casts every active skill it carries; its halos and
// passives were in the stores from the start.
TEST_F(WholeBattleTest, TheEffectsBattleCastsItsSkills) {
  // Has to exist before the fight starts, or the events raised during it would be missed.
  test::EventRecorder effects({kEventBuffAdded, kEventDebuffAdded, kEventBuffExpired});
  fight(kEffects);
  std::ifstream in(m_scratch / BattleRecorder::kFile, std::ios::binary);
  // The extra parentheses around the first iterator keep the line from being read as a function
  // declaration.
  const std::string record((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // 9103, 9104 and 9107 have rates of 60, 60 and 50, so their casts hang on the fixed seed. A
  // change in the number or order of random draws can make one of them go missing.
  for (const char* cast : {"skillId:9101", "skillId:9102", "skillId:9103", "skillId:9104", "skillId:9107"})
    EXPECT_NE(record.find(cast), std::string::npos) << cast;
  // Army 1201 carries four skills, but only the two with a rate and a priority are listed; 9105
  // and 9106 stay out.
  EXPECT_NE(record.find("SKILL_LIST:[armyId:1201, [ { id:9101, priority:2, rt:100 }  { id:9102, priority:1, rt:100 } ]]"),
            std::string::npos);
  // The recorder keeps events as text, so the ids are compared as strings.
  EXPECT_NE(std::find(effects.seen.begin(), effects.seen.end(), "130001"), effects.seen.end());
  EXPECT_NE(std::find(effects.seen.begin(), effects.seen.end(), "130003"), effects.seen.end());
}

TEST_F(WholeBattleTest, TheTallyFollowsTheFight) {
  test::FakeFightModule* screen = nullptr;
  fight(kSkirmish, &screen);
  ASSERT_NE(screen, nullptr);
  EXPECT_GT(screen->shots(), 10);
  EXPECT_GT(screen->tracks(), 0);
  // Wrecks fade 0.8 s after the blow: the last one has no time to.
  EXPECT_GE(screen->fades(), 1);
  // A reference into the screen, which is still open because fight does not close it.
  const SBattleTally& tally = screen->tally();
  long long dealt = 0;
  for (const BattleArmyData& a : tally.attacker.armies) dealt += a.damageDealt;
  long long lost = 0;
  for (const BattleArmyData& d : tally.defender.armies) {
    // The attackers win this battle, so no defender has anything left. Both defenders enter at
    // full strength, so the total is what each lost: 5200 and 2500, together 7700.
    EXPECT_EQ(d.cur_hp, 0);
    lost += d.tot_hp;
  }
  // Counted before the reductions, so at least what the defenders lost.
  EXPECT_GE(dealt, lost);
  // The end of the battle must not leave a listed defender in any other state, such as still
  // moving or firing.
  for (const auto& entry : screen->actors()->defenders()) EXPECT_EQ(entry.second->getFSMState(), kStateDeath);
}

}  // namespace
}  // namespace zarn
