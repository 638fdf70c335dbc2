// Requests of the scene family: the world map, its cities' players and
// mines, attacks, scouting, the revenge list and the world war.
#pragma once

#include <string>
#include <vector>

#include "data/WorldRecords.h"
#include "net/protocol/CGMessage.h"

// clang-format off
#define ZARN_SCENE_CG_MESSAGES(X, CHECKED)                                                         \
  /* The world screen opens. */                                                                    \
  X(1151, CG_ENTER_WORLD)                                                                          \
  /* Move the main city into a world city. */                                                      \
  X(1153, CG_CITY_MOVE_IN, int /*cityId*/)                                                         \
  /* 1157: WorldModel::requestPlayerList / requestMineList. */                                     \
  X(1155, CG_CITY_PLAYER_LIST, int /*cityId*/, short /*page*/)                                     \
  X(1157, CG_CITY_MINE_LIST, int /*mineGroupKey*/, short /*page*/)                                 \
  /* Attack a mine with formation 1, 2 or 3. */                                                    \
  X(1159, CG_ATTACK_MINE_SPOT, bool /*mineIsFree*/, int /*mineGroupKey*/,                          \
    const std::string& /*mineId*/, int /*formation*/)                                              \
  /* 1162; no caller. */                                                                           \
  X(1161, CG_SET_WM_BONUS_POSITION, const std::vector<WorldMapBonusData>& /*bonuses*/)             \
  X(1162, CG_DRAW_WM_BONUS, int /*value*/)                                                         \
  /* A listed player's attack button. */                                                           \
  X(1163, CG_CITY_ATTACK_PLAYER, int /*cityId*/, long long /*playerId*/)                           \
  /* Leave one's own mine. */                                                                      \
  X(1164, CG_DROP_MINE_SPOT, const std::string& /*mineId*/)                                        \
  /* The revenge list. */                                                                          \
  X(1165, CG_REVENGE_LIST)                                                                         \
  /* A revenge entry's attack button. */                                                           \
  X(1167, CG_REVENGE_ATTACK, long long /*playerId*/)                                               \
  /* 1170: scout a player or a mine. */                                                            \
  X(1168, CG_SCOUT_PLAYER, long long /*playerId*/)                                                 \
  X(1170, CG_SCOUT_MINE, const std::string& /*mineId*/)                                            \
  /* The world-war window opens. */                                                                \
  X(1175, CG_WORLD_WAR_INFO)                                                                       \
  /* 1179: a ranking page, from 0. */                                                              \
  X(1177, CG_WORLD_WAR_HUMAN_RANK, short /*page*/)                                                 \
  X(1179, CG_WORLD_WAR_GUILD_RANK, short /*page*/)
// clang-format on

namespace zarn {

ZARN_CG_REQUESTS(SceneRequests, ZARN_SCENE_CG_MESSAGES)

class SceneCGMessage {
public:
  ZARN_CG_MESSAGE_CLASS(ZARN_SCENE_CG_MESSAGES)
};

}  // namespace zarn
