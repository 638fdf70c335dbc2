/*
 * Binds the mission message table to MissionHandler, with MissionWire.h giving the record layouts.
 */
#include "net/protocol/MissionGCMessage.h"

#include "net/protocol/MissionHandler.h"
#include "net/protocol/MissionWire.h"

namespace zarn {

ZARN_GC_DEFINE_FAMILY(MissionGCMessage, MissionHandler, ZARN_MISSION_GC_MESSAGES)

}  // namespace zarn
