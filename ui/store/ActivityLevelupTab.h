// The level-up rewards page (activity type 3): goal rows with up to three
// rewards and a claim button, and the activity's countdown.
#pragma once

#include "ui/store/ActivityTab.h"
#include "ui/store/ActivityUi.h"

namespace zarn {

// A goal row of the level-up and seven-day pages: title, three reward
// slots, the claim button under the page's type.
template <typename Self, int kType>
class ActivityClaimRow : public ActivityRow<Self> {
public:
  using ActivityRow<Self>::ActivityRow;
  void onClick(plat::Ref*) {
    AudioManager::playConfirmBtn();
    ActivityCGMessage::CG_GET_ACTIVITY_REWARD(kType, this->m_data.destId);
  }

protected:
  bool initClaimRow(const char* owner, const char* path) {
    if (!this->initRow(owner, path, 500, 205)) return false;
    DisplayUtil::AddClickEventListener(this->m_pNode, "btn_1", [this](plat::Ref* s) { onClick(s); });
    DisplayUtil::SetNodeVisible(this->m_pNode, "node_effect", false);
    return true;
  }
};

class ActivityLevelupItem : public ActivityClaimRow<ActivityLevelupItem, 3> {
public:
  static constexpr const char* CSDActivityLevelupItem = "csd/mainface/activity/activity_leveling_item.csb";
  using ActivityClaimRow::ActivityClaimRow;
  bool init() override { return initClaimRow("ActivityLevelupItem", CSDActivityLevelupItem); }
  void setData(const RewardDestInfoData& goal) override;
};

class ActivityLevelupTab : public ActivityListTab<ActivityLevelupItem> {
public:
  static constexpr const char* CSDActivityLevelupTab = "csd/mainface/activity/activity_leveling.csb";
  static constexpr int kType = 3;

  ActivityLevelupTab() : ActivityListTab({kType, true, "Node.btn_1", "ActivityLevelupTab"}) {}
  bool init() override { return initList("ActivityLevelupTab", CSDActivityLevelupTab, 1); }
  void updateView() override;
  void updateTimer() { startCountdown(m_countdown); }
  void updateCust(float dt) { m_countdown.tick(dt); }
  const activity_ui::Countdown& countdown() const { return m_countdown; }

private:
  activity_ui::Countdown m_countdown{this, {"txt_num", "active_timer_1", "ActivityLevelupTabSC", false}};
};

}  // namespace zarn
