/*
 * Expands the gacha request list into the definitions behind BoxCGMessage.
 */
#include "net/protocol/BoxCGMessage.h"

#include "net/protocol/CGMessage.h"

namespace zarn {

ZARN_CG_DEFINE_FAMILY(BoxCGMessage, BoxRequests, ZARN_BOX_CG_MESSAGES)

}  // namespace zarn
