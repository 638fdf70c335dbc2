// Configuration tables of the air force: airborne troops, aeroplanes and the
// slots the air-force base opens per level. The two unit tables share most
// keys but not all: an aeroplane row has no hp, armour, attack speed, attack
// range, move speed or turn speed, and adds its attack passes.
#pragma once

#include <string>

#include "data/template/TemplateTable.h"

namespace zarn {

// One airborne unit at one level.
struct AirBorneTemplate : TemplateTable<AirBorneTemplate> {
  static constexpr const char* kName = "AirBorneTemplate";
  int id = 0;
  std::string name;
  std::string desc;
  // Base row of the unit; selection and ownership compare it.
  int baseTmplId = 0;
  int category = 0;
  int soldierType = 0;
  int level = 0;
  int maxLevel = 0;
  int nextLevelId = 0;
  int combatImageId = 0;
  int showImageId = 0;
  // Faction bits.
  int camp = 0;
  int attackType = 0;
  int effectType = 0;
  int firstAttcCategory = 0;
  int firstAttcType = 0;
  float damageRadius = 0;
  float damage = 0;
  float num = 0;
  float hp = 0;
  float armor = 0;
  float attackSpeed = 0;
  float attackRange = 0;
  float moveSpeed = 0;
  float accuracy = 0;
  float crit = 0;
  float turnBack = 0;
  int srCategory1 = 0, srType1 = 0, srRatio1 = 0;
  int srCategory2 = 0, srType2 = 0, srRatio2 = 0;
  int srCategory3 = 0, srType3 = 0, srRatio3 = 0;
  int skillId1 = 0, priority1 = 0, rate1 = 0;
  int skillId2 = 0, priority2 = 0, rate2 = 0;
  int skillId3 = 0, priority3 = 0, rate3 = 0;
  int skillId4 = 0, priority4 = 0, rate4 = 0;
  int skillId5 = 0, priority5 = 0, rate5 = 0;
  // Air-force base level needed for research.
  int researchNeedLevel = 0;
  int needDiamond = 0, needGold = 0, needIronmine = 0, needFood = 0, needFueloil = 0;
  int needHonor = 0;
  int itemId1 = 0, itemNum1 = 0, itemId2 = 0, itemNum2 = 0, itemId3 = 0, itemNum3 = 0;
  int useCostGold = 0, useCostIronmine = 0, useCostFood = 0, useCostFueloil = 0;
  static const ColumnList<AirBorneTemplate>& columns();
};

// One aeroplane at one level.
struct AirPlaneTemplate : TemplateTable<AirPlaneTemplate> {
  static constexpr const char* kName = "AirPlaneTemplate";
  int id = 0;
  std::string name;
  std::string desc;
  int baseTmplId = 0;
  int category = 0;
  // 2 marks a bomber.
  int soldierType = 0;
  int level = 0;
  int maxLevel = 0;
  int nextLevelId = 0;
  int combatImageId = 0;
  int showImageId = 0;
  int camp = 0;
  int attackType = 0;
  int effectType = 0;
  int firstAttcCategory = 0;
  int firstAttcType = 0;
  float damageRadius = 0;
  float damage = 0;
  float num = 0;
  float accuracy = 0;
  float crit = 0;
  int srCategory1 = 0, srType1 = 0, srRatio1 = 0;
  int srCategory2 = 0, srType2 = 0, srRatio2 = 0;
  int srCategory3 = 0, srType3 = 0, srRatio3 = 0;
  int skillId1 = 0, priority1 = 0, rate1 = 0;
  int skillId2 = 0, priority2 = 0, rate2 = 0;
  int skillId3 = 0, priority3 = 0, rate3 = 0;
  int skillId4 = 0, priority4 = 0, rate4 = 0;
  int skillId5 = 0, priority5 = 0, rate5 = 0;
  int researchNeedLevel = 0;
  int needDiamond = 0, needGold = 0, needIronmine = 0, needFood = 0, needFueloil = 0;
  int needHonor = 0;
  int itemId1 = 0, itemNum1 = 0, itemId2 = 0, itemNum2 = 0, itemId3 = 0, itemNum3 = 0;
  int useCostGold = 0, useCostIronmine = 0, useCostFood = 0, useCostFueloil = 0;
  int useTimes = 0;
  int attackTurns = 0;
  float attackInterval = 0;
  static const ColumnList<AirPlaneTemplate>& columns();
};

// Air-force slots open at one air-force base level (the row id).
struct AirforceOpenLevelTemplate : TemplateTable<AirforceOpenLevelTemplate> {
  static constexpr const char* kName = "AirforceOpenLevelTemplate";
  int id = 0;
  int borneCount = 0;
  int planeCount = 0;
  static const ColumnList<AirforceOpenLevelTemplate>& columns();
};

}  // namespace zarn
