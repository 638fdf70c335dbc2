// The loopback game server's answers for the player's officers: hiring,
// ranking up, training in and out of the training list, experience from
// the pool and a further training slot. The officers and the training list
// are the city state's (which answers 958 with 959).
#pragma once

#include <cstdint>
#include <map>

#include "tools/loopback/BuildingReplies.h"

namespace zarn::loopback {

// Player property codes of 707 the replies use.
constexpr int kPropOfficerExpPool = 126;
constexpr int kPropTrainingSlots = 156;

struct OfficerServerState {
  // The next rank of a template (957); a template without one is at the top.
  std::map<int, int> nextRank;
  // The id the next hired officer gets, its experience to the next level.
  long long nextOfficerId = 0x7001;
  int32_t expNeed = 100;
  // The pool 964 draws from, the training slots 966 opens up to the most.
  int32_t expPool = 0;
  int openedSlots = 1;
  int maxSlots = 4;
  // Seconds a started training runs.
  int32_t trainingSeconds = 3600;
};

// 956 -> 953 (a new officer of that template; nothing when one is owned),
// 957 -> 953 (the next rank; nothing at the top), 962 (into the training
// list), 963 (out of it), 964 -> 953 (levels as the experience passes the
// need) and 707 lowering property 126 (nothing above the pool), 966 -> 707
// raising property 156 (nothing at the most).
void installOfficerReplies(LoopbackGameServer& server, BuildingServerState& city, OfficerServerState& state);

}  // namespace zarn::loopback
