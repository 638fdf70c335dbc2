/*
 * Generates the builders of the three login-box requests from their list.
 */
#include "net/protocol/CloginCGMessage.h"

#include "net/protocol/CGMessage.h"

namespace zarn {

ZARN_CG_DEFINE_FAMILY(CloginCGMessage, CloginRequests, ZARN_CLOGIN_CG_MESSAGES)

}  // namespace zarn
