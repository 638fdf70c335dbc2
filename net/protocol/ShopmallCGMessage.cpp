#include "net/protocol/ShopmallCGMessage.h"

#include "net/protocol/CGMessage.h"

namespace zarn {

ZARN_CG_DEFINE_FAMILY(ShopmallCGMessage, ShopmallRequests, ZARN_SHOPMALL_CG_MESSAGES)

}  // namespace zarn
