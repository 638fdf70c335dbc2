/*
 * Expands the activity request list into the definitions behind ActivityCGMessage.
 */
#include "net/protocol/ActivityCGMessage.h"

#include "net/protocol/CGMessage.h"

namespace zarn {

ZARN_CG_DEFINE_FAMILY(ActivityCGMessage, ActivityRequests, ZARN_ACTIVITY_CG_MESSAGES)

}  // namespace zarn
