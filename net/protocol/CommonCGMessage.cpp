/*
 * Generates the common family's request builders, one per listed row.
 */
#include "net/protocol/CommonCGMessage.h"

#include "net/protocol/CGMessage.h"

namespace zarn {

ZARN_CG_DEFINE_FAMILY(CommonCGMessage, CommonRequests, ZARN_COMMON_CG_MESSAGES)

}  // namespace zarn
