/*
 * Expands the human request list into the definitions behind HumanCGMessage.
 */
#include "net/protocol/HumanCGMessage.h"

#include "net/protocol/CGMessage.h"

namespace zarn {

ZARN_CG_DEFINE_FAMILY(HumanCGMessage, HumanRequests, ZARN_HUMAN_CG_MESSAGES)

}  // namespace zarn
