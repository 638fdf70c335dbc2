// Replies and pushes of the chat family; each reads what its handler of the
// same name in ChatHandler takes.
#pragma once

#include "net/protocol/GCMessage.h"

// clang-format off
#define ZARN_CHAT_GC_MESSAGES(X)  \
  X(1054, GC_CHAT_MSG)            \
  X(1056, GC_VOICE_CHAT)          \
  X(1062, GC_BLACK_LIST)          \
  X(1066, GC_ADDRESSBOOK_LIST)
// clang-format on

namespace zarn {

class ChatGCMessage {
public:
  ZARN_GC_MESSAGE_CLASS(ZARN_CHAT_GC_MESSAGES)
};

}  // namespace zarn
