// Replies and pushes of the officer (pet) family; each reads what its
// handler of the same name in PetHandler takes.
#pragma once

#include "net/protocol/GCMessage.h"

// clang-format off
#define ZARN_PET_GC_MESSAGES(X)  \
  X(952, GC_PET_LIST)            \
  X(953, GC_PET_INFO)            \
  X(955, GC_PET_DETAIL_INFO)     \
  X(959, GC_PET_TRAINING_LIST)   \
  X(965, GC_PET_ARRAY_UPDATE)
// clang-format on

namespace zarn {

class PetGCMessage {
public:
  ZARN_GC_MESSAGE_CLASS(ZARN_PET_GC_MESSAGES)
};

}  // namespace zarn
