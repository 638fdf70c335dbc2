#include "tools/loopback/MissionReplies.h"

#include "net/ByteArray.h"
#include "net/protocol/ExpeditionCGMessage.h"
#include "net/protocol/ExpeditionWire.h"
#include "net/protocol/MissionCGMessage.h"
#include "net/protocol/MissionWire.h"
#include "net/protocol/Wire.h"

namespace zarn::loopback {

void installMissionReplies(LoopbackGameServer& server, MissionServerState& state) {
  server.on<MissionRequests::CG_MISSION_MAP_LIST>([&state](LoopbackGameServer& s) {
    ByteArray body;
    writeWire(body, state.maps);
    s.send(3152, bytesOf(body));
  });
  server.on<MissionRequests::CG_MISSION_MAP_INFO>([&state](LoopbackGameServer& s, int mapId) {
    auto it = state.mapDetails.find(mapId);
    if (it == state.mapDetails.end()) return;
    ByteArray body;
    writeWire(body, it->second);
    s.send(3154, bytesOf(body));
  });
  server.on<MissionRequests::CG_MISSION_NPC_LIST>([&state](LoopbackGameServer& s, int cityId) {
    CityInfoData city;
    city.cityId = cityId;
    for (const auto& [mapId, map] : state.mapDetails)
      for (const CityInfoData& held : map.cities)
        if (held.cityId == cityId) city = held;
    auto it = state.cityNpcs.find(cityId);
    ByteArray body;
    writeWire(body, city);
    writeWire(body, it == state.cityNpcs.end() ? std::vector<NpcInfoData>() : it->second);
    s.send(3156, bytesOf(body));
  });
  server.on<ExpeditionRequests::CG_EXPEDITION_INFO>([&state](LoopbackGameServer& s) {
    ByteArray body;
    writeWire(body, state.expeditionValue1);
    writeWire(body, state.currentMission);
    writeWire(body, state.expeditionValue3);
    writeWire(body, state.score);
    writeWire(body, state.missions);
    writeWire(body, state.crews);
    writeWire(body, state.soldiers);
    writeWire(body, state.array);
    s.send(4152, bytesOf(body));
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
