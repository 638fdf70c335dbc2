/*
 * Defines the prize family's requests from the list in its header.
 */
#include "net/protocol/PrizeCGMessage.h"

#include "net/protocol/CGMessage.h"

namespace zarn {

ZARN_CG_DEFINE_FAMILY(PrizeCGMessage, PrizeRequests, ZARN_PRIZE_CG_MESSAGES)

}  // namespace zarn
