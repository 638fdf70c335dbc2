#include "tools/loopback/SceneReplies.h"

#include <algorithm>

#include "net/ByteArray.h"
#include "net/protocol/SceneCGMessage.h"
#include "net/protocol/SceneWire.h"

namespace zarn::loopback {

namespace {

constexpr int kPageSize = 20;

}  // namespace

void installSceneReplies(LoopbackGameServer& server, SceneServerState& state) {
  server.on<SceneRequests::CG_ENTER_WORLD>([&state](LoopbackGameServer& self) {
    ByteArray body;
    writeWire(body, state.self);
    writeWire(body, state.cities);
    writeWire(body, state.weakAlliances);
    writeWire(body, state.outputUpCities);
    writeWire(body, state.selfMines);
    self.send(1152, bytesOf(body));
  });
  server.on<SceneRequests::CG_CITY_PLAYER_LIST>([&state](LoopbackGameServer& self, int cityId, short page) {
    if (page < 0) return;
    const std::vector<CityHumanData>& all = state.cityPlayers[cityId];
    const std::size_t from = std::min(all.size(), static_cast<std::size_t>(page) * kPageSize);
    const std::size_t to = std::min(all.size(), from + kPageSize);
    ByteArray body;
    writeWire(body, cityId);
    writeWire(body, page);
    writeWire(body, static_cast<short>(std::min<std::size_t>(all.size(), 32767)));
    writeWire(body, std::vector<CityHumanData>(all.begin() + from, all.begin() + to));
    self.send(1156, bytesOf(body));
  });
}

}  // namespace zarn::loopback
