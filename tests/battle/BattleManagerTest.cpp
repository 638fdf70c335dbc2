// The battle manager's life: the deployment grid and its touch boxes, two
// battles in a row, the clock, the statistics and report bytes, test mode's
// file and the tutorial battle's file.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <string>

#include "battle/BattleFixture.h"
#include "battle/BattleManager.h"
#include "battle/BattleRecorder.h"
#include "core/CalculateUtil.h"
#include "data/PlayerModel.h"

namespace zarn {
namespace {

// Each of these values differs from what an info without the key gives, for example fld_map 4
// against 1 and pre_time 15 against 30, so a value left over from this battle shows up in the next
// one.
constexpr const char* kFullInfo =
    R"({"type":2,"fld_type":2,"id":31,"fld_map":4,"pre_time":15,"play_time":60,"speed_up":1})";
// The second army starts hurt, 1500 of 1800, so a mix-up of current and total hit points would
// show. The two air forces differ in type because one is used as a drop and the other for passes
// in the statistics.
constexpr const char* kFullAttacker = R"({"ali":1,"name":"Red","dmg_ratio":1.2,
  "ARMIES":[{"idx":0,"uuid":101,"tid":10101,"num":4,"tot_hp":4000,"cur_hp":4000,
             "skill":[{"id":1001,"rt":30,"pri":1}]},
            {"idx":5,"uuid":102,"tid":10201,"num":6,"tot_hp":1800,"cur_hp":1500}],
  "AIRFORCES":[{"tid":50101,"type":4},{"tid":60101,"type":5}]})";
// One army and one building, so the defender's statistics hold one row of each kind.
constexpr const char* kFullDefender = R"({"ali":2,"name":"Blue",
  "ARMIES":[{"idx":1,"uuid":201,"tid":20101,"num":2,"tot_hp":5000,"cur_hp":5000}],
  "DEFENSES":[{"tid":2001,"tot_hp":800,"cur_hp":800}]})";

// Googletest builds a new fixture object for each test, so m_battle starts without a battle every
// time; only a test that starts a second one has to close the first.
class BattleManagerTest : public test::BattleWorldTest {
protected:
  // Read in binary, so the \r\n line ends arrive unchanged for the byte comparison. A file that
  // was not written reads as an empty string.
  std::string recordFile() const {
    std::ifstream in(m_scratch / BattleRecorder::kFile, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  BattleManager m_battle;
};

TEST_F(BattleManagerTest, TheDeploymentGrids) {
  struct Case {
    int fieldType;
    int index;
    float atkX, atkY, defX, defY;
  };
  // Columns are 125 apart and rows 142. Attack point 0 is at (187.5, 683) and the rows run towards
  // smaller y: index 15 is column 3, row 3, so x = 187.5 + 375 = 562.5 and y = 683 - 426 = 257.
  // The defence grid is mirrored in x (750 - 187.5 = 562.5) and its rows run towards larger y.
  // Field type 2 moves the defence 450 nearer, from 1775 to 1325, and leaves the attack points
  // alone.
  const Case cases[] = {
      {0, 0, 187.5f, 683, 562.5f, 1775},   {0, 3, 562.5f, 683, 187.5f, 1775},
      {0, 12, 187.5f, 257, 562.5f, 2201},  {1, 15, 562.5f, 257, 187.5f, 2201},
      {2, 0, 187.5f, 683, 562.5f, 1325},   {2, 15, 562.5f, 257, 187.5f, 1751},
  };
  for (const Case& c : cases) {
    // One number names the case: field type 2 with index 15 prints 215.
    SCOPED_TRACE(c.fieldType * 100 + c.index);
    // Without this the next start would be ignored and the grid of the previous case would be
    // checked. The first pass closes when nothing has been started.
    m_battle.closeBattle();
    m_battle.startBattle("{\"fld_type\":" + std::to_string(c.fieldType) + "}", "{}", "{}");
    const SFightSceneData& scene = m_battle.getScene();
    ASSERT_EQ(scene.atkPoints.size(), 16u);
    ASSERT_EQ(scene.defPoints.size(), 16u);
    EXPECT_FLOAT_EQ(scene.width, 750);
    EXPECT_FLOAT_EQ(scene.height, 2272);
    const SFightBeginPoint& atk = scene.atkPoints.at(c.index);
    const SFightBeginPoint& def = scene.defPoints.at(c.index);
    EXPECT_EQ(atk.attack, 1);
    EXPECT_EQ(def.attack, 0);
    EXPECT_FLOAT_EQ(atk.x, c.atkX);
    EXPECT_FLOAT_EQ(atk.y, c.atkY);
    EXPECT_FLOAT_EQ(def.x, c.defX);
    EXPECT_FLOAT_EQ(def.y, c.defY);
  }
}

// The half sizes come from the grid spacing: 125 / 2 * 0.8 = 50 and 142 / 2 * 0.8 = 56.8. The edge
// itself is outside, so 49.9 hits and 50 misses. Boxes scaled below 1 leave gaps between
// neighbours, and a touch there gives -1.
TEST_F(BattleManagerTest, TouchBoxesOfTheAttackPoints) {
  m_battle.startBattle("{}", "{}", "{}");
  struct Case {
    float x, y;
    int point;
  };
  // Point 5 sits at (312.5, 541); the box at 0.8 is 50 and 56.8 from it.
  const Case cases[] = {
      {312.5f, 541, 5},        {312.5f + 49, 541, 5}, {312.5f + 50, 541, -1},  {312.5f - 49.9f, 541, 5},
      {312.5f, 541 + 56, 5},   {312.5f, 541 - 57, -1}, {0, 0, -1},            {562.5f, 257, 15},
      {250, 612, -1},  // the corner shared by 0, 1, 4 and 5: strictly inside none
  };
  for (const Case& c : cases)
    EXPECT_EQ(BattleManager::getAtkPointNum(m_battle.getScene(), plat::Vec2(c.x, c.y), 0.8f), c.point)
        << c.x << "," << c.y;
}

TEST_F(BattleManagerTest, ASecondBattleStartsFromNothingOfTheFirst) {
  // With test mode on, the first battle's report goes to the recorder's file, so ending it needs
  // no connection.
  m_battle.setTestMode(true);
  m_battle.startBattle(kFullInfo, kFullAttacker, kFullDefender);
  m_battle.getRecorder()->record("line of the first battle");
  m_testWorld.frames(30);
  EXPECT_GT(m_battle.getBattleTime(), 0.4f);
  m_battle.endBattle(false);
  // Two armies give two rows; the two air forces add none, as no drop or pass was handed to
  // endBattle.
  EXPECT_EQ(m_battle.getAtkHurtCounts().size(), 2u);
  m_battle.closeBattle();

  // Only the id and the attacker's alliance are given, so all other values checked below must be
  // defaults and not the first battle's.
  m_battle.startBattle("{\"id\":32}", "{\"ali\":4}", "{}");
  EXPECT_EQ(m_battle.battleId, 32);
  EXPECT_EQ(m_battle.battleType, 0);
  EXPECT_EQ(m_battle.fieldType, 0);
  EXPECT_EQ(m_battle.mapNum, 1);
  EXPECT_EQ(m_battle.preTime, 30);
  EXPECT_EQ(m_battle.playTime, 30);
  EXPECT_FALSE(m_battle.speedUp);
  EXPECT_FLOAT_EQ(m_battle.getScene().defPoints.at(0).y, 1775);  // not the siege grid
  const BattleArrayData& atk = m_battle.getAttacker();
  EXPECT_EQ(atk.ali, 4);
  EXPECT_EQ(atk.name, "");
  EXPECT_FLOAT_EQ(atk.dmg_ratio, 1.0f);
  EXPECT_TRUE(atk.armies.empty());
  EXPECT_TRUE(atk.airforces.empty());
  EXPECT_EQ(m_battle.getDefender().ali, 0);
  EXPECT_TRUE(m_battle.getDefender().defenses.empty());
  EXPECT_TRUE(m_battle.getAtkHurtCounts().empty());
  EXPECT_TRUE(m_battle.getDefHurtCounts().empty());
  EXPECT_TRUE(m_battle.getRecorder()->getLines().empty());
  EXPECT_FLOAT_EQ(m_battle.getBattleTime(), 0);
  EXPECT_EQ(m_battle.getReport(), "");
}

// The first pass tries to start over a battle on which cancelGuideBattle was called, the second
// over one freshly started. Both must refuse; closeBattle is what makes room for a new battle.
TEST_F(BattleManagerTest, ABattleThatExistsIgnoresAStart) {
  m_battle.startBattle("{\"id\":1}", "{}", "{}");
  m_battle.cancelGuideBattle();
  for (int i = 0; i < 2; ++i) {
    m_log.clear();
    m_battle.startBattle("{\"id\":2}", "{}", "{}");
    m_battle.startGuideBattle(R"({"BATTLE_INFO":{"id":3}})");
    // Both ways of starting log the busy line once, hence two per pass.
    EXPECT_EQ(m_log.count(BattleManager::kBusyLine), 2u);
    EXPECT_EQ(m_battle.battleId, 1);
    m_battle.closeBattle();
    m_battle.startBattle("{\"id\":1}", "{}", "{}");
  }
}

// The clock runs on real frame time from the start; ending the battle
// stops it.
TEST_F(BattleManagerTest, TheClockTicksWhileTheBattleRuns) {
  m_battle.setTestMode(true);
  m_testWorld.frames(5);
  EXPECT_FLOAT_EQ(m_battle.getBattleTime(), 0);
  m_battle.startBattle("{}", "{}", "{}");
  // 60 frames of 0.25 s make 15 s. The five frames before the start must not be part of it.
  m_testWorld.frames(60, 0.25f);
  EXPECT_NEAR(m_battle.getBattleTime(), 15, 1e-3);
  // An end in test mode leaves the state at Running, so the clock has to stop because of the end
  // itself and not because of the state.
  m_battle.endBattle(true);
  m_testWorld.frames(10);
  EXPECT_NEAR(m_battle.getBattleTime(), 15, 1e-3);
}

TEST_F(BattleManagerTest, StatisticsAndReportBytes) {
  m_battle.setTestMode(true);
  m_battle.startBattle(kFullInfo, kFullAttacker, kFullDefender);
  // These are copies. The changed values can reach the statistics only through the arguments of
  // endBattle, not through the manager's own data.
  BattleArrayData atk = m_battle.getAttacker();
  BattleArrayData def = m_battle.getDefender();
  atk.armies[0].cur_hp = 0;
  // With the next army's 300 the sum already passes INT_MAX, while this single value still fits
  // and stays the maximum.
  atk.armies[0].damageDealt = INT_MAX - 5;
  atk.armies[1].damageDealt = 300;
  atk.airforces[0].used = 1;
  atk.airforces[1].used = 2;
  def.armies[0].cur_hp = 1200;
  def.armies[0].damageDealt = 4000;
  def.defenses[0].cur_hp = 100;
  def.defenses[0].damageDealt = 250;
  // A drop is one call of an air force with its own hit points and damage; its row must show these
  // and not the air force record's.
  SBattleAirForceData drop = atk.airforces[0];
  drop.uuid = 111111111111LL;
  drop.damageDealt = 90;
  drop.curHp = 600;
  // Two passes of the same air force must stay two rows. The first keeps the hit points it has,
  // the second is shot down.
  SBattleAirForceData pass1 = atk.airforces[1];
  SBattleAirForceData pass2 = atk.airforces[1];
  pass1.damageDealt = 11;
  pass2.damageDealt = 22;
  pass2.curHp = 0;
  m_battle.endBattle(false, atk, def, {&drop}, {&pass1, &pass2});

  const std::vector<SHurtCountData>& rows = m_battle.getAtkHurtCounts();
  ASSERT_EQ(rows.size(), 5u);
  struct Row {
    int tid, camp, num, atkType, dmg, hp, totHp;
  };
  // The order is armies, drops, passes. The attack type tells them apart: 1 for an army, 2 for a
  // drop, 3 for a pass; a defence building gets 4 in the defender's rows.
  const Row expected[] = {{10101, 1, 4, 1, INT_MAX - 5, 0, 4000}, {10201, 1, 6, 1, 300, 1500, 1800},
                          {50101, 1, 6, 2, 90, 600, 1800},        {60101, 1, 1, 3, 11, 1, 1},
                          {60101, 1, 1, 3, 22, 0, 1}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].tid, expected[i].tid);
    EXPECT_EQ(rows[i].camp, expected[i].camp);
    EXPECT_EQ(rows[i].num, expected[i].num);
    EXPECT_EQ(rows[i].atkType, expected[i].atkType);
    EXPECT_EQ(rows[i].dmg, expected[i].dmg);
    EXPECT_EQ(rows[i].hp, expected[i].hp);
    EXPECT_EQ(rows[i].totHp, expected[i].totHp);
    // The sum passes the int range and is held at its top.
    EXPECT_EQ(rows[i].dmgSum, INT_MAX);
    EXPECT_EQ(rows[i].dmgMax, INT_MAX - 5);
  }
  // Sum and maximum are taken per side: 4000 + 250 = 4250 here, untouched by the attacker's capped
  // sum.
  const std::vector<SHurtCountData>& defRows = m_battle.getDefHurtCounts();
  ASSERT_EQ(defRows.size(), 2u);
  EXPECT_EQ(defRows[1].atkType, 4);
  EXPECT_EQ(defRows[1].camp, 2);
  EXPECT_EQ(defRows[1].dmgSum, 4250);
  EXPECT_EQ(defRows[1].dmgMax, 4000);

  // Compared as one string, so key order and the absence of spaces count too. An army without
  // losses is still listed, the call values are the used counts 1 and 2, and the sums and maxima
  // of the rows are not written.
  EXPECT_EQ(m_battle.getReport(),
            "{\"id\":31,\"win\":0,\"star\":0,"
            "\"losses\":[{\"uuid\":101,\"cur_hp\":0},{\"uuid\":102,\"cur_hp\":1500}],"
            "\"aircall\":[{\"type\":4,\"tid\":50101,\"call\":1},{\"type\":5,\"tid\":60101,\"call\":2}],"
            "\"lossesD\":[{\"uuid\":201,\"cur_hp\":1200}],"
            "\"defenses\":[{\"tid\":2001,\"cur_hp\":100}],"
            "\"detail\":{\"atk_count\":["
            "{\"tid\":10101,\"camp\":1,\"num\":4,\"atk_type\":1,\"dmg\":2147483642,\"hp\":0,\"tot_hp\":4000},"
            "{\"tid\":10201,\"camp\":1,\"num\":6,\"atk_type\":1,\"dmg\":300,\"hp\":1500,\"tot_hp\":1800},"
            "{\"tid\":50101,\"camp\":1,\"num\":6,\"atk_type\":2,\"dmg\":90,\"hp\":600,\"tot_hp\":1800},"
            "{\"tid\":60101,\"camp\":1,\"num\":1,\"atk_type\":3,\"dmg\":11,\"hp\":1,\"tot_hp\":1},"
            "{\"tid\":60101,\"camp\":1,\"num\":1,\"atk_type\":3,\"dmg\":22,\"hp\":0,\"tot_hp\":1}],"
            "\"def_count\":["
            "{\"tid\":20101,\"camp\":2,\"num\":2,\"atk_type\":1,\"dmg\":4000,\"hp\":1200,\"tot_hp\":5000},"
            "{\"tid\":2001,\"camp\":2,\"num\":1,\"atk_type\":4,\"dmg\":250,\"hp\":100,\"tot_hp\":800}]}}");
}

TEST_F(BattleManagerTest, AWinDrawsItsStarsFromTheSharedStream) {
  for (long seed : {1L, 2L, 3L, 99L}) {
    SCOPED_TRACE(seed);
    CalculateUtil::SetRandomSeed(seed);
    // The same draw that endBattle makes, done beforehand. The remainder plus 1 keeps the stars
    // within 1 to 3: a draw of 50 gives 50 % 3 + 1 = 3.
    const int expected = static_cast<int>(CalculateUtil::Random(0, 100)) % 3 + 1;
    m_battle.closeBattle();
    // Set again in each pass, because an end in test mode switches the mode off.
    m_battle.setTestMode(true);
    m_battle.startBattle("{\"id\":5}", "{}", "{}");
    // The draw above moved the stream on. Seeding again makes the draw in endBattle the first one,
    // equal to the expected one.
    CalculateUtil::SetRandomSeed(seed);
    m_battle.endBattle(true);
    // rfind with position 0 looks at the start of the string only, so this is a prefix check that
    // leaves the statistics out.
    EXPECT_EQ(m_battle.getReport().rfind("{\"id\":5,\"win\":1,\"star\":" + std::to_string(expected) + ",", 0), 0u);
  }
}

// Test mode writes the report to the recorder's file in place of sending
// it, and the battle stays running.
TEST_F(BattleManagerTest, TestModesFile) {
  m_battle.setTestMode(true);
  m_battle.startBattle("{\"id\":8}", kFullAttacker, "{}");
  m_battle.getRecorder()->recordSkillList(101, m_battle.getAttacker().armies[0].activeSkills);
  m_battle.endBattle(false);
  // The recorded lines come first and the report follows directly after the last line end.
  EXPECT_EQ(recordFile(), "\r\nSKILL_LIST:[armyId:101, [ { id:1001, priority:1, rt:30 } ]]\r\n" + m_battle.getReport());
  EXPECT_EQ(m_battle.getState(), BattleManager::State::Running);
  // Test mode lasts for one end; the lines are emptied with it, so they cannot be written twice.
  EXPECT_FALSE(m_battle.isTestMode());
  EXPECT_TRUE(m_battle.getRecorder()->getLines().empty());
  // Out of test mode, without the scrambler, nothing more is written or sent.
  m_battle.endBattle(false);
  EXPECT_TRUE(m_log.contains("[BattleManager] no scrambler for the report of battle 8"));
  EXPECT_EQ(m_battle.getState(), BattleManager::State::Running);
}

TEST_F(BattleManagerTest, TheTutorialBattleFromItsFile) {
  PlayerModel player;
  HumanInfoData human;
  // The sample data has a tutorial battle for alliances 1, 2 and 4 only.
  human.allianceId = 3;
  human.name = "Cadet";
  player.setHuman(human);
  EXPECT_FALSE(m_battle.beginGuidBattle());
  EXPECT_FALSE(m_battle.isRunning());
  // An empty file counts the same as none: no battle is started.
  ASSERT_TRUE(plat::FileUtils::getInstance()->writeStringToWritable("guide/BATTLE_3.txt", ""));
  EXPECT_FALSE(m_battle.beginGuidBattle());
  ASSERT_TRUE(plat::FileUtils::getInstance()->writeStringToWritable(
      "guide/BATTLE_3.txt", R"({"BATTLE_INFO":{"type":99},"ATTACK_TROOP":{"name":"x"},"DEFEND_TROOP":{}})"));
  EXPECT_TRUE(m_battle.beginGuidBattle());
  EXPECT_TRUE(m_battle.isRunning());
  EXPECT_EQ(m_battle.battleType, 99);
  // The player's own name replaces the "x" of the file, while the type 99 is taken from it.
  EXPECT_EQ(m_battle.getAttacker().name, "Cadet");
  m_battle.cancelGuideBattle();
  EXPECT_EQ(m_battle.getState(), BattleManager::State::Finished);
}

}  // namespace
}  // namespace zarn
