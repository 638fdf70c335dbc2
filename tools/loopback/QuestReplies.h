// The loopback game server's quest and activity replies: quest lists, the
// claim of a finished quest (removed, then the next one pushed), the
// activity list and an activity's reward steps with their claims.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "data/ActivityRecords.h"
#include "data/QuestRecords.h"
#include "tools/loopback/LoopbackGameServer.h"

namespace zarn::loopback {

struct QuestServerState {
  std::vector<GrowUpQuestData> growUp;
  std::vector<DailyQuestData> daily;
  // Pushed (1453) after a growth quest of the key was claimed.
  std::map<int, GrowUpQuestData> nextGrowUp;
  std::vector<ActivityInfoData> activities;
  // The reward steps of each activity (3858, 3860).
  std::map<int, std::vector<RewardDestInfoData>> steps;
  // What the client claimed: growth and daily quest ids, {activity, step}.
  std::vector<int> finishedQuests;
  std::vector<std::pair<int, int>> claimedRewards;
};

// Answers 1451, 1455, 1457, 1460, 3851, 3858 and 3860 from the state.
// A claim of a quest that is not finished, or of a step not held, is
// answered by nothing but the state as it is.
void installQuestReplies(LoopbackGameServer& server, QuestServerState& state);

}  // namespace zarn::loopback
