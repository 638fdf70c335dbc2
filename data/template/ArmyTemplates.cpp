/*
 * Lists the columns of the ground army's tables, tying each table's members to the configuration
 * data. Each ZARN_TEMPLATE_COLUMNS block belongs to one struct of the header and names its members
 * in the order they are declared there; reading follows this list, not the struct. A new column
 * therefore needs both a member and an entry here, at the same place in both. Runs of columns that
 * several tables share, such as costs and items, come from the group macros, so a change to a
 * group reaches every table that uses it, the air-force tables included.
 */
#include "data/template/ArmyTemplates.h"

#include "data/template/ColumnGroups.h"

namespace zarn {

// The skill columns are written out one by one because each skill here has an openNeedBodyLevel
// after its rate, which the air-force units lack, so the shared skill group does not fit.
// ZCOLS_COSTS appears twice with different prefixes: need covers research and upgrades, makeneed
// the production of one unit. Members stand under their Lua keys, so uneven spellings have to stay
// as they are: makeneedGold beside makeNeedTime here, baseTempId where the air units have
// baseTmplId, and AccessoriesId with its capital further down.
ZARN_TEMPLATE_COLUMNS(SoldierTemplate, ZCOL(id), ZCOL(nextLevelId), ZCOL(name), ZCOL(baseTempId),
                      ZCOL(soldierDesc), ZCOL(category), ZCOL(soldierType), ZCOL(quality),
                      ZCOL(combatImageId), ZCOL(turretImageId), ZCOL(showImageId), ZCOL(camp),
                      ZCOL(population), ZCOL(attackType), ZCOL(effectType), ZCOL(firstAttcCategory),
                      ZCOL(firstAttcType), ZCOL(damageRadius), ZCOL(damage), ZCOL(damageGrow), ZCOL(hp),
                      ZCOL(hpGrow), ZCOL(armor), ZCOL(armorGrow), ZCOL(attackSpeed), ZCOL(attackRange),
                      ZCOL(moveSpeed), ZCOL(accuracy), ZCOL(crit), ZCOL(turnBack), ZCOLS_COUNTER_BONUS,
                      ZCOL(skillId1), ZCOL(priority1), ZCOL(rate1), ZCOL(openNeedBodyLevel1), ZCOL(skillId2),
                      ZCOL(priority2), ZCOL(rate2), ZCOL(openNeedBodyLevel2), ZCOL(skillId3), ZCOL(priority3),
                      ZCOL(rate3), ZCOL(openNeedBodyLevel3), ZCOL(skillId4), ZCOL(priority4), ZCOL(rate4),
                      ZCOL(openNeedBodyLevel4), ZCOL(skillId5), ZCOL(priority5), ZCOL(rate5),
                      ZCOL(openNeedBodyLevel5), ZCOL(researchNeedLevel), ZCOLS_COSTS(need),
                      ZCOL(researchThroughNeedRsType), ZCOL(researchThroughNeedRsNum), ZCOLS_ITEMS,
                      ZCOLS_COSTS(makeneed), ZCOL(makeNeedTime), ZCOL(star))

ZARN_TEMPLATE_COLUMNS(SoldierSkillTemplate, ZCOL(id), ZCOL(name), ZCOL(group), ZCOL(skillDescLangFormula),
                      ZCOL(skillDesc), ZCOL(skillLevel), ZCOL(effectType), ZCOL(artisticFontId), ZCOL(iconId),
                      ZCOL(isParticiCrit), ZCOL(func1BuffIcon), ZCOL(func1Type), ZCOL(func1ParamA),
                      ZCOL(func1ParamB), ZCOL(func1ParamC), ZCOL(func1ParamD), ZCOL(func1ParamE),
                      ZCOL(func2BuffIcon), ZCOL(func2Type), ZCOL(func2ParamA), ZCOL(func2ParamB),
                      ZCOL(func2ParamC), ZCOL(func2ParamD), ZCOL(func2ParamE), ZCOL(func3BuffIcon),
                      ZCOL(func3Type), ZCOL(func3ParamA), ZCOL(func3ParamB), ZCOL(func3ParamC),
                      ZCOL(func3ParamD), ZCOL(func3ParamE), ZCOL(nextLevelId), ZCOL(nextNeedLevel),
                      ZCOLS_COSTS(need), ZCOLS_ITEMS)

ZARN_TEMPLATE_COLUMNS(SoldierSkillEffectTemplate, ZCOL(id), ZCOL(buffEffect), ZCOL(debuffEffect),
                      ZCOL(effectType1), ZCOL(attackEffect1), ZCOL(hurtEffect1), ZCOL(effectType2),
                      ZCOL(attackEffect2), ZCOL(hurtEffect2), ZCOL(effectType3), ZCOL(attackEffect3),
                      ZCOL(hurtEffect3), ZCOL(effectType4), ZCOL(attackEffect4), ZCOL(hurtEffect4),
                      ZCOL(effectType5), ZCOL(attackEffect5), ZCOL(hurtEffect5), ZCOL(buffId), ZCOL(debuffId))

ZARN_TEMPLATE_COLUMNS(SoldierEffectTemplate, ZCOL(id), ZCOL(attackEffectId), ZCOL(hurtEffectId),
                      ZCOL(bulletEffectId))

ZARN_TEMPLATE_COLUMNS(SkillBuffTemplate, ZCOL(id), ZCOL(buffIcon))

ZARN_TEMPLATE_COLUMNS(SoundTemplate, ZCOL(id), ZCOL(category), ZCOL(type), ZCOL(attackSound), ZCOL(dieSound))

ZARN_TEMPLATE_COLUMNS(AccessoriesTemplate, ZCOL(id), ZCOL(type), ZCOL(AccessoriesId), ZCOL(name),
                      ZCOL(accessoriesDescLangFormula), ZCOL(accessoriesDesc), ZCOL(nextLevel), ZCOL(level),
                      ZCOL(iconId), ZCOL(needSoldierCategory), ZCOL(needSoldierType), ZCOL(quality),
                      ZCOL(needBodyLevel), ZCOL(takeSoldierLevelTo), ZCOL(addDamage), ZCOL(addArmor),
                      ZCOL(addHp), ZCOL(addAccuracy), ZCOL(addCrit), ZCOL(addAttackSpeedRate),
                      ZCOL(addMoveSpeed), ZCOL(attackRange), ZCOL(addDamageRadius), ZCOLS_COSTS(need),
                      ZCOLS_ITEMS)

ZARN_TEMPLATE_COLUMNS(HumanLevelArraysTemplate, ZCOL(id), ZCOL(openLevel))

ZARN_TEMPLATE_COLUMNS(HumanLevelCrewsTemplate, ZCOL(id), ZCOL(openLevel))

}  // namespace zarn
