// The campaign: the mission maps (summaries per tab and details), their
// cities with the enemies of each, the map that has just opened, and the
// target the mission map walks the player to next.
#pragma once

#include <map>
#include <vector>

#include "core/Singleton.h"
#include "data/MissionRecords.h"

namespace zarn {

class MissionModel : public Singleton<MissionModel> {
public:
  enum MapKind {
    kNormalMap = 1,
    kHardMap = 2,
  };

  using MapSimpleMap = std::map<int, MapSimpleInfoData>;
  using MapInfoMap = std::map<int, MapInfoData>;
  using CityMap = std::map<int, CityInfoData>;
  using NpcMap = std::map<int, std::vector<NpcInfoData>>;

  MissionModel() = default;
  ~MissionModel() override = default;

  // The full map list: the first record of a map id wins. A map whose open
  // flag turns on against the previous list becomes the newly opened map.
  void saveMissionMapList(const std::vector<MapSimpleInfoData>& maps);
  // Inserts or overwrites a map's details; the newly opened map has then
  // been seen.
  void addMapInfoData(const MapInfoData& map);
  // Inserts or overwrites the city and replaces its enemy list.
  void saveNpcList(const CityInfoData& city, const std::vector<NpcInfoData>& npcs);
  // Overwrite only: true when some city held the enemy.
  bool updateNpcData(const NpcInfoData& npc);
  // Map id order.
  static bool sortMapSimpleInfoData(const MapSimpleInfoData& a, const MapSimpleInfoData& b) {
    return a.mapId < b.mapId;
  }

  const MapSimpleMap& getMapSimpleInfoDatas() const { return m_mapSimpleInfos; }
  // The summaries of one tab (kNormalMap or kHardMap) by map id; empty for
  // another kind.
  const std::vector<MapSimpleInfoData>& getMapSimpleInfoDatasByKind(int kind) const;
  const MapSimpleInfoData* getMapSimpleInfoData(int mapId) const;
  const MapInfoMap& getMapInfoDatas() const { return m_mapInfos; }
  const MapInfoData* getMapInfoData(int mapId) const;
  const CityInfoData* getCityInfoData(int cityId) const;
  // The city's enemies in the server's order; an unknown city gives an
  // empty list that stays valid.
  const std::vector<NpcInfoData>& getNpcInfos(int cityId) const;
  // The first enemy of that id, cities in id order; null when none holds it.
  const NpcInfoData* getNpcData(int npcId) const;
  // The details of the map whose city list holds the city, or null.
  const MapInfoData* getMapDataByCityId(int cityId) const;
  // 0 when no map has opened since its details were last fetched.
  int getNewOpenMapId() const { return m_newOpenMapId; }

  // The target the mission map shows next (jumps from item tips and other
  // screens); each window that consumes a part resets it.
  void setOnShowNpcId(int difficulty, int mapId, int cityId, int npcId);

  int m_showDifficulty = 0;
  int m_showMapId = 0;
  int m_showCityId = 0;
  int m_showNpcId = 0;
  // The campaign windows' notes for the battle result: the attacked enemy,
  // whether it was passed before, the city the enemy window shows.
  int m_attackNpcId = 0;
  int m_attackNpcPassed = 0;
  int m_curCityId = 0;
  int m_value4 = 0;
  // The enemy whose row points the guide arrow; the enemy window resets it.
  int m_arrowNpcId = 0;

private:
  MapSimpleMap m_mapSimpleInfos;
  std::vector<MapSimpleInfoData> m_normalMaps;
  std::vector<MapSimpleInfoData> m_hardMaps;
  MapInfoMap m_mapInfos;
  CityMap m_cities;
  NpcMap m_npcs;
  int m_newOpenMapId = 0;
};

}  // namespace zarn
