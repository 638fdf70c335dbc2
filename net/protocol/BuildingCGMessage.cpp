#include "net/protocol/BuildingCGMessage.h"

#include "net/protocol/CGMessage.h"

namespace zarn {

ZARN_CG_DEFINE_FAMILY(BuildingCGMessage, BuildingRequests, ZARN_BUILDING_CG_MESSAGES)

}  // namespace zarn
