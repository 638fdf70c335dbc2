// The loopback game server's quest replies: quest lists and the claim of a
// finished quest (removed, then the next one pushed). The activity family
// is ActivityReplies' alone.
#pragma once

#include <map>
#include <vector>

#include "data/QuestRecords.h"
#include "tools/loopback/LoopbackGameServer.h"

namespace zarn::loopback {

struct QuestServerState {
  std::vector<GrowUpQuestData> growUp;
  std::vector<DailyQuestData> daily;
  // Pushed (1453) after a growth quest of the key was claimed.
  std::map<int, GrowUpQuestData> nextGrowUp;
  // What the client claimed: growth and daily quest ids.
  std::vector<int> finishedQuests;
};

// Answers 1451, 1455, 1457 and 1460 from the state. A claim of a quest
// that is not finished is answered by nothing.
void installQuestReplies(LoopbackGameServer& server, QuestServerState& state);

}  // namespace zarn::loopback
