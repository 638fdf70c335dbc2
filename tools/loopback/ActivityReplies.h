// The loopback game server's activity replies: an account's activity list,
// each activity's reward goals with their claims, a sign-in calendar, the
// timing-token draw and gift codes. The server judges every code: a known
// one sends its gains once, any other is refused with a toast.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/ActivityRecords.h"
#include "data/BaseData.h"
#include "data/CLoginRecords.h"
#include "tools/loopback/LoopbackGameServer.h"
#include "tools/loopback/StoreReplies.h"

namespace zarn::loopback {

struct ActivityServerState {
  std::vector<ActivityInfoData> activities;
  // The goals of each activity (3858, 3860); claims turn state 1 into 0.
  std::map<int, std::vector<RewardDestInfoData>> goals;
  int secondsLeft = 7 * 86400;
  // Days signed in so far; today can be signed while the sign-in activity
  // (5) keeps its badge.
  short signDays = 0;
  // The timing-token draw.
  bool tokenDrawAllowed = true;
  // Valid codes and what each gives ({item template id, count}); a code
  // works once.
  std::map<std::string, std::vector<KeyValuePairIntData>> giftCodes;
  std::string refusedCodeText = "This gift code is not valid";

  // A fund (3883, 3885): bought by a completed top-up of its product.
  struct Fund {
    std::string productId;
    float price = 0;
    int figure1 = 0;
    int figure2 = 0;
    bool bought = false;
    std::vector<RewardDestInfoData> goals;
  };
  Fund growFund;
  Fund powerFund;
  // The mission-star contest (3887, 3889), ten rows a page.
  int ownStarRank = 0;
  int contestSecondsLeft = 3 * 86400;
  std::string contestEnd = "June 30";
  std::vector<MissionStarRankBonusInfoData> starBands;
  std::vector<HumanStarRankData> starRanking;
  // The returning-player offer (3893, 3894).
  int chargedTotal = 0;
  int chargeGrade = 0;
  int returnState = 2;  // 1 collectable, 0 collected, else not reached
  std::vector<LimitedChargeDestInfoData> returnGoals;
  // The box draw (2251 to 2256): the server picks boxes in list order.
  std::vector<CLoginBoxData> boxes;
  short freeDraws = 1;
  short drawPrice = 50;
  short refreshPrice = 20;
  std::vector<CLoginBoxData> refreshedBoxes;

  // The server's switches of the HUD's activity buttons (the returning
  // offer's, the lottery's), sent on entering the game.
  std::vector<KeyValuePairIntBoolData> switches;

  // The online gift's box ready on entering the game (0: none); drawing it
  // brings the city's next box.
  int onlineBoxReady = 0;

  // Where claimed rewards go (the wallet, the record, the bag); none: the
  // claims only change the goals.
  StoreServerState* store = nullptr;

  // What the client did: {activity, goal} claims, sign-ins, codes sent,
  // returns collected, boxes drawn, refreshes, online boxes drawn.
  std::vector<std::pair<int, int>> claims;
  int signIns = 0;
  int codesSent = 0;
  int returnsCollected = 0;
  std::vector<int> drawnBoxes;
  int refreshes = 0;
  int onlineDraws = 0;
};

// A state with activities (sign-in, seven-day, level-up, a normal one,
// daily charge and cost, both funds and the star contest), a sign-in
// calendar of seven days with three signed, goals for each, two valid
// codes, "WELCOME" and "GIFT-2024", a returning-player offer of three
// grades and eight prize boxes.
ActivityServerState sampleActivityState();

// The state's two funds as products the store's top-up road orders.
std::vector<StoreServerState::Product> fundProducts(const ActivityServerState& state);

// Answers the activity family (3851 to 3894) and the box draw (2251, 2253,
// 2255) from the state, each request once per server.
void installActivityReplies(LoopbackGameServer& server, ActivityServerState& state);

}  // namespace zarn::loopback
