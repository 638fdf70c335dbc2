// The loopback game server's answers for the player's city: buildings and
// their upgrades, time queues and officers, kept in a state the test fills
// and reads.
#pragma once

#include <array>
#include <cstdint>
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

  // Timed upgrades: with an upgrade time, 804 takes an idle opened slot of
  // queue 1 (none: no answer) and sends it busy (852); the level comes
  // (852 idle, then 803) once advanceBuildingClock passes its end or 853
  // ends it. 0: the level comes at once.
  int64_t upgradeMs = 0;
  struct Job {
    short buildingType = 0;
    int slotIndex = 0;
    int64_t endMs = 0;
  };
  std::vector<Job> jobs;
  // The server's own clock, moved only by advanceBuildingClock.
  int64_t nowMs = 0;

  // 807: the boost's seconds put in the building's feature string and its
  // "boostValue" added to the output "currOp" (once while it runs), then
  // 803.
  int boostSeconds = 3600;
  // 808: the durability restored goes into the feature string's "hp", then
  // 809 (true) and 803.
  // 813 / 815: the levy state and what a levy gives back (816).
  bool levyActivity = false;
  std::vector<LevyResourceInfoData> levies;
  // 730 -> 731.
  std::vector<ResourceOverallInfoData> overview;
  // 3874 -> 3875 (eight values); 3876 starts mode 1 or 2 (its duration in
  // seconds is values[0] or values[3]); 3877 collects values[7].
  std::array<int, 8> merit{{45, 10, 0, 120, 30, 0, 0, 0}};
  std::vector<short> meritStarted;
  int meritCollected = 0;
};

// 801 -> 802, 804 -> 803 (one level up; an unknown type is built at level
// 1; timed as the state says), 807 -> 803, 808 -> 809 and 803, 813 -> 814,
// 815 -> 816, 853 -> 852 (the slot's time cleared; a timed upgrade in it
// ends: 803), 854 -> 852 (the slot opened), 730 -> 731, 3874 -> 3875, 3876
// -> 3875, 3877 -> 3875, 951 -> 952, 958 -> 959.
void installBuildingReplies(LoopbackGameServer& server, BuildingServerState& state);

// 853's answer: the slot's time cleared (852); a timed upgrade in it ends.
void killCdTime(LoopbackGameServer& server, BuildingServerState& state, short type, short index);

// Moves the server's clock on; each timed upgrade that ends by then frees
// its slot (852) and raises its building (803).
void advanceBuildingClock(LoopbackGameServer& server, BuildingServerState& state, int64_t ms);

// A pushed 812: the building's upgrade time.
void pushBuildingTime(LoopbackGameServer& server, short buildingType, int64_t timer);

// What a server pushes once the player entered the game: 802, 851, 952.
void pushCityState(LoopbackGameServer& server, const BuildingServerState& state);

}  // namespace zarn::loopback
