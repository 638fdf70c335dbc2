// One technology's next level: what it needs (a free research queue, the
// institute's level, resources), its time and description, and the
// research button. Follows its technology's updates and the queues.
#pragma once

#include "data/TechRecords.h"
#include "ui/city/building/BuildingRows.h"
#include "ui/framework/BaseUIModule.h"

namespace zarn {

class TechDetailModule : public BaseUIModule {
public:
  static constexpr const char* CSDMainPop = "csd/panel/building/MainPop.csb";
  static constexpr const char* CSDTechDetailModule = "csd/panel/building/keji.csb";
  static constexpr short kTechQueue = 2;

  TechDetailModule();
  ~TechDetailModule() override = default;

  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override {}
  void remove() override { removeFromParent(); }
  bool init() override;
  void setData(const TechInfoData& record);

  void updateView();
  void updateQueueCheck();

  void onClose();
  void onUpgrade();
  void onBuyQueue();
  void onQueueLink();

  const TechInfoData& getData() const { return m_data; }
  plat::Node* getFrame() const { return m_pFrame; }
  PreQueueGrid* getQueueGrid() const { return m_pQueueGrid; }
  PreBuildingGrid* getBuildingGrid() const { return m_pBuildingGrid; }
  BuildingResGrid* getCostGrid() const { return m_pCostGrid; }

private:
  plat::Node* m_pFrame = nullptr;
  PreQueueGrid* m_pQueueGrid = nullptr;
  PreBuildingGrid* m_pBuildingGrid = nullptr;
  BuildingResGrid* m_pCostGrid = nullptr;
  TechInfoData m_data;
  int m_shownLevel = -1;
};

}  // namespace zarn
