/*
 * Generates the sending builders of requests 853 and 854 from the family's list.
 */
#include "net/protocol/CdCGMessage.h"

#include "net/protocol/CGMessage.h"

namespace zarn {

ZARN_CG_DEFINE_FAMILY(CdCGMessage, CdRequests, ZARN_CD_CG_MESSAGES)

}  // namespace zarn
