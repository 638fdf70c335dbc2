// The time-queue list (type 35): one queue family per tab with its running
// jobs counting down, the busy and opened slot counts, buying a slot and
// finishing a job at once; and the explanation popup (type 36) it opens.
#pragma once

#include <cstdint>

#include "core/IResponder.h"
#include "data/PlayerRecords.h"
#include "ui/framework/BaseUIModule.h"
#include "ui/framework/DataGrid.h"

namespace plat {
class Ref;
}

namespace zarn {

class QueueListItem;
using QueueListGrid = DataGrid<QueueListItem, CdQueueInfoData>;

// One running job; its countdown runs on its own one-second schedule.
class QueueListItem : public IGridItem<QueueListGrid, CdQueueInfoData> {
public:
  static constexpr const char* CSDQueueItem = "csd/panel/queue/QueueItem.csb";
  static constexpr float kWidth = 608;
  static constexpr float kHeight = 147;
  static constexpr const char* kSchedule = "QueueListItemCountdown";

  static QueueListItem* create(QueueListGrid* grid) { return createCell<QueueListItem>(grid); }
  explicit QueueListItem(QueueListGrid* grid) : IGridItem(grid) {}
  bool init() override;
  void setData(const CdQueueInfoData& slot) override;
  void updateCustom(float dt);
  void onSpeedUp(plat::Ref* sender);

  int64_t getRemaining() const { return m_remaining; }
  bool isCounting() const { return m_counting; }

private:
  void drawCountdown();

  plat::Node* m_pNode = nullptr;
  int64_t m_remaining = 0;  // ms; 32 bits overflow past 24 days
  bool m_counting = false;
};

class QueueListModule : public BaseUIModule {
public:
  static constexpr const char* CSDQueueListMain = "csd/panel/queue/Main.csb";

  QueueListModule();
  ~QueueListModule() override = default;
  bool init() override;
  void initTabs();
  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override;
  void remove() override;

  // Ignored for the tab shown and numbers outside 1..4.
  virtual void showTab(int tab);
  void setTabSelected(int tab, bool selected);
  void updateView();
  // Appends the opened slots of the type with time left, in model order.
  static void updateQueue(short type, std::vector<CdQueueInfoData>& rows);
  void updateScroll(QueueListItem* item);
  // The queue type the current tab lists first (tab 0 lists type 1).
  short getCurrentCtype() const;
  int getCurTab() const { return m_curTab; }
  QueueListGrid* getGrid() const { return m_pGrid; }

  void onClose(plat::Ref* sender);
  void onGo(plat::Ref* sender);
  void onInfo(plat::Ref* sender);
  void onYesClick(plat::Ref* sender);

private:
  int m_curTab = 0;
  QueueListGrid* m_pGrid = nullptr;
};

class QueueTipsModule : public BaseUIModule {
public:
  static constexpr const char* CSDQueueTips = "csd/panel/queue/QueueTips.csb";

  QueueTipsModule();
  bool init() override;
  void listResponder() override { m_responderIds.clear(); }
  void handleResponder(int, ...) override {}
  void show() override {}
  void remove() override;
  void updateView() {}
};

}  // namespace zarn
