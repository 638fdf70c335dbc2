/*
 * Generates the reading of the three login-box messages for CloginHandler.
 */
#include "net/protocol/CloginGCMessage.h"

#include "net/protocol/CloginHandler.h"
#include "net/protocol/CloginWire.h"

namespace zarn {

ZARN_GC_DEFINE_FAMILY(CloginGCMessage, CloginHandler, ZARN_CLOGIN_GC_MESSAGES)

}  // namespace zarn
