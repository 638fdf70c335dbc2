#include "tools/loopback/QuestReplies.h"

#include <algorithm>

#include "net/ByteArray.h"
#include "net/protocol/ActivityWire.h"
#include "net/protocol/QuestWire.h"
#include "net/protocol/Wire.h"

namespace zarn::loopback {
namespace {

template <typename... Values>
void reply(LoopbackGameServer& server, short id, const Values&... values) {
  ByteArray body;
  (writeWire(body, values), ...);
  server.send(id, bytesOf(body));
}

// The request's one int32, 0 when the body is short.
int requestInt(const Frame& frame, ByteArray& in) {
  readRequest(frame, in);
  const int value = in.readInt();
  return in.readPastEnd() ? 0 : value;
}

// Removes the finished quest of that id; true when there was one.
template <typename Record>
bool takeFinished(std::vector<Record>& quests, int id) {
  auto it = std::find_if(quests.begin(), quests.end(),
                         [id](const Record& quest) { return quest.questId == id && quest.finished; });
  if (it == quests.end()) return false;
  quests.erase(it);
  return true;
}

void sendSteps(LoopbackGameServer& server, QuestServerState& state, int activityId) {
  reply(server, 3859, activityId, std::string("open"), std::string(), std::string("from"), std::string("to"),
        3600, state.steps[activityId]);
}

}  // namespace

void installQuestReplies(LoopbackGameServer& server, QuestServerState& state) {
  server.on(1451, [&state](const Frame&, LoopbackGameServer& s) { reply(s, 1452, state.growUp); });
  server.on(1457, [&state](const Frame&, LoopbackGameServer& s) { reply(s, 1458, state.daily); });
  server.on(1455, [&state](const Frame& frame, LoopbackGameServer& s) {
    ByteArray in;
    const int id = requestInt(frame, in);
    if (!takeFinished(state.growUp, id)) return;
    state.finishedQuests.push_back(id);
    reply(s, 1454, 1, id);
    auto next = state.nextGrowUp.find(id);
    if (next == state.nextGrowUp.end()) return;
    state.growUp.push_back(next->second);
    reply(s, 1453, next->second);
  });
  server.on(1460, [&state](const Frame& frame, LoopbackGameServer& s) {
    ByteArray in;
    const int id = requestInt(frame, in);
    if (!takeFinished(state.daily, id)) return;
    state.finishedQuests.push_back(id);
    reply(s, 1454, 3, id);
  });
  server.on(3851, [&state](const Frame&, LoopbackGameServer& s) { reply(s, 3852, state.activities); });
  server.on(3858, [&state](const Frame& frame, LoopbackGameServer& s) {
    ByteArray in;
    sendSteps(s, state, requestInt(frame, in));
  });
  server.on(3860, [&state](const Frame& frame, LoopbackGameServer& s) {
    ByteArray in;
    readRequest(frame, in);
    const int activityId = in.readInt();
    const int stepId = in.readInt();
    if (in.readPastEnd()) return;
    std::vector<RewardDestInfoData>& steps = state.steps[activityId];
    auto it = std::find_if(steps.begin(), steps.end(),
                           [stepId](const RewardDestInfoData& step) { return step.stepId == stepId; });
    if (it == steps.end()) return;
    steps.erase(it);
    state.claimedRewards.emplace_back(activityId, stepId);
    sendSteps(s, state, activityId);
    // The activity's flag goes off once nothing is left to claim.
    if (steps.empty()) reply(s, 3853, activityId, false);
  });
}

}  // namespace zarn::loopback
