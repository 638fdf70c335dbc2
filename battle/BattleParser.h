// Reads the battle's JSON documents into the battle manager's records: the
// battle info, a side's troop snapshot, the tutorial battle's one document
// and the server's result. Within a document an absent key keeps what the
// record held; the manager resets its records before each battle and each
// result, so nothing carries over from the previous one.
#pragma once

#include <rapidjson/document.h>

#include <string>

namespace zarn {

class BattleManager;
struct BattleArrayData;
struct SBattleResultData;

class BattleParser {
public:
  // True; a text that is not a JSON object reads as an empty one (logged).
  static bool parseBattleInfo(BattleManager* battle, const std::string& text);
  static bool parseBattleInfoFromJson(BattleManager* battle, const rapidjson::Value& info);
  // False when "ARMIES", "AIRFORCES" or "DEFENSES" is present but not an
  // array: reading stops there.
  static bool parseTroopSnap(BattleManager* battle, const std::string& text, bool attacker);
  static bool parseTroopSnapFromJson(BattleManager* battle, const rapidjson::Value& troop, bool attacker);
  static bool parseTroop(const rapidjson::Value& troop, BattleArrayData& out);
  // True when the info and both troops were present and read.
  static bool parseGuideBattle(BattleManager* battle, const std::string& text);
  static bool parseResult(BattleManager* battle, const std::string& text);
  static void parseResult(const rapidjson::Value& result, SBattleResultData& out);

  // False, with one line naming `what` and an empty object in doc, when the
  // text is not a JSON object (too deep a nest included).
  static bool parseObject(const std::string& text, rapidjson::Document& doc, const char* what = "battle document");
};

}  // namespace zarn
