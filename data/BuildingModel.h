// The player's buildings, one per building type, their groups, and the
// values the barracks and the repair factory publish in their feature
// strings; answers whether a building is still locked by its prerequisites.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "data/BuildingRecords.h"

namespace zarn {

class BuildingModel : public Singleton<BuildingModel> {
public:
  enum BuildingType : int16_t {
    kHeadquarters = 1,
    kBarracks = 10,
    kRepairFactory = 11,
    kAirForceBase = 14,
  };
  // Far above any real feature string; longer ones are not read.
  static constexpr std::size_t kMaxFeatureLength = 65535;

  using BuildingMap = std::map<int16_t, BuildingInfoData>;
  using GroupMap = std::map<int16_t, std::vector<int16_t>>;

  BuildingModel() = default;
  ~BuildingModel() override = default;

  // The full list: the first record of a type wins; a repeated type changes
  // nothing, not even the groups.
  void saveBuildingDatas(const std::vector<BuildingInfoData>& buildings);
  // One building changed: overwritten, or inserted when new (groups stay).
  void updateBuildingData(const BuildingInfoData& building);
  // Stamps the record and reads its feature string (types 10 and 11).
  void updateBuildingFeatureData(BuildingInfoData& building);

  const BuildingInfoData* getBuildingData(short type) const;
  const BuildingMap& getBuildingDatas() const { return m_buildings; }
  BuildingMap& getMutableBuildingDatas() { return m_buildings; }
  const GroupMap& getGroupDatas() const { return m_groups; }
  // Types of one group in arrival order, or null.
  const std::vector<int16_t>* getGroupData(short groupCode) const;
  bool isDataReady() const { return m_dataReady; }

  // True for an unbuilt building with an unmet prerequisite; with showTip
  // the first unmet one is named ("building_unlock_tip") even when the
  // building already stands.
  bool isBuildingLocked(const BuildingInfoData& building, bool showTip) const;
  // The level the player's building of that type has, 0 when it has none.
  int getBuildingLevel(short type) const;

  void reset();

  // Feature values, read directly by the army, repair and recycle windows.
  int population = 0;            // the repair factory's "population"
  float repairCostRatio = 0.0f;  // "repairCostRatio"
  float repairCdRatio = 0.0f;    // "repairCdRatio"
  float sellPriceRatio = 0.0f;   // the barracks' "sellPriceRatio"

private:
  // The name a tip shows for a building type the player may not hold.
  std::string buildingName(short type) const;

  BuildingMap m_buildings;
  GroupMap m_groups;
  bool m_dataReady = false;
};

}  // namespace zarn
