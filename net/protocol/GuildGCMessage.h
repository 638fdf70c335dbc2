// Replies and pushes of the guild family, in registration order; each reads
// what its handler of the same name in GuildHandler takes.
#pragma once

#include "net/protocol/GCMessage.h"

// clang-format off
#define ZARN_GUILD_GC_MESSAGES(X)               \
  X(1858, GC_GUILD_LIST)                        \
  X(1860, GC_QUERY_GUILD_BY_NAME)               \
  X(1862, GC_QUERY_GUILD_BY_ID)                 \
  X(1864, GC_GUILD_MEMBER_LIST)                 \
  X(1909, GC_GUILD_MEMBER_PRIVILEGE)            \
  X(1905, GC_SEARCH_GUILD)                      \
  X(1854, GC_GUILD_FLAG_INFO)                   \
  X(1856, GC_MODIFY_GUILD_FLAG)                 \
  X(1907, GC_MODIFY_GUILD_APPLY_LEVEL_LIMIT)    \
  X(1852, GC_CREATE_GUILD)                      \
  X(1868, GC_HAS_NOT_GUILD)                     \
  X(1869, GC_OPEN_GUILD_PANEL)                  \
  X(1867, GC_DRAW_GUILD_DAILY_BONUS)            \
  X(1873, GC_GUILD_APPLICANT_LIST)              \
  X(1891, GC_GUILD_APPLY_JOIN)                  \
  X(1893, GC_GUILD_APPLY_JOIN_CANCEL)           \
  X(1910, GC_GUILD_APPLICANT_INVALID)           \
  X(1877, GC_OPEN_GUILD_MANAGE_PANEL)           \
  X(1885, GC_GUILD_APPOINT_POSITION)            \
  X(1887, GC_GUILD_DISMISS_MEMBER)              \
  X(1889, GC_GUILD_QUIT)                        \
  X(1895, GC_GUILD_IMPEACH_PANEL)               \
  X(1902, GC_OPEN_GUILD_STORE)                  \
  X(1898, GC_GUILD_TECH_LIST)                   \
  X(1899, GC_GUILD_TECH_UPDATE)                 \
  X(1912, GC_GUILD_EVENT_LIST)                  \
  X(1914, GC_GET_GUILD_MONTH_CARD)
// clang-format on

namespace zarn {

// Rows are found by name, not position: GC_GUILD_LIST needs a static method GC_GUILD_LIST in
// GuildHandler, whose parameters decide what is read. Changing a handler's parameter list
// therefore changes how that message is read. The ids do not ascend, 1909 standing between 1864
// and 1905 for instance, so look for a free id across the whole list.
class GuildGCMessage {
public:
  // The list macro is handed over by name, so a row added above needs no second entry here. It
  // does need the GuildHandler method, and a row in GuildWire when it carries a new record.
  ZARN_GC_MESSAGE_CLASS(ZARN_GUILD_GC_MESSAGES)
};

}  // namespace zarn
