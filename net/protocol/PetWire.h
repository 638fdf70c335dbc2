// Wire order of the officer (pet) family's records.
#pragma once

#include "data/PetRecords.h"
#include "net/protocol/Wire.h"

namespace zarn {

ZARN_WIRE_RECORD(PetData, id, templateId, level, exp, expNeed, value6, formation, inTraining)
ZARN_WIRE_RECORD(PetDetailData, id, templateId, level, exp, expNeed, value6, formation, inTraining, values,
                 flag, value17)
ZARN_WIRE_RECORD(PetTrainingData, id, templateId, level, exp, expNeed, modeId, remaining, expTotal)

}  // namespace zarn
