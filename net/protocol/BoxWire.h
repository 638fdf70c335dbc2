// Wire order of the gacha records (Box family).
#pragma once

#include "data/CLoginRecords.h"
#include "net/protocol/SharedRecords.h"
#include "net/protocol/Wire.h"

namespace zarn {

ZARN_WIRE_RECORD(GachaInfoData, key1, key2, showcaseItemId, showcaseCount, cardFlag, price, firstDrawMark,
                 freeSeconds)

}  // namespace zarn
