// Configuration tables of the defence buildings: their fight values per
// level, where their image stands in battle, and their attack effects (the
// last table is never loaded; nothing reads it).
#pragma once

#include <string>

#include "data/template/TemplateTable.h"

namespace zarn {

// One defence building at one level; its tabs find it by (buildingId, level).
struct DefenseTemplate : TemplateTable<DefenseTemplate> {
  static constexpr const char* kName = "DefenseTemplate";
  int id = 0;
  std::string name;
  std::string desc;
  int buildingId = 0;
  int level = 0;
  int maxLevel = 0;
  int nextLevelId = 0;
  int category = 0;
  int type = 0;
  // Battle images by the defender's faction: A 1, Z 2, S 4. The combat image
  // id is also the DefenseShowData row.
  int combatImageIdA = 0, turretImageIdA = 0;
  int combatImageIdZ = 0, turretImageIdZ = 0;
  int combatImageIdS = 0, turretImageIdS = 0;
  int attackType = 0;
  int effectType = 0;
  float damageRadius = 0;
  float damage = 0;
  float attackSpeed = 0;
  float hp = 0;
  float totalHp = 0;
  float armor = 0;
  float attackRange = 0;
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
  // Repair costs in resources 3, 6, 5 and 4.
  float repairCostGold = 0;
  float repairCostIron = 0;
  float repairCostOil = 0;
  float repairCostFood = 0;
  int repairCostResourceType = 0;
  float repairCostResourceNum = 0;
  static const ColumnList<DefenseTemplate>& columns();
};

// Placement of a defence building's image in battle, by combat image id.
// Callers that walk every row use Instance()->getAll().
struct DefenseShowData : TemplateTable<DefenseShowData> {
  static constexpr const char* kName = "DefenseShowData";
  int id = 0;
  int combatImageId = 0;
  int turretImageId = 0;
  float rotation = 0;
  // Stored as a number in the data.
  bool bMove = false;
  float fromX = 0;
  float fromY = 0;
  float toX = 0;
  float toY = 0;
  int deadEffect = 0;
  int dispearEffect = 0;
  static const ColumnList<DefenseShowData>& columns();
};

// Effects of a defence building's attack; has the pattern but is never loaded.
struct DefenseEffectTemplate : TemplateTable<DefenseEffectTemplate> {
  static constexpr const char* kName = "DefenseEffectTemplate";
  int id = 0;
  int attackEffectId = 0;
  int hurtEffectId = 0;
  int bulletEffectId = 0;
  static const ColumnList<DefenseEffectTemplate>& columns();
};

}  // namespace zarn
