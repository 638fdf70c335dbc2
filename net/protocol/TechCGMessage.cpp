/*
 * Generates the technology family's request code from its message table.
 */
#include "net/protocol/TechCGMessage.h"

#include "net/protocol/CGMessage.h"

namespace zarn {

ZARN_CG_DEFINE_FAMILY(TechCGMessage, TechRequests, ZARN_TECH_CG_MESSAGES)

}  // namespace zarn
