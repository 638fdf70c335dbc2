// Wire order of the login-box records.
#pragma once

#include "data/CLoginRecords.h"
#include "net/protocol/Wire.h"

namespace zarn {

ZARN_WIRE_RECORD(CLoginBoxData, slot, itemId, count)

}  // namespace zarn
