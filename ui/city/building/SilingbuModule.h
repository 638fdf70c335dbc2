// The headquarters popup (type 15): the construct tab, the code-break job
// (tab 2, while game function 184 is open) and the resource overview (tab
// 3) whose rows open a breakdown (type 110).
#pragma once

#include <cstdint>

#include "data/PlayerRecords.h"
#include "ui/city/building/BuildingBaseModule.h"
#include "ui/framework/DataGrid.h"

namespace plat {
class Ref;
}

namespace zarn {

class SilingbuModule : public BuildingBaseModule {
public:
  static constexpr int kMeritFunc = 184;
  SilingbuModule();
  void initTabs() override;
  plat::Node* getTabView(int tab) override;
  // Tab 2 only while function 184 is open (its tip otherwise); tabs 2 and 3
  // ask the server again each time they are shown.
  void showTab(int tab) override;
  void updateGameFuncView() override;
};

// The code-break job: started in one of two modes, collected when it ends.
class ActivityMeritTab : public BaseUIModule {
public:
  static constexpr const char* CSDCodeBreak = "csd/panel/building/code_break.csb";
  static constexpr const char* kSchedule = "ActivityMeritTabSC";

  ActivityMeritTab();
  bool init() override;
  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override;
  void remove() override {}
  virtual void updateView();
  void updateCust(float dt);

  void onBtn1(plat::Ref* sender);
  void onBtn2(plat::Ref* sender);
  void onBtn2_1(plat::Ref* sender);
  void onBtnGet(plat::Ref* sender);

  int64_t getLeft() const { return m_left; }
  int getNoticeState() const { return m_noticeState; }

private:
  int64_t m_left = 0;  // ms; 32 bits overflow past 24 days
  int m_noticeState = 0;
};

class ResManagerItem;
using ResManagerGrid = DataGrid<ResManagerItem, ResourceOverallInfoData>;

class ResManagerItem : public IGridItem<ResManagerGrid, ResourceOverallInfoData> {
public:
  static constexpr const char* CSDResSummaryItem = "csd/panel/building/res_summary_item.csb";
  static ResManagerItem* create(ResManagerGrid* grid) { return createCell<ResManagerItem>(grid); }
  explicit ResManagerItem(ResManagerGrid* grid) : IGridItem(grid) {}
  bool init() override;
  void setData(const ResourceOverallInfoData& record) override;
  void onGet(plat::Ref* sender);

private:
  plat::Node* m_pNode = nullptr;
};

// The resource overview: one row per resource.
class ResManagerTab : public BaseUIModule {
public:
  static constexpr const char* CSDResSummaryView = "csd/panel/building/res_summary_view.csb";

  ResManagerTab();
  bool init() override;
  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override;
  void remove() override;
  virtual void updateView();
  void updateScroll(ResManagerItem* item);
  ResManagerGrid* getGrid() const { return m_pGrid; }

private:
  ResManagerGrid* m_pGrid = nullptr;
};

// One resource's breakdown (type 110).
class ResDetailModule : public BaseUIModule {
public:
  static constexpr const char* CSDResSummaryInfo = "csd/panel/building/res_summary_info.csb";

  ResDetailModule();
  bool init() override;
  void listResponder() override { m_responderIds.clear(); }
  void handleResponder(int, ...) override {}
  void show() override {}
  void remove() override;
  void setData(const ResourceOverallInfoData& record);
  plat::Node* getInfo() const { return m_pInfo; }

private:
  ResourceOverallInfoData m_data;
  plat::Node* m_pInfo = nullptr;
};

}  // namespace zarn
