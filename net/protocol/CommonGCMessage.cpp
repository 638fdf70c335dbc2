/*
 * Generates the reading of the common messages and hands them to CommonHandler.
 */
#include "net/protocol/CommonGCMessage.h"

#include "net/protocol/CommonHandler.h"
#include "net/protocol/CommonWire.h"

namespace zarn {

ZARN_GC_DEFINE_FAMILY(CommonGCMessage, CommonHandler, ZARN_COMMON_GC_MESSAGES)

}  // namespace zarn
