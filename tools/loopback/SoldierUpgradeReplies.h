// The loopback game server's answers for the air force and for soldiers'
// accessories and skills: research, upgrade and deployment of air units,
// and one level more for an accessory or a skill, by the client's tables.
#pragma once

#include <vector>

#include "data/SoldierRecords.h"
#include "tools/loopback/LoopbackGameServer.h"

namespace zarn::loopback {

struct SoldierServerState;

struct AirForceServerState {
  // Researched units only; the client adds the others.
  std::vector<AirForceInfoData> units;
  // Template id by place index 0..3 (0: empty).
  std::vector<int> selected = std::vector<int>(4, 0);
  int airborneSlots = 1;
  int planeSlots = 1;
};

// 3302 -> 3303 and 3300 (a unit not held yet is researched at its level-1
// row, a held one moves to its next row); 3304 -> 3305 and 3301 (an owned
// unit into an open place of its kind); 3254 -> 3255 and 3273 (the slot's
// accessory at its next row); 3264 -> 3265 and 3273 (the skill at its next
// row). What cannot be served is answered with a false flag only.
void installSoldierUpgradeReplies(LoopbackGameServer& server, SoldierServerState& state);

// The air-force list as a server pushes it on entering the game (3299).
void pushAirForceList(LoopbackGameServer& server, const AirForceServerState& air);

}  // namespace zarn::loopback
