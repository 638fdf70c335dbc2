// Replies and pushes of the scene family; each reads what its handler of
// the same name in SceneHandler takes.
#pragma once

#include "net/protocol/GCMessage.h"

// clang-format off
#define ZARN_SCENE_GC_MESSAGES(X)   \
  X(1152, GC_WORLD_INFO)            \
  X(1154, GC_CITY_MOVE_IN)          \
  X(1156, GC_CITY_PLAYER_LIST)      \
  X(1158, GC_CITY_MINE_LIST)        \
  X(1166, GC_REVENGE_LIST)          \
  X(1160, GC_WM_BONUS_LIST)         \
  X(1169, GC_SCOUT_PLAYER)          \
  X(1171, GC_SCOUT_MINE)            \
  X(1172, GC_CITY_PLAYER_UPDATE)    \
  X(1173, GC_CITY_MINE_UPDATE)      \
  X(1174, GC_ATTACK_MINE_SUCCESS)   \
  X(1176, GC_WORLD_WAR_INFO)        \
  X(1178, GC_WORLD_WAR_HUMAN_RANK)  \
  X(1180, GC_WORLD_WAR_GUILD_RANK)
// clang-format on

namespace zarn {

class SceneGCMessage {
public:
  ZARN_GC_MESSAGE_CLASS(ZARN_SCENE_GC_MESSAGES)
};

}  // namespace zarn
