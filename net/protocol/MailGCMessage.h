// Replies of the mail family, in the order they register; each reads what
// its handler of the same name in MailHandler takes.
#pragma once

#include "net/protocol/GCMessage.h"

// clang-format off
#define ZARN_MAIL_GC_MESSAGES(X)  \
  X(1363, GC_OPEN_MAIL_PANEL)     \
  X(1352, GC_MAIL_LIST)           \
  X(1355, GC_READ_MAIL)           \
  X(1357, GC_SEND_MAIL)           \
  X(1359, GC_DEL_MAIL)
// clang-format on

namespace zarn {

class MailGCMessage {
public:
  ZARN_GC_MESSAGE_CLASS(ZARN_MAIL_GC_MESSAGES)
};

}  // namespace zarn
