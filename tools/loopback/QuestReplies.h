// The loopback game server's quest replies: quest lists and the claim of a
// finished quest (removed, then the next one pushed; its rewards kept for
// the server to credit). The activity family is ActivityReplies' alone.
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
  // What the client claimed: growth and daily quest ids, and the rewards of
  // the last claim.
  std::vector<int> finishedQuests;
  std::vector<QuestBonusData> claimedBonuses;
};

// The goal kind that counts won battles.
constexpr int16_t kQuestGoalBattlesWon = 3;

// A battle was won: each unfinished quest's battle goal counts one more,
// and a quest whose goals are all reached is finished.
void countBattleWon(QuestServerState& state);

// Answers 1451, 1455, 1457 and 1460 from the state. A claim of a quest
// that is not finished is answered by nothing.
void installQuestReplies(LoopbackGameServer& server, QuestServerState& state);

}  // namespace zarn::loopback
