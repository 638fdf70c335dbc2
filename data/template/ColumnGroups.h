// Groups of columns that several tables share under the same keys, for use
// inside ZARN_TEMPLATE_COLUMNS. The members keep the keys' names, so a group
// only saves writing the same keys out in five tables.
#pragma once

#include "data/template/TemplateTable.h"

// Resources 1, 3, 6, 4, 5 (diamond, gold, iron ore, food, oil), in the order
// they are tested and shown: "<prefix>Diamond" ... "<prefix>Fueloil".
#define ZCOLS_COSTS(prefix) \
  ZCOL(prefix##Diamond), ZCOL(prefix##Gold), ZCOL(prefix##Ironmine), ZCOL(prefix##Food), ZCOL(prefix##Fueloil)

// Up to three required items with their counts.
#define ZCOLS_ITEMS \
  ZCOL(itemId1), ZCOL(itemNum1), ZCOL(itemId2), ZCOL(itemNum2), ZCOL(itemId3), ZCOL(itemNum3)

// Bonus damage against a target category and soldier type, three times.
#define ZCOLS_COUNTER_BONUS                                                                           \
  ZCOL(srCategory1), ZCOL(srType1), ZCOL(srRatio1), ZCOL(srCategory2), ZCOL(srType2), ZCOL(srRatio2), \
      ZCOL(srCategory3), ZCOL(srType3), ZCOL(srRatio3)

// Up to five skills, each with a priority and a trigger rate.
#define ZCOLS_SKILLS                                                                              \
  ZCOL(skillId1), ZCOL(priority1), ZCOL(rate1), ZCOL(skillId2), ZCOL(priority2), ZCOL(rate2),     \
      ZCOL(skillId3), ZCOL(priority3), ZCOL(rate3), ZCOL(skillId4), ZCOL(priority4), ZCOL(rate4), \
      ZCOL(skillId5), ZCOL(priority5), ZCOL(rate5)
