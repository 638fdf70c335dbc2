/*
 * Turns quest requests into edits of one QuestServerState and replies built from the edited state.
 * The handlers keep a reference to that state, so it must outlive their use by the server. A claim
 * takes a finished quest out of its list, while countBattleWon is what marks quests finished as
 * battles are won.
 */
#include "tools/loopback/QuestReplies.h"

#include <algorithm>

#include "net/protocol/QuestCGMessage.h"
#include "net/protocol/QuestWire.h"
#include "net/protocol/Wire.h"
#include "tools/loopback/Reply.h"

namespace zarn::loopback {
namespace {

// Removes the finished quest of that id, keeping its rewards; true when
// there was one.
template <typename Record>
bool takeFinished(std::vector<Record>& quests, int id, std::vector<QuestBonusData>& bonuses) {
  auto it = std::find_if(quests.begin(), quests.end(),
                         [id](const Record& quest) { return quest.questId == id && quest.finished; });
  // Leaves before bonuses is written, so a refused claim keeps the rewards of the claim before it.
  if (it == quests.end()) return false;
  bonuses = it->bonuses;
  quests.erase(it);
  return true;
}

template <typename Record>
void countWon(std::vector<Record>& quests) {
  for (Record& quest : quests) {
    if (quest.finished) continue;
    bool counted = false;
    bool reached = true;
    for (QuestDestData& goal : quest.dests) {
      if (goal.kind == kQuestGoalBattlesWon && goal.value1 < goal.value2) {
        ++goal.value1;
        counted = true;
      }
      // Goals of other kinds are not advanced but still hold the quest back: a battle goal going
      // from 2 of 3 to 3 of 3 finishes nothing while another goal stands at 0 of 1.
      reached = reached && goal.value1 >= goal.value2;
    }
    if (counted && reached) quest.finished = true;
  }
}

}  // namespace

void installQuestReplies(LoopbackGameServer& server, QuestServerState& state) {
  server.on<QuestRequests::CG_GROWUP_QUEST_LIST>(
      [&state](LoopbackGameServer& s) { reply<&QuestHandler::GC_GROWUP_QUEST_LIST>(s, state.growUp); });
  server.on<QuestRequests::CG_DAILY_QUEST_LIST>(
      [&state](LoopbackGameServer& s) { reply<&QuestHandler::GC_DAILY_QUEST_LIST>(s, state.daily); });
  server.on<QuestRequests::CG_FINISH_QUEST>([&state](LoopbackGameServer& s, int id) {
    if (!takeFinished(state.growUp, id, state.claimedBonuses)) return;
    state.finishedQuests.push_back(id);
    reply<&QuestHandler::GC_REMOVE_QUEST>(s, 1, id);
    auto next = state.nextGrowUp.find(id);
    // The last quest of a chain has no successor, and the client then gets the removal alone.
    if (next == state.nextGrowUp.end()) return;
    state.growUp.push_back(next->second);
    reply<&QuestHandler::GC_GROWUP_QUEST_UPDATE>(s, next->second);
  });
  server.on<QuestRequests::CG_FINISH_DAILY_QUEST>([&state](LoopbackGameServer& s, int id) {
    if (!takeFinished(state.daily, id, state.claimedBonuses)) return;
    state.finishedQuests.push_back(id);
    reply<&QuestHandler::GC_REMOVE_QUEST>(s, 3, id);
  });
}

void countBattleWon(QuestServerState& state) {
  countWon(state.growUp);
  countWon(state.daily);
}

}  // namespace zarn::loopback
