// The loopback game server's timed research: a technology whose record
// has a research time takes a slot of the technology queue (type 2) and
// its next level comes when the job ends; one without a time rises at once.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/loopback/BuildingReplies.h"
#include "tools/loopback/SoldierReplies.h"

namespace zarn::loopback {

struct TechServerState {
  struct Job {
    int techType = 0;
    int slotIndex = 0;
    int64_t endMs = 0;
  };
  std::vector<Job> jobs;
  // The server's own clock, moved only by advanceTechClock.
  int64_t nowMs = 0;
};

// 2454 with a research time in the technology's record: an idle opened slot
// of queue 2 turns busy (852; none free: no answer) and the level comes
// (852 idle, then 2453) once advanceTechClock passes the job's end or 853
// ends it; without a time 2453 at once. The technologies and their top
// level are the army state's, the queues the city state's; 853 for other
// jobs answers as the city's replies do. Installed after both.
void installTechReplies(LoopbackGameServer& server, SoldierServerState& army, BuildingServerState& city,
                        TechServerState& state);

// The technologies as the level table has them: one record per technology
// of the table, at the level the list held for it (else 0), with its next
// level's costs, research institute level and time (the table's seconds).
// A list the table cannot fill stays as it is.
void techsFromTable(std::vector<TechInfoData>& techs);

void advanceTechClock(LoopbackGameServer& server, SoldierServerState& army, BuildingServerState& city,
                      TechServerState& state, int64_t ms);

}  // namespace zarn::loopback
