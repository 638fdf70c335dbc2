// The loopback game server's answers for the player's army and technology:
// soldiers with their production and research, formations, and
// technologies with their upgrades, kept in a state the test fills and
// reads.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "data/PlayerRecords.h"
#include "data/SoldierRecords.h"
#include "data/TechRecords.h"
#include "tools/loopback/LoopbackGameServer.h"
#include "tools/loopback/SoldierUpgradeReplies.h"

namespace zarn::loopback {

struct SoldierServerState {
  std::vector<SoldierDetailInfoData> soldiers;
  // Template ids that may be researched.
  std::vector<SoldierTmplInfoData> research;
  std::vector<ArrayInfoData> arrays;
  int openedArrays = 1;
  int nextArrayLevel = -1;
  int openedCrews = 1;
  int nextCrewLevel = -1;
  int openArmySlots = 3;
  int mainArray = 1;
  // What 3308 fills each army position up to, from its soldier's units.
  int unitsPerPosition = 0;
  // Template id -> the template a rank-up (3256) leads to.
  std::map<int, int> nextRanks;
  std::vector<TechInfoData> techs;
  // Where the uuid of the next researched soldier is looked for: the first
  // from here that no owned soldier holds.
  long long nextUuid = 0x5001;
  // 2454 raises a technology by one level up to this.
  int maxTechLevel = 10;

  // Timed production: with a time per unit and the time queues (those of
  // the city state, shared), 3258 takes an idle opened slot of queue 5
  // (none: 3259 false) and sends it busy (852); the units come (852 idle,
  // then 3274) once advanceSoldierClock passes the job's end. A unit takes
  // its row's "makeNeedTime" (ms), or this time when the row has none.
  // Without either the units come at once (3273).
  int64_t makeMsPerUnit = 0;
  std::vector<CdQueueInfoData>* queues = nullptr;
  struct Job {
    long long uuid = 0;
    int count = 0;
    int slotIndex = 0;
    int64_t endMs = 0;
  };
  std::vector<Job> jobs;
  // The server's own clock, moved only by advanceSoldierClock.
  int64_t nowMs = 0;
  AirForceServerState airForce;
};

// 3258 -> 3273 (the soldier's count raised; timed as the state says) and
// 3259; 3293 -> 3274 (the count lowered) and 3294; 3295 -> 3274 (injured
// units back) and 3296; 3297 -> 3274 (injured units gone) and 3298; 3307 ->
// 3274 for each soldier with injured units; 3260 -> 3273 (a new
// soldier of a listed, unowned kind) and 3261; 3262 -> 3276 and 3263;
// 3290 -> 3291; the formation edits 3277, 3279, 3281, 3283, 3285, 3287 ->
// 3276 with the changed formation (and 3274 for a soldier whose units
// moved), then their own flag (3278 ... 3288; a refusal sends the false
// flag only); 3289, 3292 and 3308 -> 3276; 3256 -> 3273 and 3257 when the
// state names the next rank; 2451 -> 2452; 2454 -> 2453. A request the state cannot
// serve is answered with a false flag (or, for 2454, nothing).
void installSoldierReplies(LoopbackGameServer& server, SoldierServerState& state);

// Finished production jobs: each slot idle (852), then the units (3274).
void advanceSoldierClock(LoopbackGameServer& server, SoldierServerState& state, int64_t ms);

// What a server pushes once the player entered the game: 3272, 3306, 3275.
void pushSoldierState(LoopbackGameServer& server, const SoldierServerState& state);

}  // namespace zarn::loopback
