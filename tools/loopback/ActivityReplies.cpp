/*
 * Plays the server's side of the activity windows: the installed handlers answer requests from one
 * shared ActivityServerState and change it as the player claims, signs, draws or enters a code.
 * They keep a reference to the state, so it must outlive the server's use of them. Rewards are
 * credited through the state's store pointer; without one, requests are still answered and
 * recorded. The state may be the sample built here or one filled elsewhere, and the store products
 * of its two funds are derived from it.
 */
#include "tools/loopback/ActivityReplies.h"

#include <algorithm>
#include <array>

#include "net/protocol/ActivityCGMessage.h"
#include "net/protocol/ActivityWire.h"
#include "net/protocol/CloginCGMessage.h"
#include "net/protocol/CloginWire.h"
#include "net/protocol/SharedRecords.h"
#include "net/protocol/Wire.h"
#include "tools/loopback/Reply.h"

namespace zarn::loopback {
namespace {

// An activity's row and its entry in goals are tied only by this id, so both must use the same
// number.
constexpr int kSignin = 5;
constexpr int kDailyCharge = 9;
constexpr int kDailyCost = 10;
constexpr int kLimitedSpending = 12;
constexpr int kGrowFund = 13;
constexpr int kPowerFund = 14;
constexpr int kStarContest = 16;
constexpr short kToastKind = 1;

void sendGoals(LoopbackGameServer& server, ActivityServerState& state, int activityId) {
  // An id without goals gets an empty list as its answer, and indexing leaves an empty entry for
  // it in the map.
  reply<&ActivityHandler::GC_ACTIVITY_INFO>(server, activityId, std::string("open"), std::string(), std::string("from"), std::string("to"),
            state.secondsLeft, state.goals[activityId]);
}

void grant(LoopbackGameServer& server, ActivityServerState& state, const RewardDestInfoData& goal) {
  // Without a store nothing is credited, though the callers have already marked the goal as
  // claimed.
  if (!state.store) return;
  for (const RewardBonusInfoData& bonus : goal.bonusList) grantReward(server, *state.store, bonus.kind, bonus.id, bonus.count);
}

RewardDestInfoData amounts(RewardDestInfoData g, int got, int req) {
  g.destGotNum = got;
  g.destReqNum = req;
  return g;
}

// Both fund messages take the same arguments in the same order, so the handler alone is the
// template parameter.
template <auto Info>
void sendFund(LoopbackGameServer& server, const ActivityServerState::Fund& fund) {
  reply<Info>(server, std::string(), std::string(), fund.productId, fund.price, fund.figure1, fund.figure2,
            fund.bought, fund.goals);
}

void sendStarPage(LoopbackGameServer& server, const ActivityServerState& state, short page) {
  constexpr std::size_t kPageSize = 10;
  // Pages count from 0, and a negative one shows the first. With 25 rows, page 2 starts at row 20
  // and holds five; page 3 is empty, yet the total is still sent.
  const std::size_t from = static_cast<std::size_t>(page < 0 ? 0 : page) * kPageSize;
  std::vector<HumanStarRankData> rows;
  for (std::size_t i = from; i < state.starRanking.size() && i < from + kPageSize; ++i)
    rows.push_back(state.starRanking[i]);
  reply<&ActivityHandler::GC_MISSION_STAR_RANK_LIST>(server, page, static_cast<short>(state.starRanking.size()), rows);
}

void sendReturnOffer(LoopbackGameServer& server, const ActivityServerState& state) {
  reply<&ActivityHandler::GC_LIMITED_CHARGE_INFO>(server, std::string("Welcome back"), std::string("May 1"), std::string("May 7"), state.secondsLeft,
            state.chargedTotal, state.chargeGrade, std::string("May 8"), std::string("May 14"), short(7),
            state.returnGoals, state.returnState);
}

void sendBoxes(LoopbackGameServer& server, const ActivityServerState& state) {
  // The places in the array are fixed: free draws second, draw price sixth, refresh price seventh.
  // The shorter array of the draw reply has the free draws first.
  reply<&CloginHandler::GC_SHOW_CLOGIN_PANEL>(server, state.boxes,
            std::array<short, 7>{0, state.freeDraws, 0, 0, 0, state.drawPrice, state.refreshPrice},
            std::vector<std::string>());
}

// The pointer leads into the vector, so it holds only until activities grows or shrinks; null when
// there is no such row.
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

// State 1 can be claimed and 0 has been claimed; the samples use 2 for a goal that cannot be
// claimed yet.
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
  // Only day 1 can be claimed, which matches the row's lit badge; claiming it puts the badge out.
  for (int day = 1; day <= 7; ++day) state.goals[1].push_back(goal(day, day == 1 ? 1 : 2, "", 1, 1, 10 * day));
  state.goals[3] = {goal(1, 1, "Reach level 5", 1, 3, 1000), goal(2, 2, "Reach level 10", 1, 3, 5000)};
  state.goals[20] = {goal(1, 2, "Spend 100 diamonds", 1, 3, 200)};
  state.giftCodes["WELCOME"] = {KeyValuePairIntData()};
  state.giftCodes["WELCOME"][0].key = 3;
  state.giftCodes["WELCOME"][0].value = 500;
  // Each code is an entry of its own, so using one does not spend the other.
  state.giftCodes["GIFT-2024"] = state.giftCodes["WELCOME"];
  state.activities.insert(state.activities.end(),
                          {activity(kDailyCharge, "Daily top-up", false), activity(kDailyCost, "Daily spending", true),
                           activity(kGrowFund, "Grow fund", false), activity(kPowerFund, "Power fund", false),
                           activity(kStarContest, "Star contest", false)});
  state.goals[kDailyCharge] = {amounts(goal(1, 2, "", 1, 3, 300), 40, 100), amounts(goal(2, 2, "", 1, 3, 900), 40, 500)};
  // The first goal has 120 of 100 and can be claimed, in line with this activity's lit badge; the
  // second still needs 300.
  state.goals[kDailyCost] = {amounts(goal(1, 1, "", 1, 3, 200), 120, 100), amounts(goal(2, 2, "", 1, 3, 600), 120, 300)};
  state.growFund = {"fund.grow", 29.99f, 1000, 5000, false,
                    {goal(-99, 2, "10", 1, 1, 300), goal(2, 2, "20", 1, 1, 500), goal(3, 2, "30", 1, 1, 800)}};
  state.powerFund = {"fund.power", 49.99f, 2000, 8000, false,
                     {goal(1, 2, "Power 50000", 1, 1, 400), goal(2, 2, "Power 100000", 1, 1, 900)}};
  state.ownStarRank = 12;
  for (short from : {1, 2, 4, 11}) {
    MissionStarRankBonusInfoData band;
    band.band = from;
    band.firstRank = from;
    // Each start gives its band's end and amount: ranks 1, 2 to 3, 4 to 10 and 11 to 50 with 1000,
    // 500, 250 and, rounded down, 90.
    band.lastRank = static_cast<short>(from == 1 ? 1 : from == 2 ? 3 : from == 4 ? 10 : 50);
    band.amount = static_cast<short>(1000 / from);
    state.starBands.push_back(band);
  }
  for (int rank = 1; rank <= 25; ++rank) {
    HumanStarRankData row;
    row.rank = rank;
    row.playerId = 5000 + rank;
    row.name = "Player " + std::to_string(rank);
    row.stars = 300 - rank;
    state.starRanking.push_back(row);
  }
  state.chargedTotal = 150;
  state.chargeGrade = 1;
  // Thresholds are 100, 400 and 900, so the total of 150 has passed just the first, in line with
  // chargeGrade 1.
  for (int grade = 1; grade <= 3; ++grade) {
    LimitedChargeDestInfoData goal;
    goal.gradeId = grade;
    goal.name = "Grade " + std::to_string(grade);
    goal.description = "Top up " + std::to_string(100 * grade * grade);
    goal.threshold = 100 * grade * grade;
    goal.returnAmount = 50 * grade;
    state.returnGoals.push_back(goal);
  }
  for (int slot = 1; slot <= 8; ++slot) {
    CLoginBoxData box;
    box.slot = slot;
    box.itemId = 501;
    box.count = static_cast<int16_t>(slot);
    state.boxes.push_back(box);
  }
  state.refreshedBoxes = state.boxes;
  return state;
}

std::vector<StoreServerState::Product> fundProducts(const ActivityServerState& state) {
  // Ids and prices are copied from the state, so a list made before the state is filled does not
  // match what the fund replies send.
  return {{state.growFund.productId, "Grow fund", state.growFund.price},
          {state.powerFund.productId, "Power fund", state.powerFund.price}};
}

void installActivityReplies(LoopbackGameServer& server, ActivityServerState& state) {
  server.on<ActivityRequests::CG_ACTIVITY_LIST>(
      [&state](LoopbackGameServer& s) { reply<&ActivityHandler::GC_ACTIVITY_LIST>(s, state.activities); });
  server.on<ActivityRequests::CG_ACTIVITY_INFO>([&state](LoopbackGameServer& s, int activityId) {
    if (activityId == kSignin) reply<&ActivityHandler::GC_SIGN_DAILY>(s, state.signDays);
    sendGoals(s, state, activityId);
  });
  server.on<ActivityRequests::CG_GET_ACTIVITY_REWARD>([&state](LoopbackGameServer& s, int activityId, int destId) {
    std::vector<RewardDestInfoData>& goals = state.goals[activityId];
    auto it = std::find_if(goals.begin(), goals.end(),
                           [destId](const RewardDestInfoData& g) { return g.destId == destId; });
    // Only a claimable goal is claimed; the answer is the list as it is.
    if (it != goals.end() && it->destState == 1) {
      // The state changes before the reward is given, so a repeated request finds nothing to
      // claim.
      it->destState = 0;
      state.claims.emplace_back(activityId, destId);
      grant(s, state, *it);
    }
    sendGoals(s, state, activityId);
    // The badge follows whether a claimable goal is left, and an update goes out only when that
    // changes: in the sample, claiming day 1 of activity 1 sends one.
    const bool waiting =
        std::any_of(goals.begin(), goals.end(), [](const RewardDestInfoData& g) { return g.destState == 1; });
    if (ActivityInfoData* info = activityOf(state, activityId); info && info->badge != waiting) {
      info->badge = waiting;
      reply<&ActivityHandler::GC_ACTIVITY_UPDATE>(s, activityId, waiting);
    }
  });
  server.on<ActivityRequests::CG_SIGN_DAILY>([&state](LoopbackGameServer& s) {
    ActivityInfoData* signin = activityOf(state, kSignin);
    // The lit badge is the right to sign; once it is out, further requests get no answer.
    if (!signin || !signin->badge) return;
    signin->badge = false;
    // Counted up first, because the loop below looks for the new day: from 3 the sample goes to
    // day 4, worth 400. Past the last goal the day counts without a reward.
    ++state.signDays;
    ++state.signIns;
    // Today's reward is the goal of the day signed.
    for (RewardDestInfoData& day : state.goals[kSignin])
      if (day.destId == state.signDays) {
        day.destState = 0;
        grant(s, state, day);
      }
    reply<&ActivityHandler::GC_ACTIVITY_UPDATE>(s, kSignin, false);
    reply<&ActivityHandler::GC_SIGN_DAILY>(s, state.signDays);
  });
  server.on<ActivityRequests::CG_TOKEN_ACTIVITY_INFO>([&state](LoopbackGameServer& s, int) {
    reply<&ActivityHandler::GC_TOKEN_ACTIVITY_INFO>(s, short(0), short(0), true, state.tokenDrawAllowed, state.secondsLeft);
  });
  server.on<ActivityRequests::CG_DRAW_ACTIVITY_TOKEN>([&state](LoopbackGameServer& s) {
    if (!state.tokenDrawAllowed) return;
    // The draw can be made once. The second reply repeats the activity's info with the right to
    // draw gone.
    state.tokenDrawAllowed = false;
    reply<&ActivityHandler::GC_DRAW_ACTIVITY_TOKEN>(s, short(1), short(0));
    reply<&ActivityHandler::GC_TOKEN_ACTIVITY_INFO>(s, short(1), short(0), true, false, state.secondsLeft);
  });
  server.on<ActivityRequests::CG_LIMITED_EXPEND_INFO>([&state](LoopbackGameServer& s) {
    reply<&ActivityHandler::GC_LIMITED_EXPEND_INFO>(s, std::string("open"), std::string(), std::string("from"), std::string("to"), state.secondsLeft,
              state.goals[kLimitedSpending]);
  });
  server.on<ActivityRequests::CG_INVEST_LEVELUP_INFO>(
      [&state](LoopbackGameServer& s) { sendFund<&ActivityHandler::GC_INVEST_LEVELUP_INFO>(s, state.growFund); });
  server.on<ActivityRequests::CG_INVEST_POWERUP_INFO>(
      [&state](LoopbackGameServer& s) { sendFund<&ActivityHandler::GC_INVEST_POWERUP_INFO>(s, state.powerFund); });
  server.on<ActivityRequests::CG_MISSION_STAR_RANK_INFO>([&state](LoopbackGameServer& s) {
    reply<&ActivityHandler::GC_MISSION_STAR_RANK_INFO>(s, std::string(), std::string(), state.ownStarRank, state.contestEnd, state.contestSecondsLeft,
              state.starBands);
  });
  server.on<ActivityRequests::CG_MISSION_STAR_RANK_LIST>(
      [&state](LoopbackGameServer& s, short page) { sendStarPage(s, state, page); });
  server.on<ActivityRequests::CG_LIMITED_CHARGE_INFO>(
      [&state](LoopbackGameServer& s) { sendReturnOffer(s, state); });
  server.on<ActivityRequests::CG_GET_LIMITED_CHARGE_REWARD>([&state](LoopbackGameServer& s) {
    // State 1 alone allows collecting, and the 0 set below makes it a one-time step; a counter
    // records it.
    if (state.returnState != 1) return;
    state.returnState = 0;
    ++state.returnsCollected;
    sendReturnOffer(s, state);
  });
  server.on<ActivityRequests::CG_DRAW_ONLINE_BOX_BONUS>([&state](LoopbackGameServer&) { ++state.onlineDraws; });
  server.on<CloginRequests::CG_SHOW_CLOGIN_PANEL>([&state](LoopbackGameServer& s) { sendBoxes(s, state); });
  // The first box left is drawn; a paid draw needs no diamonds here.
  server.on<CloginRequests::CG_OPEN_CLOGIN_BOX>([&state](LoopbackGameServer& s) {
    if (state.boxes.empty()) return;
    // Remembered before the erase, since the reply names the box that has just left the list.
    const int drawn = state.boxes.front().slot;
    state.drawnBoxes.push_back(drawn);
    state.boxes.erase(state.boxes.begin());
    if (state.freeDraws > 0) --state.freeDraws;
    reply<&CloginHandler::GC_OPEN_CLOGIN_BOX>(s, drawn, state.boxes, std::array<short, 4>{state.freeDraws, 0, 0, 0});
  });
  server.on<CloginRequests::CG_REFRESH_CLOGIN_BOX>([&state](LoopbackGameServer& s) {
    ++state.refreshes;
    // Brings the drawn boxes back too, but leaves the free draws as they are.
    state.boxes = state.refreshedBoxes;
    sendBoxes(s, state);
  });
  // No line of this server holds a code.
  server.on<ActivityRequests::CG_COMMON_GIFT_CARD>([&state](LoopbackGameServer& s, const std::string& code) {
    ++state.codesSent;
    auto it = state.giftCodes.find(code);
    if (it == state.giftCodes.end()) {
      reply<&CommonHandler::GC_SYSTEM_MESSAGE>(s, state.refusedCodeText, 0, kToastKind);
      return;
    }
    // Copied first because erasing the entry, which makes a code good for one use, ends the
    // iterator.
    const std::vector<KeyValuePairIntData> gains = it->second;
    state.giftCodes.erase(it);
    constexpr int kItem = 5;
    if (state.store)
      for (const KeyValuePairIntData& gained : gains) grantReward(s, *state.store, kItem, gained.key, gained.value);
    // The gains are reported even without a store to credit them: the sample code WELCOME sends
    // key 3 with 500.
    reply<&ItemHandler::GC_USE_GETALL>(s, gains);
  });
}

}  // namespace zarn::loopback
