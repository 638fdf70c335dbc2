/*
 * Defines the rank family's requests from the list in its header.
 */
#include "net/protocol/RankCGMessage.h"

#include "net/protocol/CGMessage.h"

namespace zarn {

ZARN_CG_DEFINE_FAMILY(RankCGMessage, RankRequests, ZARN_RANK_CG_MESSAGES)

}  // namespace zarn
