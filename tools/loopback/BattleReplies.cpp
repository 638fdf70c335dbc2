/*
 * Starts battles on request and takes in the reports that end them. An attack pushes the state's
 * three texts; the report that comes back is unscrambled by battle id, checked against the same
 * troop texts and answered with the state's result. The scrambled bytes, the plain text and the
 * problems are appended together, so one index means the same report in all three lists. The
 * handlers hold the state by reference: it has to outlive them, and its battle id and troop texts
 * must stay the same from the start to the report.
 */
#include "tools/loopback/BattleReplies.h"

#include <rapidjson/document.h>

#include <map>

#include "BuildConfig.h"
#include "net/protocol/BattleCGMessage.h"
#include "net/protocol/SceneCGMessage.h"
#include "net/protocol/Wire.h"
#include "platform/Json.h"
#include "tools/loopback/Reply.h"

namespace zarn::loopback {

namespace {

// The shared table is read as nine keys of four bytes laid end to end, so it has to hold at least
// 36 bytes.
constexpr int kKeyEntries = 9;
constexpr int kKeySize = 4;

using rapidjson::Value;

// A missing key or a value that is not an array counts as an empty list.
std::size_t listSize(const Value& object, const char* key) {
  if (!object.IsObject()) return 0;
  auto it = object.FindMember(key);
  return it != object.MemberEnd() && it->value.IsArray() ? it->value.Size() : 0;
}

// How often each uuid of the troop's armies stands in the report's list.
void checkUuids(const Value& troop, const Value& report, const char* key, std::vector<std::string>& problems) {
  std::map<long long, int> seen;
  auto list = report.FindMember(key);
  if (list == report.MemberEnd() || !list->value.IsArray()) {
    problems.push_back(std::string("no list ") + key);
    return;
  }
  // Rows without an integer uuid are left out of this count but still add to the list's size, so
  // the last check notices them.
  for (const Value& row : list->value.GetArray())
    if (row.IsObject() && row.HasMember("uuid") && row["uuid"].IsInt64()) ++seen[row["uuid"].GetInt64()];
  auto armies = troop.IsObject() ? troop.FindMember("ARMIES") : troop.MemberEnd();
  std::size_t expected = 0;
  if (troop.IsObject() && armies != troop.MemberEnd() && armies->value.IsArray()) {
    for (const Value& army : armies->value.GetArray()) {
      if (!army.IsObject() || !army.HasMember("uuid") || !army["uuid"].IsInt64()) continue;
      ++expected;
      const long long uuid = army["uuid"].GetInt64();
      // Looking up an absent uuid yields 0, so a missing army is told as 0 times and a doubled one
      // as 2 times.
      if (seen[uuid] != 1) problems.push_back(std::string(key) + ": uuid " + std::to_string(uuid) + " stands " +
                                              std::to_string(seen[uuid]) + " times");
    }
  }
  // Catches rows that belong to no army: with two armies and three rows each army may stand once,
  // yet the sizes differ.
  if (list->value.Size() != expected) problems.push_back(std::string(key) + ": " + std::to_string(list->value.Size()) +
                                                         " rows for " + std::to_string(expected) + " armies");
}

}  // namespace

// Gathers all the problems it can instead of stopping at the first; only an unreadable report or a
// missing detail ends it early.
std::vector<std::string> checkReport(const BattleServerState& state, const std::string& report) {
  std::vector<std::string> problems;
  rapidjson::Document doc, atk, def;
  std::string unread;
  if (!plat::readJson(doc, report, unread) || !doc.IsObject()) return {"not a JSON object"};
  const bool atkRead = plat::readJson(atk, state.attackTroop, unread);
  const bool defRead = plat::readJson(def, state.defendTroop, unread);
  if (!doc.HasMember("id") || !doc["id"].IsInt() || doc["id"].GetInt() != state.battleId)
    problems.push_back("id is not " + std::to_string(state.battleId));
  // A troop text that cannot be read stands as an empty object without armies, so any loss row for
  // it becomes a problem.
  if (!atkRead) atk.SetObject();
  if (!defRead) def.SetObject();
  checkUuids(atk, doc, "losses", problems);
  checkUuids(def, doc, "lossesD", problems);
  auto detail = doc.FindMember("detail");
  if (detail == doc.MemberEnd() || !detail->value.IsObject()) {
    problems.push_back("no detail");
    return problems;
  }
  const std::size_t atkRows = listSize(detail->value, "atk_count");
  const std::size_t defRows = listSize(detail->value, "def_count");
  if (atkRows < listSize(atk, "ARMIES")) problems.push_back("atk_count: " + std::to_string(atkRows) + " rows");
  // The defender's rows must match exactly, and the buildings are counted from the report itself:
  // 3 armies and 2 defenses need 5 rows. The attacker's may be more than its armies, but not
  // fewer.
  if (defRows != listSize(def, "ARMIES") + listSize(doc, "defenses"))
    problems.push_back("def_count: " + std::to_string(defRows) + " rows");
  return problems;
}

std::string unscrambleReport(int battleId, const std::string& bytes) {
  // Battle 13 takes entry 4, bytes 16 to 19 of the table. The remainder of a negative id is
  // negative, so it is moved up: -1 takes entry 8.
  int entry = battleId % kKeyEntries;
  if (entry < 0) entry += kKeyEntries;
  const unsigned char* key = build::kReportKeys + entry * kKeySize;
  std::string out = bytes;
  // Only whole groups of four bytes are changed; of 10 bytes the last 2 stay as they came.
  const std::size_t whole = out.size() - out.size() % kKeySize;
  for (std::size_t i = 0; i < whole; ++i)
    out[i] = static_cast<char>(static_cast<unsigned char>(out[i]) ^ key[i % kKeySize]);
  return out;
}

void pushBattleStart(LoopbackGameServer& server, const BattleServerState& state) {
  reply<&BattleHandler::GC_BATTLE_START>(server, state.info, state.attackTroop, state.defendTroop);
}

void installBattleReplies(LoopbackGameServer& server, BattleServerState& state) {
  // An attack on a player has nothing to follow its report.
  auto start = [&state](LoopbackGameServer& self) {
    // Cleared before the start goes out, or a follow-up left by an earlier battle would run after
    // this one's report.
    state.afterReport = nullptr;
    pushBattleStart(self, state);
  };
  server.on<SceneRequests::CG_CITY_ATTACK_PLAYER>(start);
  server.on<SceneRequests::CG_REVENGE_ATTACK>(start);
  // A report whose count does not match its bytes is not answered.
  server.on<BattleRequests::CG_BATTLE_END>(
      [&state](LoopbackGameServer& self, const std::vector<unsigned char>& bytes) {
        // Built from the byte range, so zero bytes inside the scrambled report are kept.
        const std::string scrambled(bytes.begin(), bytes.end());
        state.scrambledReports.push_back(scrambled);
        state.reports.push_back(unscrambleReport(state.battleId, scrambled));
        state.reportProblems.push_back(checkReport(state, state.reports.back()));
        // The result goes out whatever the check found; problems are only recorded.
        reply<&BattleHandler::GC_BATTLE_RESULT>(self, state.result);
        if (state.afterReport) state.afterReport(self);
      });
  server.on<BattleRequests::CG_BATTLE_CANCEL>([&state](LoopbackGameServer&) { ++state.cancels; });
}

}  // namespace zarn::loopback
