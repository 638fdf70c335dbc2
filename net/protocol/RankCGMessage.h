// Requests of the rank family: one page of each ranking (pages count from
// 0), the player's own row and two searches.
#pragma once

#include <string>

#include "net/protocol/CGMessage.h"

// clang-format off
#define ZARN_RANK_CG_MESSAGES(X, CHECKED)                                             \
  /* The player tab opens or pages. */                                                \
  X(2651, CG_HUMAN_RANKING_LIST, short /*page*/)                                      \
  /* The player tab opens. */                                                         \
  X(2653, CG_SELF_RANKING)                                                            \
  /* No caller. */                                                                    \
  X(2655, CG_HUMAN_RANKING_SEARCH, std::string /*playerName*/)                        \
  /* The guild tab opens or pages. */                                                 \
  X(2657, CG_GUILD_RANKING_LIST, short /*page*/)                                      \
  /* No caller. */                                                                    \
  X(2659, CG_GUILD_RANKING_SEARCH, std::string /*guildName*/)                         \
  /* To 2667: their tabs open or page; the tabs always send 0 as the second value. */ \
  X(2661, CG_HUMAN_TOTAL_STARS_RANKING_LIST, short /*page*/, short /*value*/)         \
  X(2663, CG_HUMAN_DEV_DEGREE_RANKING_LIST, short /*page*/, short /*value*/)          \
  X(2665, CG_GUILD_DEV_DEGREE_RANKING_LIST, short /*page*/, short /*value*/)          \
  X(2667, CG_GUILD_3_DAYS_DEV_DEGREE_RANKING_LIST, short /*page*/, short /*value*/)
// clang-format on

namespace zarn {

ZARN_CG_REQUESTS(RankRequests, ZARN_RANK_CG_MESSAGES)

class RankCGMessage {
public:
  ZARN_CG_MESSAGE_CLASS(ZARN_RANK_CG_MESSAGES)
};

}  // namespace zarn
