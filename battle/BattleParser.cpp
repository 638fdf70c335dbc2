/*
 * Turns the server's and the tutorial's JSON into the manager's battle fields, troop snapshots and
 * result record. Each text is parsed into a document and handed to a function working on JSON
 * values, which lets the single tutorial document share the code of the separate server texts.
 * Reading is lenient: an absent or mistyped field keeps its old value, so callers must reset their
 * records first, and within a troop only a list key that is not an array stops the reading.
 * Template rows are looked up along the way and kept as plain pointers beside the data.
 */
#include "battle/BattleParser.h"

#include <algorithm>

#include "battle/BattleData.h"
#include "battle/BattleManager.h"
#include "data/template/AirForceTemplates.h"
#include "data/template/ArmyTemplates.h"
#include "data/template/DefenseTemplates.h"
#include "platform/Json.h"
#include "platform/Log.h"

namespace zarn {

namespace {

using rapidjson::Value;

// Skill groups that sort an army's skills; a skill of another group counts as active.
constexpr int kHaloGroup = 5;
constexpr int kPassiveGroup = 6;

// Gives null when the table itself is not there, so callers need only one null check for table and
// row.
template <typename Row>
const Row* rowOf(int id) {
  const typename Row::Store* rows = Row::Instance();
  return rows ? rows->get(id) : nullptr;
}

const Value* member(const Value& object, const char* key) {
  // FindMember may only be called on an object. With this guard a failed parse or a stray number
  // in a list simply reads as having no keys.
  if (!object.IsObject()) return nullptr;
  auto it = object.FindMember(key);
  return it == object.MemberEnd() ? nullptr : &it->value;
}

// Each reader leaves out untouched when the key is absent or of another
// kind: an int must be a JSON integer that fits, a float any number.
void readInt(const Value& object, const char* key, int& out) {
  const Value* v = member(object, key);
  // Both 4000000000 and 5.0 fail IsInt, so either leaves the old value in place.
  if (v && v->IsInt()) out = v->GetInt();
}
void readInt64(const Value& object, const char* key, int64_t& out) {
  const Value* v = member(object, key);
  if (v && v->IsInt64()) out = v->GetInt64();
}
void readFloat(const Value& object, const char* key, float& out) {
  const Value* v = member(object, key);
  if (v && v->IsNumber()) out = static_cast<float>(v->GetDouble());
}
void readString(const Value& object, const char* key, std::string& out) {
  const Value* v = member(object, key);
  // The explicit length keeps a string whole even if it contains a null character.
  if (v && v->IsString()) out.assign(v->GetString(), v->GetStringLength());
}

// A list key: absent is fine (nothing read), present and not an array stops.
enum class ListKey { Absent, List, Wrong };
ListKey listOf(const Value& object, const char* key, const Value*& out) {
  out = member(object, key);
  if (!out) return ListKey::Absent;
  // A key whose value is JSON null is present and not an array, so it counts as Wrong, not Absent.
  return out->IsArray() ? ListKey::List : ListKey::Wrong;
}

// Cannot fail: an element with no usable keys still yields an army with default values, so the
// list keeps its length.
BattleArmyData readArmy(const Value& element) {
  BattleArmyData army;
  readInt(element, "idx", army.idx);
  readInt64(element, "uuid", army.uuid);
  readInt(element, "tid", army.tid);
  readInt(element, "num", army.num);
  readInt(element, "tot_hp", army.tot_hp);
  readInt(element, "cur_hp", army.cur_hp);
  readFloat(element, "pow", army.pow);
  readFloat(element, "dmg", army.dmg);
  readFloat(element, "amr", army.amr);
  readInt(element, "hp", army.hp);
  readFloat(element, "hit", army.hit);
  readFloat(element, "crt", army.crt);
  readFloat(element, "rng", army.rng);
  readFloat(element, "rds", army.rds);
  readFloat(element, "m_spd", army.m_spd);
  readFloat(element, "a_spd", army.a_spd);
  readFloat(element, "t_spd", army.t_spd);
  const Value* skills = member(element, "skill");
  if (skills && skills->IsArray()) {
    for (const Value& s : skills->GetArray()) {
      SBattleSkillData skill;
      readInt(s, "id", skill.id);
      readInt(s, "rt", skill.rt);
      readInt(s, "pri", skill.pri);
      skill.skill = rowOf<SoldierSkillTemplate>(skill.id);
      // The group comes from the template row, so a skill without one cannot be sorted and is left
      // out.
      if (!skill.skill) continue;
      if (skill.skill->group == kHaloGroup) {
        army.haloSkills.push_back(skill);
      } else if (skill.skill->group == kPassiveGroup) {
        army.passiveSkills.push_back(skill);
      } else {
        army.activeSkills.push_back(skill);
      }
    }
  }
  // May be null for an unknown tid; the army is kept all the same, so users of soldier have to
  // check it.
  army.soldier = rowOf<SoldierTemplate>(army.tid);
  return army;
}

// False for a slot the fight could not use: no row, or neither paratroops
// nor aircraft.
bool readAirForce(const Value& element, int index, SBattleAirForceData& slot) {
  slot.index = index;
  readInt(element, "tid", slot.tid);
  readInt(element, "type", slot.type);
  if (const Value* prop = member(element, "prop")) {
    readInt(*prop, "num_add", slot.num_add);
    readFloat(*prop, "itv_rdc", slot.itv_rdc);
    // Caps the value at 1, so 1.3 becomes 1.0; there is no lower limit.
    slot.itv_rdc = std::min(slot.itv_rdc, 1.0f);
  }
  if (slot.type == SBattleAirForceData::kParatroops) {
    slot.paratroop = rowOf<AirBorneTemplate>(slot.tid);
    if (!slot.paratroop) return false;
    slot.maxUses = 1;
    // The extra men from prop count toward the pool: num_add 2, num 10 and hp 50 give 600. The
    // cast drops any fraction.
    slot.totalHp = static_cast<int>((static_cast<float>(slot.num_add) + slot.paratroop->num) * slot.paratroop->hp);
  } else if (slot.type == SBattleAirForceData::kAircraft) {
    slot.aircraft = rowOf<AirPlaneTemplate>(slot.tid);
    if (!slot.aircraft) return false;
    slot.maxUses = slot.aircraft->useTimes;
    // Aircraft take their number of uses from the template, but their hit points are fixed at 1.
    slot.totalHp = 1;
  } else {
    return false;
  }
  // Air support enters at full strength; no current value is read from the element.
  slot.curHp = slot.totalHp;
  return true;
}

// Picks the building's show row by the troop's alliance. Another value, 3 for instance, gives
// null, and readDefense then drops the building.
const DefenseShowData* showRowOf(const DefenseTemplate& defense, int ali) {
  switch (ali) {
    case 1:
      return rowOf<DefenseShowData>(defense.combatImageIdA);
    case 2:
      return rowOf<DefenseShowData>(defense.combatImageIdZ);
    case 4:
      return rowOf<DefenseShowData>(defense.combatImageIdS);
    default:
      return nullptr;
  }
}

// On false the record may be half filled, so the caller must discard it. The position comes from
// the show row, not from the message, and is cut to whole numbers: 12.9 becomes 12.
bool readDefense(const Value& element, int ali, SBattleDefenseData& out) {
  const Value* tid = member(element, "tid");
  if (!tid || !tid->IsInt()) return false;
  out.tid = tid->GetInt();
  out.defense = rowOf<DefenseTemplate>(out.tid);
  if (!out.defense) return false;
  out.show = showRowOf(*out.defense, ali);
  if (!out.show) return false;
  out.x = static_cast<int>(out.show->fromX);
  out.y = static_cast<int>(out.show->fromY);
  readInt(element, "tot_hp", out.tot_hp);
  readInt(element, "cur_hp", out.cur_hp);
  readFloat(element, "dmg", out.dmg);
  readFloat(element, "amr", out.amr);
  return true;
}

// Lists whose elements repeat the previous element's value for a key they
// lack start each element as a copy of the one before.
template <typename Record, typename Read>
void readList(const Value& result, const char* key, std::vector<Record>& out, bool repeat, Read read) {
  // Cleared before the key is looked up, so an absent or mistyped list ends empty instead of
  // keeping old rows.
  out.clear();
  const Value* list = nullptr;
  if (listOf(result, key, list) != ListKey::List) return;
  Record previous;
  for (const Value& element : list->GetArray()) {
    // With repeat on, an element with id 5 and count 2 followed by one with only count 3 gives a
    // second record of id 5, count 3. With it off, the second id would be the default.
    Record record = repeat ? previous : Record();
    read(element, record);
    out.push_back(record);
    // Takes the finished record, so a value carries on through several elements until one replaces
    // it.
    previous = record;
  }
}

void readReward(const Value& element, SBattleRewardResData& reward) {
  readInt(element, "id", reward.res);
  readInt(element, "count", reward.num);
}

}  // namespace

bool BattleParser::parseObject(const std::string& text, rapidjson::Document& doc, const char* what) {
  return plat::parseJsonObject(doc, text, "BattleParser", what);
}

bool BattleParser::parseBattleInfo(BattleManager* battle, const std::string& text) {
  rapidjson::Document doc;
  // The outcome is not checked here: if the document is no object, the readers find no keys and
  // leave the fields as they were.
  parseObject(text, doc, "battle info");
  return parseBattleInfoFromJson(battle, doc);
}

bool BattleParser::parseBattleInfoFromJson(BattleManager* battle, const rapidjson::Value& info) {
  readInt(info, "type", battle->battleType);
  readInt(info, "fld_type", battle->fieldType);
  readInt(info, "id", battle->battleId);
  readInt(info, "fld_map", battle->mapNum);
  readInt(info, "pre_time", battle->preTime);
  readInt(info, "play_time", battle->playTime);
  const Value* speedUp = member(info, "speed_up");
  // Sent as an integer, where anything but 0 switches it on; a JSON true is not an integer and is
  // ignored.
  if (speedUp && speedUp->IsInt()) battle->speedUp = speedUp->GetInt() != 0;
  // No key is required, so the answer is true even when nothing was read.
  return true;
}

bool BattleParser::parseTroopSnap(BattleManager* battle, const std::string& text, bool attacker) {
  rapidjson::Document doc;
  parseObject(text, doc, attacker ? "attacker troop" : "defender troop");
  return parseTroopSnapFromJson(battle, doc, attacker);
}

bool BattleParser::parseTroopSnapFromJson(BattleManager* battle, const rapidjson::Value& troop, bool attacker) {
  return parseTroop(troop, attacker ? battle->getAttacker() : battle->getDefender());
}

// An absent list is left empty and still counts as success. A list of the wrong kind returns false
// at once: what was read before it stays, and the later lists are neither cleared nor read.
bool BattleParser::parseTroop(const rapidjson::Value& troop, BattleArrayData& out) {
  readInt(troop, "idx", out.idx);
  readInt(troop, "pow", out.pow);
  // Has to be read before DEFENSES, whose show rows are chosen by this value.
  readInt(troop, "ali", out.ali);
  readFloat(troop, "dmg_ratio", out.dmg_ratio);
  readFloat(troop, "amr_ratio", out.amr_ratio);
  readString(troop, "name", out.name);

  const Value* list = nullptr;
  out.armies.clear();
  ListKey key = listOf(troop, "ARMIES", list);
  if (key == ListKey::Wrong) return false;
  if (key == ListKey::List)
    for (const Value& element : list->GetArray()) out.armies.push_back(readArmy(element));

  out.airforces.clear();
  key = listOf(troop, "AIRFORCES", list);
  if (key == ListKey::Wrong) return false;
  if (key == ListKey::List) {
    for (const Value& element : list->GetArray()) {
      SBattleAirForceData slot;
      // The index is the number of slots kept so far, so dropped ones leave no gap: if the second
      // of three is dropped, the third gets index 1.
      if (readAirForce(element, static_cast<int>(out.airforces.size()), slot)) {
        out.airforces.push_back(slot);
      } else {
        plat::log("[BattleParser] air support %d of type %d dropped", slot.tid, slot.type);
      }
    }
  }

  out.defenses.clear();
  key = listOf(troop, "DEFENSES", list);
  if (key == ListKey::Wrong) return false;
  if (key == ListKey::List) {
    for (const Value& element : list->GetArray()) {
      SBattleDefenseData defense;
      // A building that cannot be used is left out without a log line, unlike air support.
      if (readDefense(element, out.ali, defense)) out.defenses.push_back(defense);
    }
  }
  return true;
}

bool BattleParser::parseGuideBattle(BattleManager* battle, const std::string& text) {
  rapidjson::Document doc;
  parseObject(text, doc, "tutorial battle");
  // Each section is tried even if an earlier one is missing, so false can still leave a partly
  // filled battle. The info counts by being present, a troop only if parseTroop accepts it.
  int found = 0;
  if (const Value* info = member(doc, "BATTLE_INFO")) {
    parseBattleInfoFromJson(battle, *info);
    ++found;
  }
  if (const Value* atk = member(doc, "ATTACK_TROOP")) {
    if (parseTroopSnapFromJson(battle, *atk, true)) ++found;
  }
  if (const Value* def = member(doc, "DEFEND_TROOP")) {
    if (parseTroopSnapFromJson(battle, *def, false)) ++found;
  }
  return found == 3;
}

bool BattleParser::parseResult(BattleManager* battle, const std::string& text) {
  rapidjson::Document doc;
  parseObject(text, doc, "battle result");
  // Writes straight into the manager's record, which doBattleResult has emptied just before.
  parseResult(doc, battle->getResultData());
  return true;
}

void BattleParser::parseResult(const rapidjson::Value& result, SBattleResultData& out) {
  readInt(result, "win", out.win);
  readInt(result, "star", out.star);
  readList(result, "losses", out.losses, false, [](const Value& e, SBattleLossData& r) {
    readInt64(e, "uuid", r.uuid);
    readInt(e, "loss", r.loss);
  });
  readList(result, "res_reward", out.resRewards, false, readReward);
  // Items and the pet rows below use the repeating form, unlike losses and res_reward, where each
  // element starts from defaults.
  readList(result, "items_reward", out.itemRewards, true, readReward);
  readList(result, "brief", out.petExps, true, [](const Value& e, SBattlePetExpData& r) {
    readInt(e, "exp", r.exp);
    readInt(e, "expAdd", r.expAdd);
    readInt(e, "expMax", r.expMax);
    readInt(e, "level", r.level);
    const Value* up = member(e, "levelUp");
    // When the key is absent the previous element's flag carries over; when it is present but not
    // a boolean the flag becomes false.
    if (up) r.levelUp = up->IsBool() && up->GetBool();
    readInt(e, "msLevel", r.msLevel);
    readInt(e, "tmplId", r.tmplId);
  });
}

}  // namespace zarn
