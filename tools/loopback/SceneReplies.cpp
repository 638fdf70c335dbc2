/*
 * Answers the world map's requests straight from the state the test fills. The handlers hold that
 * state by reference, so it must outlive their use.
 */
#include "tools/loopback/SceneReplies.h"

#include <algorithm>

#include "net/protocol/SceneCGMessage.h"
#include "net/protocol/SceneWire.h"
#include "tools/loopback/Reply.h"

namespace zarn::loopback {

namespace {

constexpr int kPageSize = 20;

}  // namespace

void installSceneReplies(LoopbackGameServer& server, SceneServerState& state) {
  server.on<SceneRequests::CG_ENTER_WORLD>([&state](LoopbackGameServer& self) {
    reply<&SceneHandler::GC_WORLD_INFO>(self, state.self, state.cities, state.weakAlliances, state.outputUpCities,
              state.selfMines);
  });
  server.on<SceneRequests::CG_CITY_PLAYER_LIST>([&state](LoopbackGameServer& self, int cityId, short page) {
    if (page < 0) return;
    // A city id not seen before gets an empty list here, so it is answered with an empty page.
    const std::vector<CityHumanData>& all = state.cityPlayers[cityId];
    // Both ends are clamped to the list: with 45 players page 2 covers 40 to 45, and page 3 is
    // empty.
    const std::size_t from = std::min(all.size(), static_cast<std::size_t>(page) * kPageSize);
    const std::size_t to = std::min(all.size(), from + kPageSize);
    reply<&SceneHandler::GC_CITY_PLAYER_LIST>(self, cityId, page, static_cast<short>(std::min<std::size_t>(all.size(), 32767)),
              std::vector<CityHumanData>(all.begin() + from, all.begin() + to));
  });
}

}  // namespace zarn::loopback
