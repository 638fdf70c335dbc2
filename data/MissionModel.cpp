/*
 * Stores the campaign in maps keyed by id and answers lookups with pointers and references into
 * them, null or an empty list standing for an unknown id. Each full map list rebuilds the
 * summaries and the two tab lists together, while map details, cities and enemies are filled by
 * separate calls. The newly opened map links the two: saveMissionMapList sets it and
 * addMapInfoData clears it.
 */
#include "data/MissionModel.h"

#include <algorithm>
#include <utility>

#include "data/RecordStore.h"

namespace zarn {

namespace {

// Returned by reference, so they must outlive each call.
const std::vector<MapSimpleInfoData> kNoMaps;
const std::vector<NpcInfoData> kNoNpcs;

}  // namespace

void MissionModel::saveMissionMapList(const std::vector<MapSimpleInfoData>& maps) {
  const MapSimpleMap previous = std::move(m_mapSimpleInfos);
  // A moved-from map has no guaranteed content, so it is cleared before refilling.
  m_mapSimpleInfos.clear();
  m_normalMaps.clear();
  m_hardMaps.clear();
  for (const MapSimpleInfoData& map : maps) {
    // A repeated id would put a second card for one map on its tab.
    if (!m_mapSimpleInfos.emplace(map.mapId, map).second) continue;
    auto before = previous.find(map.mapId);
    // Map 5 locked before and open now gives 5; a map new to the list does not count, so the first
    // list sets nothing. If several open at once, the last in the list wins.
    if (before != previous.end() && !before->second.open && map.open) m_newOpenMapId = map.mapId;
    if (map.difficulty == kNormalMap) m_normalMaps.push_back(map);
    if (map.difficulty == kHardMap) m_hardMaps.push_back(map);
  }
  std::sort(m_normalMaps.begin(), m_normalMaps.end(), sortMapSimpleInfoData);
  std::sort(m_hardMaps.begin(), m_hardMaps.end(), sortMapSimpleInfoData);
}

void MissionModel::addMapInfoData(const MapInfoData& map) {
  updateRecord(m_mapInfos, map, [](const MapInfoData& m) { return m.mapId; });
  if (map.mapId == m_newOpenMapId) m_newOpenMapId = 0;
}

void MissionModel::saveNpcList(const CityInfoData& city, const std::vector<NpcInfoData>& npcs) {
  updateRecord(m_cities, city, [](const CityInfoData& c) { return c.cityId; });
  m_npcs.insert_or_assign(city.cityId, npcs);
}

bool MissionModel::updateNpcData(const NpcInfoData& npc) {
  bool found = false;
  for (auto& [cityId, npcs] : m_npcs) {
    for (NpcInfoData& held : npcs) {
      if (held.npcId != npc.npcId) continue;
      // No early exit: each city holding the id gets the new record.
      held = npc;
      found = true;
    }
  }
  return found;
}

const std::vector<MapSimpleInfoData>& MissionModel::getMapSimpleInfoDatasByKind(int kind) const {
  if (kind == kNormalMap) return m_normalMaps;
  if (kind == kHardMap) return m_hardMaps;
  return kNoMaps;
}

const MapSimpleInfoData* MissionModel::getMapSimpleInfoData(int mapId) const {
  auto it = m_mapSimpleInfos.find(mapId);
  return it == m_mapSimpleInfos.end() ? nullptr : &it->second;
}

const MapInfoData* MissionModel::getMapInfoData(int mapId) const {
  auto it = m_mapInfos.find(mapId);
  return it == m_mapInfos.end() ? nullptr : &it->second;
}

const CityInfoData* MissionModel::getCityInfoData(int cityId) const {
  auto it = m_cities.find(cityId);
  return it == m_cities.end() ? nullptr : &it->second;
}

const std::vector<NpcInfoData>& MissionModel::getNpcInfos(int cityId) const {
  auto it = m_npcs.find(cityId);
  return it == m_npcs.end() ? kNoNpcs : it->second;
}

const NpcInfoData* MissionModel::getNpcData(int npcId) const {
  for (const auto& [cityId, npcs] : m_npcs)
    for (const NpcInfoData& npc : npcs)
      if (npc.npcId == npcId) return &npc;
  return nullptr;
}

const MapInfoData* MissionModel::getMapDataByCityId(int cityId) const {
  // Searches the city lists inside the map details, not m_cities, so a city known only from
  // saveNpcList is not found.
  for (const auto& [mapId, map] : m_mapInfos)
    for (const CityInfoData& city : map.cities)
      if (city.cityId == cityId) return &map;
  return nullptr;
}

void MissionModel::setOnShowNpcId(int difficulty, int mapId, int cityId, int npcId) {
  m_showDifficulty = difficulty;
  m_showMapId = mapId;
  m_showCityId = cityId;
  m_showNpcId = npcId;
}

}  // namespace zarn
