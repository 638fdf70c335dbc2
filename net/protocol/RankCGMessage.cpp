#include "net/protocol/RankCGMessage.h"

#include "net/protocol/CGMessage.h"

namespace zarn {

void RankCGMessage::CG_HUMAN_RANKING_LIST(short page) { sendRequest(2651, page); }

void RankCGMessage::CG_SELF_RANKING() { sendRequest(2653); }

void RankCGMessage::CG_HUMAN_RANKING_SEARCH(std::string playerName) { sendRequest(2655, playerName); }

void RankCGMessage::CG_GUILD_RANKING_LIST(short page) { sendRequest(2657, page); }

void RankCGMessage::CG_GUILD_RANKING_SEARCH(std::string guildName) { sendRequest(2659, guildName); }

void RankCGMessage::CG_HUMAN_TOTAL_STARS_RANKING_LIST(short page, short value) {
  sendRequest(2661, page, value);
}

void RankCGMessage::CG_HUMAN_DEV_DEGREE_RANKING_LIST(short page, short value) {
  sendRequest(2663, page, value);
}

void RankCGMessage::CG_GUILD_DEV_DEGREE_RANKING_LIST(short page, short value) {
  sendRequest(2665, page, value);
}

void RankCGMessage::CG_GUILD_3_DAYS_DEV_DEGREE_RANKING_LIST(short page, short value) {
  sendRequest(2667, page, value);
}

}  // namespace zarn
