/*
 * Generates the vip family's reply code, tying messages to VipHandler.
 */
#include "net/protocol/VipGCMessage.h"

#include "net/protocol/StoreWire.h"
#include "net/protocol/VipHandler.h"

namespace zarn {

ZARN_GC_DEFINE_FAMILY(VipGCMessage, VipHandler, ZARN_VIP_GC_MESSAGES)

}  // namespace zarn
