// Wire order of the time-queue family's records.
#pragma once

#include "data/PlayerRecords.h"
#include "net/protocol/Wire.h"

namespace zarn {

ZARN_WIRE_RECORD(CdQueueInfoData, queueType, slotIndex, text1, text2, remaining, opened, idle)

}  // namespace zarn
