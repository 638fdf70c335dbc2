// Requests of the guild family: the guild list and searches, creation,
// joining and leaving, members, positions and applicants, the panels, the
// flag, the daily bonus, the store, technology, the log and the guild
// month card.
#pragma once

#include <string>

namespace zarn {

class GuildCGMessage {
public:
  // 1851: the create window, after its name and diamond checks.
  static void CG_CREATE_GUILD(const std::string& name, bool flag);
  // 1853: the flag selection window opens.
  static void CG_GUILD_FLAG_INFO();
  // 1855: a flag is chosen.
  static void CG_MODIFY_GUILD_FLAG(int flag);
  // 1857: the guild list opens, pages or refreshes.
  static void CG_GUILD_LIST(short page);
  // 1859: the list's search; the guild card.
  static void CG_QUERY_GUILD_BY_NAME(const std::string& name);
  // 1861: the guild card.
  static void CG_QUERY_GUILD_BY_ID(long long guildId);
  // 1863: the own-guild tab, the transfer and appointment callbacks.
  static void CG_GUILD_MEMBER_LIST(long long guildId);
  // 1865: GuildModel::openGuildRequest and the reply 1885 for the player.
  static void CG_OPEN_GUILD_PANEL();
  // 1866: the daily reward button.
  static void CG_DRAW_GUILD_DAILY_BONUS();
  // 1870: the notice editor's confirm.
  static void CG_MODIFY_GUILD_DESC(const std::string& text);
  // 1871; no caller.
  static void CG_MODIFY_GUILD_ANNOUNCEMENT(const std::string& text);
  // 1872: the own-guild tab.
  static void CG_GUILD_APPLICANT_LIST();
  // 1874, 1875: an applicant's accept and refuse buttons.
  static void CG_GUILD_APPLICANT_AGREE(long long playerId);
  static void CG_GUILD_APPLICANT_REJECT(long long playerId);
  // 1876; no caller.
  static void CG_OPEN_GUILD_MANAGE_PANEL();
  // 1883: the member window's transfer callback.
  static void CG_GUILD_LEADER_TRANSFER(long long playerId);
  // 1884: the member window's appointment callback.
  static void CG_GUILD_APPOINT_POSITION(long long playerId, int position);
  // 1886: the kick callback.
  static void CG_GUILD_DISMISS_MEMBER(long long playerId);
  // 1888: the leave callback, which forgets the guild at once.
  static void CG_GUILD_QUIT();
  // 1890: a list cell's or the guild card's apply button.
  static void CG_GUILD_APPLY_JOIN(long long guildId, const std::string& guildName);
  // 1892; no caller.
  static void CG_GUILD_APPLY_JOIN_CANCEL(long long guildId);
  // 1894, 1896; no caller.
  static void CG_GUILD_IMPEACH_PANEL();
  static void CG_GUILD_IMPEACH();
  // 1897: the technology window opens.
  static void CG_GUILD_TECH_LIST();
  // 1900: a donation to a technology.
  static void CG_GUILD_UPGRADE_TECH(int techId);
  // 1901: the guild shop tab opens.
  static void CG_OPEN_GUILD_STORE();
  // 1903: a shop cell's buy button.
  static void CG_GUILD_STORE_BUY(int storeItemId);
  // 1904; no caller.
  static void CG_SEARCH_GUILD(const std::string& text);
  // 1906: the level box of the own-guild tab.
  static void CG_MODIFY_GUILD_APPLY_LEVEL_LIMIT(int level);
  // 1908: GuildModel::openGuildRequest.
  static void CG_GUILD_MEMBER_PRIVILEGE();
  // 1911: the guild log opens (page 0).
  static void CG_GUILD_EVENT_LIST(short page);
  // 1913: the guild-card activity tab, the top-up window, the member card.
  static void CG_GET_GUILD_MONTH_CARD();
  // 1915: the card-giving window's confirm.
  static void CG_USE_GUILD_MONTH_CARD(long long memberId, const std::string& memberName);
};

}  // namespace zarn
