#include "net/protocol/GuildCGMessage.h"

#include "net/protocol/CGMessage.h"

namespace zarn {

void GuildCGMessage::CG_CREATE_GUILD(const std::string& name, bool flag) { sendRequest(1851, name, flag); }

void GuildCGMessage::CG_GUILD_FLAG_INFO() { sendRequest(1853); }

void GuildCGMessage::CG_MODIFY_GUILD_FLAG(int flag) { sendRequest(1855, flag); }

void GuildCGMessage::CG_GUILD_LIST(short page) { sendRequest(1857, page); }

void GuildCGMessage::CG_QUERY_GUILD_BY_NAME(const std::string& name) { sendRequest(1859, name); }

void GuildCGMessage::CG_QUERY_GUILD_BY_ID(long long guildId) { sendRequest(1861, guildId); }

void GuildCGMessage::CG_GUILD_MEMBER_LIST(long long guildId) { sendRequest(1863, guildId); }

void GuildCGMessage::CG_OPEN_GUILD_PANEL() { sendRequest(1865); }

void GuildCGMessage::CG_DRAW_GUILD_DAILY_BONUS() { sendRequest(1866); }

void GuildCGMessage::CG_MODIFY_GUILD_DESC(const std::string& text) { sendRequest(1870, text); }

void GuildCGMessage::CG_MODIFY_GUILD_ANNOUNCEMENT(const std::string& text) { sendRequest(1871, text); }

void GuildCGMessage::CG_GUILD_APPLICANT_LIST() { sendRequest(1872); }

void GuildCGMessage::CG_GUILD_APPLICANT_AGREE(long long playerId) { sendRequest(1874, playerId); }

void GuildCGMessage::CG_GUILD_APPLICANT_REJECT(long long playerId) { sendRequest(1875, playerId); }

void GuildCGMessage::CG_OPEN_GUILD_MANAGE_PANEL() { sendRequest(1876); }

void GuildCGMessage::CG_GUILD_LEADER_TRANSFER(long long playerId) { sendRequest(1883, playerId); }

void GuildCGMessage::CG_GUILD_APPOINT_POSITION(long long playerId, int position) {
  sendRequest(1884, playerId, position);
}

void GuildCGMessage::CG_GUILD_DISMISS_MEMBER(long long playerId) { sendRequest(1886, playerId); }

void GuildCGMessage::CG_GUILD_QUIT() { sendRequest(1888); }

void GuildCGMessage::CG_GUILD_APPLY_JOIN(long long guildId, const std::string& guildName) {
  sendRequest(1890, guildId, guildName);
}

void GuildCGMessage::CG_GUILD_APPLY_JOIN_CANCEL(long long guildId) { sendRequest(1892, guildId); }

void GuildCGMessage::CG_GUILD_IMPEACH_PANEL() { sendRequest(1894); }

void GuildCGMessage::CG_GUILD_IMPEACH() { sendRequest(1896); }

void GuildCGMessage::CG_GUILD_TECH_LIST() { sendRequest(1897); }

void GuildCGMessage::CG_GUILD_UPGRADE_TECH(int techId) { sendRequest(1900, techId); }

void GuildCGMessage::CG_OPEN_GUILD_STORE() { sendRequest(1901); }

void GuildCGMessage::CG_GUILD_STORE_BUY(int storeItemId) { sendRequest(1903, storeItemId); }

void GuildCGMessage::CG_SEARCH_GUILD(const std::string& text) { sendRequest(1904, text); }

void GuildCGMessage::CG_MODIFY_GUILD_APPLY_LEVEL_LIMIT(int level) { sendRequest(1906, level); }

void GuildCGMessage::CG_GUILD_MEMBER_PRIVILEGE() { sendRequest(1908); }

void GuildCGMessage::CG_GUILD_EVENT_LIST(short page) { sendRequest(1911, page); }

void GuildCGMessage::CG_GET_GUILD_MONTH_CARD() { sendRequest(1913); }

void GuildCGMessage::CG_USE_GUILD_MONTH_CARD(long long memberId, const std::string& memberName) {
  sendRequest(1915, memberId, memberName);
}

}  // namespace zarn
