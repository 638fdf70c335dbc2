/*
 * Connects the reply ids in ZARN_SHOPMALL_GC_MESSAGES to ShopmallHandler, using StoreWire's
 * layouts.
 */
#include "net/protocol/ShopmallGCMessage.h"

#include "net/protocol/ShopmallHandler.h"
#include "net/protocol/StoreWire.h"

namespace zarn {

ZARN_GC_DEFINE_FAMILY(ShopmallGCMessage, ShopmallHandler, ZARN_SHOPMALL_GC_MESSAGES)

}  // namespace zarn
