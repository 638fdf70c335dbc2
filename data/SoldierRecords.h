// Records of the player's army as the server sends them: owned soldiers with
// their properties, accessories and skills, the research list, formations
// with crews and army slots, and the air force. Also the two air-force
// summaries the model builds from the unit tables. Fields keep the server's
// order; unnamed ones carry their place in the record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/BaseData.h"

namespace zarn {

// Ten values; the property codes read the first nine.
struct SoldierPropertyInfoData : BaseData {
  float damage = 0;
  int32_t hp = 0;
  float armor = 0;
  float attackSpeed = 0;
  float attackRange = 0;
  float moveSpeed = 0;
  float accuracy = 0;
  float crit = 0;
  float turnBack = 0;
  float value10 = 0;
};

struct SoldierAccessoriesInfoData : BaseData {
  int32_t templateId = 0;   // AccessoriesTemplate row
  int32_t accessoryId = 0;  // sent back by the accessory upgrade
  int32_t openLevel = 0;    // headquarters level from which its slot is open
};

struct SoldierSkillInfoData : BaseData {
  int32_t skillId = 0;    // SoldierSkillTemplate row
  int32_t openLevel = 0;  // soldier level from which it is open
  bool open = false;
};

// One owned unit type.
struct SoldierDetailInfoData : BaseData {
  int64_t uuid = 0;
  int32_t templateId = 0;  // SoldierTemplate row
  int32_t count = 0;
  int32_t injured = 0;
  int32_t level = 0;
  SoldierPropertyInfoData property;           // current values
  SoldierPropertyInfoData accessoryProperty;  // bonus of the accessories
  std::vector<SoldierAccessoriesInfoData> accessories;
  std::vector<SoldierSkillInfoData> skills;
};

// A unit type of the research list.
struct SoldierTmplInfoData : BaseData {
  int32_t templateId = 0;
};

// One crew place; the vector position is the place.
struct ArrayCrewInfoData : BaseData {
  int64_t petId = 0;
};

// One army slot of a formation.
struct ArrayArmyInfoData : BaseData {
  int32_t slot = 0;
  int64_t soldierUuid = 0;
  int32_t count = 0;
};

struct ArrayPropertyInfoData : BaseData {
  float value1 = 0;
  float value2 = 0;
  float value3 = 0;
  float value4 = 0;
  float value5 = 0;
  float value6 = 0;
  float value7 = 0;
  int32_t value8 = 0;
};

// One formation.
struct ArrayInfoData : BaseData {
  int32_t index = 0;  // 1-based
  int32_t value2 = 0;
  int32_t capacity = 0;  // units one army slot can hold
  std::vector<ArrayCrewInfoData> crews;
  std::vector<ArrayArmyInfoData> armies;
  ArrayPropertyInfoData property;
  bool autoSupply = false;
  int32_t value15 = 0;
};

// One army slot as a formation save sends it.
struct ArraySoldierEasyInfoData : BaseData {
  int64_t soldierUuid = 0;
  int32_t slot = 0;
};

// One air-force unit; a placeholder for one not yet researched holds its
// first-level row, that row's category and 0.
struct AirForceInfoData : BaseData {
  int32_t templateId = 0;  // AirBorneTemplate or AirPlaneTemplate row
  int32_t category = 0;
  int32_t researched = 0;  // not 0 once researched
};

// The short summary of an air-force row.
struct SAirForceTemplateData {
  static constexpr int kAirborne = 4;
  static constexpr int kAeroplane = 5;
  int id = 0;
  int kind = 0;
  int level = 0;
  int nextLevelId = 0;
  int researchNeedLevel = 0;
  int baseTmplId = 0;
  int showImageId = 0;
  std::string name;
};

// Everything the air-force windows show of one row. Columns a table lacks
// stay 0.
struct SAirForceDetailTmplData {
  int id = 0;
  int kind = 0;
  int level = 0;
  int nextLevelId = 0;
  int researchNeedLevel = 0;
  int baseTmplId = 0;
  int showImageId = 0;
  std::string name;
  int category = 0;
  int soldierType = 0;
  int camp = 0;
  int value12 = 0;
  float damage = 0;
  float num = 0;
  float moveSpeed = 0;
  float hp = 0;
  float accuracy = 0;
  float armor = 0;
  float crit = 0;
  float attackSpeed = 0;
  float turnBack = 0;
  float attackRange = 0;
  float damageRadius = 0;
  int attackTurns = 0;
  float attackInterval = 0;
  int skillId1 = 0, skillId2 = 0, skillId3 = 0, skillId4 = 0, skillId5 = 0;
  std::string desc;
  int needDiamond = 0, needGold = 0, needIronmine = 0, needFood = 0, needFueloil = 0, needHonor = 0;
  int itemId1 = 0, itemNum1 = 0, itemId2 = 0, itemNum2 = 0, itemId3 = 0, itemNum3 = 0;
};

}  // namespace zarn
