// Requests of the rank family: one page of each ranking (pages count from
// 0), the player's own row and two searches.
#pragma once

#include <string>

namespace zarn {

class RankCGMessage {
public:
  // 2651: the player tab opens or pages.
  static void CG_HUMAN_RANKING_LIST(short page);
  // 2653: the player tab opens.
  static void CG_SELF_RANKING();
  // 2655; no caller.
  static void CG_HUMAN_RANKING_SEARCH(std::string playerName);
  // 2657: the guild tab opens or pages.
  static void CG_GUILD_RANKING_LIST(short page);
  // 2659; no caller.
  static void CG_GUILD_RANKING_SEARCH(std::string guildName);
  // 2661 to 2667: their tabs open or page; the tabs always send 0 as the
  // second value.
  static void CG_HUMAN_TOTAL_STARS_RANKING_LIST(short page, short value);
  static void CG_HUMAN_DEV_DEGREE_RANKING_LIST(short page, short value);
  static void CG_GUILD_DEV_DEGREE_RANKING_LIST(short page, short value);
  static void CG_GUILD_3_DAYS_DEV_DEGREE_RANKING_LIST(short page, short value);
};

}  // namespace zarn
