// The campaign's replies on the loopback game server: the mission map list,
// a map's details, a city's enemies, and the expedition's state, with the
// last expedition attack read back as the client wrote it.
#pragma once

#include <map>
#include <vector>

#include "data/ExpeditionRecords.h"
#include "data/MissionRecords.h"
#include "tools/loopback/LoopbackGameServer.h"

namespace zarn::loopback {

struct MissionServerState {
  // 3151 -> 3152.
  std::vector<MapSimpleInfoData> maps;
  // 3153 -> 3154 for a map held here; other ids get no answer.
  std::map<int, MapInfoData> mapDetails;
  // 3155 -> 3156 with the city and its enemies (an empty list for a city
  // not held here).
  std::map<int, std::vector<NpcInfoData>> cityNpcs;

  // 4151 -> 4152.
  int expeditionValue1 = 0;
  int currentMission = 0;
  int expeditionValue3 = 0;
  int score = 0;
  std::vector<ExpeditionMissionInfoData> missions;
  std::vector<ExpeditionCrewInfoData> crews;
  std::vector<ExpeditionSoldierInfoData> soldiers;
  ExpeditionArrayInfoData array;

  // 4155 as read; attacks counts them.
  int attacks = 0;
  int attackedMission = 0;
  std::vector<ExpeditionCrewInfoData> attackCrews;
  std::vector<ExpeditionSoldierInfoData> attackSoldiers;
};

// The state must outlive the server's handlers.
void installMissionReplies(LoopbackGameServer& server, MissionServerState& state);

}  // namespace zarn::loopback
