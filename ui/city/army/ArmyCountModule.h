// The base of the army's count windows (production, recycling, repair,
// disband): one owned soldier record, the chosen count and its maximum; the
// plus, minus and slider controls; redraws on the currency and population
// bits of 110000 and the queue line on 852.
#pragma once

#include <functional>

#include "data/SoldierRecords.h"
#include <vector>

#include "ui/city/army/ArmyCount.h"
#include "ui/city/building/BuildingRows.h"
#include "ui/framework/BaseUIModule.h"

namespace zarn {

struct SoldierTemplate;

class ArmyCountModule : public BaseUIModule {
public:
  explicit ArmyCountModule(ModuleType type) : BaseUIModule(type) {}

  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override {}
  void remove() override;

  virtual void updateView() = 0;
  virtual void updateQueueCheck() = 0;
  void updateSilder();
  void updateForPropChange(int mask);

  void onClose();
  void onInfoClick();
  void onAddNumClick();
  void onSubNumClick();
  void onSliderChange(int percent);
  void onQueueLinkClick();

  int getChosenCount() const { return m_count.chosen; }
  int getMaximum() const { return m_count.maximum; }
  plat::Node* getFrame() const { return m_pFrame; }

protected:
  // Plus, minus, slider, "btn_info" and the "txt_queue" link of the content.
  void wireControls();
  const SoldierTemplate* templateRow() const;
  // The checks of a count that takes resources, a queue and population, in
  // this order: short resources toast shortTip (and open help page
  // helpPage when above 0); no idle slot of queueType toasts busyTip; with
  // a maximum, a count above 0 is sent and the window closes; without one
  // the barracks question comes and the window stays.
  void confirmCount(bool resOk, const char* shortTip, int helpPage, short queueType, const char* busyTip,
                    const std::function<void()>& send);

  plat::Node* m_pFrame = nullptr;
  SoldierDetailInfoData m_soldier;
  army::CountChooser m_count;
};

// A count window in the big frame with a queue row and cost rows under the
// content's "node_list" (production, repair).
class ArmyQueueCountModule : public ArmyCountModule {
public:
  static constexpr const char* CSDMainPop = "csd/panel/building/MainPop.csb";
  using ArmyCountModule::ArmyCountModule;
  PreQueueGrid* getQueueGrid() const { return m_pQueueGrid; }
  BuildingResGrid* getCostGrid() const { return m_pCostGrid; }

protected:
  // The frame, the content, both grids, "panel_stop" below, the frame's
  // close button and the content's buttons enabled.
  bool initQueueWindow(const char* logName, const char* contentPath, std::initializer_list<const char*> buttons);
  // The one queue row, then the cost rows right below it.
  void showQueueAndCosts(short queueType, int64_t time, const std::vector<ResourceInfoData>& costs);

  PreQueueGrid* m_pQueueGrid = nullptr;
  BuildingResGrid* m_pCostGrid = nullptr;
};

}  // namespace zarn
