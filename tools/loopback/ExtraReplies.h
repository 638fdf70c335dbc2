// The playable server's answers for requests of windows that the other
// reply families leave out: the guild search by name and by id, the
// impeachment of a guild's leader, the mystical shop's refresh, the world
// map's bonus spots, a chat report, the activity quests and their claim, and the
// mission state an item tip asks for.
#pragma once

#include <string>
#include <vector>

#include "data/QuestRecords.h"
#include "data/WorldRecords.h"
#include "tools/loopback/GuildReplies.h"
#include "tools/loopback/LoopbackGameServer.h"
#include "tools/loopback/StoreReplies.h"

namespace zarn::loopback {

struct ExtraServerState {
  // 1894 -> 1895; 1896 counts the votes and sends 1895 again.
  int impeachDays = 7;
  std::string impeachText = "The leader has not been seen for seven days";
  int impeachVotes = 0;
  // 1161 keeps the spots and sends them (1160); 1162 takes one.
  std::vector<WorldMapBonusData> bonusSpots;
  std::vector<int> bonusesDrawn;
  // 1067: {player id, name} of each report.
  std::vector<std::pair<long long, std::string>> reports;
  // 1461 -> 1462; 1464 takes a finished quest off (1462 with the rest).
  std::vector<ActivityQuestData> activityQuests;
  std::vector<int> activityQuestsFinished;
};

// 1859 -> 1860 (the guilds whose name holds the text), 1861 -> 1862, 1894,
// 1896 -> 1895, 1757 -> 1756 (every offer on sale again), 1161, 1162 ->
// 1160, 1067 (noted), 1461 and 1464 -> 1462, 3171 -> 3172.
void installExtraReplies(LoopbackGameServer& server, ExtraServerState& state, GuildServerState& guild,
                         StoreServerState& store);

}  // namespace zarn::loopback
