// Replies of the rank family, in the order they register; each reads what
// its handler of the same name in RankHandler takes.
#pragma once

#include "net/protocol/GCMessage.h"

// clang-format off
#define ZARN_RANK_GC_MESSAGES(X)                       \
  X(2652, GC_HUMAN_RANKING_LIST)                       \
  X(2654, GC_SELF_RANKING)                             \
  X(2656, GC_HUMAN_RANKING_SEARCH_NO_EXIST)            \
  X(2658, GC_GUILD_RANKING_LIST)                       \
  X(2660, GC_GUILD_RANKING_SEARCH_NO_EXIST)            \
  X(2662, GC_HUMAN_TOTAL_STARS_RANKING_LIST)           \
  X(2664, GC_HUMAN_DEV_DEGREE_RANKING_LIST)            \
  X(2666, GC_GUILD_DEV_DEGREE_RANKING_LIST)            \
  X(2668, GC_GUILD_3_DAYS_DEV_DEGREE_RANKING_LIST)
// clang-format on

namespace zarn {

class RankGCMessage {
public:
  ZARN_GC_MESSAGE_CLASS(ZARN_RANK_GC_MESSAGES)
};

}  // namespace zarn
