// The loopback game server's answers for the player's officers: hiring,
// ranking up, training in and out of the training list, experience from
// the pool and a further training slot. The officers and the training list
// are the city state's (which answers 958 with 959).
#pragma once

#include <cstdint>
#include <map>
#include <vector>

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
  // Seconds a started training runs on this server (the sample world's
  // are short; the mode's own time is what the window shows).
  int32_t trainingSeconds = 3600;
  // Running trainings: the officer and when its training ends.
  struct Training {
    long long id = 0;
    int64_t endMs = 0;
  };
  std::vector<Training> running;
  // The server's own clock, moved only by advanceOfficerClock.
  int64_t nowMs = 0;
};

// 956 -> 953 (a new officer of that template; nothing when one is owned),
// 957 -> 953 (the next rank; nothing at the top), 962 (into the training
// list for trainingSeconds), 963 (out of it, nothing earned), 964 -> 953 (levels as the experience passes the
// need) and 707 lowering property 126 (nothing above the pool), 966 -> 707
// raising property 156 (nothing at the most).
void installOfficerReplies(LoopbackGameServer& server, BuildingServerState& city, OfficerServerState& state);

// Moves the server's clock on; each training that ends by then leaves the
// list with what it earned: the mode's experience ratio times the
// officer's experience a minute (by level) times the mode's minutes, in
// percent; the officer (953, its levels as the experience passes the
// need), then the training list (959).
void advanceOfficerClock(LoopbackGameServer& server, BuildingServerState& city, OfficerServerState& state,
                         int64_t ms);

}  // namespace zarn::loopback
