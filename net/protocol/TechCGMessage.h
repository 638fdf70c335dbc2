// Requests of the technology family: the list and an upgrade.
#pragma once

#include "net/protocol/CGMessage.h"

// clang-format off
#define ZARN_TECH_CG_MESSAGES(X, CHECKED)                              \
  /* The research institute's technology tab opens. */                 \
  X(2451, CG_TECH_LIST)                                                \
  /* The detail window's upgrade button, after TechModel::preCheck. */ \
  X(2454, CG_TECH_UPGRADE, int /*techType*/)
// clang-format on

namespace zarn {

ZARN_CG_REQUESTS(TechRequests, ZARN_TECH_CG_MESSAGES)

class TechCGMessage {
public:
  ZARN_CG_MESSAGE_CLASS(ZARN_TECH_CG_MESSAGES)
};

}  // namespace zarn
