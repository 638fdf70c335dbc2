// What the scene family's replies do: store the world map, the paged lists
// of a city's players and mines, the revenge list and the world war in the
// world model, and hand scouting results to the world screens as events.
#pragma once

#include <string>
#include <vector>

#include "data/WorldRecords.h"

namespace zarn {

class SceneHandler {
public:
  // 1152: counts the reply, stores the five parts in order; raises 1152.
  static void GC_WORLD_INFO(const WorldSelfInfoData& self, const std::vector<WorldCityInfoData>& cities,
                            const std::vector<WorldWeakAllianceInfoData>& weakAlliances,
                            const std::vector<WorldOutputUpCityInfoData>& outputUpCities,
                            const std::vector<SelfMineInfoData>& selfMines);
  // 1154: raises 1154, then the "world_move_success_tip" toast.
  static void GC_CITY_MOVE_IN();
  // 1156, 1158: a page of a city's players or of a mine group's mines;
  // raises its id.
  static void GC_CITY_PLAYER_LIST(int cityId, short page, short total,
                                  const std::vector<CityHumanData>& players);
  static void GC_CITY_MINE_LIST(int key, short page, short total,
                                const std::vector<CityMineInfoData>& mines);
  // 1166: replaces the revenge list; raises 1166.
  static void GC_REVENGE_LIST(short value, const std::vector<CityHumanData>& list);
  // 1160, read and dropped
  static void GC_WM_BONUS_LIST(const std::vector<WorldMapBonusData>&);
  // 1169: raises 1169 with (const char* name, int level, int, int power,
  // resource list*, troop*, defence list*), valid during the dispatch only.
  static void GC_SCOUT_PLAYER(long long playerId, const std::string& name, int level, int value, int power,
                              std::vector<ResourceInfoData>& resources, TroopSimpleInfoData& troop,
                              std::vector<DefenseSimpleInfoData>& defenses);
  // 1171: raises 1171 with (const char* name, int level, int, int power,
  // resource*, troop*).
  static void GC_SCOUT_MINE(const std::string& mineId, const std::string& name, int level, int value,
                            int power, ResourceInfoData& resource, int, TroopSimpleInfoData& troop);
  // 1172: a listed player's protection time; raises 1172 with the id (int64).
  static void GC_CITY_PLAYER_UPDATE(long long playerId, int protectTime);
  // 1173: a listed mine's protection time; raises 1173 with the id (const char*).
  static void GC_CITY_MINE_UPDATE(const std::string& mineId, int protectTime);
  // 1174: raises 1174; the values are not used.
  static void GC_ATTACK_MINE_SUCCESS(int, const std::string&);
  // 1176: the world-war season; raises 1176.
  static void GC_WORLD_WAR_INFO(const std::string& text, short openTipValue1, short openTipValue2,
                                int secondsLeft, int score, int rank,
                                const std::vector<WorldWarHumanBonusData>& humanBonus, int guildScore,
                                int guildRank, const std::vector<WorldWarGuildBonusData>& guildBonus);
  // 1178, 1180: a ranking page with the page count at the shared page
  // size; raises its id.
  static void GC_WORLD_WAR_HUMAN_RANK(short page, int total, const std::vector<WorldWarHumanRankData>& rows);
  static void GC_WORLD_WAR_GUILD_RANK(short page, int total, const std::vector<WorldWarGuildRankData>& rows);
};

}  // namespace zarn
