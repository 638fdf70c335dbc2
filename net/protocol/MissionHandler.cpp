/*
 * Stores maps, cities and enemies in MissionModel, then raises events that mostly carry just an
 * id, so receivers look the data up in the model. That makes the order of store and dispatch
 * matter. Sweep results, city passes and state checks bypass the model and exist only as event
 * arguments.
 */
#include "net/protocol/MissionHandler.h"

#include "core/ResponderManager.h"
#include "data/MissionModel.h"

namespace zarn {

void MissionHandler::GC_MISSION_MAP_LIST(const std::vector<MapSimpleInfoData>& maps) {
  if (MissionModel* missions = MissionModel::Instance()) missions->saveMissionMapList(maps);
  ResponderManager::dispatch<kEventMissionMapList>();
}

void MissionHandler::GC_MISSION_MAP_INFO(const MapInfoData& map) {
  if (MissionModel* missions = MissionModel::Instance()) missions->addMapInfoData(map);
  ResponderManager::dispatch<kEventMissionMapInfo>(map.mapId);
}

void MissionHandler::GC_MISSION_NPC_LIST(const CityInfoData& city, const std::vector<NpcInfoData>& npcs) {
  // The server sends an empty list for a city it has nothing to show of;
  // the window keeps what it shows.
  if (npcs.empty()) return;
  // City and enemies are stored in one call, before the event that names only the city.
  if (MissionModel* missions = MissionModel::Instance()) missions->saveNpcList(city, npcs);
  ResponderManager::dispatch<kEventMissionNpcList>(city.cityId);
}

void MissionHandler::GC_MISSION_NPC(NpcInfoData& npc) {
  if (MissionModel* missions = MissionModel::Instance()) missions->updateNpcData(npc);
  // The pointer is to the caller's record, not the model's entry, so it is valid even when the
  // model holds no such enemy.
  ResponderManager::dispatch<kEventMissionNpc>(&npc);
}

void MissionHandler::GC_MISSION_ATTACKEND(int, bool, const std::vector<ItemBonusTemplateData>&) {}

void MissionHandler::GC_MISSION_SWEEPING(MissionSweepResultData& result) {
  // Nothing keeps the result after this call; a receiver that needs it later has to copy it.
  ResponderManager::dispatch<kEventMissionSweeping>(&result);
}

void MissionHandler::GC_MISSION_CITY_AWARD(bool, const std::vector<ItemBonusTemplateData>&) {
  // The event has no arguments, so a receiver learns neither the flag nor the bonuses from it.
  ResponderManager::dispatch<kEventMissionCityAward>();
}

void MissionHandler::GC_MISSION_MAP_AWARD(bool, const std::vector<ItemBonusTemplateData>&) {}

void MissionHandler::GC_MISSION_BUY_CHALLENGE_TIME(bool) {}

void MissionHandler::GC_MISSION_CITY_PASS(int, int cityId) {
  ResponderManager::dispatch<kEventMissionCityPass>(cityId);
}

void MissionHandler::GC_MISSION_STATE(bool first, bool second) {
  ResponderManager::dispatch<kEventMissionState>(first, second);
}

}  // namespace zarn
