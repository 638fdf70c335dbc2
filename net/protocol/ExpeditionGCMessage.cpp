/*
 * Expands the expedition reply list into parsers, their message table and their registration.
 */
#include "net/protocol/ExpeditionGCMessage.h"

#include "net/protocol/ExpeditionHandler.h"
#include "net/protocol/ExpeditionWire.h"

namespace zarn {

ZARN_GC_DEFINE_FAMILY(ExpeditionGCMessage, ExpeditionHandler, ZARN_EXPEDITION_GC_MESSAGES)

}  // namespace zarn
