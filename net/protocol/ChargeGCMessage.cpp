/*
 * Generates the reading of replies 3452, 3454 and 3456 for ChargeHandler.
 */
#include "net/protocol/ChargeGCMessage.h"

#include "net/protocol/ChargeHandler.h"
#include "net/protocol/StoreWire.h"

namespace zarn {

ZARN_GC_DEFINE_FAMILY(ChargeGCMessage, ChargeHandler, ZARN_CHARGE_GC_MESSAGES)

}  // namespace zarn
