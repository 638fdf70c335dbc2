// Requests of the guild family: the guild list and searches, creation,
// joining and leaving, members, positions and applicants, the panels, the
// flag, the daily bonus, the store, technology, the log and the guild
// month card.
#pragma once

#include <string>

#include "net/protocol/CGMessage.h"

// clang-format off
#define ZARN_GUILD_CG_MESSAGES(X, CHECKED)                                                    \
  /* The create window, after its name and diamond checks. */                                 \
  X(1851, CG_CREATE_GUILD, const std::string& /*name*/, bool /*flag*/)                        \
  /* The flag selection window opens. */                                                      \
  X(1853, CG_GUILD_FLAG_INFO)                                                                 \
  /* A flag is chosen. */                                                                     \
  X(1855, CG_MODIFY_GUILD_FLAG, int /*flag*/)                                                 \
  /* The guild list opens, pages or refreshes. */                                             \
  X(1857, CG_GUILD_LIST, short /*page*/)                                                      \
  /* The list's search; the guild card. */                                                    \
  X(1859, CG_QUERY_GUILD_BY_NAME, const std::string& /*name*/)                                \
  /* The guild card. */                                                                       \
  X(1861, CG_QUERY_GUILD_BY_ID, long long /*guildId*/)                                        \
  /* The own-guild tab, the transfer and appointment callbacks. */                            \
  X(1863, CG_GUILD_MEMBER_LIST, long long /*guildId*/)                                        \
  /* GuildModel::openGuildRequest and the reply 1885 for the player. */                       \
  X(1865, CG_OPEN_GUILD_PANEL)                                                                \
  /* The daily reward button. */                                                              \
  X(1866, CG_DRAW_GUILD_DAILY_BONUS)                                                          \
  /* The notice editor's confirm. */                                                          \
  X(1870, CG_MODIFY_GUILD_DESC, const std::string& /*text*/)                                  \
  /* No caller. */                                                                            \
  X(1871, CG_MODIFY_GUILD_ANNOUNCEMENT, const std::string& /*text*/)                          \
  /* The own-guild tab. */                                                                    \
  X(1872, CG_GUILD_APPLICANT_LIST)                                                            \
  /* 1875: an applicant's accept and refuse buttons. */                                       \
  X(1874, CG_GUILD_APPLICANT_AGREE, long long /*playerId*/)                                   \
  X(1875, CG_GUILD_APPLICANT_REJECT, long long /*playerId*/)                                  \
  /* No caller. */                                                                            \
  X(1876, CG_OPEN_GUILD_MANAGE_PANEL)                                                         \
  /* The member window's transfer callback. */                                                \
  X(1883, CG_GUILD_LEADER_TRANSFER, long long /*playerId*/)                                   \
  /* The member window's appointment callback. */                                             \
  X(1884, CG_GUILD_APPOINT_POSITION, long long /*playerId*/, int /*position*/)                \
  /* The kick callback. */                                                                    \
  X(1886, CG_GUILD_DISMISS_MEMBER, long long /*playerId*/)                                    \
  /* The leave callback, which forgets the guild at once. */                                  \
  X(1888, CG_GUILD_QUIT)                                                                      \
  /* A list cell's or the guild card's apply button. */                                       \
  X(1890, CG_GUILD_APPLY_JOIN, long long /*guildId*/, const std::string& /*guildName*/)       \
  /* No caller. */                                                                            \
  X(1892, CG_GUILD_APPLY_JOIN_CANCEL, long long /*guildId*/)                                  \
  /* 1896; no caller. */                                                                      \
  X(1894, CG_GUILD_IMPEACH_PANEL)                                                             \
  X(1896, CG_GUILD_IMPEACH)                                                                   \
  /* The technology window opens. */                                                          \
  X(1897, CG_GUILD_TECH_LIST)                                                                 \
  /* A donation to a technology. */                                                           \
  X(1900, CG_GUILD_UPGRADE_TECH, int /*techId*/)                                              \
  /* The guild shop tab opens. */                                                             \
  X(1901, CG_OPEN_GUILD_STORE)                                                                \
  /* A shop cell's buy button. */                                                             \
  X(1903, CG_GUILD_STORE_BUY, int /*storeItemId*/)                                            \
  /* No caller. */                                                                            \
  X(1904, CG_SEARCH_GUILD, const std::string& /*text*/)                                       \
  /* The level box of the own-guild tab. */                                                   \
  X(1906, CG_MODIFY_GUILD_APPLY_LEVEL_LIMIT, int /*level*/)                                   \
  /* GuildModel::openGuildRequest. */                                                         \
  X(1908, CG_GUILD_MEMBER_PRIVILEGE)                                                          \
  /* The guild log opens (page 0). */                                                         \
  X(1911, CG_GUILD_EVENT_LIST, short /*page*/)                                                \
  /* The guild-card activity tab, the top-up window, the member card. */                      \
  X(1913, CG_GET_GUILD_MONTH_CARD)                                                            \
  /* The card-giving window's confirm. */                                                     \
  X(1915, CG_USE_GUILD_MONTH_CARD, long long /*memberId*/, const std::string& /*memberName*/)
// clang-format on

namespace zarn {

ZARN_CG_REQUESTS(GuildRequests, ZARN_GUILD_CG_MESSAGES)

class GuildCGMessage {
public:
  ZARN_CG_MESSAGE_CLASS(ZARN_GUILD_CG_MESSAGES)
};

}  // namespace zarn
