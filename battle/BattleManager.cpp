#include "battle/BattleManager.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <vector>

#include "core/CalculateUtil.h"
#include "core/ResponderManager.h"
#include "net/CryptManager.h"
#include "data/PlayerModel.h"
#include "net/protocol/BattleCGMessage.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"

namespace zarn {

namespace {

// Iterative parsing: a deep nest from the server cannot exhaust the stack.
bool parseObject(const std::string& text, rapidjson::Document& doc) {
  doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
  return !doc.HasParseError() && doc.IsObject();
}

void writeEmptyList(rapidjson::Writer<rapidjson::StringBuffer>& out, const char* key) {
  out.Key(key);
  out.StartArray();
  out.EndArray();
}

// The report's members in the order the server reads them; the unit lists
// stay empty until the simulation fills them.
std::string writeReport(int battleId, bool win) {
  rapidjson::StringBuffer text;
  rapidjson::Writer<rapidjson::StringBuffer> out(text);
  out.StartObject();
  out.Key("id");
  out.Int(battleId);
  out.Key("win");
  out.Int(win ? 1 : 0);
  out.Key("star");
  out.Int(win ? static_cast<int>(CalculateUtil::Random(0, 100, 0)) % 3 + 1 : 0);
  writeEmptyList(out, "losses");
  writeEmptyList(out, "aircall");
  writeEmptyList(out, "lossesD");
  writeEmptyList(out, "defenses");
  out.Key("detail");
  out.StartObject();
  writeEmptyList(out, "atk_count");
  writeEmptyList(out, "def_count");
  out.EndObject();
  out.EndObject();
  return std::string(text.GetString(), text.GetSize());
}

}  // namespace

void BattleManager::startBattle(const std::string& info, const std::string& attackTroop,
                                const std::string& defendTroop) {
  if (m_state != State::Idle) {
    plat::log("[BattleModel::GC_BATTLE_START] battle has began, msg ignored!!");
    return;
  }
  m_state = State::Running;
  m_info = info;
  m_attackTroop = attackTroop;
  m_defendTroop = defendTroop;
  rapidjson::Document doc;
  if (!parseObject(info, doc)) {
    // The battle still starts; the previous id stays, as with a missing key.
    plat::log("[BattleManager] battle description is not a JSON object");
  } else {
    auto id = doc.FindMember("id");
    if (id != doc.MemberEnd() && id->value.IsInt()) battleId = id->value.GetInt();
  }
  ResponderManager::dispatch<kEventBattleStarted>();
}

void BattleManager::endBattle(bool win) {
  if (m_state != State::Running) {
    plat::log("[BattleManager] no running battle to report");
    return;
  }
  const CryptManager* crypt = CryptManager::Instance();
  if (!crypt) {
    // Never send the report in the clear.
    plat::log("[BattleManager] no scrambler for the report of battle %d", battleId);
    return;
  }
  m_report = writeReport(battleId, win);
  std::vector<unsigned char> bytes(m_report.begin(), m_report.end());
  crypt->encrypt(battleId, bytes);
  BattleCGMessage::CG_BATTLE_END(bytes);
  m_state = State::Finished;
}

void BattleManager::cancelBattle() {
  m_state = State::Idle;
  BattleCGMessage::CG_BATTLE_CANCEL();
}

void BattleManager::closeBattle() {
  m_state = State::Idle;
  ResponderManager::dispatch<kEventBattleClosed>();
}

void BattleManager::doBattleResult(const std::string& text) {
  m_result = text;
  rapidjson::Document doc;
  if (!parseObject(text, doc)) {
    plat::log("[BattleManager] battle result is not a JSON object");
    return;
  }
  ResponderManager::dispatch<kEventResultRead>();
}

bool BattleManager::beginGuidBattle() {
  const PlayerModel* player = PlayerModel::Instance();
  const std::string path = "guide/BATTLE_" + std::to_string(player ? player->getHuman().allianceId : 0) + ".txt";
  std::string text;
  if (!plat::FileUtils::getInstance()->getContents(path, text) || text.empty()) return false;
  startBattle(text, "", "");
  return true;
}

}  // namespace zarn
