// Replies and pushes of the activity family, in registration order; each
// reads what its handler of the same name in ActivityHandler takes.
#pragma once

#include "net/protocol/GCMessage.h"

// clang-format off
#define ZARN_ACTIVITY_GC_MESSAGES(X)   \
  X(3852, GC_ACTIVITY_LIST)            \
  X(3853, GC_ACTIVITY_UPDATE)          \
  X(3855, GC_TOKEN_ACTIVITY_INFO)      \
  X(3857, GC_DRAW_ACTIVITY_TOKEN)      \
  X(3859, GC_ACTIVITY_INFO)            \
  X(3862, GC_SIGN_DAILY)               \
  X(3867, GC_DAILY_ONLINE_BOX_INFO)    \
  X(3875, GC_MERIT_ACTIVITY_INFO)      \
  X(3864, GC_FIRST_CHARGE_INFO)        \
  X(3880, GC_LIFE_LONG_CARD_INFO)      \
  X(3883, GC_INVEST_LEVELUP_INFO)      \
  X(3885, GC_INVEST_POWERUP_INFO)      \
  X(3891, GC_LIMITED_EXPEND_INFO)      \
  X(3893, GC_LIMITED_CHARGE_INFO)      \
  X(3869, GC_MONTH_CARD_INFO)          \
  X(3872, GC_GUILD_MONTH_CARD_INFO)    \
  X(3887, GC_MISSION_STAR_RANK_INFO)   \
  X(3889, GC_MISSION_STAR_RANK_LIST)
// clang-format on

namespace zarn {

class ActivityGCMessage {
public:
  ZARN_GC_MESSAGE_CLASS(ZARN_ACTIVITY_GC_MESSAGES)
};

}  // namespace zarn
