// Replies and pushes of the quest family; each reads what its handler of
// the same name in QuestHandler takes.
#pragma once

#include "net/protocol/GCMessage.h"

// clang-format off
#define ZARN_QUEST_GC_MESSAGES(X)    \
  X(1452, GC_GROWUP_QUEST_LIST)      \
  X(1453, GC_GROWUP_QUEST_UPDATE)    \
  X(1454, GC_REMOVE_QUEST)           \
  X(1458, GC_DAILY_QUEST_LIST)       \
  X(1459, GC_DAILY_QUEST_UPDATE)     \
  X(1462, GC_ACTIVITY_QUEST_LIST)    \
  X(1463, GC_ACTIVITY_QUEST_UPDATE)
// clang-format on

namespace zarn {

class QuestGCMessage {
public:
  ZARN_GC_MESSAGE_CLASS(ZARN_QUEST_GC_MESSAGES)
};

}  // namespace zarn
