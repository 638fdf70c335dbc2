// Wire order of the prize records.
#pragma once

#include "data/CommonRecords.h"
#include "net/protocol/SharedRecords.h"
#include "net/protocol/Wire.h"

namespace zarn {

ZARN_WIRE_RECORD(HumanPrizeHolderData, prizeId, name, description, items, extraItems)

}  // namespace zarn
