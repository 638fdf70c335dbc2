/*
 * Ties the data keys of the three defence tables to the struct members of the same names, one
 * column list per table. The group macros from ColumnGroups.h expand in place, so the structs must
 * declare their members under exactly those names.
 */
#include "data/template/DefenseTemplates.h"

#include "data/template/ColumnGroups.h"

namespace zarn {

// ZCOLS_COUNTER_BONUS stands for nine columns, srCategory1 to srRatio3, and ZCOLS_SKILLS for
// fifteen, skillId1 to rate5; a change to either group reaches every table that uses it.
ZARN_TEMPLATE_COLUMNS(DefenseTemplate, ZCOL(id), ZCOL(name), ZCOL(desc), ZCOL(buildingId), ZCOL(level),
                      ZCOL(maxLevel), ZCOL(nextLevelId), ZCOL(category), ZCOL(type), ZCOL(combatImageIdA),
                      ZCOL(turretImageIdA), ZCOL(combatImageIdZ), ZCOL(turretImageIdZ), ZCOL(combatImageIdS),
                      ZCOL(turretImageIdS), ZCOL(attackType), ZCOL(effectType), ZCOL(damageRadius),
                      ZCOL(damage), ZCOL(attackSpeed), ZCOL(hp), ZCOL(totalHp), ZCOL(armor),
                      ZCOL(attackRange), ZCOL(accuracy), ZCOL(crit), ZCOLS_COUNTER_BONUS, ZCOLS_SKILLS,
                      ZCOL(repairCostGold), ZCOL(repairCostIron), ZCOL(repairCostOil), ZCOL(repairCostFood),
                      ZCOL(repairCostResourceType), ZCOL(repairCostResourceNum))

ZARN_TEMPLATE_COLUMNS(DefenseShowData, ZCOL(id), ZCOL(combatImageId), ZCOL(turretImageId), ZCOL(rotation),
                      ZCOL_NUMBER_AS_BOOL(bMove), ZCOL(fromX), ZCOL(fromY), ZCOL(toX), ZCOL(toY),
                      ZCOL(deadEffect), ZCOL(dispearEffect))

ZARN_TEMPLATE_COLUMNS(DefenseEffectTemplate, ZCOL(id), ZCOL(attackEffectId), ZCOL(hurtEffectId),
                      ZCOL(bulletEffectId))

}  // namespace zarn
