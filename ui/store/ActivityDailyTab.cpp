/*
 * Draws the goal rows of the daily pages and runs their countdown. drawDaily turns a goal's state
 * into a mode, and onBtnClick acts on that stored mode, so what the button shows and what it does
 * agree. The page takes its remaining seconds from the model in updateView; after that process
 * lowers them frame by frame, with no further look at the model.
 */
#include "ui/store/ActivityDailyTab.h"

#include "core/LayerManager.h"
#include "core/ProcessManager.h"
#include "core/TimeUtil.h"
#include "ui/framework/ModuleManager.h"

namespace zarn {

template <typename Self>
bool ActivityDailyItem<Self>::initDaily(const char* owner, const char* path) {
  if (!this->initRow(owner, path, 500, 205)) return false;
  DisplayUtil::SetNodeVisible(this->m_pNode, "node_effect", false);
  DisplayUtil::AddClickEventListener(this->m_pNode, "btn_1", [this](plat::Ref* s) { onBtnClick(s); });
  return true;
}

template <typename Self>
void ActivityDailyItem<Self>::drawDaily(const RewardDestInfoData& goal, const char* titleKey, bool openTopsUp) {
  this->m_data = goal;
  plat::Node* root = this->m_pNode;
  DisplayUtil::SetTextString(root, "txt_title", LangManager::getFormatStr(titleKey, goal.destReqNum));
  // The shortfall stops at zero: 30 of 100 gives 70, and 120 of 100 gives 0, not -20.
  const int lack = goal.destGotNum < goal.destReqNum ? goal.destReqNum - goal.destGotNum : 0;
  DisplayUtil::SetTextString(root, "txt_lack", LangManager::getFormatStr("active_daily_need", lack));
  const char* title = "get";
  bool enabled = false;
  bool glow = false;
  bool lackShown = false;
  // The goal's own state comes first; openTopsUp matters just for a goal that is neither claimed
  // nor claimable. Caption, glow and button start as a disabled "get", which the last branch
  // keeps.
  if (goal.destState == activity_ui::kDestClaimed) {
    m_mode = kClaimed;
    title = "already_get";
  } else if (goal.destState == activity_ui::kDestClaimable) {
    m_mode = kClaimable;
    enabled = glow = true;
  } else if (openTopsUp) {
    m_mode = kTopUp;
    title = "charge";
    enabled = glow = lackShown = true;
  } else {
    m_mode = kNone;
    lackShown = true;
  }
  DisplayUtil::SetButtonTxt(root, "btn_1", LangManager::getStr(title));
  DisplayUtil::SetButtonEnabled(root, "btn_1", enabled, true, false);
  DisplayUtil::SetNodeVisible(root, "node_effect", glow);
  DisplayUtil::SetNodeVisible(root, "txt_lack", lackShown);
  activity_ui::drawRewardSlots(root, goal.bonusList);
}

template <typename Self>
void ActivityDailyItem<Self>::onBtnClick(plat::Ref*) {
  AudioManager::playConfirmBtn();
  // kClaimed and kNone match neither branch, so the press does nothing beyond the sound.
  if (m_mode == kTopUp) {
    if (ModuleManager* windows = ModuleManager::Instance())
      windows->showModuleInLayer(module::kCharge, LayerManager::PanelLv3Layer());
  } else if (m_mode == kClaimable) {
    claim();
  }
}

void ActivityDailyChargeItem::claim() {
  ActivityCGMessage::CG_GET_ACTIVITY_REWARD(ActivityDailyChargeTab::kType, m_data.destId);
}

void ActivityDailyCostItem::claim() {
  ActivityCGMessage::CG_GET_ACTIVITY_REWARD(ActivityDailyCostTab::kType, m_data.destId);
}

template <typename Row>
ActivityDailyTab<Row>::~ActivityDailyTab() {
  // Undoes the add in init; a page left registered would be ticked after its death.
  ProcessManager::remove(this);
}

template <typename Row>
bool ActivityDailyTab<Row>::init() {
  if (!this->initList(m_owner, m_path, 1)) return false;
  // The daily pages place their grid after each fill only.
  if (this->m_pGrid) this->m_pGrid->m_onResize = nullptr;
  ProcessManager::add(this);
  return true;
}

template <typename Row>
void ActivityDailyTab<Row>::updateView() {
  const ActivityModel* activities = ActivityModel::Instance();
  m_remaining = activities ? static_cast<float>(activities->openActivity.remaining) : 0.0f;
  if (m_remaining < 0) m_remaining = 0;
  m_accumulated = 0;
  drawTime();
  DisplayUtil::SetTextString(this->m_pContentNode, "txt_num",
                             activities ? LangManager::getFormatStr("active_daily_time", activities->openActivity.startText,
                                                              activities->openActivity.endText)
                                        : std::string());
  this->fillList();
}

template <typename Row>
void ActivityDailyTab<Row>::process(float dt) {
  if (m_remaining <= 0) return;
  // Fractions of a second are gathered over frames. A frame of 2.5 s removes one second and leaves
  // 1.5 gathered, so the next frame removes another even if it is short.
  m_accumulated += dt;
  if (m_accumulated < 1) return;
  m_accumulated -= 1;
  m_remaining -= 1;
  if (m_remaining < 0) m_remaining = m_accumulated = 0;
  drawTime();
}

template <typename Row>
void ActivityDailyTab<Row>::drawTime() {
  const std::string format = LangManager::getStr("active_daily_countdown");
  // updateView and process both clamp m_remaining at zero, since converting -1 or less to unsigned
  // long is undefined.
  DisplayUtil::SetTextString(this->m_pContentNode, "txt_time",
                             TimeUtil::GetFormatStrOfSeconds(format.c_str(), static_cast<unsigned long>(m_remaining)));
}

// The template bodies are in this file, so the instances that others link against must be made
// here.
template class ActivityDailyItem<ActivityDailyChargeItem>;
template class ActivityDailyItem<ActivityDailyCostItem>;
template class ActivityDailyTab<ActivityDailyChargeItem>;
template class ActivityDailyTab<ActivityDailyCostItem>;

}  // namespace zarn
