// The battle's documents read into the manager's records: the info, the
// troop snapshots with armies, skills, air support and defence buildings,
// the tutorial document and the server's result.
#include <gtest/gtest.h>

#include <string>

#include "battle/BattleFixture.h"
#include "battle/BattleManager.h"
#include "battle/BattleParser.h"

namespace zarn {
namespace {

// Feeds short JSON texts to the parser and compares every resulting record with hand-worked
// values, mostly for input that is missing, mistyped or out of range. Troop and result texts go
// through two helpers that start from a fresh record, while the info, tutorial and repeated-result
// tests go through the manager, whose state lasts from one call to the next. The template rows the
// parser looks up come from the base fixture's tables plus two rows added here, so the base set-up
// has to run first.
class BattleDocumentsTest : public test::BattleWorldTest {
protected:
  // The base call creates the template tables that the two add calls write into, so it cannot move
  // below them. The base tear-down destroys the tables, and the added rows do not reach the next
  // test.
  void SetUp() override {
    BattleWorldTest::SetUp();
    // A passive skill and a paratroop row of num 5 and hp 40.5.
    SoldierSkillTemplate passive;
    passive.id = 1601;
    passive.group = 6;
    SoldierSkillTemplate::Instance()->add(passive);
    AirBorneTemplate squad;
    squad.id = 59999;
    // The half point of hp makes the total fractional once num_add is counted: (5 + 2) x 40.5 =
    // 283.5. A truncated total gives 283 and a rounded one 284, so the air support test can tell
    // them apart.
    squad.num = 5;
    squad.hp = 40.5f;
    AirBorneTemplate::Instance()->add(squad);
  }
  // Hands back the record even when parsing fails; the verdict goes to m_read, which each call
  // overwrites, so check it before the next call.
  BattleArrayData troop(const std::string& text) {
    BattleArrayData out;
    rapidjson::Document doc;
    BattleParser::parseObject(text, doc);
    m_read = BattleParser::parseTroop(doc, out);
    return out;
  }
  // The JSON document ends with this call, so the tests read a record that has to stand without
  // it.
  SBattleResultData result(const std::string& text) {
    SBattleResultData out;
    rapidjson::Document doc;
    BattleParser::parseObject(text, doc);
    BattleParser::parseResult(doc, out);
    return out;
  }

  BattleManager m_battle;
  // Says something only after troop() has run; until then it is just false.
  bool m_read = false;
};

TEST_F(BattleDocumentsTest, BattleInfoKeysAndNumberEncodings) {
  struct Case {
    const char* text;
    int type, fieldType, id, map, pre, play;
    bool speedUp;
  };
  // Defaults are 1 for the map, 30 for both times and 0 or false elsewhere. The second row shows
  // that JSON true is no number for speed_up, the third that any non-zero integer, even -4,
  // switches it on. In the fourth, 3.0 is a double, "5" a string and 4294967296 is 2^32, too large
  // for an int, so all three fall back to their defaults.
  const Case cases[] = {
      {"{\"type\":2,\"fld_type\":1,\"id\":77,\"fld_map\":3,\"pre_time\":20,\"play_time\":90,\"speed_up\":1}", 2, 1,
       77, 3, 20, 90, true},
      {"{\"speed_up\":true}", 0, 0, 0, 1, 30, 30, false},
      {"{\"speed_up\":-4,\"id\":2147483647}", 0, 0, 2147483647, 1, 30, 30, true},
      {"{\"id\":3.0,\"pre_time\":\"5\",\"fld_map\":4294967296}", 0, 0, 0, 1, 30, 30, false},
      {"not json", 0, 0, 0, 1, 30, 30, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // One manager serves all rows, so the previous row's battle is closed first. In the first pass
    // nothing has been started yet, and closing must cope with that.
    m_battle.closeBattle();
    m_battle.startBattle(c.text, "{}", "{}");
    EXPECT_EQ(m_battle.battleType, c.type);
    EXPECT_EQ(m_battle.fieldType, c.fieldType);
    EXPECT_EQ(m_battle.battleId, c.id);
    EXPECT_EQ(m_battle.mapNum, c.map);
    EXPECT_EQ(m_battle.preTime, c.pre);
    EXPECT_EQ(m_battle.playTime, c.play);
    EXPECT_EQ(m_battle.speedUp, c.speedUp);
  }
}

TEST_F(BattleDocumentsTest, ArmiesWithTheirSkillsSplitByGroup) {
  // The first uuid is 2^53 + 1, which a double cannot hold: read through one, it would come out as
  // 9007199254740992. The skills cover one id for each list, plus 4242, which ends up in none of
  // them.
  const BattleArrayData side = troop(R"({"idx":2,"pow":900,"ali":1,"dmg_ratio":1.5,"amr_ratio":0.5,"name":"Red",
    "ARMIES":[{"idx":3,"uuid":9007199254740993,"tid":10101,"num":4,"tot_hp":3600,"cur_hp":3000,"dmg":120.5,
               "amr":40,"hit":0.85,"crt":0.05,"rng":220,"m_spd":90,"a_spd":1.2,"t_spd":120,
               "skill":[{"id":1001,"rt":30,"pri":1},{"id":1401,"rt":50},{"id":1601,"pri":2},{"id":4242}]},
              {"tid":55555},
              7]})");
  // Still true although the second army has no soldier row and the third element is the bare
  // number 7: a poor element does not fail the troop.
  EXPECT_TRUE(m_read);
  EXPECT_EQ(side.idx, 2);
  EXPECT_EQ(side.ali, 1);
  EXPECT_FLOAT_EQ(side.dmg_ratio, 1.5f);
  EXPECT_EQ(side.name, "Red");
  ASSERT_EQ(side.armies.size(), 3u);
  const BattleArmyData& tank = side.armies[0];
  EXPECT_EQ(tank.uuid, 9007199254740993LL);
  EXPECT_EQ(tank.tot_hp, 3600);
  EXPECT_FLOAT_EQ(tank.dmg, 120.5f);
  EXPECT_FLOAT_EQ(tank.t_spd, 120);
  ASSERT_NE(tank.soldier, nullptr);
  ASSERT_EQ(tank.activeSkills.size(), 1u);
  EXPECT_EQ(tank.activeSkills[0].rt, 30);
  ASSERT_EQ(tank.haloSkills.size(), 1u);  // group 5
  EXPECT_EQ(tank.haloSkills[0].id, 1401);
  // This skill gives no pri, so it reads as 0.
  EXPECT_EQ(tank.haloSkills[0].pri, 0);
  ASSERT_EQ(tank.passiveSkills.size(), 1u);  // group 6
  EXPECT_EQ(tank.passiveSkills[0].pri, 2);
  // Without its soldier row the army stays, unfielded; a non-object
  // element is an army of defaults.
  EXPECT_EQ(side.armies[1].soldier, nullptr);
  EXPECT_EQ(side.armies[2].tot_hp, 1);
  EXPECT_EQ(side.armies[2].tid, 0);
}

TEST_F(BattleDocumentsTest, AirSupportSlots) {
  // Three of the six slots survive. Number 60101 stands twice, kept as type 5 and dropped as type
  // 3, so the type decides as well as the id.
  const BattleArrayData side = troop(R"({"AIRFORCES":[
    {"tid":59999,"type":4,"prop":{"num_add":2}},
    {"tid":60101,"type":5,"prop":{"itv_rdc":1.7}},
    {"tid":60101,"type":3},
    {"tid":12345,"type":4},
    {"tid":60102},
    {"tid":50101,"type":4,"prop":{"itv_rdc":0.25,"num_add":1.5}}]})");
  EXPECT_TRUE(m_read);
  ASSERT_EQ(side.airforces.size(), 3u);
  const SBattleAirForceData& paratroops = side.airforces[0];
  EXPECT_EQ(paratroops.index, 0);
  EXPECT_EQ(paratroops.totalHp, 283);  // (int)(7 x 40.5)
  EXPECT_EQ(paratroops.curHp, 283);
  EXPECT_EQ(paratroops.maxUses, 1);
  EXPECT_NE(paratroops.paratroop, nullptr);
  const SBattleAirForceData& plane = side.airforces[1];
  // The document says 1.7; the value is capped at 1.
  EXPECT_FLOAT_EQ(plane.itv_rdc, 1.0f);
  EXPECT_EQ(plane.totalHp, 1);
  EXPECT_EQ(plane.maxUses, 2);
  EXPECT_NE(plane.aircraft, nullptr);
  // Dropped slots do not count: the next kept one is index 2.
  const SBattleAirForceData& second = side.airforces[2];
  EXPECT_EQ(second.index, 2);
  // A num_add of 1.5 is not an integer and reads as 0, while the fractional itv_rdc beside it is
  // taken as it is.
  EXPECT_EQ(second.num_add, 0);
  EXPECT_FLOAT_EQ(second.itv_rdc, 0.25f);
  EXPECT_EQ(second.totalHp, 1800);
  EXPECT_EQ(m_log.count("[BattleParser] air support 60101 of type 3 dropped"), 1u);
  EXPECT_EQ(m_log.count("[BattleParser] air support 12345 of type 4 dropped"), 1u);
  // The slot without a type is reported as type 0.
  EXPECT_EQ(m_log.count("[BattleParser] air support 60102 of type 0 dropped"), 1u);
}

TEST_F(BattleDocumentsTest, DefenceBuildingsTakeTheSidesPictureAndPosition) {
  struct Case {
    int ali;
    std::size_t kept;
    int showId;
  };
  // Side 3 has no picture, so even the known building 2001 is left out there. For the other sides
  // one of three elements stays: tid 9 and the element without a tid are dropped.
  const Case cases[] = {{1, 1, 7001}, {2, 1, 7002}, {4, 1, 7003}, {3, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ali);
    const BattleArrayData side = troop("{\"ali\":" + std::to_string(c.ali) +
                                       R"(,"DEFENSES":[{"tid":2001,"tot_hp":500,"cur_hp":400,"dmg":33.5},
                                       {"tid":9},{"cur_hp":1}]})");
    ASSERT_EQ(side.defenses.size(), c.kept);
    // With nothing kept, defenses[0] below would read past the end.
    if (!c.kept) continue;
    const SBattleDefenseData& pillbox = side.defenses[0];
    EXPECT_EQ(pillbox.show->id, c.showId);
    // The document gives no position; x and y come from the template data and are the same for all
    // three sides.
    EXPECT_EQ(pillbox.x, 520);
    EXPECT_EQ(pillbox.y, 1900);
    EXPECT_EQ(pillbox.cur_hp, 400);
    EXPECT_FLOAT_EQ(pillbox.dmg, 33.5f);
    EXPECT_FLOAT_EQ(pillbox.amr, 0);
  }
}

TEST_F(BattleDocumentsTest, AListOfTheWrongKindStopsTheTroopThere) {
  BattleArrayData side;
  // The lists are filled beforehand, which the troop() helper cannot do, to show which ones the
  // parser touched. The wrong AIRFORCES empties its list from 2 to 0, while the one defence entry
  // survives, although an empty DEFENSES array follows in the text.
  side.airforces.resize(2);
  side.defenses.resize(1);
  rapidjson::Document doc;
  BattleParser::parseObject(R"({"name":"X","ARMIES":[{"tid":10101}],"AIRFORCES":{},"DEFENSES":[]})", doc);
  EXPECT_FALSE(BattleParser::parseTroop(doc, side));
  // What was read before the failure stays in the record; nothing is rolled back.
  EXPECT_EQ(side.name, "X");
  EXPECT_EQ(side.armies.size(), 1u);
  EXPECT_TRUE(side.airforces.empty());
  EXPECT_EQ(side.defenses.size(), 1u);  // not reached
}

TEST_F(BattleDocumentsTest, ResultListsAndTheirRepeatedKeys) {
  const SBattleResultData r = result(R"({"win":1,"star":3,
    "losses":[{"uuid":5,"loss":2},{"loss":9}],
    "res_reward":[{"id":1,"count":100},{"id":2}],
    "items_reward":[{"id":7,"count":3},{"count":4},{"id":8}],
    "brief":[{"exp":10,"level":3,"levelUp":true,"tmplId":301},{"exp":20,"levelUp":1},{"level":5}]})");
  EXPECT_EQ(r.win, 1);
  EXPECT_EQ(r.star, 3);
  ASSERT_EQ(r.losses.size(), 2u);
  // A missing key in losses or res_reward gives 0, not the previous row's value: uuid is 0 rather
  // than 5, and the second num below is 0 rather than 100.
  EXPECT_EQ(r.losses[1].uuid, 0);
  ASSERT_EQ(r.resRewards.size(), 2u);
  EXPECT_EQ(r.resRewards[1].num, 0);
  ASSERT_EQ(r.itemRewards.size(), 3u);
  // Item rows do carry values over: the second has no id and repeats 7, the third has no count and
  // repeats 4.
  EXPECT_EQ(r.itemRewards[1].res, 7);
  EXPECT_EQ(r.itemRewards[1].num, 4);
  EXPECT_EQ(r.itemRewards[2].res, 8);
  EXPECT_EQ(r.itemRewards[2].num, 4);
  ASSERT_EQ(r.petExps.size(), 3u);
  EXPECT_TRUE(r.petExps[0].levelUp);
  EXPECT_FALSE(r.petExps[1].levelUp);  // only JSON true
  // The brief rows carry over too: level 3 and tmplId 301 come from the first row, and the third
  // row's exp of 20 from the second. levelUp does not follow: the second row's 1 gives false after
  // a true.
  EXPECT_EQ(r.petExps[1].level, 3);
  EXPECT_EQ(r.petExps[1].tmplId, 301);
  EXPECT_FALSE(r.petExps[2].levelUp);
  EXPECT_EQ(r.petExps[2].exp, 20);
  EXPECT_EQ(r.petExps[2].level, 5);
}

TEST_F(BattleDocumentsTest, EachResultStartsFromAnEmptyRecord) {
  m_battle.doBattleResult(R"({"win":1,"star":2,"brief":[{"exp":1}],"items_reward":[{"id":3}]})");
  // Makes sure there is something to clear before the second result arrives without those keys.
  ASSERT_EQ(m_battle.getResultData().petExps.size(), 1u);
  m_battle.doBattleResult(R"({"losses":[]})");
  const SBattleResultData& r = m_battle.getResultData();
  EXPECT_EQ(r.win, 0);
  EXPECT_EQ(r.star, 0);
  EXPECT_TRUE(r.petExps.empty());
  EXPECT_TRUE(r.itemRewards.empty());
  m_battle.doBattleResult("garbage");
  EXPECT_TRUE(m_log.contains("[BattleParser] battle result is not a JSON object"));
}

TEST_F(BattleDocumentsTest, TheTutorialDocumentHoldsAllThree) {
  m_battle.startGuideBattle(R"({"BATTLE_INFO":{"id":0,"type":99},
    "ATTACK_TROOP":{"ali":2,"name":"ignored","ARMIES":[{"tid":10201,"uuid":1}]},
    "DEFEND_TROOP":{"ali":4,"ARMIES":[{"tid":40101,"uuid":2},{"tid":10301,"uuid":3}]}})");
  EXPECT_TRUE(m_battle.isRunning());
  EXPECT_EQ(m_battle.battleType, 99);
  EXPECT_EQ(m_battle.getAttacker().ali, 2);
  EXPECT_EQ(m_battle.getAttacker().armies.size(), 1u);
  EXPECT_EQ(m_battle.getDefender().armies.size(), 2u);
  // Must be checked before the second start, since the captured log keeps its lines for the whole
  // test and that start writes this very message.
  EXPECT_FALSE(m_log.contains("[BattleManager] tutorial battle read in part"));
  m_battle.closeBattle();
  // ATTACK_TROOP is missing, which makes the reading partial. The attacker must then be empty, not
  // the army left from the first battle.
  m_battle.startGuideBattle(R"({"BATTLE_INFO":{"type":99},"DEFEND_TROOP":{}})");
  EXPECT_TRUE(m_log.contains("[BattleManager] tutorial battle read in part"));
  EXPECT_TRUE(m_battle.getAttacker().armies.empty());
}

}  // namespace
}  // namespace zarn
