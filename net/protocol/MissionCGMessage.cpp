#include "net/protocol/MissionCGMessage.h"

#include "net/protocol/CGMessage.h"

namespace zarn {

void MissionCGMessage::CG_MISSION_MAP_LIST() { sendRequest(3151); }

void MissionCGMessage::CG_MISSION_MAP_INFO(int mapId) { sendRequest(3153, mapId); }

void MissionCGMessage::CG_MISSION_NPC_LIST(int cityId) { sendRequest(3155, cityId); }

void MissionCGMessage::CG_MISSION_ATTACK(int npcId) { sendRequest(3157, npcId); }

void MissionCGMessage::CG_MISSION_CITY_AWARD(int cityId) { sendRequest(3159, cityId); }

void MissionCGMessage::CG_MISSION_MAP_AWARD(int mapId) { sendRequest(3160, mapId); }

void MissionCGMessage::CG_MISSION_BUY_CHALLENGE_TIME(int npcId) { sendRequest(3167, npcId); }

void MissionCGMessage::CG_MISSION_SWEEPING(int npcId, int times) { sendRequest(3168, npcId, times); }

void MissionCGMessage::CG_MISSION_STATE(int value1, int value2, int value3) {
  sendRequest(3171, value1, value2, value3);
}

}  // namespace zarn
