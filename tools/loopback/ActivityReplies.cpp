#include "tools/loopback/ActivityReplies.h"

#include <algorithm>

#include "net/protocol/ActivityCGMessage.h"
#include "net/protocol/ActivityWire.h"
#include "net/protocol/SharedRecords.h"
#include "net/protocol/Wire.h"

namespace zarn::loopback {
namespace {

constexpr int kSignin = 5;
constexpr short kToastKind = 1;

void sendGoals(LoopbackGameServer& server, ActivityServerState& state, int activityId) {
  replyWith(server, 3859, activityId, std::string("open"), std::string(), std::string("from"), std::string("to"),
            state.secondsLeft, state.goals[activityId]);
}

ActivityInfoData* activityOf(ActivityServerState& state, int id) {
  auto it = std::find_if(state.activities.begin(), state.activities.end(),
                         [id](const ActivityInfoData& a) { return a.activityId == id; });
  return it == state.activities.end() ? nullptr : &*it;
}

ActivityInfoData activity(int id, const std::string& name, bool badge) {
  ActivityInfoData a;
  a.activityId = id;
  a.name = name;
  a.iconKey = std::to_string(id);
  a.badge = badge;
  return a;
}

RewardDestInfoData goal(int id, int state, const std::string& title, int kind, int rewardId, int count) {
  RewardDestInfoData g;
  g.destId = id;
  g.destState = state;
  g.destTitle = title;
  RewardBonusInfoData r;
  r.kind = static_cast<uint8_t>(kind);
  r.id = rewardId;
  r.count = count;
  g.bonusList.push_back(r);
  return g;
}

}  // namespace

ActivityServerState sampleActivityState() {
  ActivityServerState state;
  state.activities = {activity(kSignin, "Sign in", true), activity(1, "Seven days", true),
                      activity(3, "Level up", true), activity(20, "Spend", false)};
  for (int day = 1; day <= 7; ++day) state.goals[kSignin].push_back(goal(day, 2, "", 1, 3, 100 * day));
  state.signDays = 3;
  for (int day = 1; day <= 7; ++day) state.goals[1].push_back(goal(day, day == 1 ? 1 : 2, "", 1, 1, 10 * day));
  state.goals[3] = {goal(1, 1, "Reach level 5", 1, 3, 1000), goal(2, 2, "Reach level 10", 1, 3, 5000)};
  state.goals[20] = {goal(1, 2, "Spend 100 diamonds", 1, 3, 200)};
  state.giftCodes["WELCOME"] = {KeyValuePairIntData()};
  state.giftCodes["WELCOME"][0].key = 3;
  state.giftCodes["WELCOME"][0].value = 500;
  state.giftCodes["GIFT-2024"] = state.giftCodes["WELCOME"];
  return state;
}

void installActivityReplies(LoopbackGameServer& server, ActivityServerState& state) {
  server.on<ActivityRequests::CG_ACTIVITY_LIST>(
      [&state](LoopbackGameServer& s) { replyWith(s, 3852, state.activities); });
  server.on<ActivityRequests::CG_ACTIVITY_INFO>([&state](LoopbackGameServer& s, int activityId) {
    if (activityId == kSignin) replyWith(s, 3862, state.signDays);
    sendGoals(s, state, activityId);
  });
  server.on<ActivityRequests::CG_GET_ACTIVITY_REWARD>([&state](LoopbackGameServer& s, int activityId, int destId) {
    std::vector<RewardDestInfoData>& goals = state.goals[activityId];
    auto it = std::find_if(goals.begin(), goals.end(),
                           [destId](const RewardDestInfoData& g) { return g.destId == destId; });
    // Only a claimable goal is claimed; the answer is the list as it is.
    if (it != goals.end() && it->destState == 1) {
      it->destState = 0;
      state.claims.emplace_back(activityId, destId);
    }
    sendGoals(s, state, activityId);
    const bool waiting =
        std::any_of(goals.begin(), goals.end(), [](const RewardDestInfoData& g) { return g.destState == 1; });
    if (ActivityInfoData* info = activityOf(state, activityId); info && info->badge != waiting) {
      info->badge = waiting;
      replyWith(s, 3853, activityId, waiting);
    }
  });
  server.on<ActivityRequests::CG_SIGN_DAILY>([&state](LoopbackGameServer& s) {
    ActivityInfoData* signin = activityOf(state, kSignin);
    if (!signin || !signin->badge) return;
    signin->badge = false;
    ++state.signDays;
    ++state.signIns;
    replyWith(s, 3853, kSignin, false);
    replyWith(s, 3862, state.signDays);
  });
  server.on<ActivityRequests::CG_TOKEN_ACTIVITY_INFO>([&state](LoopbackGameServer& s, int) {
    replyWith(s, 3855, short(0), short(0), true, state.tokenDrawAllowed, state.secondsLeft);
  });
  server.on<ActivityRequests::CG_DRAW_ACTIVITY_TOKEN>([&state](LoopbackGameServer& s) {
    if (!state.tokenDrawAllowed) return;
    state.tokenDrawAllowed = false;
    replyWith(s, 3857, short(1), short(0));
    replyWith(s, 3855, short(1), short(0), true, false, state.secondsLeft);
  });
  // No line of this server holds a code.
  server.on<ActivityRequests::CG_COMMON_GIFT_CARD>([&state](LoopbackGameServer& s, const std::string& code) {
    ++state.codesSent;
    auto it = state.giftCodes.find(code);
    if (it == state.giftCodes.end()) {
      replyWith(s, 502, state.refusedCodeText, 0, kToastKind);
      return;
    }
    const std::vector<KeyValuePairIntData> gains = it->second;
    state.giftCodes.erase(it);
    replyWith(s, 1259, gains);
  });
}

}  // namespace zarn::loopback
