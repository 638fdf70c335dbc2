#include "net/protocol/SceneCGMessage.h"

#include "net/protocol/CGMessage.h"
#include "net/protocol/SceneWire.h"

namespace zarn {

void SceneCGMessage::CG_ENTER_WORLD() { sendRequest(1151); }

void SceneCGMessage::CG_CITY_MOVE_IN(int cityId) { sendRequest(1153, cityId); }

void SceneCGMessage::CG_CITY_PLAYER_LIST(int cityId, short page) { sendRequest(1155, cityId, page); }

void SceneCGMessage::CG_CITY_MINE_LIST(int cityId, short page) { sendRequest(1157, cityId, page); }

void SceneCGMessage::CG_ATTACK_MINE_SPOT(bool mineIsFree, int cityId, const std::string& mineId,
                                         int formation) {
  sendRequest(1159, mineIsFree, cityId, mineId, formation);
}

void SceneCGMessage::CG_SET_WM_BONUS_POSITION(const std::vector<WorldMapBonusData>& bonuses) {
  sendRequest(1161, bonuses);
}

void SceneCGMessage::CG_DRAW_WM_BONUS(int value) { sendRequest(1162, value); }

void SceneCGMessage::CG_CITY_ATTACK_PLAYER(int cityId, long long playerId) {
  sendRequest(1163, cityId, playerId);
}

void SceneCGMessage::CG_DROP_MINE_SPOT(const std::string& mineId) { sendRequest(1164, mineId); }

void SceneCGMessage::CG_REVENGE_LIST() { sendRequest(1165); }

void SceneCGMessage::CG_REVENGE_ATTACK(long long playerId) { sendRequest(1167, playerId); }

void SceneCGMessage::CG_SCOUT_PLAYER(long long playerId) { sendRequest(1168, playerId); }

void SceneCGMessage::CG_SCOUT_MINE(const std::string& mineId) { sendRequest(1170, mineId); }

void SceneCGMessage::CG_WORLD_WAR_INFO() { sendRequest(1175); }

void SceneCGMessage::CG_WORLD_WAR_HUMAN_RANK(short page) { sendRequest(1177, page); }

void SceneCGMessage::CG_WORLD_WAR_GUILD_RANK(short page) { sendRequest(1179, page); }

}  // namespace zarn
