// The battle family: request bytes, what each reply reads, and the battle
// manager behind it: the start, a start while a battle runs, the scrambled
// report, the cancellation and the result.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "net/CryptManager.h"
#include "net/protocol/BattleCGMessage.h"
#include "net/protocol/BattleGCMessage.h"
#include "net/protocol/BattleHandler.h"
#include "net/protocol/GCMessageFamilies.h"
#include "net/protocol/ProtocolFixture.h"
#include "platform/Json.h"

namespace zarn {
namespace {

using test::EventRecorder;

// Covers the battle messages 4051 to 4054 and the BattleManager state they drive. Replies are
// injected with deliverStart and deliverResult, while requests are read back from the fixture's
// server with onlyRequestBody. The manager accepts a start only when it is free: ending or
// cancelling makes the battle Finished, and closeBattle makes room for the next. Tests that expect
// a request call connect first; the others work on delivered replies alone. The last tests cover
// the manager without a scrambler and results that cannot be parsed.
constexpr const char* kIgnoredLine = "[BattleModel::GC_BATTLE_START] battle has began, msg ignored!!";

class BattleFamilyTest : public test::ProtocolTest {
protected:
  // Without crypt.init the manager would decline to send a report, and without the fight module
  // installed and its resources marked loaded no screen line would be counted in fightScreens.
  void SetUp() override {
    ProtocolTest::SetUp();
    crypt.init();
    // The battle screen opens at once: its resources are loaded.
    preload.setGroupState(PreloadManager::kFight, PreloadManager::kLoaded);
    ui.install({module::kFight});
  }
  // Writes the three texts in wire order: description, attacker, defender. The default troops have
  // a name but no ARMIES, so they cannot clash over an army id.
  void deliverStart(const std::string& info, const std::string& attacker = "{\"name\":\"A\"}",
                    const std::string& defender = "{\"name\":\"D\"}") {
    ByteArray body;
    writeWire(body, info);
    writeWire(body, attacker);
    writeWire(body, defender);
    deliver(4051, body);
  }
  void deliverResult(const std::string& text) {
    ByteArray body;
    writeWire(body, text);
    deliver(4054, body);
  }
  // The body of the one request the server received.
  std::string onlyRequestBody(short id) {
    // Waits for a frame and demands that it is the only one and has the given id. Otherwise it
    // returns a marker such as "<no single 4053>", so comparing with "" proves that a request with
    // an empty body arrived, not that nothing did.
    server.waitForFrames(1, kWaitMs);
    const std::vector<loopback::Frame>& frames = server.received();
    if (frames.size() != 1 || frames[0].id != id) return "<no single " + std::to_string(id) + ">";
    // Copied before the clear, because frames refers to the server's own list. Clearing lets the
    // next call count from zero.
    std::string body = frames[0].body;
    server.clearReceived();
    return body;
  }

  BattleManager battle;
  CryptManager crypt;
  PreloadManager preload;
  // The battle screens opened (the stand-in says where it went).
  test::ShownLines fightScreens{ui, "module|5"};
};

TEST_F(BattleFamilyTest, RequestBytes) {
  connect();
  struct Case {
    const char* name;
    void (*send)();
    const char* frame;
  };
  // The report has a four-byte length, unlike the two-byte one of strings. For AB 01 the frame is
  // 4 + 2 + 4 + 2 = 12 bytes, hence 0C, with id 0x0FD4 = 4052. The cancel is a bare header with id
  // 4053.
  const Case cases[] = {
      {"empty report", [] { BattleCGMessage::CG_BATTLE_END({}); }, "0A 00 00 00 D4 0F 00 00 00 00"},
      {"two-byte report",
       [] {
         BattleCGMessage::CG_BATTLE_END({0xAB, 0x01});
       },
       "0C 00 00 00 D4 0F 02 00 00 00 AB 01"},
      {"cancel", [] { BattleCGMessage::CG_BATTLE_CANCEL(); }, "06 00 00 00 D5 0F"},
  };
  for (const Case& c : cases) {
    c.send();
    EXPECT_EQ(sentFrames(1), std::vector<std::string>{c.frame}) << c.name;
  }
}

TEST_F(BattleFamilyTest, WhatEachReplyReads) {
  struct Case {
    short id;
    const char* body;
    const char* read;
  };
  const Case cases[] = {
      {4051, "02 00 7B 7D 01 00 61 01 00 64", "(\"{}\", \"a\", \"d\")"},
      {4054, "03 00 6F 6B 21", "(\"ok!\")"},
  };
  // The table must have as many rows as the family has replies, so a new reply needs a row here.
  ASSERT_EQ(BattleGCMessage::messages().size(), std::size(cases));
  for (const Case& c : cases) EXPECT_EQ(test::readReply(c.id, c.body), c.read) << c.id;
}

TEST_F(BattleFamilyTest, AStartKeepsTheTextsReadsTheIdRaisesAndOpensTheScreen) {
  EventRecorder events({kEventBattleStarted});
  deliverStart("{\"id\":41,\"type\":2}");
  EXPECT_TRUE(battle.isRunning());
  EXPECT_EQ(battle.getBattleId(), 41);
  EXPECT_EQ(battle.getBattleInfo(), "{\"id\":41,\"type\":2}");
  EXPECT_EQ(battle.getAttackTroop(), "{\"name\":\"A\"}");
  EXPECT_EQ(battle.getDefendTroop(), "{\"name\":\"D\"}");
  EXPECT_EQ(events.seen, std::vector<std::string>{"120001"});
  EXPECT_EQ(fightScreens.size(), 1u);
}

// The registry keeps one actor per id: a start whose sides share one would
// leave a side empty and read as a won fight.
TEST_F(BattleFamilyTest, TroopsSharingAnArmyIdAreRefusedCancelledAndNeverWon) {
  connect();
  struct Case {
    const char* name;
    std::string attacker, defender;
    const char* line;
  };
  // In the second row only the last army of each side clashes, so comparing the first ones is not
  // enough. In the third neither army has a uuid; both read as 0 and count as the same army.
  const Case cases[] = {
      {"one army on both sides", R"({"ARMIES":[{"uuid":5,"tid":10101,"num":1}]})",
       R"({"ARMIES":[{"uuid":5,"tid":10101,"num":1}]})", "[BattleManager] army 5 stands on both sides; the battle is refused"},
      {"the second defender", R"({"ARMIES":[{"uuid":5},{"uuid":6}]})", R"({"ARMIES":[{"uuid":7},{"uuid":6}]})",
       "[BattleManager] army 6 stands on both sides; the battle is refused"},
      {"id 0 on both sides", R"({"ARMIES":[{"tid":10101}]})", R"({"ARMIES":[{"tid":10101}]})",
       "[BattleManager] army 0 stands on both sides; the battle is refused"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EventRecorder events({kEventBattleStarted, kEventBattleResult});
    // Cleared for each row, since the first and later rows must each find their own line exactly
    // once.
    log.clear();
    deliverStart("{\"id\":9}", c.attacker, c.defender);
    EXPECT_EQ(log.count(c.line), 1u);
    EXPECT_FALSE(battle.isRunning()) << "the next start is not refused as busy";
    // The refusal also empties both sides, so no half-built battle is left behind for the next
    // start.
    EXPECT_TRUE(battle.getAttacker().armies.empty());
    EXPECT_TRUE(battle.getDefender().armies.empty());
    EXPECT_TRUE(events.seen.empty());
    EXPECT_EQ(fightScreens.size(), 0u);
    EXPECT_EQ(onlyRequestBody(4053), "") << "cancelled; no report (4052) of a win";
  }
  // Distinct ids start as before.
  deliverStart("{\"id\":10}", R"({"ARMIES":[{"uuid":5}]})", R"({"ARMIES":[{"uuid":6}]})");
  EXPECT_TRUE(battle.isRunning());
  EXPECT_EQ(fightScreens.size(), 1u);
}

TEST_F(BattleFamilyTest, AStartDuringARunningBattleIsIgnoredButTheScreenIsStillAskedFor) {
  EventRecorder events({kEventBattleStarted});
  deliverStart("{\"id\":7}");
  log.clear();
  // The manager drops this start, but the request to show the screen still goes out and is turned
  // down by the module manager. That gives the two log lines in this order, while the id, the
  // texts and the event count stay those of battle 7.
  deliverStart("{\"id\":8}", "{}", "{}");
  // The screen asked for again is the one open.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{
                             kIgnoredLine, "[ModuleManager::showFightModule] fight module has been exist!!!"}));
  EXPECT_EQ(battle.getBattleId(), 7);
  EXPECT_EQ(battle.getBattleInfo(), "{\"id\":7}");
  EXPECT_EQ(battle.getAttackTroop(), "{\"name\":\"A\"}");
  EXPECT_EQ(events.seen.size(), 1u);
  EXPECT_EQ(fightScreens.size(), 1u);
}

// Each start begins from a new manager's values: an id that cannot be read
// is 0, never the previous battle's.
TEST_F(BattleFamilyTest, ADescriptionWithoutAReadableIdStartsWithIdZero) {
  struct Case {
    const char* info;
    int id;
  };
  // The readable 5 comes first, so an id carried over would show in the next row. A quoted number,
  // a fraction and an array all give 0; a negative integer is accepted as it is.
  const Case cases[] = {{"{\"id\":5}", 5},   {"not json", 0}, {"{\"id\":\"9\"}", 0},
                        {"{\"id\":2.5}", 0}, {"[1]", 0},      {"{\"id\":-3}", -3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.info);
    // Each row leaves a battle running, and without the close the next start would be ignored. For
    // the first row there is nothing to close, which does no harm.
    battle.closeBattle();
    deliverStart(c.info);
    EXPECT_TRUE(battle.isRunning());
    EXPECT_EQ(battle.getBattleId(), c.id);
  }
}

TEST_F(BattleFamilyTest, TheReportGoesScrambledWithTheBattleIdAndOnlyOnce) {
  connect();
  deliverStart("{\"id\":13}");
  battle.endBattle(false);
  std::string body = onlyRequestBody(4052);
  // Guards the iterator arithmetic below, which skips the four length bytes.
  ASSERT_GE(body.size(), 4u);
  ByteArray in;
  in.writeData(body.data(), static_cast<unsigned>(body.size()));
  in.resetRead();
  // The length counts only the scrambled bytes after it, so it is the body size minus 4.
  EXPECT_EQ(in.readInt(), static_cast<int>(body.size()) - 4);
  std::vector<unsigned char> bytes(body.begin() + 4, body.end());
  EXPECT_NE(std::string(bytes.begin(), bytes.end()), battle.getReport());
  // Id 4 shares 13's key entry.
  crypt.encrypt(4, bytes);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), battle.getReport());
  // A lost battle reports win 0 and star 0, and the lists are empty because the default troops
  // bring no armies.
  EXPECT_EQ(battle.getReport(),
            "{\"id\":13,\"win\":0,\"star\":0,\"losses\":[],\"aircall\":[],\"lossesD\":[],\"defenses\":[],"
            "\"detail\":{\"atk_count\":[],\"def_count\":[]}}");
  EXPECT_EQ(battle.getState(), BattleManager::State::Finished);

  // Finished: no second report, and a new start still waits for the close.
  battle.endBattle(true);
  deliverStart("{\"id\":14}");
  EXPECT_EQ(battle.getBattleId(), 13);
  battle.closeBattle();
  EXPECT_FALSE(battle.isRunning());
  deliverStart("{\"id\":14}");
  EXPECT_EQ(battle.getBattleId(), 14);
  // The first report was cleared when it was read, so any frame found here would come from the
  // second endBattle.
  EXPECT_TRUE(server.received().empty());
}

TEST_F(BattleFamilyTest, AWonBattleReportsOneToThreeStars) {
  connect();
  deliverStart("{\"id\":2}");
  battle.endBattle(true);
  // Called only to wait for the report and clear it; the content is checked on the manager's
  // unscrambled copy.
  onlyRequestBody(4052);
  rapidjson::Document report;
  ASSERT_TRUE(plat::parseJsonObject(report, battle.getReport(), "BattleFamilyTest", "report"));
  EXPECT_EQ(report["win"].GetInt(), 1);
  EXPECT_GE(report["star"].GetInt(), 1);
  EXPECT_LE(report["star"].GetInt(), 3);
}

// No transport, no scrambler: nothing may reach the wire in the clear.
TEST(BattleManagerReport, NoReportWithoutARunningBattleOrWithoutTheScrambler) {
  // A plain TEST has no fixture, so the log capture is set up by hand and no CryptManager exists.
  plat::LogCapture log;
  BattleManager battle;
  battle.endBattle(true);
  EXPECT_TRUE(log.contains("[BattleManager] no running battle to report"));
  battle.startBattle("{\"id\":3}", "", "");
  battle.endBattle(true);
  EXPECT_TRUE(log.contains("[BattleManager] no scrambler for the report of battle 3"));
  // The failed attempt changes nothing: the battle keeps running and no report text is stored,
  // instead of ending with an unsent result.
  EXPECT_EQ(battle.getState(), BattleManager::State::Running);
  EXPECT_EQ(battle.getReport(), "");
}

TEST_F(BattleFamilyTest, CancellingSendsTheCancelAndTheScreensCloseFreesTheManager) {
  connect();
  deliverStart("{\"id\":6}");
  battle.cancelBattle();
  EXPECT_EQ(onlyRequestBody(4053), "");
  EXPECT_EQ(battle.getState(), BattleManager::State::Finished);
  // Cancelled but not closed, so the start is ignored and the id stays 6. Only after closeBattle
  // does the same message get through.
  deliverStart("{\"id\":9}");
  EXPECT_EQ(battle.getBattleId(), 6);
  battle.closeBattle();
  EXPECT_FALSE(battle.isRunning());
  deliverStart("{\"id\":9}");
  EXPECT_EQ(battle.getBattleId(), 9);
}

// The result event comes even for a text that cannot be read, or the
// screen would wait for ever.
TEST_F(BattleFamilyTest, AResultRaisesTheResultEventAndTheWaitEventAlways) {
  struct Case {
    const char* text;
    std::vector<std::string> events;
  };
  // The rows expect the same two events in the same order, whatever the text holds. No battle is
  // started here, so the result is handled without one.
  const Case cases[] = {
      {"{\"win\":1,\"star\":3}", {"120002", "100010"}},
      {"{}", {"120002", "100010"}},
      {"garbage", {"120002", "100010"}},
      {"", {"120002", "100010"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EventRecorder events({kEventResultRead, kEventBattleResult});
    deliverResult(c.text);
    EXPECT_EQ(events.seen, c.events);
    // The text is kept exactly as received, even when it is not JSON or is empty.
    EXPECT_EQ(battle.getResult(), c.text);
  }
}

}  // namespace
}  // namespace zarn
