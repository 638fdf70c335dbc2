// Replies and pushes of the human family; each reads what its handler of
// the same name in HumanHandler takes.
#pragma once

#include "net/protocol/GCMessage.h"

// clang-format off
#define ZARN_HUMAN_GC_MESSAGES(X)       \
  X(701, GC_HUMAN_DETAIL_INFO)          \
  X(707, GC_PROPERTY_CHANGED_NUMBER)    \
  X(708, GC_PROPERTY_CHANGED_STRING)    \
  X(712, GC_GET_OPENED_FUNC_LIST)       \
  X(718, GC_OTHER_ROLE_INFO)            \
  X(720, GC_COLLECT_SALARY)             \
  X(722, GC_LOAD_NEWBIE_GUIDE_DATA)     \
  X(724, GC_SAVE_NEWBIE_GUIDE_DATA)     \
  X(731, GC_RESOURCE_OVERALL_INFO)      \
  X(732, GC_SPECIAL_GUIDE_TRIGGERED)
// clang-format on

namespace zarn {

class HumanGCMessage {
public:
  ZARN_GC_MESSAGE_CLASS(ZARN_HUMAN_GC_MESSAGES)
};

}  // namespace zarn
