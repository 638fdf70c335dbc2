// The records a battle is read into: one side's troop snapshot with its
// armies, skills, air-support slots and defence buildings, the server's
// result, and the field's deployment grid. Copies copy every field and list;
// row pointers point into the configuration tables.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/MailRecords.h"

namespace zarn {

struct SoldierTemplate;
struct SoldierSkillTemplate;
struct AirBorneTemplate;
struct AirPlaneTemplate;
struct DefenseTemplate;
struct DefenseShowData;

struct SBattleSkillData {
  int id = 0;
  int pri = 0;
  int rt = 0;  // use rate, percent
  int spare = 0;
  const SoldierSkillTemplate* skill = nullptr;
};

// One army: a stack of one soldier type.
struct BattleArmyData {
  int idx = 0;  // point on the side's deployment grid
  int64_t uuid = 0;
  int tid = 0;
  int num = 0;
  int tot_hp = 1;
  int cur_hp = 0;
  float pow = 0;
  float dmg = 0;
  float amr = 0;
  int hp = 0;
  float hit = 0;
  float crt = 0;
  float rng = 0;
  float rds = 0;
  float m_spd = 0;
  float a_spd = 0;
  float t_spd = 0;
  int damageDealt = 0;
  std::vector<SBattleSkillData> activeSkills;
  std::vector<SBattleSkillData> haloSkills;
  std::vector<SBattleSkillData> passiveSkills;
  // Null when the table has no row of tid; such an army is never fielded.
  const SoldierTemplate* soldier = nullptr;
};

// One air-support slot, and also the record of one use of it.
struct SBattleAirForceData {
  static constexpr int kParatroops = 4;
  static constexpr int kAircraft = 5;
  int64_t uuid = 0;
  int index = 0;
  int tid = 0;
  int type = 0;
  int used = 0;
  int maxUses = 0;
  int totalHp = 0;
  int curHp = 0;
  int damageDealt = 0;
  int num_add = 0;
  float itv_rdc = 0;
  const AirBorneTemplate* paratroop = nullptr;
  const AirPlaneTemplate* aircraft = nullptr;
};

struct SBattleDefenseData {
  int tid = 0;
  int x = 0;
  int y = 0;
  int tot_hp = 0;
  int cur_hp = 0;
  float dmg = 0;
  float amr = 0;
  int damageDealt = 0;
  const DefenseTemplate* defense = nullptr;
  const DefenseShowData* show = nullptr;
};

// One side's troop snapshot.
struct BattleArrayData {
  int idx = 0;
  int pow = 0;
  int ali = 0;  // alliance id 1, 2 or 4
  float dmg_ratio = 1.0f;
  float amr_ratio = 1.0f;
  std::string name;
  std::vector<BattleArmyData> armies;
  std::vector<SBattleAirForceData> airforces;
  std::vector<SBattleDefenseData> defenses;
};

struct SBattleLossData {
  int64_t uuid = 0;
  int loss = 0;
};

struct SBattlePetExpData {
  int exp = 0;
  int expAdd = 0;
  int expMax = 0;
  int level = 0;
  bool levelUp = false;
  int msLevel = 0;
  int tmplId = 0;
};

// The last battle result.
struct SBattleResultData {
  int win = 0;
  int star = 0;
  std::vector<SBattleLossData> losses;
  std::vector<SBattleRewardResData> resRewards;
  std::vector<SBattleRewardResData> itemRewards;
  std::vector<SBattlePetExpData> petExps;
};

struct SFightBeginPoint {
  int index = 0;
  int attack = 0;  // 1 attack point, 0 defence point
  float x = 0;
  float y = 0;
};

// The field and its two deployment grids.
struct SFightSceneData {
  int id = 1;
  float width = 750;
  float height = 2272;
  std::map<int, SFightBeginPoint> atkPoints;
  std::map<int, SFightBeginPoint> defPoints;
};

}  // namespace zarn
