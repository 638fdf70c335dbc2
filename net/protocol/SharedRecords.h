// Wire order of the pair records that several families read.
#pragma once

#include "data/BaseData.h"
#include "data/BuildingRecords.h"
#include "net/protocol/Wire.h"

namespace zarn {

ZARN_WIRE_RECORD(KeyValuePairIntData, key, value)
ZARN_WIRE_RECORD(KeyValuePairIntBoolData, key, value)
ZARN_WIRE_RECORD(KeyValuePairStringData, key, value)
ZARN_WIRE_RECORD(KeyValuePairLongStringData, id, name)

// Resource id and amount: building, technology and other costs.
ZARN_WIRE_RECORD(ResourceInfoData, resId, amount)

}  // namespace zarn
