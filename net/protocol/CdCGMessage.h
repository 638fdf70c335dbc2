// Requests of the time-queue family.
#pragma once

#include "net/protocol/CGMessage.h"

// clang-format off
#define ZARN_CD_CG_MESSAGES(X, CHECKED)                                                                \
  /* Finish a queue slot's remaining time (the queue list's speed-up, the world city's clear button */ \
  /* with (4, 0)). */                                                                                  \
  X(853, CG_KILL_CD_TIME, short /*queueType*/, short /*slotIndex*/)                                    \
  /* Open a further slot; PlayerModel::buyCdQueue sends it. */                                         \
  X(854, CG_ADD_CD, short /*queueType*/, short /*slotIndex*/)
// clang-format on

namespace zarn {

ZARN_CG_REQUESTS(CdRequests, ZARN_CD_CG_MESSAGES)

class CdCGMessage {
public:
  ZARN_CG_MESSAGE_CLASS(ZARN_CD_CG_MESSAGES)
};

}  // namespace zarn
