// Requests of the human family: the player's own and other players' data,
// tutorial progress, tokens and the consume-confirmation setting.
#pragma once

#include <string>

#include "net/protocol/CGMessage.h"

// clang-format off
#define ZARN_HUMAN_CG_MESSAGES(X, CHECKED)                           \
  /* No caller. */                                                   \
  X(703, CG_QUERY_HUMAN_INFO)                                        \
  /* No caller. */                                                   \
  X(713, CG_CHECK_FUNC_ID, short /*funcId*/)                         \
  /* The chat player card. */                                        \
  X(717, CG_QUERY_OTHER_ROLE_INFO, long long /*playerId*/)           \
  /* No caller. */                                                   \
  X(719, CG_COLLECT_SALARY)                                          \
  /* When the tutorial starts after login. */                        \
  X(721, CG_LOAD_NEWBIE_GUIDE_DATA)                                  \
  /* The progress JSON; GuideModel::saveData sends it. */            \
  X(723, CG_SAVE_NEWBIE_GUIDE_DATA, const std::string& /*progress*/) \
  /* Buy mission tokens. */                                          \
  X(727, CG_BUY_TOKEN)                                               \
  /* Buy attack tokens. */                                           \
  X(728, CG_BUY_ATOKEN)                                              \
  /* SettingModel::switchConsumeConfirm with the new value. */       \
  X(729, CG_SET_CONSUME_CONFIRM, bool /*on*/)                        \
  /* The resource overview tab. */                                   \
  X(730, CG_RESOURCE_OVERALL_INFO)
// clang-format on

namespace zarn {

ZARN_CG_REQUESTS(HumanRequests, ZARN_HUMAN_CG_MESSAGES)

class HumanCGMessage {
public:
  ZARN_CG_MESSAGE_CLASS(ZARN_HUMAN_CG_MESSAGES)
};

}  // namespace zarn
