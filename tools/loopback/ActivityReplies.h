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
#include "tools/loopback/LoopbackGameServer.h"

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

  // What the client did: {activity, goal} claims, sign-ins, codes sent.
  std::vector<std::pair<int, int>> claims;
  int signIns = 0;
  int codesSent = 0;
};

// A state with activities (seven-day, level-up, sign-in and a normal one),
// a sign-in calendar of seven days with three signed, level-up goals and
// two valid codes, "WELCOME" and "GIFT-2024".
ActivityServerState sampleActivityState();

// Answers 3851, 3854, 3856, 3858, 3860, 3861 and 3878 from the state.
void installActivityReplies(LoopbackGameServer& server, ActivityServerState& state);

}  // namespace zarn::loopback
