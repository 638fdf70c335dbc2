/*
 * Holds the layout loading shared by the activity pages, and the general page that lists goals
 * with a claim button each. A page is created first and then given its type, which decides the
 * request that show sends and the event it listens for. updateView copies the goals from the model
 * into the grid and stamps the rows with the type, which a tap sends back together with the goal's
 * id.
 */
#include "ui/store/ActivityNormalTab.h"

#include <cstdarg>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "net/protocol/ActivityCGMessage.h"

namespace zarn {

bool ActivityTabBase::initLayout(const char* owner, const char* path) {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = DisplayUtil::LoadLayout(path);
  // Callers must stop on false, because m_pContentNode is null then. The owner's name serves the
  // log alone.
  if (!m_pContentNode) {
    plat::log("[%s] create csd node of %s failed!!!", owner, path);
    return false;
  }
  addChild(m_pContentNode);
  return true;
}

std::vector<RewardDestInfoData> activityGoals() {
  const ActivityModel* activities = ActivityModel::Instance();
  return activities ? activities->getRewardDestList() : std::vector<RewardDestInfoData>();
}

bool ActivityNormalItem::init() {
  if (!initRow("ActivityNormalItem", CSDActivityNormalItem, 500, 205)) return false;
  DisplayUtil::AddClickEventListener(m_pNode, "btn_1", [this](plat::Ref* s) { onClick(s); });
  DisplayUtil::SetNodeVisible(m_pNode, "node_effect", false);
  return true;
}

void ActivityNormalItem::setData(const RewardDestInfoData& goal) {
  m_data = goal;
  DisplayUtil::SetNodeVisible(m_pNode, "node_effect", false);
  DisplayUtil::SetTextString(m_pNode, "txt_title", goal.destTitle);
  // Held at 0 or above: 3 of 10 gives 7, while 12 of 10 gives 0 rather than -2.
  const int lack = goal.destGotNum < goal.destReqNum ? goal.destReqNum - goal.destGotNum : 0;
  DisplayUtil::SetTextString(m_pNode, "txt_lack", LangManager::getFormatStr("active_daily_need", lack));
  activity_ui::drawRewardSlots(m_pNode, goal.bonusList);
  activity_ui::drawClaimButton(m_pNode, goal.destState);
  if (goal.destState == activity_ui::kDestClaimed || goal.destState == activity_ui::kDestClaimable)
    DisplayUtil::SetNodeVisible(m_pNode, "txt_lack", false);
  else if (goal.destState == activity_ui::kDestOpen)
    DisplayUtil::SetNodeVisible(m_pNode, "txt_lack", true);
  plat::log("[destReqNum / destGotNum] %d, %d", goal.destReqNum, goal.destGotNum);
}

void ActivityNormalItem::onClick(plat::Ref*) {
  AudioManager::playConfirmBtn();
  ActivityCGMessage::CG_GET_ACTIVITY_REWARD(m_claimType, m_data.destId);
}

ActivityNormalTab* ActivityNormalTab::create() {
  auto* tab = new ActivityNormalTab();
  if (!tab->init()) {
    delete tab;
    return nullptr;
  }
  tab->autorelease();
  return tab;
}

void ActivityNormalTab::setActivityId(int type) {
  m_shape.type = type;
  const ActivityModel* activities = ActivityModel::Instance();
  if (const ActivityInfoData* info = activities ? activities->getActivityInfoData(type) : nullptr)
    DisplayUtil::SetTextString(m_pContentNode, "title", info->name);
  // Registers here and not in init, because listResponder picks the event by m_shape.type, which
  // must be set first.
  ResponderManager::add(this);
}

void ActivityNormalTab::listResponder() {
  m_responderIds = {m_shape.type == kLimitedSpending ? kEventLimitedExpendInfo : kEventActivityInfo};
}

void ActivityNormalTab::onOtherEvent(int id) {
  if (id == kEventLimitedExpendInfo && m_shape.type == kLimitedSpending) updateView();
}

void ActivityNormalTab::show() {
  if (m_shape.type == kLimitedSpending)
    ActivityCGMessage::CG_LIMITED_EXPEND_INFO();
  else
    ActivityListTab::show();
}

void ActivityNormalTab::updateView() {
  const std::vector<RewardDestInfoData> goals = activityGoals();
  plat::log("[ ActivityNormalTab::updateView]%d", static_cast<int>(goals.size()));
  if (m_pGrid) {
    m_pGrid->setDatas(goals);
    // The rows are there once setDatas has run. Their claim type must be set before a tap, since
    // onClick sends it to name the activity.
    for (ActivityNormalItem* row : m_pGrid->getItems()) row->setClaimType(m_shape.type);
  }
  updateScroll(nullptr);
  updateTimer();
}

}  // namespace zarn
