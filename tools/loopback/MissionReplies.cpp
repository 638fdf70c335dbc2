#include "tools/loopback/MissionReplies.h"

#include "net/ByteArray.h"
#include "net/protocol/ExpeditionWire.h"
#include "net/protocol/MissionWire.h"
#include "net/protocol/Wire.h"

namespace zarn::loopback {

namespace {

// The request's single int32, or false for a short body.
bool readIntArgument(const Frame& frame, int& value) {
  ByteArray in;
  readRequest(frame, in);
  WireReader reader(in);
  return reader.read(value);
}

}  // namespace

void installMissionReplies(LoopbackGameServer& server, MissionServerState& state) {
  server.on(3151, [&state](const Frame&, LoopbackGameServer& s) {
    ByteArray body;
    writeWire(body, state.maps);
    s.send(3152, bytesOf(body));
  });
  server.on(3153, [&state](const Frame& frame, LoopbackGameServer& s) {
    int mapId = 0;
    if (!readIntArgument(frame, mapId)) return;
    auto it = state.mapDetails.find(mapId);
    if (it == state.mapDetails.end()) return;
    ByteArray body;
    writeWire(body, it->second);
    s.send(3154, bytesOf(body));
  });
  server.on(3155, [&state](const Frame& frame, LoopbackGameServer& s) {
    int cityId = 0;
    if (!readIntArgument(frame, cityId)) return;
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
  server.on(4151, [&state](const Frame&, LoopbackGameServer& s) {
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
  server.on(4155, [&state](const Frame& frame, LoopbackGameServer&) {
    ByteArray in;
    readRequest(frame, in);
    WireReader reader(in);
    int mission = 0;
    std::vector<ExpeditionCrewInfoData> crews;
    std::vector<ExpeditionSoldierInfoData> soldiers;
    if (!reader.read(mission) || !reader.read(crews) || !reader.read(soldiers)) return;
    ++state.attacks;
    state.attackedMission = mission;
    state.attackCrews = std::move(crews);
    state.attackSoldiers = std::move(soldiers);
  });
}

}  // namespace zarn::loopback
