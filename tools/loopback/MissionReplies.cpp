#include "tools/loopback/MissionReplies.h"

#include "net/protocol/ExpeditionCGMessage.h"
#include "net/protocol/ExpeditionWire.h"
#include "net/protocol/MissionCGMessage.h"
#include "net/protocol/MissionWire.h"
#include "net/protocol/Wire.h"

namespace zarn::loopback {

void installMissionReplies(LoopbackGameServer& server, MissionServerState& state) {
  server.on<MissionRequests::CG_MISSION_MAP_LIST>(
      [&state](LoopbackGameServer& s) { replyWith(s, 3152, state.maps); });
  server.on<MissionRequests::CG_MISSION_MAP_INFO>([&state](LoopbackGameServer& s, int mapId) {
    auto it = state.mapDetails.find(mapId);
    if (it == state.mapDetails.end()) return;
    replyWith(s, 3154, it->second);
  });
  server.on<MissionRequests::CG_MISSION_NPC_LIST>([&state](LoopbackGameServer& s, int cityId) {
    CityInfoData city;
    city.cityId = cityId;
    for (const auto& [mapId, map] : state.mapDetails)
      for (const CityInfoData& held : map.cities)
        if (held.cityId == cityId) city = held;
    auto it = state.cityNpcs.find(cityId);
    replyWith(s, 3156, city, it == state.cityNpcs.end() ? std::vector<NpcInfoData>() : it->second);
  });
  server.on<ExpeditionRequests::CG_EXPEDITION_INFO>([&state](LoopbackGameServer& s) {
    replyWith(s, 4152, state.expeditionValue1, state.currentMission, state.expeditionValue3, state.score,
              state.missions, state.crews, state.soldiers, state.array);
  });
  server.on<ExpeditionRequests::CG_EXPEDITION_ATTACK>(
      [&state](LoopbackGameServer&, int mission, std::vector<ExpeditionCrewInfoData>& crews,
               std::vector<ExpeditionSoldierInfoData>& soldiers) {
        ++state.attacks;
        state.attackedMission = mission;
        state.attackCrews = std::move(crews);
        state.attackSoldiers = std::move(soldiers);
      });
}

}  // namespace zarn::loopback
