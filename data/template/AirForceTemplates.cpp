#include "data/template/AirForceTemplates.h"

#include "data/template/ColumnGroups.h"

// The first nineteen columns of both unit tables, then the ground values an
// airborne unit has and an aeroplane lacks.
#define ZCOLS_AIR_UNIT_HEAD                                                                                 \
  ZCOL(id), ZCOL(name), ZCOL(desc), ZCOL(baseTmplId), ZCOL(category), ZCOL(soldierType), ZCOL(level),       \
      ZCOL(maxLevel), ZCOL(nextLevelId), ZCOL(combatImageId), ZCOL(showImageId), ZCOL(camp),                \
      ZCOL(attackType), ZCOL(effectType), ZCOL(firstAttcCategory), ZCOL(firstAttcType), ZCOL(damageRadius), \
      ZCOL(damage), ZCOL(num)

// From the counter bonus to the use costs, shared again.
#define ZCOLS_AIR_UNIT_TAIL                                                                       \
  ZCOLS_COUNTER_BONUS, ZCOLS_SKILLS, ZCOL(researchNeedLevel), ZCOLS_COSTS(need), ZCOL(needHonor), \
      ZCOLS_ITEMS, ZCOL(useCostGold), ZCOL(useCostIronmine), ZCOL(useCostFood), ZCOL(useCostFueloil)

namespace zarn {

ZARN_TEMPLATE_COLUMNS(AirBorneTemplate, ZCOLS_AIR_UNIT_HEAD, ZCOL(hp), ZCOL(armor), ZCOL(attackSpeed),
                      ZCOL(attackRange), ZCOL(moveSpeed), ZCOL(accuracy), ZCOL(crit), ZCOL(turnBack),
                      ZCOLS_AIR_UNIT_TAIL)

ZARN_TEMPLATE_COLUMNS(AirPlaneTemplate, ZCOLS_AIR_UNIT_HEAD, ZCOL(accuracy), ZCOL(crit), ZCOLS_AIR_UNIT_TAIL,
                      ZCOL(useTimes), ZCOL(attackTurns), ZCOL(attackInterval))

ZARN_TEMPLATE_COLUMNS(AirforceOpenLevelTemplate, ZCOL(id), ZCOL(borneCount), ZCOL(planeCount))

}  // namespace zarn
