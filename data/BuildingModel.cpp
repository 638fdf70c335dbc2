/*
 * Keeps the player's buildings by type and lifts the numbers of the barracks and the repair
 * factory out of their JSON feature strings. A full list and a single update both store the record
 * first, then pass the stored copy to updateBuildingFeatureData(), which stamps it, reads the
 * feature and dispatches the change. The lock check rests on the level lookup, which answers 0 for
 * a building the player lacks.
 */
#include "data/BuildingModel.h"

#include <rapidjson/document.h>

#include <cfloat>
#include <cmath>

#include "core/ResponderManager.h"
#include "data/ModelUi.h"
#include "data/StoredTime.h"
#include "data/UpCheckModel.h"
#include "platform/Json.h"
#include "platform/Log.h"

namespace zarn {

namespace {

// A member of the wrong kind counts as missing: the field keeps its value.
void readInt(const rapidjson::Value& object, const char* key, int& field) {
  auto it = object.FindMember(key);
  if (it != object.MemberEnd() && it->value.IsInt()) field = it->value.GetInt();
}

void readRatio(const rapidjson::Value& object, const char* key, float& field) {
  auto it = object.FindMember(key);
  // IsNumber also takes whole numbers, so a ratio sent as 1 is read as 1.0.
  if (it == object.MemberEnd() || !it->value.IsNumber()) return;
  const double value = it->value.GetDouble();
  // A float cannot hold it; better the old ratio than an infinite one.
  if (!(std::fabs(value) <= FLT_MAX)) return;
  field = static_cast<float>(value);
}

// The feature object, or false when the text is empty, too long or not an
// object.
bool parseFeature(const std::string& text, short type, rapidjson::Document& doc) {
  // An empty text is an ordinary case and passes without a log line, unlike one that is too long.
  if (text.empty()) return false;
  if (text.size() > BuildingModel::kMaxFeatureLength) {
    plat::log("[BuildingModel] feature string of building %d is %zu bytes; not read", type, text.size());
    return false;
  }
  return plat::parseJsonObject(doc, text, "BuildingModel", "feature string of building " + std::to_string(type));
}

}  // namespace

void BuildingModel::saveBuildingDatas(const std::vector<BuildingInfoData>& buildings) {
  m_buildings.clear();
  m_groups.clear();
  for (const BuildingInfoData& building : buildings) {
    auto [it, added] = m_buildings.emplace(building.buildingType, building);
    if (!added) continue;
    if (building.groupCode != 0) m_groups[building.groupCode].push_back(building.buildingType);
    // Works on the map's copy, so the stamp lands on the record that getBuildingData() hands out.
    updateBuildingFeatureData(it->second);
  }
  // The change events sent from the loop see a partly filled map, and on a first load
  // isDataReady() is still false then. The headquarters event and the list checks below run on the
  // complete list.
  m_dataReady = true;
  ResponderManager::dispatch<kEventHeadquarters>();
  if (UpCheckModel* checks = UpCheckModel::Instance()) checks->updateListDatas();
}

void BuildingModel::updateBuildingData(const BuildingInfoData& building) {
  const int16_t type = building.buildingType;
  auto it = m_buildings.find(type);
  if (it == m_buildings.end()) {
    it = m_buildings.emplace(type, building).first;
  } else {
    // Compared before the record is overwritten, while the old level is still there: 3 to 4 shows
    // the tip, an equal or lower level does not, and neither does a building new to the map.
    if (building.level > it->second.level)
      ModelUi::showFormatTip("jianzao_building_level_up_tip", building.name,
                             static_cast<int>(building.level));
    it->second = building;
  }
  updateBuildingFeatureData(it->second);
  if (type == kHeadquarters) ResponderManager::dispatch<kEventHeadquarters>();
  if (type == kAirForceBase) ResponderManager::dispatch<kEventAirForceBase>();
}

void BuildingModel::updateBuildingFeatureData(BuildingInfoData& building) {
  building.storedTime = storedTimeNow();
  const int16_t type = building.buildingType;
  // These two types publish values outside their record. When the text is empty or cannot be
  // parsed, the values of the last readable one stay in force.
  if (type == kRepairFactory || type == kBarracks) {
    rapidjson::Document doc;
    if (parseFeature(building.featureStr, type, doc)) {
      if (type == kRepairFactory) {
        readInt(doc, "population", population);
        readRatio(doc, "repairCostRatio", repairCostRatio);
        readRatio(doc, "repairCdRatio", repairCdRatio);
      } else {
        readRatio(doc, "sellPriceRatio", sellPriceRatio);
      }
    }
  }
  // Sent for every type, whether or not a feature was read, because the stored record may have
  // changed in other fields.
  ResponderManager::dispatch<kEventBuildingChanged>(static_cast<int>(type));
}

// The pointer leads into the map. updateBuildingData() overwrites a record in place, so the
// pointer survives that, but saveBuildingDatas() and reset() end it.
const BuildingInfoData* BuildingModel::getBuildingData(short type) const {
  auto it = m_buildings.find(type);
  return it == m_buildings.end() ? nullptr : &it->second;
}

const std::vector<int16_t>* BuildingModel::getGroupData(short groupCode) const {
  auto it = m_groups.find(groupCode);
  return it == m_groups.end() ? nullptr : &it->second;
}

int BuildingModel::getBuildingLevel(short type) const {
  const BuildingInfoData* building = getBuildingData(type);
  // Not held and not built both read as 0, so a missing prerequisite fails any required level
  // above 0.
  return building ? building->level : 0;
}

std::string BuildingModel::buildingName(short type) const {
  if (const BuildingInfoData* building = getBuildingData(type)) return building->name;
  // Only the server names buildings; its type is all there is to show.
  return std::to_string(type);
}

bool BuildingModel::isBuildingLocked(const BuildingInfoData& building, bool showTip) const {
  for (const PreBuildingInfoData& pre : building.preBuildings) {
    // The first unmet prerequisite ends the search, so at most one tip appears. With level 3 held
    // and 5 required, a building at level 0 is locked, while one at level 2 gets the tip and still
    // returns false.
    if (getBuildingLevel(pre.buildingType) >= pre.level) continue;
    if (showTip) ModelUi::showFormatTip("building_unlock_tip", buildingName(pre.buildingType), pre.level);
    return building.level == 0;
  }
  return false;
}

// Sends no event; the feature values go back to 0 here because a later list without readable
// feature strings would not overwrite them.
void BuildingModel::reset() {
  m_buildings.clear();
  m_groups.clear();
  population = 0;
  repairCostRatio = 0.0f;
  repairCdRatio = 0.0f;
  sellPriceRatio = 0.0f;
  m_dataReady = false;
}

}  // namespace zarn
