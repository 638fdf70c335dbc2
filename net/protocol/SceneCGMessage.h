// Requests of the scene family: the world map, its cities' players and
// mines, attacks, scouting, the revenge list and the world war.
#pragma once

#include <string>
#include <vector>

#include "data/WorldRecords.h"

namespace zarn {

class SceneCGMessage {
public:
  // 1151: the world screen opens.
  static void CG_ENTER_WORLD();
  // 1153: move the main city into a world city.
  static void CG_CITY_MOVE_IN(int cityId);
  // 1155, 1157: WorldModel::requestPlayerList / requestMineList.
  static void CG_CITY_PLAYER_LIST(int cityId, short page);
  static void CG_CITY_MINE_LIST(int cityId, short page);
  // 1159: attack a mine with formation 1, 2 or 3.
  static void CG_ATTACK_MINE_SPOT(bool mineIsFree, int cityId, const std::string& mineId, int formation);
  // 1161, 1162; no caller.
  static void CG_SET_WM_BONUS_POSITION(const std::vector<WorldMapBonusData>& bonuses);
  static void CG_DRAW_WM_BONUS(int value);
  // 1163: a listed player's attack button.
  static void CG_CITY_ATTACK_PLAYER(int cityId, long long playerId);
  // 1164: leave one's own mine.
  static void CG_DROP_MINE_SPOT(const std::string& mineId);
  // 1165: the revenge list.
  static void CG_REVENGE_LIST();
  // 1167: a revenge entry's attack button.
  static void CG_REVENGE_ATTACK(long long playerId);
  // 1168, 1170: scout a player or a mine.
  static void CG_SCOUT_PLAYER(long long playerId);
  static void CG_SCOUT_MINE(const std::string& mineId);
  // 1175: the world-war window opens.
  static void CG_WORLD_WAR_INFO();
  // 1177, 1179: a ranking page, from 0.
  static void CG_WORLD_WAR_HUMAN_RANK(short page);
  static void CG_WORLD_WAR_GUILD_RANK(short page);
};

}  // namespace zarn
