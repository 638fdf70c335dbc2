/*
 * Defines BuildingGCMessage from its message list, using BuildingHandler and BuildingWire.
 */
#include "net/protocol/BuildingGCMessage.h"

#include "net/protocol/BuildingHandler.h"
#include "net/protocol/BuildingWire.h"

namespace zarn {

ZARN_GC_DEFINE_FAMILY(BuildingGCMessage, BuildingHandler, ZARN_BUILDING_GC_MESSAGES)

}  // namespace zarn
