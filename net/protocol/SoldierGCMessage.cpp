/*
 * Connects the reply ids in ZARN_SOLDIER_GC_MESSAGES to SoldierHandler, using SoldierWire's
 * layouts.
 */
#include "net/protocol/SoldierGCMessage.h"

#include "net/protocol/SoldierHandler.h"
#include "net/protocol/SoldierWire.h"

namespace zarn {

ZARN_GC_DEFINE_FAMILY(SoldierGCMessage, SoldierHandler, ZARN_SOLDIER_GC_MESSAGES)

}  // namespace zarn
