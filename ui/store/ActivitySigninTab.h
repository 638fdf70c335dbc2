// The sign-in page (activity type 5), a calendar whose today's cell signs
// in, and the seven-day login page (type 1), one claimable row per login
// day with the activity's countdown.
#pragma once

#include "ui/store/ActivityLevelupTab.h"
#include "ui/store/ActivityTab.h"
#include "ui/store/ActivityUi.h"

namespace zarn {

// Listens on the bus itself, so after a sign-in each cell refreshes its own marks without a refill
// of the grid.
class ActivitySigninItem : public ActivityRow<ActivitySigninItem> {
public:
  static constexpr const char* CSDActivitySigninItem = "csd/mainface/activity/activity_signin_item.csb";
  using ActivityRow::ActivityRow;
  bool init() override;
  void setData(const RewardDestInfoData& goal) override;
  void listResponder() override;
  void handleResponder(int id, ...) override;
  void onClick(plat::Ref* sender);
};

class ActivitySigninTab : public ActivityListTab<ActivitySigninItem> {
public:
  static constexpr const char* CSDActivitySigninTab = "csd/mainface/activity/activity_signin.csb";
  static constexpr int kType = 5;

  // The veil goes up in show before the request; the tutorial is pointed at a cell's Node.bg, and
  // the null log name keeps getItem silent.
  ActivitySigninTab() : ActivityListTab({kType, true, "Node.bg", nullptr}) {}
  bool init() override { return initList("ActivitySigninTab", CSDActivitySigninTab, 4); }
  void listResponder() override;
  void onOtherEvent(int id) override;
  // This page has no countdown, so a refill and a new scroll position are all it needs.
  void updateView() override { fillList(); }
};

class ActivitySevenLoginItem : public ActivityClaimRow<ActivitySevenLoginItem, 1> {
public:
  static constexpr const char* CSDActivitySevenLoginItem = "csd/mainface/activity/activity_seven_login_item.csb";
  using ActivityClaimRow::ActivityClaimRow;
  bool init() override { return initClaimRow("ActivitySevenLoginItem", CSDActivitySevenLoginItem); }
  void setData(const RewardDestInfoData& goal) override;
  // The next day to come.
  void turnOnEffectDay2() { DisplayUtil::SetNodeVisible(m_pNode, "node_effect_day2", true); }
};

class ActivitySevenLoginTab : public ActivityListTab<ActivitySevenLoginItem> {
public:
  static constexpr const char* CSDActivitySevenLoginTab = "csd/mainface/activity/activity_seven_login.csb";
  static constexpr int kType = 1;

  ActivitySevenLoginTab() : ActivityListTab({kType, true, "Node.btn_1", nullptr}) {}
  bool init() override { return initList("ActivitySevenLoginTab", CSDActivitySevenLoginTab, 1); }
  void updateView() override;
  void updateTimer() { startCountdown(m_countdown); }
  // Takes dt off the same remaining time as the countdown's own schedule, so calling it while that
  // runs makes the count go faster.
  void updateCust(float dt) { m_countdown.tick(dt); }
  const activity_ui::Countdown& countdown() const { return m_countdown; }

private:
  // With the last flag false the text widget stays visible at zero instead of being hidden. The
  // schedule key has to differ from others used on this page, because the count is stopped by that
  // key.
  activity_ui::Countdown m_countdown{this, {"txt_time", "active_timer", "ActivitySigninTabSC", false}};
};

}  // namespace zarn
