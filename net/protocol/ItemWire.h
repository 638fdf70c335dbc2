// Wire order of the item family's records.
#pragma once

#include "data/ItemRecords.h"
#include "net/protocol/SharedRecords.h"
#include "net/protocol/Wire.h"

namespace zarn {

ZARN_WIRE_RECORD(CommonItem, bag, uuid, templateId, count, subBag, value)

}  // namespace zarn
