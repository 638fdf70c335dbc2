/*
 * Defines the prize family's replies from the header's list, with PrizeHandler as their handler.
 */
#include "net/protocol/PrizeGCMessage.h"

#include "net/protocol/PrizeHandler.h"
#include "net/protocol/PrizeWire.h"

namespace zarn {

ZARN_GC_DEFINE_FAMILY(PrizeGCMessage, PrizeHandler, ZARN_PRIZE_GC_MESSAGES)

}  // namespace zarn
