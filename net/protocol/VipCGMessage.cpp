/*
 * Generates the vip family's request code from its message table.
 */
#include "net/protocol/VipCGMessage.h"

#include "net/protocol/CGMessage.h"

namespace zarn {

ZARN_CG_DEFINE_FAMILY(VipCGMessage, VipRequests, ZARN_VIP_CG_MESSAGES)

}  // namespace zarn
