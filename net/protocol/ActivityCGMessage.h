// Requests of the activity family, sent by the activity window and its tabs
// and by the HUD's online-reward button.
#pragma once

#include <string>

#include "net/protocol/CGMessage.h"

// clang-format off
#define ZARN_ACTIVITY_CG_MESSAGES(X, CHECKED)                         \
  /* The activity list. */                                            \
  X(3851, CG_ACTIVITY_LIST)                                           \
  /* The timed-token tab. */                                          \
  X(3854, CG_TOKEN_ACTIVITY_INFO, int /*value*/)                      \
  X(3856, CG_DRAW_ACTIVITY_TOKEN)                                     \
  /* The reward steps of one activity. */                             \
  X(3858, CG_ACTIVITY_INFO, int /*activityId*/)                       \
  /* Claims a step (the seven-day login cells send activity 1). */    \
  X(3860, CG_GET_ACTIVITY_REWARD, int /*activityId*/, int /*stepId*/) \
  X(3861, CG_SIGN_DAILY)                                              \
  X(3863, CG_FIRST_CHARGE_INFO)                                       \
  X(3865, CG_GET_FIRST_CHARGE_REWARD)                                 \
  /* Opens the online box. */                                         \
  X(3866, CG_DRAW_ONLINE_BOX_BONUS)                                   \
  X(3868, CG_MONTH_CARD_INFO)                                         \
  X(3870, CG_GET_MONTH_CARD_REWARD)                                   \
  X(3871, CG_GUILD_MONTH_CARD_INFO)                                   \
  X(3873, CG_GET_GUILD_MONTH_CARD_REWARD)                             \
  X(3874, CG_MERIT_ACTIVITY_INFO)                                     \
  /* Choice 1 or 2. */                                                \
  X(3876, CG_BEGIN_MERIT_ACTIVITY, short /*choice*/)                  \
  X(3877, CG_DRAW_MERIT_ACTIVITY_BONUS)                               \
  /* A gift code as the player typed it. */                           \
  X(3878, CG_COMMON_GIFT_CARD, std::string /*code*/)                  \
  X(3879, CG_LIFE_LONG_CARD_INFO)                                     \
  X(3881, CG_GET_LIFE_LONG_CARD_REWARD)                               \
  /* The growth fund. */                                              \
  X(3882, CG_INVEST_LEVELUP_INFO)                                     \
  /* The power fund. */                                               \
  X(3884, CG_INVEST_POWERUP_INFO)                                     \
  X(3886, CG_MISSION_STAR_RANK_INFO)                                  \
  /* One page of the ranking, from 0. */                              \
  X(3888, CG_MISSION_STAR_RANK_LIST, short /*page*/)                  \
  X(3890, CG_LIMITED_EXPEND_INFO)                                     \
  X(3892, CG_LIMITED_CHARGE_INFO)                                     \
  X(3894, CG_GET_LIMITED_CHARGE_REWARD)
// clang-format on

namespace zarn {

ZARN_CG_REQUESTS(ActivityRequests, ZARN_ACTIVITY_CG_MESSAGES)

class ActivityCGMessage {
public:
  ZARN_CG_MESSAGE_CLASS(ZARN_ACTIVITY_CG_MESSAGES)
};

}  // namespace zarn
