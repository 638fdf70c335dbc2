/*
 * Generates the mission requests from their table; the sweep is written out here because
 * amountSendable must accept its times first.
 */
#include "net/protocol/MissionCGMessage.h"

#include "net/protocol/CGMessage.h"

namespace zarn {

ZARN_CG_DEFINE_FAMILY(MissionCGMessage, MissionRequests, ZARN_MISSION_CG_MESSAGES)

void MissionCGMessage::CG_MISSION_SWEEPING(int npcId, int times) {
  if (amountSendable("CG_MISSION_SWEEPING", times)) sendRequest<MissionRequests::CG_MISSION_SWEEPING>(npcId, times);
}

}  // namespace zarn
