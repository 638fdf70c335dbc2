/*
 * Defines ActivityGCMessage from its message list, with ActivityHandler receiving the values and
 * ActivityWire giving the record layouts.
 */
#include "net/protocol/ActivityGCMessage.h"

#include "net/protocol/ActivityHandler.h"
#include "net/protocol/ActivityWire.h"

namespace zarn {

ZARN_GC_DEFINE_FAMILY(ActivityGCMessage, ActivityHandler, ZARN_ACTIVITY_GC_MESSAGES)

}  // namespace zarn
