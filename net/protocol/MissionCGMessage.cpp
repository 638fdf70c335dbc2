#include "net/protocol/MissionCGMessage.h"

#include "net/protocol/CGMessage.h"

namespace zarn {

ZARN_CG_DEFINE_FAMILY(MissionCGMessage, MissionRequests, ZARN_MISSION_CG_MESSAGES)

}  // namespace zarn
