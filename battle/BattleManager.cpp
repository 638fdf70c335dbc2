/*
 * Takes one battle from Idle to Running at a start, to Finished once its report is sent or it is
 * abandoned, and back to Idle when the screen closes. Both starts empty the old records, let
 * BattleParser fill the public fields and the two snapshots, lay out the grid, build halos and
 * passives from the snapshots, and only then announce the battle and begin ticking. At the end the
 * hurt rows are counted first, because the JSON report is written from them. These steps share the
 * snapshots, the effect stores and the clock, so their order matters.
 */
#include "battle/BattleManager.h"

#include <rapidjson/stringbuffer.h>
#include <tinyxml2.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_set>

#include "battle/BattleParser.h"
#include "battle/BattleRecorder.h"
#include "battle/FightGuide.h"
#include "battle/skill/SkillMgr.h"
#include "core/CalculateUtil.h"
#include "core/ProcessManager.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/PlayerModel.h"
#include "data/template/AirForceTemplates.h"
#include "net/CryptManager.h"
#include "data/PlayerModel.h"
#include "net/protocol/BattleCGMessage.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"

namespace zarn {

namespace {

// Values of atk_type in the report's count rows: which kind of unit dealt the damage.
constexpr int kAtkArmy = 1;
constexpr int kAtkParatroop = 2;
constexpr int kAtkAircraft = 3;
constexpr int kAtkDefense = 4;
constexpr int kSiegeField = 2;

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

void writeMember(Writer& out, const char* key, int value) {
  out.Key(key);
  out.Int(value);
}

// The side-wide dmgSum and dmgMax are not written; they serve only readers of the hurt count
// getters.
void writeCounts(Writer& out, const char* key, const std::vector<SHurtCountData>& rows) {
  out.Key(key);
  out.StartArray();
  for (const SHurtCountData& row : rows) {
    out.StartObject();
    writeMember(out, "tid", row.tid);
    writeMember(out, "camp", row.camp);
    writeMember(out, "num", row.num);
    writeMember(out, "atk_type", row.atkType);
    writeMember(out, "dmg", row.dmg);
    writeMember(out, "hp", row.hp);
    writeMember(out, "tot_hp", row.totHp);
    out.EndObject();
  }
  out.EndArray();
}

// Despite the key names, each entry carries the hit points an army has left, not the amount it
// lost.
void writeLosses(Writer& out, const char* key, const std::vector<BattleArmyData>& armies) {
  out.Key(key);
  out.StartArray();
  for (const BattleArmyData& army : armies) {
    out.StartObject();
    out.Key("uuid");
    // Army ids are 64 bits wide, so they cannot go through writeMember, which takes an int.
    out.Int64(army.uuid);
    writeMember(out, "cur_hp", army.cur_hp);
    out.EndObject();
  }
  out.EndArray();
}

// Leaves dmgSum and dmgMax unset, since they are known only when finishSide has seen the whole
// side.
SHurtCountData countRow(int tid, int camp, int num, int atkType, int dmg, int hp, int totHp) {
  SHurtCountData row;
  row.tid = tid;
  row.camp = camp;
  row.num = num;
  row.atkType = atkType;
  row.dmg = dmg;
  row.hp = hp;
  row.totHp = totHp;
  return row;
}

// Every row of a side learns the side's total and largest damage; the
// total is summed in 64 bits and held at the int range.
void finishSide(std::vector<SHurtCountData>& rows) {
  long long total = 0;
  // Starts at 0, so a side that dealt no damage reports 0. Rows of 300 and 500 each end with
  // dmgSum 800 and dmgMax 500.
  int largest = 0;
  for (const SHurtCountData& row : rows) {
    total += row.dmg;
    largest = std::max(largest, row.dmg);
  }
  total = std::clamp<long long>(total, INT32_MIN, INT32_MAX);
  for (SHurtCountData& row : rows) {
    row.dmgSum = static_cast<int>(total);
    row.dmgMax = largest;
  }
}

void countArmies(std::vector<SHurtCountData>& rows, const BattleArrayData& troop) {
  for (const BattleArmyData& army : troop.armies)
    rows.push_back(countRow(army.tid, troop.ali, army.num, kAtkArmy, army.damageDealt, army.cur_hp, army.tot_hp));
}

// The first defending army whose id an attacking one has too.
std::optional<int64_t> armyOnBothSides(const BattleArrayData& attacker, const BattleArrayData& defender) {
  // With attackers 7 and 9 and defenders 3, 9 and 7 the answer is 9: the defenders' order decides,
  // and the set only answers membership.
  std::unordered_set<int64_t> attacking;
  for (const BattleArmyData& army : attacker.armies) attacking.insert(army.uuid);
  for (const BattleArmyData& army : defender.armies)
    if (attacking.count(army.uuid) != 0) return army.uuid;
  return std::nullopt;
}

}  // namespace

BattleManager::BattleManager()
    : m_attacker(std::make_unique<BattleArrayData>()),
      m_defender(std::make_unique<BattleArrayData>()),
      m_skillMgr(std::make_unique<SkillMgr>()),
      m_recorder(std::make_unique<BattleRecorder>()) {}

// A battle may still be ticking when the manager goes, so it takes itself off the process list.
BattleManager::~BattleManager() { ProcessManager::remove(this); }

// Creates the record on first use, so callers get a valid reference even before a result has
// arrived.
SBattleResultData& BattleManager::getResultData() {
  if (!m_result) m_result = std::make_unique<SBattleResultData>();
  return *m_result;
}

// Finished counts as busy too: after a report is sent, a new start is refused until closeBattle
// brings the state back to Idle.
bool BattleManager::beginStart() {
  if (m_state != State::Idle) {
    plat::log("%s", kBusyLine);
    return false;
  }
  clearBattle();
  resetBattleData();
  m_state = State::Running;
  return true;
}

// Needs both snapshots parsed, as it reads their armies' skills. Halos go into one store per side.
void BattleManager::initEffects() {
  initHalos(*m_attacker, m_atkHalos);
  initHalos(*m_defender, m_defHalos);
  initPassives(*m_attacker);
  initPassives(*m_defender);
}

void BattleManager::finishStart() {
  ResponderManager::dispatch<kEventBattleStarted>();
  ProcessManager::add(this);
}

BattleManager::Start BattleManager::startBattle(const std::string& info, const std::string& attackTroop,
                                                const std::string& defendTroop) {
  if (!beginStart()) return Start::kBusy;
  m_info = info;
  m_attackTroop = attackTroop;
  m_defendTroop = defendTroop;
  // Keys missing from the info keep the values resetBattleData has just set, for example a
  // playTime of 30.
  BattleParser::parseBattleInfo(this, info);
  // A partly read troop does not stop the start; the battle goes on with the lists read before the
  // bad one.
  if (!BattleParser::parseTroopSnap(this, attackTroop, true))
    plat::log("[BattleManager] attacker troop read in part");
  if (!BattleParser::parseTroopSnap(this, defendTroop, false))
    plat::log("[BattleManager] defender troop read in part");
  if (const std::optional<int64_t> shared = armyOnBothSides(*m_attacker, *m_defender)) {
    plat::log("[BattleManager] army %lld stands on both sides; the battle is refused", static_cast<long long>(*shared));
    // Drops what was parsed, but the three raw texts stay available through their getters.
    // finishStart has not run yet, so there is no started event to take back and no ticking to
    // stop.
    resetBattleData();
    clearBattle();
    BattleCGMessage::CG_BATTLE_CANCEL();
    // No screen opens for it, so the next start is not refused as busy.
    m_state = State::Idle;
    return Start::kRefused;
  }
  // Must follow the parsing, because the height of the defence grid depends on fieldType.
  resetSceneData();
  initEffects();
  finishStart();
  return Start::kStarted;
}

namespace {

// A tutorial file that is there but does not read: one line naming it.
void logDamagedGuideFile(const std::string& path) {
  plat::log("[BattleManager] %s is damaged, no tutorial battle", path.c_str());
}

bool guideScriptDamaged(int alliance) {
  const std::string path = StringUtil::Format(FightGuide::kScriptPath, alliance);
  const std::string text = plat::FileUtils::getInstance()->getStringFromFile(path);
  // A missing or empty script is not damage: the tutorial battle may run without its overlay.
  if (text.empty()) return false;
  tinyxml2::XMLDocument doc;
  // The root is checked as well because a file holding only a comment parses without error yet has
  // no element to use.
  if (doc.Parse(text.data(), text.size()) == tinyxml2::XML_SUCCESS && doc.RootElement()) return false;
  logDamagedGuideFile(path);
  return true;
}

}  // namespace

// A damaged battle or overlay file starts nothing, as a missing battle does:
// the caller then goes on into the city.
bool BattleManager::beginGuidBattle() {
  const PlayerModel* player = PlayerModel::Instance();
  // Without a player the alliance is 0, so the path becomes guide/BATTLE_0.txt.
  const int alliance = player ? player->getHuman().allianceId : 0;
  const std::string path = StringUtil::Format("guide/BATTLE_%d.txt", alliance);
  std::string text;
  plat::FileUtils::getInstance()->getContents(path, text);
  if (text.empty()) return false;
  rapidjson::Document doc;
  // This parse is only a test; startGuideBattle reads the same text again. Both files are checked
  // before any state changes, so returning false leaves the manager as it was.
  if (!BattleParser::parseObject(text, doc)) {
    logDamagedGuideFile(path);
    return false;
  }
  if (guideScriptDamaged(alliance)) return false;
  startGuideBattle(text);
  return true;
}

void BattleManager::startGuideBattle(const std::string& text) {
  if (!beginStart()) return;
  m_info = text;
  // The tutorial has no separate troop texts, and without this the getters would still return
  // those of an earlier server battle.
  m_attackTroop.clear();
  m_defendTroop.clear();
  if (!BattleParser::parseGuideBattle(this, text)) plat::log("[BattleManager] tutorial battle read in part");
  resetSceneData();
  // Comes after the parsing, which would otherwise overwrite it with the name in the file. Without
  // a player the file's name stays.
  if (const PlayerModel* player = PlayerModel::Instance()) m_attacker->name = player->getHuman().name;
  initEffects();
  finishStart();
}

// The parser leaves a field alone when its key is absent, so this reset is what keeps an earlier
// battle's values out of the next one. The snapshots are assigned in place, so references from
// getAttacker and getDefender stay valid.
void BattleManager::resetBattleData() {
  battleType = 0;
  fieldType = 0;
  battleId = 0;
  mapNum = 1;
  preTime = 30;
  playTime = 30;
  speedUp = false;
  *m_attacker = BattleArrayData();
  *m_defender = BattleArrayData();
  m_report.clear();
}

// Clears only what the fight builds up. Snapshots, battle fields and the last report survive, so
// they can still be read after closeBattle.
void BattleManager::clearBattle() {
  clearStores();
  m_atkHurtCounts.clear();
  m_defHurtCounts.clear();
  m_recorder->clear();
  m_battleTime = 0;
}

// Lays out two 4 by 4 grids of cell centres, numbered row by row, with the defenders' columns
// running the opposite way. Point 5 is column 1, row 1: the attacker's lies at x 125 + 1.5 * 125 =
// 312.5, y 754 - 1.5 * 142 = 541, and the defender's at x 625 - 187.5 = 437.5, y 1704 + 213 =
// 1917, or 1467 on a siege field.
void BattleManager::resetSceneData() {
  m_scene = SFightSceneData();
  const float defenceTop = fieldType == kSiegeField ? 1254.0f : 1704.0f;
  for (int i = 0; i < kGridSide * kGridSide; ++i) {
    const float column = static_cast<float>(i % kGridSide) + 0.5f;
    const float row = static_cast<float>(i / kGridSide) + 0.5f;
    m_scene.atkPoints[i] = SFightBeginPoint{i, 1, kCellWidth + column * kCellWidth, 754 - row * kCellHeight};
    m_scene.defPoints[i] = SFightBeginPoint{i, 0, 625 - column * kCellWidth, defenceTop + row * kCellHeight};
  }
}

int BattleManager::getAtkPointNum(const SFightSceneData& scene, const plat::Vec2& pos, float scale) {
  for (const auto& entry : scene.atkPoints) {
    const SFightBeginPoint& point = entry.second;
    // Both comparisons are strict. At scale 1 an x of 250, midway between columns 0 and 1, is 62.5
    // from each centre and hits neither. Above scale 1 the boxes overlap and the first point in
    // map order wins.
    if (std::fabs(point.x - pos.x) < scale * kCellWidth / 2 && std::fabs(point.y - pos.y) < scale * kCellHeight / 2)
      return entry.first;
  }
  return -1;
}

void BattleManager::process(float dt) {
  // The clock moves before the stores are checked, so a check that reads m_battleTime sees the
  // time of this tick.
  m_battleTime += dt;
  checkBuffs(m_atkBuffs);
  checkBuffs(m_defBuffs);
  checkDebuffs(m_atkDebuffs);
  checkDebuffs(m_defDebuffs);
}

// Builds one row per damage source: armies, paratroop uses and aircraft uses for the attacker,
// armies and buildings for the defender. finishSide must come last on each side, since rows added
// after it would miss the totals.
void BattleManager::countHurts(const BattleArrayData& attacker, const BattleArrayData& defender,
                               const std::vector<SBattleAirForceData*>& paratroopUses,
                               const std::vector<SBattleAirForceData*>& aircraftUses) {
  m_atkHurtCounts.clear();
  countArmies(m_atkHurtCounts, attacker);
  for (const SBattleAirForceData* use : paratroopUses) {
    if (!use) continue;
    // A use without its template row is still listed for its damage, with a count of 0.
    const int num = use->paratroop ? static_cast<int>(use->paratroop->num) : 0;
    m_atkHurtCounts.push_back(
        countRow(use->tid, attacker.ali, num, kAtkParatroop, use->damageDealt, use->curHp, use->totalHp));
  }
  for (const SBattleAirForceData* use : aircraftUses) {
    if (!use) continue;
    m_atkHurtCounts.push_back(
        countRow(use->tid, attacker.ali, 1, kAtkAircraft, use->damageDealt, use->curHp, use->totalHp));
  }
  finishSide(m_atkHurtCounts);

  m_defHurtCounts.clear();
  countArmies(m_defHurtCounts, defender);
  for (const SBattleDefenseData& building : defender.defenses)
    m_defHurtCounts.push_back(
        countRow(building.tid, defender.ali, 1, kAtkDefense, building.damageDealt, building.cur_hp, building.tot_hp));
  finishSide(m_defHurtCounts);
}

// Reads the hurt rows from the members, so countHurts must have run for the same battle; the
// troops come from the arguments.
std::string BattleManager::writeReport(bool win, const BattleArrayData& attacker,
                                       const BattleArrayData& defender) const {
  rapidjson::StringBuffer text;
  Writer out(text);
  out.StartObject();
  writeMember(out, "id", battleId);
  writeMember(out, "win", win ? 1 : 0);
  writeMember(out, "star", win ? static_cast<int>(CalculateUtil::Random(0, 100, 0)) % 3 + 1 : 0);
  writeLosses(out, "losses", attacker.armies);
  out.Key("aircall");
  out.StartArray();
  for (const SBattleAirForceData& slot : attacker.airforces) {
    out.StartObject();
    writeMember(out, "type", slot.type);
    writeMember(out, "tid", slot.tid);
    writeMember(out, "call", slot.used);
    out.EndObject();
  }
  out.EndArray();
  writeLosses(out, "lossesD", defender.armies);
  out.Key("defenses");
  out.StartArray();
  for (const SBattleDefenseData& building : defender.defenses) {
    // A building is named by tid alone, so two of the same kind can be told apart only by their
    // order in the list.
    out.StartObject();
    writeMember(out, "tid", building.tid);
    writeMember(out, "cur_hp", building.cur_hp);
    out.EndObject();
  }
  out.EndArray();
  out.Key("detail");
  out.StartObject();
  writeCounts(out, "atk_count", m_atkHurtCounts);
  writeCounts(out, "def_count", m_defHurtCounts);
  out.EndObject();
  out.EndObject();
  return std::string(text.GetString(), text.GetSize());
}

void BattleManager::endBattle(bool win, const BattleArrayData& attacker, const BattleArrayData& defender,
                              const std::vector<SBattleAirForceData*>& paratroopUses,
                              const std::vector<SBattleAirForceData*>& aircraftUses) {
  if (m_state != State::Running) {
    plat::log("[BattleManager] no running battle to report");
    return;
  }
  // Checked before anything changes: without the scrambler the battle stays Running and keeps
  // ticking, so a later call can still report it.
  const CryptManager* crypt = CryptManager::Instance();
  if (!m_testMode && !crypt) {
    // Never send the report in the clear.
    plat::log("[BattleManager] no scrambler for the report of battle %d", battleId);
    return;
  }
  ProcessManager::remove(this);
  countHurts(attacker, defender, paratroopUses, aircraftUses);
  m_report = writeReport(win, attacker, defender);
  if (m_testMode) {
    m_recorder->record(m_report);
    m_recorder->saveToFile();
    m_recorder->clear();
    m_testMode = false;
    return;
  }
  // Scrambling works on a copy of the bytes, which leaves m_report readable for getReport.
  std::vector<unsigned char> bytes(m_report.begin(), m_report.end());
  crypt->encrypt(battleId, bytes);
  BattleCGMessage::CG_BATTLE_END(bytes);
  // isRunning stays true from here until closeBattle, because it only tests for a state other than
  // Idle.
  m_state = State::Finished;
}

void BattleManager::endBattle(bool win) {
  const BattleArrayData attacker = *m_attacker;
  const BattleArrayData defender = *m_defender;
  // With no uses passed there are no paratroop or aircraft rows, but the report's aircall list
  // still names the snapshot's slots.
  endBattle(win, attacker, defender, {}, {});
}

void BattleManager::cancelBattle() {
  // Stops the ticking and clears the records the same way as the tutorial; only the message to the
  // server differs.
  cancelGuideBattle();
  BattleCGMessage::CG_BATTLE_CANCEL();
}

void BattleManager::cancelGuideBattle() {
  ProcessManager::remove(this);
  clearBattle();
  m_state = State::Finished;
}

void BattleManager::closeBattle() {
  clearBattle();
  // Set before the event is raised, so a listener that starts the next battle is not refused as
  // busy.
  m_state = State::Idle;
  ResponderManager::dispatch<kEventBattleClosed>();
}

void BattleManager::doBattleResult(const std::string& text) {
  m_resultText = text;
  // The parser only overwrites keys it finds, so without a fresh record an earlier result's win or
  // star could show through.
  getResultData() = SBattleResultData();
  BattleParser::parseResult(this, text);
  // Raised for every result, readable or not, so the screen never waits on.
  ResponderManager::dispatch<kEventResultRead>();
}

}  // namespace zarn
