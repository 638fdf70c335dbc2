// Wire order of the technology family's records.
#pragma once

#include "data/TechRecords.h"
#include "net/protocol/SharedRecords.h"
#include "net/protocol/Wire.h"

namespace zarn {

ZARN_WIRE_RECORD(TechInfoData, techType, name, text, image, level, needLevel, value7, costs, time, value10)

}  // namespace zarn
