/*
 * Applies building replies to BuildingModel and raises events for the windows. Levy replies bypass
 * the model and reach listeners as pointers, while a defence repair only shows a notice.
 */
#include "net/protocol/BuildingHandler.h"

#include "core/LangManager.h"
#include "core/ResponderManager.h"
#include "data/BuildingModel.h"
#include "data/UpCheckModel.h"
#include "ui/framework/TipsPopupNotice.h"

namespace zarn {

void BuildingHandler::GC_SHOW_BUILDING_LIST(const std::vector<BuildingInfoData>& buildings) {
  if (BuildingModel* model = BuildingModel::Instance()) model->saveBuildingDatas(buildings);
  ResponderManager::dispatch<kEventShowBuildingList>();
}

void BuildingHandler::GC_BUILDING_UPDATE(const BuildingInfoData& building) {
  if (BuildingModel* model = BuildingModel::Instance()) model->updateBuildingData(building);
  const int type = building.buildingType;
  // One update raises two events, the second with the level as well. UpCheckModel receives the
  // building after both have been raised.
  ResponderManager::dispatch<kEventBuildingUpdate>(type);
  ResponderManager::dispatch<kEventBuildingLevel>(type, static_cast<int>(building.level));
  if (UpCheckModel* checks = UpCheckModel::Instance()) checks->updateBuildingLevelData(building);
}

void BuildingHandler::GC_REPAIR_DEFENSE(bool ok) {
  // A failed repair must not read as a success.
  TipsPopupNotice::ShowNotice(LangManager::getStr(ok ? "defense_repair_success" : "defense_repair_fail"));
}

void BuildingHandler::GC_REPAIR_CITY_DURATION(bool) {}

void BuildingHandler::GC_BUILDING_CD_UPDATE(const std::vector<BuildingCdInfoData>& timers) {
  if (BuildingModel* model = BuildingModel::Instance()) {
    BuildingModel::BuildingMap& buildings = model->getMutableBuildingDatas();
    for (const BuildingCdInfoData& timer : timers) {
      auto it = buildings.find(timer.buildingType);
      // Changes only the timer of buildings already in the map. Using find instead of operator[]
      // keeps an unknown type from adding a blank building. If a type appears twice, the last
      // timer wins.
      if (it != buildings.end()) it->second.timer = timer.timer;
    }
  }
  ResponderManager::dispatch<kEventBuildingCdUpdate>();
}

void BuildingHandler::GC_LEVY_RESOURCE_INFO(bool flag, std::vector<LevyResourceInfoData>& levies) {
  // The list is not stored, and listeners get the address of the caller's vector, so they must
  // copy whatever they want to keep.
  ResponderManager::dispatch<kEventLevyResourceInfo>(static_cast<int>(flag), &levies);
}

void BuildingHandler::GC_LEVY_RESOURCE(int first, int second, bool flag, LevyResourceInfoData& levy) {
  // As above, the pointer refers to the caller's record and must not be kept.
  ResponderManager::dispatch<kEventLevyResource>(first, second, static_cast<int>(flag), &levy);
}

}  // namespace zarn
