// Configuration tables of the ground army: unit types, their skills and the
// effects and sounds of attacks and skills, accessories, and the formation
// and crew openings by headquarters level. Members are the columns in read
// order under their Lua keys; columns() in the .cpp is the one list reading
// follows.
#pragma once

#include <string>

#include "data/template/TemplateTable.h"

namespace zarn {

// One unit type at one level.
struct SoldierTemplate : TemplateTable<SoldierTemplate> {
  static constexpr const char* kName = "SoldierTemplate";
  int id = 0;
  int nextLevelId = 0;
  std::string name;
  // Base row of the unit type; a base row names itself.
  int baseTempId = 0;
  std::string soldierDesc;
  int category = 0;
  int soldierType = 0;
  int quality = 0;
  int combatImageId = 0;
  // Non-zero: the battle builds a turreted actor.
  int turretImageId = 0;
  int showImageId = 0;
  int camp = 0;
  // Room one unit takes in a formation slot.
  int population = 0;
  int attackType = 0;
  int effectType = 0;
  int firstAttcCategory = 0;
  int firstAttcType = 0;
  float damageRadius = 0;
  float damage = 0;
  float damageGrow = 0;
  float hp = 0;
  float hpGrow = 0;
  float armor = 0;
  float armorGrow = 0;
  float attackSpeed = 0;
  float attackRange = 0;
  float moveSpeed = 0;
  float accuracy = 0;
  float crit = 0;
  float turnBack = 0;
  int srCategory1 = 0, srType1 = 0, srRatio1 = 0;
  int srCategory2 = 0, srType2 = 0, srRatio2 = 0;
  int srCategory3 = 0, srType3 = 0, srRatio3 = 0;
  // Each skill opens at a soldier level of its own.
  int skillId1 = 0, priority1 = 0, rate1 = 0, openNeedBodyLevel1 = 0;
  int skillId2 = 0, priority2 = 0, rate2 = 0, openNeedBodyLevel2 = 0;
  int skillId3 = 0, priority3 = 0, rate3 = 0, openNeedBodyLevel3 = 0;
  int skillId4 = 0, priority4 = 0, rate4 = 0, openNeedBodyLevel4 = 0;
  int skillId5 = 0, priority5 = 0, rate5 = 0, openNeedBodyLevel5 = 0;
  int researchNeedLevel = 0;
  // Research and upgrade costs.
  int needDiamond = 0, needGold = 0, needIronmine = 0, needFood = 0, needFueloil = 0;
  int researchThroughNeedRsType = 0;
  int researchThroughNeedRsNum = 0;
  int itemId1 = 0, itemNum1 = 0, itemId2 = 0, itemNum2 = 0, itemId3 = 0, itemNum3 = 0;
  // Production cost of one unit.
  int makeneedDiamond = 0, makeneedGold = 0, makeneedIronmine = 0, makeneedFood = 0, makeneedFueloil = 0;
  int makeNeedTime = 0;
  int star = 0;
  static const ColumnList<SoldierTemplate>& columns();
};

// One skill at one level.
struct SoldierSkillTemplate : TemplateTable<SoldierSkillTemplate> {
  static constexpr const char* kName = "SoldierSkillTemplate";
  int id = 0;
  std::string name;
  int group = 0;
  std::string skillDescLangFormula;
  std::string skillDesc;
  int skillLevel = 0;
  // Row of SoldierSkillEffectTemplate.
  int effectType = 0;
  int artisticFontId = 0;
  int iconId = 0;
  int isParticiCrit = 0;
  // Up to three functions; a type of 0 is none.
  int func1BuffIcon = 0, func1Type = 0, func1ParamA = 0, func1ParamB = 0, func1ParamC = 0, func1ParamD = 0,
      func1ParamE = 0;
  int func2BuffIcon = 0, func2Type = 0, func2ParamA = 0, func2ParamB = 0, func2ParamC = 0, func2ParamD = 0,
      func2ParamE = 0;
  int func3BuffIcon = 0, func3Type = 0, func3ParamA = 0, func3ParamB = 0, func3ParamC = 0, func3ParamD = 0,
      func3ParamE = 0;
  int nextLevelId = 0;
  int nextNeedLevel = 0;
  int needDiamond = 0, needGold = 0, needIronmine = 0, needFood = 0, needFueloil = 0;
  int itemId1 = 0, itemNum1 = 0, itemId2 = 0, itemNum2 = 0, itemId3 = 0, itemNum3 = 0;
  static const ColumnList<SoldierSkillTemplate>& columns();
};

// The effects of a skill, by effect kind, and its buff and debuff rows.
struct SoldierSkillEffectTemplate : TemplateTable<SoldierSkillEffectTemplate> {
  static constexpr const char* kName = "SoldierSkillEffectTemplate";
  int id = 0;
  int buffEffect = 0;
  int debuffEffect = 0;
  int effectType1 = 0, attackEffect1 = 0, hurtEffect1 = 0;
  int effectType2 = 0, attackEffect2 = 0, hurtEffect2 = 0;
  int effectType3 = 0, attackEffect3 = 0, hurtEffect3 = 0;
  int effectType4 = 0, attackEffect4 = 0, hurtEffect4 = 0;
  int effectType5 = 0, attackEffect5 = 0, hurtEffect5 = 0;
  // Rows of SkillBuffTemplate; 0 is none.
  int buffId = 0;
  int debuffId = 0;
  static const ColumnList<SoldierSkillEffectTemplate>& columns();
};

// Effects of a unit's plain attack.
struct SoldierEffectTemplate : TemplateTable<SoldierEffectTemplate> {
  static constexpr const char* kName = "SoldierEffectTemplate";
  int id = 0;
  int attackEffectId = 0;
  int hurtEffectId = 0;
  int bulletEffectId = 0;
  static const ColumnList<SoldierEffectTemplate>& columns();
};

// Icon of a buff or debuff.
struct SkillBuffTemplate : TemplateTable<SkillBuffTemplate> {
  static constexpr const char* kName = "SkillBuffTemplate";
  int id = 0;
  int buffIcon = 0;
  static const ColumnList<SkillBuffTemplate>& columns();
};

// Sounds of a unit kind; found by (category, type), not by id.
struct SoundTemplate : TemplateTable<SoundTemplate> {
  static constexpr const char* kName = "SoundTemplate";
  int id = 0;
  int category = 0;
  int type = 0;
  std::string attackSound;
  std::string dieSound;
  static const ColumnList<SoundTemplate>& columns();
};

// One accessory at one level.
struct AccessoriesTemplate : TemplateTable<AccessoriesTemplate> {
  static constexpr const char* kName = "AccessoriesTemplate";
  int id = 0;
  // Kind 1 is gated by the military factory's level, the others by the soldier's.
  int type = 0;
  int AccessoriesId = 0;
  std::string name;
  std::string accessoriesDescLangFormula;
  std::string accessoriesDesc;
  int nextLevel = 0;
  int level = 0;
  int iconId = 0;
  int needSoldierCategory = 0;
  int needSoldierType = 0;
  int quality = 0;
  int needBodyLevel = 0;
  int takeSoldierLevelTo = 0;
  float addDamage = 0;
  float addArmor = 0;
  float addHp = 0;
  float addAccuracy = 0;
  float addCrit = 0;
  float addAttackSpeedRate = 0;
  float addMoveSpeed = 0;
  float attackRange = 0;
  float addDamageRadius = 0;
  int needDiamond = 0, needGold = 0, needIronmine = 0, needFood = 0, needFueloil = 0;
  int itemId1 = 0, itemNum1 = 0, itemId2 = 0, itemNum2 = 0, itemId3 = 0, itemNum3 = 0;
  static const ColumnList<AccessoriesTemplate>& columns();
};

// Formation number -> headquarters level at which it opens.
struct HumanLevelArraysTemplate : TemplateTable<HumanLevelArraysTemplate> {
  static constexpr const char* kName = "HumanLevelArraysTemplate";
  int id = 0;
  int openLevel = 0;
  static const ColumnList<HumanLevelArraysTemplate>& columns();
};

// Crew slot number -> headquarters level at which it opens.
struct HumanLevelCrewsTemplate : TemplateTable<HumanLevelCrewsTemplate> {
  static constexpr const char* kName = "HumanLevelCrewsTemplate";
  int id = 0;
  int openLevel = 0;
  static const ColumnList<HumanLevelCrewsTemplate>& columns();
};

}  // namespace zarn
