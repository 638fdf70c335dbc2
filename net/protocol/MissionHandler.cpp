#include "net/protocol/MissionHandler.h"

#include "core/ResponderManager.h"
#include "data/MissionModel.h"

namespace zarn {

void MissionHandler::GC_MISSION_MAP_LIST(const std::vector<MapSimpleInfoData>& maps) {
  if (MissionModel* missions = MissionModel::Instance()) missions->saveMissionMapList(maps);
  ResponderManager::dispatch(3152);
}

void MissionHandler::GC_MISSION_MAP_INFO(const MapInfoData& map) {
  if (MissionModel* missions = MissionModel::Instance()) missions->addMapInfoData(map);
  ResponderManager::dispatch(3154, map.mapId);
}

void MissionHandler::GC_MISSION_NPC_LIST(const CityInfoData& city, const std::vector<NpcInfoData>& npcs) {
  // The server sends an empty list for a city it has nothing to show of;
  // the window keeps what it shows.
  if (npcs.empty()) return;
  if (MissionModel* missions = MissionModel::Instance()) missions->saveNpcList(city, npcs);
  ResponderManager::dispatch(3156, city.cityId);
}

void MissionHandler::GC_MISSION_NPC(NpcInfoData& npc) {
  if (MissionModel* missions = MissionModel::Instance()) missions->updateNpcData(npc);
  ResponderManager::dispatch(3163, &npc);
}

void MissionHandler::GC_MISSION_ATTACKEND(int, bool, const std::vector<ItemBonusTemplateData>&) {}

void MissionHandler::GC_MISSION_SWEEPING(MissionSweepResultData& result) {
  ResponderManager::dispatch(3169, &result);
}

void MissionHandler::GC_MISSION_CITY_AWARD(bool, const std::vector<ItemBonusTemplateData>&) {
  ResponderManager::dispatch(3164);
}

void MissionHandler::GC_MISSION_MAP_AWARD(bool, const std::vector<ItemBonusTemplateData>&) {}

void MissionHandler::GC_MISSION_BUY_CHALLENGE_TIME(bool) {}

void MissionHandler::GC_MISSION_CITY_PASS(int, int cityId) { ResponderManager::dispatch(3170, cityId); }

void MissionHandler::GC_MISSION_STATE(bool first, bool second) {
  ResponderManager::dispatch(3172, first, second);
}

}  // namespace zarn
