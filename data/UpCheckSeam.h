// Where the upgrade checks hear that a building or an officer changed and
// re-evaluate their marks. The upgrade-check model connects both when it is
// created; until then a change re-evaluates nothing (and logs nothing: the
// updates arrive on every login).
#pragma once

#include <functional>
#include <utility>

#include "data/BuildingRecords.h"
#include "data/PetRecords.h"

namespace zarn {

class UpCheckSeam {
public:
  // UpCheckModel::updateBuildingLevelData(building)
  using BuildingLevelChanged = std::function<void(const BuildingInfoData& building)>;
  // UpCheckModel::updatePetData(officer)
  using PetChanged = std::function<void(const PetData& officer)>;

  static void setUpdateBuildingLevelData(BuildingLevelChanged hook) { s_building = std::move(hook); }
  static void setUpdatePetData(PetChanged hook) { s_pet = std::move(hook); }

  static void updateBuildingLevelData(const BuildingInfoData& building) {
    if (s_building) s_building(building);
  }
  static void updatePetData(const PetData& officer) {
    if (s_pet) s_pet(officer);
  }

private:
  static inline BuildingLevelChanged s_building;
  static inline PetChanged s_pet;
};

}  // namespace zarn
