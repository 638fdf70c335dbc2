// The production window: how many more units of an owned soldier type to
// make, with their cost, time, population and the production queue's state.
#pragma once

#include "data/SoldierRecords.h"
#include "ui/city/army/ArmyCountModule.h"
#include "ui/city/building/BuildingRows.h"

namespace zarn {

struct SoldierTemplate;

class BuildArmyModule : public ArmyQueueCountModule {
public:
  static constexpr const char* CSDBuildArmyModule = "csd/panel/building/Shengchan.csb";

  BuildArmyModule();
  ~BuildArmyModule() override = default;

  bool init() override;
  void setData(const SoldierDetailInfoData& soldier);

  int getMaxCount() const;
  static int getMaxCountByCur(int resId, int perUnit, const SoldierTemplate* row);
  bool checkResOk();
  void updateView() override;
  void updateQueueCheck() override;
  void onToBingying();

  void onAddQueueClick();
  void onYesClick();

};

}  // namespace zarn
