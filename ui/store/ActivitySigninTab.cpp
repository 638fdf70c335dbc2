/*
 * Draws the sign-in calendar and the seven-day login list. A calendar cell compares its goal's
 * destId with the signed days in ActivityModel: up to that number it is received, and one above it
 * is today's while the activity's badge is on. Tapping today's cell sends the request and clears
 * the badge; on kEventSignDaily the cells and the page's day number update separately. The login
 * page fills its grid, marks one row and starts its countdown.
 */
#include "ui/store/ActivitySigninTab.h"

#include <cstdarg>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/LayerManager.h"
#include "data/ItemModel.h"
#include "data/PetModel.h"
#include "data/template/EconomyTemplates.h"
#include "net/protocol/ActivityCGMessage.h"
#include "ui/framework/ModuleManager.h"
#include "ui/shell/GuideManager.h"
#include "ui/store/ItemTipsModule.h"

namespace zarn {
namespace {

// Gives -1 without a model, so that no goal counts as signed; code looking for today's cell at
// days + 1 also tests the badge, which is then false.
int signedDays() {
  const ActivityModel* activities = ActivityModel::Instance();
  return activities ? activities->signDays : -1;
}

// The sign-in activity's badge: something is waiting; false when it is not
// in the list.
bool signinWaiting() {
  const ActivityModel* activities = ActivityModel::Instance();
  const ActivityInfoData* info = activities ? activities->getActivityInfoData(ActivitySigninTab::kType) : nullptr;
  return info && info->badge;
}

// Looks at the first reward only; null for an empty list, another kind of reward or an id without
// a template.
const ItemTemplate* itemOf(const RewardDestInfoData& goal) {
  if (goal.bonusList.empty() || goal.bonusList.front().kind != activity_ui::kRewardItem) return nullptr;
  const auto* table = ItemTemplate::Instance();
  return table ? table->get(goal.bonusList.front().id) : nullptr;
}

}  // namespace

bool ActivitySigninItem::init() {
  if (!initRow("ActivitySigninItem", CSDActivitySigninItem, 121, 158)) return false;
  DisplayUtil::AddClickEventListener(m_pNode, "bg", [this](plat::Ref* s) { onClick(s); });
  // Touches pass on to what lies below, so a drag that starts on a cell can still scroll the page.
  DisplayUtil::setSwallowTouches(m_pNode, "bg", false);
  ResponderManager::add(this);
  return true;
}

void ActivitySigninItem::setData(const RewardDestInfoData& goal) {
  m_data = goal;
  plat::Node* root = m_pNode;
  DisplayUtil::SetTextString(root, "txt_title", LangManager::getFormatStr("active_sign_times", goal.destId));
  const int days = signedDays();
  // With three days signed, cells 1 to 3 show the mark and cell 4 is today's, lit further down if
  // the badge is on.
  DisplayUtil::SetNodeVisible(root, "icon_received", days >= goal.destId);
  DisplayUtil::SetNodeVisible(root, "node_vip", goal.doubleVipLevel >= 1);
  if (goal.doubleVipLevel >= 1)
    DisplayUtil::SetTextString(root, "node_vip.txt", LangManager::getFormatStr("vip_level_double", goal.doubleVipLevel));
  if (!goal.bonusList.empty()) {
    const RewardBonusInfoData& reward = goal.bonusList.front();
    if (reward.kind == activity_ui::kRewardItem) {
      if (const ItemTemplate* item = itemOf(goal))
        ItemModel::setupItemIconBoth(*item, root, "item", "longitem", true, reward.count, true, false, false);
      else
        activity_ui::clearIcon(root, "item");
    } else if (reward.kind == activity_ui::kRewardOfficer) {
      const auto* pets = PetTemplate::Instance();
      if (const PetTemplate* pet = pets ? pets->get(reward.id) : nullptr)
        PetModel::setupItemIconBoth(*pet, root, "item", "longitem", true, reward.count);
      else
        activity_ui::clearIcon(root, "item");
    } else if (reward.kind == activity_ui::kRewardResource) {
      ItemModel::setupCurrencyItemIcon(reward.id, root, "item", true, reward.count, false, false);
      // A currency is drawn on the short icon alone, so a long one from earlier data has to go.
      DisplayUtil::SetNodeVisible(root, "longitem", false);
    }
  }
  DisplayUtil::SetNodeVisible(root, "node_effect", days >= 0 && goal.destId == days + 1 && signinWaiting());
}

void ActivitySigninItem::listResponder() { m_responderIds = {kEventSignDaily}; }

void ActivitySigninItem::handleResponder(int id, ...) {
  if (id != kEventSignDaily) return;
  const int days = signedDays();
  if (days < m_data.destId) {
    DisplayUtil::SetNodeVisible(m_pNode, "icon_received", false);
    if (m_data.destId == days + 1 && signinWaiting()) DisplayUtil::SetNodeVisible(m_pNode, "node_effect", true);
  } else {
    DisplayUtil::SetNodeVisible(m_pNode, "icon_received", true);
    DisplayUtil::SetNodeVisible(m_pNode, "node_effect", false);
  }
}

void ActivitySigninItem::onClick(plat::Ref* sender) {
  const GuideManager* guide = GuideManager::Instance();
  // A tap that ClickCheck turns down is still taken while the guide has a module.
  if (!DisplayUtil::ClickCheck(sender, 8) && !(guide && guide->getNGuideModule())) return;
  AudioManager::playConfirmBtn();
  const int days = signedDays();
  if (days >= 0 && m_data.destId == days + 1 && signinWaiting()) {
    ActivityCGMessage::CG_SIGN_DAILY();
    // A second tap before the answer sends nothing.
    if (ActivityModel* activities = ActivityModel::Instance())
      activities->updateActivityList(ActivitySigninTab::kType, false);
  } else if (const ItemTemplate* item = itemOf(m_data)) {
    ModuleManager* windows = ModuleManager::Instance();
    BaseUIModule* tip = windows ? windows->showModuleInLayer(module::kItemTips, LayerManager::PanelLv3Layer()) : nullptr;
    // The cast also yields null when there is no window manager or no tip came back.
    if (auto* target = dynamic_cast<ItemTipsModule*>(tip)) target->setData(*item);
  }
  // Sent for every accepted tap, whether or not it signed in or opened a tip.
  ResponderManager::dispatch<kEventArrowButton>();
}

void ActivitySigninTab::listResponder() { m_responderIds = {kEventActivityInfo, kEventSignDaily}; }

void ActivitySigninTab::onOtherEvent(int id) {
  if (id == kEventSignDaily) DisplayUtil::SetTextString(m_pContentNode, "fnt_day", std::to_string(signedDays()));
}

void ActivitySevenLoginItem::setData(const RewardDestInfoData& goal) {
  m_data = goal;
  // Hidden on each fill, because updateView lights it on one row afterwards and a row given new
  // data must not keep it.
  DisplayUtil::SetNodeVisible(m_pNode, "node_effect_day2", false);
  activity_ui::drawGoalRow(m_pNode, goal, LangManager::getFormatStr("active_login_day", goal.destId));
}

void ActivitySevenLoginTab::updateView() {
  if (m_pGrid) m_pGrid->setDatas(activityGoals());
  if (m_pGrid) {
    // Marks the first row still open: with states claimed, claimable, open, open it is the third.
    // This has to follow setDatas, since filling a row hides the mark.
    for (ActivitySevenLoginItem* row : m_pGrid->getItems()) {
      if (row->getData().destState == activity_ui::kDestOpen) {
        row->turnOnEffectDay2();
        break;
      }
    }
  }
  updateScroll(nullptr);
  updateTimer();
}

}  // namespace zarn
