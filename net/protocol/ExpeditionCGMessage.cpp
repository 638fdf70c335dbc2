#include "net/protocol/ExpeditionCGMessage.h"

#include "net/protocol/CGMessage.h"
#include "net/protocol/ExpeditionWire.h"

namespace zarn {

ZARN_CG_DEFINE_FAMILY(ExpeditionCGMessage, ExpeditionRequests, ZARN_EXPEDITION_CG_MESSAGES)

}  // namespace zarn
