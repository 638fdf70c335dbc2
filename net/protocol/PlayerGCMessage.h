// Replies and pushes of the player family; each reads what its handler of
// the same name in PlayerHandler takes.
#pragma once

#include "net/protocol/GCMessage.h"

// clang-format off
#define ZARN_PLAYER_GC_MESSAGES(X)  \
  X(602, GC_PLAYER_LOGIN)           \
  X(605, GC_ROLE_LIST)              \
  X(607, GC_CREATE_ROLE)            \
  X(609, GC_SELECT_ROLE)            \
  X(613, GC_SCENE_INFO)             \
  X(614, GC_SCENE_INFO_UPDATE)      \
  X(616, GC_ENTER_SCENE)            \
  X(617, GC_FAILED_MSG)             \
  X(618, GC_NOTIFY_EXCEPTION)
// clang-format on

namespace zarn {

class PlayerGCMessage {
public:
  ZARN_GC_MESSAGE_CLASS(ZARN_PLAYER_GC_MESSAGES)
};

}  // namespace zarn
