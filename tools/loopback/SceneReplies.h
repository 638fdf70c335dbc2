// The loopback game server's answers for the world map: the world info and
// the pages of a world city's players, kept in a state the test fills.
#pragma once

#include <map>
#include <vector>

#include "data/WorldRecords.h"
#include "tools/loopback/LoopbackGameServer.h"

namespace zarn::loopback {

struct SceneServerState {
  WorldSelfInfoData self;
  std::vector<WorldCityInfoData> cities;
  std::vector<WorldWeakAllianceInfoData> weakAlliances;
  std::vector<WorldOutputUpCityInfoData> outputUpCities;
  std::vector<SelfMineInfoData> selfMines;
  // The players of each world city, paged 20 at a time.
  std::map<int, std::vector<CityHumanData>> cityPlayers;
};

// 1151 -> 1152; 1155 -> 1156 with the asked page of the city's players.
void installSceneReplies(LoopbackGameServer& server, SceneServerState& state);

}  // namespace zarn::loopback
