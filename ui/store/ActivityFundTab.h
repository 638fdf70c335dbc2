// The grow fund (activity type 13) and power fund (type 14) pages: an offer
// bought once with real money, its figures, and goal rows claimable once
// reached.
#pragma once

#include <string>

#include "ui/store/ActivityLevelupTab.h"
#include "ui/store/ActivityTab.h"
#include "ui/store/ActivityUi.h"

namespace zarn {

// A grow fund row: the layout comes with the first goal it gets (the first
// goal of the list, id -99, has its own) and stays when the row is reused.
class ActivityGrowFundItem : public ActivityClaimRow<ActivityGrowFundItem, 13> {
public:
  static constexpr const char* CSDActivityGrowFundItemFirst = "csd/mainface/activity/activity_growfund_item_1.csb";
  static constexpr const char* CSDActivityGrowFundItem = "csd/mainface/activity/activity_growfund_item.csb";
  static constexpr int kFirstGoal = -99;
  using ActivityClaimRow::ActivityClaimRow;
  bool init() override;
  void setData(const RewardDestInfoData& goal) override;
  // The layout the row was built with, or null before its first goal.
  const char* getLayoutPath() const { return m_layoutPath; }

private:
  const char* m_layoutPath = nullptr;
};

class ActivityPowerFundItem : public ActivityClaimRow<ActivityPowerFundItem, 14> {
public:
  static constexpr const char* CSDActivityPowerFundItem = "csd/mainface/activity/activity_powerfund_item.csb";
  using ActivityClaimRow::ActivityClaimRow;
  bool init() override;
  void setData(const RewardDestInfoData& goal) override;
};

template <typename Row>
class ActivityFundTab : public ActivityListTab<Row> {
public:
  struct Fund {
    int type;
    int event;  // the fund's message
    ActivityModel::InvestFund ActivityModel::*values;
    const char* owner;
    const char* path;
    bool showsPower;
  };

  explicit ActivityFundTab(const Fund& fund)
      : ActivityListTab<Row>({fund.type, true, "Node.btn_1", nullptr}), m_fund(fund) {}
  bool init() override;
  void listResponder() override { this->m_responderIds = {m_fund.event}; }
  void onOtherEvent(int id) override {
    if (id == m_fund.event) updateView();
  }
  void show() override;
  void updateView() override;
  void onBtnGet(plat::Ref* sender);

private:
  const ActivityModel::InvestFund* values() const;

  Fund m_fund;
};

class ActivityGrowFundTab : public ActivityFundTab<ActivityGrowFundItem> {
public:
  static constexpr const char* CSDActivityGrowFundTab = "csd/mainface/activity/activity_growfund.csb";
  static constexpr int kType = 13;
  ActivityGrowFundTab();
};

class ActivityPowerFundTab : public ActivityFundTab<ActivityPowerFundItem> {
public:
  static constexpr const char* CSDActivityPowerFundTab = "csd/mainface/activity/activity_powerfund.csb";
  static constexpr int kType = 14;
  ActivityPowerFundTab();
};

namespace activity_ui {
// A price as the player pays it: its decimals kept, trailing zeros cut
// ("29.99", "29.5", "30").
std::string priceText(float price);
}  // namespace activity_ui

}  // namespace zarn
