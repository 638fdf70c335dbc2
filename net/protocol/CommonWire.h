// Wire order of the common family's records.
#pragma once

#include "data/CommonRecords.h"
#include "net/protocol/SharedRecords.h"
#include "net/protocol/Wire.h"

namespace zarn {

ZARN_WIRE_RECORD(GameNoticeData, key, title, content, time)

}  // namespace zarn
