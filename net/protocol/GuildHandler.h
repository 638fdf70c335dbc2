// What the guild family's replies do: they fill the guild model and the
// player record's guild id and name, open and close the guild windows and
// raise events.
#pragma once

#include <string>
#include <vector>

#include "data/BaseData.h"
#include "data/GuildRecords.h"
#include "ui/framework/ModuleType.h"

namespace zarn {

class GuildHandler {
public:
  // The guild window (and what 1869 and 1885 look for) and the welcome
  // window of a player without a guild.
  static constexpr int kGuildModule = module::kGuild;
  static constexpr int kNoGuildModule = module::kGuildHello;

  // 1858: the page and the total number of guilds; raises 200009.
  static void GC_GUILD_LIST(short page, short total, const std::vector<GuildData>& guilds);
  // 1860, 1862: raise 200009, and their own id when something was found.
  static void GC_QUERY_GUILD_BY_NAME(const std::vector<GuildData>& guilds);
  static void GC_QUERY_GUILD_BY_ID(const std::vector<GuildData>& guilds);
  // 1864: raises 200009.
  static void GC_GUILD_MEMBER_LIST(long long guildId, const std::vector<GuildMemberData>& members);
  // 1909
  static void GC_GUILD_MEMBER_PRIVILEGE(const std::vector<KeyValuePairIntData>& privileges);
  // 1905: a toast when nothing was found.
  static void GC_SEARCH_GUILD(bool found);
  // 1854
  static void GC_GUILD_FLAG_INFO(const std::vector<GuildFlagInfo>& flags);
  // 1856, 1907: a refusal keeps the old value and shows a toast.
  static void GC_MODIFY_GUILD_FLAG(bool success, int flag);
  static void GC_MODIFY_GUILD_APPLY_LEVEL_LIMIT(bool success, int level);
  // 1852: the new guild's panel is asked for.
  static void GC_CREATE_GUILD();
  // 1868: the welcome window of a player without a guild.
  static void GC_HAS_NOT_GUILD();
  // 1869: the own guild's panel; opens the guild window when it is closed.
  static void GC_OPEN_GUILD_PANEL(const GuildPanelData& panel);
  // 1867
  static void GC_DRAW_GUILD_DAILY_BONUS(const std::vector<KeyValuePairIntData>& money,
                                        const std::vector<KeyValuePairIntData>& items);
  // 1873
  static void GC_GUILD_APPLICANT_LIST(const std::vector<GuildApplicantData>& applicants);
  // 1891: the guild applied to joins the applied-to list.
  static void GC_GUILD_APPLY_JOIN(const std::string& guildName);
  // 1893, read and dropped
  static void GC_GUILD_APPLY_JOIN_CANCEL(long long guildId);
  // 1910: raises 1910 with (long long player id).
  static void GC_GUILD_APPLICANT_INVALID(long long playerId);
  // 1877
  static void GC_OPEN_GUILD_MANAGE_PANEL(const GuildManageData& manage);
  // 1885: for the player, a fresh panel while the guild window is open;
  // for another, 1885 with (long long player id, int position).
  static void GC_GUILD_APPOINT_POSITION(long long playerId, int position);
  // 1887: the player was dismissed, or another member left the list.
  static void GC_GUILD_DISMISS_MEMBER(long long playerId, const std::string& name);
  // 1889
  static void GC_GUILD_QUIT(bool success);
  // 1895
  static void GC_GUILD_IMPEACH_PANEL(const std::string& leaderName, int value, const std::string& text);
  // 1902: the spendable contribution and the store goods.
  static void GC_OPEN_GUILD_STORE(int contribution, const std::vector<GuildStoreItemData>& items);
  // 1898
  static void GC_GUILD_TECH_LIST(const std::vector<GuildTechInfoData>& techs);
  // 1899: overwrite only; raises 1899 with (int technology id) either way.
  static void GC_GUILD_TECH_UPDATE(const GuildTechInfoData& tech);
  // 1912
  static void GC_GUILD_EVENT_LIST(short page, short value, const std::vector<GuildEventData>& events);
  // 1914: the number of guild month cards held.
  static void GC_GET_GUILD_MONTH_CARD(short count);
};

}  // namespace zarn
