// Replies and pushes of the login-box family; each reads what its handler of the
// same name in CloginHandler takes.
#pragma once

#include "net/protocol/GCMessage.h"

// clang-format off
#define ZARN_CLOGIN_GC_MESSAGES(X) \
  X(2252, GC_SHOW_CLOGIN_PANEL)   \
  X(2254, GC_OPEN_CLOGIN_BOX)     \
  X(2256, GC_REFRESH_CLOGIN_LOG)
// clang-format on

namespace zarn {

class CloginGCMessage {
public:
  ZARN_GC_MESSAGE_CLASS(ZARN_CLOGIN_GC_MESSAGES)
};

}  // namespace zarn
