// The loopback game server's answers for the player's city: buildings and
// their upgrades, time queues and officers, kept in a state the test fills
// and reads.
#pragma once

#include <vector>

#include "data/BuildingRecords.h"
#include "data/PetRecords.h"
#include "data/PlayerRecords.h"
#include "tools/loopback/LoopbackGameServer.h"

namespace zarn::loopback {

struct BuildingServerState {
  std::vector<BuildingInfoData> buildings;
  std::vector<CdQueueInfoData> queues;
  std::vector<PetData> pets;
  std::vector<PetTrainingData> training;
  int trainingValue = 0;
  // 804 raises the building by one level up to this; at the top it
  // answers nothing.
  int maxLevel = 30;
};

// 801 -> 802, 804 -> 803 (one level up; an unknown type is built at level
// 1), 853 -> 852 (the slot's time cleared), 854 -> 852 (the slot opened),
// 951 -> 952, 958 -> 959.
void installBuildingReplies(LoopbackGameServer& server, BuildingServerState& state);

// What a server pushes once the player entered the game: 802, 851, 952.
void pushCityState(LoopbackGameServer& server, const BuildingServerState& state);

}  // namespace zarn::loopback
