// The generic list page: the limited spending activity (type 12) and every
// activity type without a page of its own. Rows show a goal's title, what
// is still missing, up to three rewards and the claim button; the page
// counts the activity down.
#pragma once

#include "ui/store/ActivityTab.h"
#include "ui/store/ActivityUi.h"

namespace zarn {

class ActivityNormalItem : public ActivityRow<ActivityNormalItem> {
public:
  static constexpr const char* CSDActivityNormalItem = "csd/mainface/activity/activity_daily_cost_item.csb";
  using ActivityRow::ActivityRow;
  bool init() override;
  void setData(const RewardDestInfoData& goal) override;
  void setClaimType(int type) { m_claimType = type; }
  void onClick(plat::Ref* sender);

private:
  int m_claimType = 0;
};

class ActivityNormalTab : public ActivityListTab<ActivityNormalItem> {
public:
  static constexpr const char* CSDActivityNormalTab = "csd/mainface/activity/activity_leveling.csb";
  static constexpr int kLimitedSpending = 12;

  ActivityNormalTab() : ActivityListTab({0, false, "Node.btn_1", "ActivityNormalTab"}) {}
  static ActivityNormalTab* create();
  bool init() override { return initList("ActivityNormalTab", CSDActivityNormalTab, 1, false); }
  // Once, right after create: the type decides the event listened to.
  void setActivityId(int type);
  int getActivityId() const { return m_shape.type; }
  void listResponder() override;
  void onOtherEvent(int id) override;
  void show() override;
  void updateView() override;
  void updateTimer() { startCountdown(m_countdown); }
  void updateCust(float dt) { m_countdown.tick(dt); }
  const activity_ui::Countdown& countdown() const { return m_countdown; }

private:
  activity_ui::Countdown m_countdown{this, {"txt_num", "active_timer_1", "ActivityLevelupTabSC", true}};
};

}  // namespace zarn
