// The daily charge (activity type 9) and daily cost (type 10) pages: goal
// rows on what the player tops up or spends today, the activity's time
// span, and a countdown ticked by the frame loop so it keeps counting while
// another page is shown.
#pragma once

#include "core/IProcess.h"
#include "ui/store/ActivityTab.h"
#include "ui/store/ActivityUi.h"

namespace zarn {

// A daily goal row; its button tops up, claims or does nothing by mode.
template <typename Self>
class ActivityDailyItem : public ActivityRow<Self> {
public:
  enum Mode { kNone = 0, kClaimed = 1, kClaimable = 2, kTopUp = 3 };
  using ActivityRow<Self>::ActivityRow;
  int getMode() const { return m_mode; }
  void onBtnClick(plat::Ref* sender);

protected:
  bool initDaily(const char* owner, const char* path);
  // titleKey formats the required amount; an open goal tops up when the
  // row says so, else shows a disabled "get".
  void drawDaily(const RewardDestInfoData& goal, const char* titleKey, bool openTopsUp);
  virtual void claim() = 0;

  int m_mode = kNone;
};

class ActivityDailyChargeItem : public ActivityDailyItem<ActivityDailyChargeItem> {
public:
  using ActivityDailyItem::ActivityDailyItem;
  bool init() override { return initDaily("ActivityDailyChargeItem", "csd/mainface/activity/activity_daily_charge_item.csb"); }
  void setData(const RewardDestInfoData& goal) override { drawDaily(goal, "active_daily_charge_title", true); }

private:
  void claim() override;
};

class ActivityDailyCostItem : public ActivityDailyItem<ActivityDailyCostItem> {
public:
  using ActivityDailyItem::ActivityDailyItem;
  bool init() override { return initDaily("ActivityDailyCostItem", "csd/mainface/activity/activity_daily_cost_item.csb"); }
  void setData(const RewardDestInfoData& goal) override { drawDaily(goal, "active_daily_cost_title", false); }

private:
  void claim() override;
};

// The page: the model's remaining seconds (not their arrival time) lowered
// by at most one second a frame, so a stall catches up a second a frame.
template <typename Row>
class ActivityDailyTab : public ActivityListTab<Row>, public IProcess {
public:
  ActivityDailyTab(int type, const char* owner, const char* path)
      : ActivityListTab<Row>({type, true, "Node.btn_1", nullptr}), m_owner(owner), m_path(path) {}
  ~ActivityDailyTab() override;
  bool init() override;
  void process(float dt) override;
  void updateView() override;
  float remaining() const { return m_remaining; }

private:
  void drawTime();

  const char* m_owner;
  const char* m_path;
  float m_remaining = 0;
  float m_accumulated = 0;
};

class ActivityDailyChargeTab : public ActivityDailyTab<ActivityDailyChargeItem> {
public:
  static constexpr int kType = 9;
  ActivityDailyChargeTab()
      : ActivityDailyTab(kType, "ActivityDailyChargeTab", "csd/mainface/activity/activity_daily_charge.csb") {}
};

class ActivityDailyCostTab : public ActivityDailyTab<ActivityDailyCostItem> {
public:
  static constexpr int kType = 10;
  ActivityDailyCostTab()
      : ActivityDailyTab(kType, "ActivityDailyCostTab", "csd/mainface/activity/activity_daily_cost.csb") {}
};

}  // namespace zarn
