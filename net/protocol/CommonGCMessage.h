// Replies and pushes of the common family; each reads what its handler of
// the same name in CommonHandler takes.
#pragma once

#include "net/protocol/GCMessage.h"

// clang-format off
#define ZARN_COMMON_GC_MESSAGES(X)  \
  X(502, GC_SYSTEM_MESSAGE)         \
  X(503, GC_WAITING_START)          \
  X(504, GC_WAITING_OVER)           \
  X(507, GC_PING)                   \
  X(510, GC_HANDSHAKE)              \
  X(511, GC_SHOW_OPTION_DLG)        \
  X(515, GC_GAME_SETTINGS)          \
  X(516, GC_BIG_TRUMPET)            \
  X(517, GC_GAME_LOGIC_ERROR)       \
  X(519, GC_GAME_NOTICE)            \
  X(521, GC_CLIENT_CRASH_INFO_RES)  \
  X(525, GC_SHOW_DLG)               \
  X(526, GC_CURRENCY_GOT_INFO)      \
  X(527, GC_OFFON_LIST)             \
  X(529, GC_CONTACT_INFO)
// clang-format on

namespace zarn {

class CommonGCMessage {
public:
  ZARN_GC_MESSAGE_CLASS(ZARN_COMMON_GC_MESSAGES)
};

}  // namespace zarn
