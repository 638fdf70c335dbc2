// The mission-star contest: its page in the activity window (type 16) with
// the end time, the own place, the reward bands and a countdown, and the
// contest's paged rank window (module type 124) once it is over.
#pragma once

#include "data/ActivityRecords.h"
#include "ui/framework/BaseUIModule.h"
#include "ui/store/ActivityTab.h"
#include "ui/store/ActivityUi.h"

namespace zarn {

// A cell of the page's or the window's list: 600 wide, its height given,
// unless the layout's "size" says otherwise.
template <typename Self, typename Data>
class ActivityMissionCell : public ActivityRow<Self, Data> {
public:
  using ActivityRow<Self, Data>::ActivityRow;

protected:
  bool initCell(const char* owner, const char* path, float height);
};

// One band of ranks and its reward.
class ActivityMissionRankRewardItem : public ActivityMissionCell<ActivityMissionRankRewardItem, MissionStarRankBonusInfoData> {
public:
  static constexpr const char* CSDActivityMissionRankRewardItem =
      "csd/mainface/activity/activity_mission_reward_item.csb";
  using ActivityMissionCell::ActivityMissionCell;
  bool init() override { return initCell("ActivityMissionRankRewardItem", CSDActivityMissionRankRewardItem, 44); }
  void setData(const MissionStarRankBonusInfoData& band) override;
};

// One ranked player; a tap opens his card.
class ActivityMissionRankItem : public ActivityMissionCell<ActivityMissionRankItem, HumanStarRankData> {
public:
  static constexpr const char* CSDActivityMissionRankItem = "csd/mainface/activity/activity_mission_rank_item.csb";
  using ActivityMissionCell::ActivityMissionCell;
  bool init() override;
  void setData(const HumanStarRankData& row) override;
  void onClick(plat::Ref* sender);
};

class ActivityMissionTab : public ActivityTabBase {
public:
  static constexpr const char* CSDActivityMissionTab = "csd/mainface/activity/activity_mission_view.csb";
  static constexpr int kType = 16;
  using Grid = DataGrid<ActivityMissionRankRewardItem, MissionStarRankBonusInfoData>;

  ~ActivityMissionTab() override;
  bool init() override;
  void listResponder() override { m_responderIds = {kEventMissionStarRankInfo}; }
  void handleResponder(int id, ...) override;
  void show() override;
  void updateView() override;
  void updateTimer();
  void updateCust(float dt) { m_countdown.tick(dt); }
  void updateScroll(ActivityMissionRankRewardItem*);
  // While the contest runs the live list of the ranks window, after it the
  // contest's own.
  void onBtn(plat::Ref* sender);
  Grid* getGrid() const { return m_pGrid; }
  const activity_ui::Countdown& countdown() const { return m_countdown; }

private:
  Grid* m_pGrid = nullptr;
  activity_ui::Countdown m_countdown{
      this, {"txt_time", "active_timer_3", "ActivitySigninTabSC", false, "active_timer_4"}};
};

class ActivityMissionRankModule : public BaseUIModule {
public:
  static constexpr const char* CSDActivityMissionRankModule =
      "csd/mainface/activity/activity_mission_rank_view.csb";
  using Grid = DataGrid<ActivityMissionRankItem, HumanStarRankData>;

  ActivityMissionRankModule() : BaseUIModule(module::kActivityMissionRank) {}
  ~ActivityMissionRankModule() override;
  bool init() override;
  void listResponder() override { m_responderIds = {kEventMissionStarRankList}; }
  void handleResponder(int id, ...) override;
  void show() override;
  void remove() override { removeFromParent(); }
  virtual void updateView();
  void updatePageView();
  void updateScroll(ActivityMissionRankItem*);
  void onPrevClick(plat::Ref* sender);
  void onNextClick(plat::Ref* sender);
  void onClose(plat::Ref*) { remove(); }
  Grid* getGrid() const { return m_pGrid; }
  plat::Node* getFrame() const { return m_pFrame; }

private:
  plat::Node* m_pFrame = nullptr;
  Grid* m_pGrid = nullptr;
};

}  // namespace zarn
