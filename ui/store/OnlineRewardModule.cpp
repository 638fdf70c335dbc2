/*
 * Shows the shared online-box countdown and lets the player send the draw request. show() runs
 * updateView, which sets up the button, the tip and the prize icon and, while time is left, a
 * one-second timer that calls updateCust to refresh the text. The events kEventDailyOnlineBoxInfo
 * and kEventOnlineBoxTick lead to the same two methods, so both paths read
 * ActivityModel::m_onlineBoxCd. Neither method counts it down; they clamp it at zero and display
 * it.
 */
#include "ui/store/OnlineRewardModule.h"

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/ResponderManager.h"
#include "core/TimeUtil.h"
#include "data/ActivityModel.h"
#include "data/ItemModel.h"
#include "data/template/EconomyTemplates.h"
#include "net/protocol/ActivityCGMessage.h"
#include "platform/Log.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn {
namespace {

constexpr const char* kTimerKey = "OnlineRewardModuleSC";

void enableDraw(plat::Node* root, bool enabled) { DisplayUtil::SetButtonEnabled(root, "btn_get", enabled, true, false); }

}  // namespace

OnlineRewardModule::~OnlineRewardModule() { ResponderManager::remove(this); }

bool OnlineRewardModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = DisplayUtil::LoadLayout(CSDOnlineRewardModule);
  if (!m_pContentNode) {
    plat::log("[OnlineRewardModule] create csd node of %s failed!!!", CSDOnlineRewardModule);
    return false;
  }
  addChild(m_pContentNode);
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_close", [this](plat::Ref* s) { onClose(s); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_get", [this](plat::Ref* s) { onBtn1(s); });
  DisplayUtil::SetNodeVisible(m_pContentNode, "txt_tips", false);
  DisplayUtil::SetNodeVisible(m_pContentNode, "long_item_icon", false);
  ResponderManager::add(this);
  return true;
}

void OnlineRewardModule::listResponder() { m_responderIds = {kEventDailyOnlineBoxInfo, kEventOnlineBoxTick}; }

void OnlineRewardModule::handleResponder(int id, ...) {
  if (id == kEventDailyOnlineBoxInfo)
    updateView();
  else if (id == kEventOnlineBoxTick)
    updateCust(0);
}

void OnlineRewardModule::updateView() {
  plat::Node* root = m_pContentNode;
  // A reference to the shared value, so the clamp below changes it for other readers as well.
  int64_t& countdown = ActivityModel::m_onlineBoxCd;
  if (countdown < 1) {
    countdown = 0;
    DisplayUtil::SetNodeVisible(root, "txt_tips", false);
    // Ready on opening: the box can be drawn at once.
    enableDraw(root, true);
  } else {
    enableDraw(root, false);
    // The countdown is in milliseconds: 5400 gives 5 and passes a repeat count of 4. With 800 the
    // quotient is 0, and the test keeps the unsigned subtraction from wrapping to a huge count.
    const auto repeats = static_cast<unsigned>(countdown / 1000);
    schedule([this](float dt) { updateCust(dt); }, 1.0f, repeats > 0 ? repeats - 1 : 0, 0.0f, kTimerKey);
    DisplayUtil::SetNodeVisible(root, "txt_tips", true);
  }
  DisplayUtil::SetTextString(root, "txt_time", TimeUtil::GetFormatStr(static_cast<unsigned long>(countdown)));
  DisplayUtil::SetNodeVisible(root, "long_item_icon", false);
  const ActivityModel* activities = ActivityModel::Instance();
  const ItemTemplate* item = nullptr;
  if (activities && ItemTemplate::Instance()) item = ItemTemplate::Instance()->get(activities->onlineGift.boxId);
  if (item) ItemModel::setupItemIconBoth(*item, root, "item_icon", "long_item_icon", false, 0, true, false, false);
}

void OnlineRewardModule::updateCust(float) {
  plat::Node* root = m_pContentNode;
  int64_t& countdown = ActivityModel::m_onlineBoxCd;
  if (countdown < 0) countdown = 0;
  DisplayUtil::SetTextString(root, "txt_time", TimeUtil::GetFormatStr(static_cast<unsigned long>(countdown)));
  // Reaching zero turns the button on here too, so a window opened early needs no reopening.
  if (countdown == 0) {
    enableDraw(root, true);
    DisplayUtil::SetNodeVisible(root, "txt_tips", false);
  }
}

void OnlineRewardModule::onClose(plat::Ref*) {
  AudioManager::playBackBtn();
  remove();
}

void OnlineRewardModule::onBtn1(plat::Ref*) {
  AudioManager::playConfirmBtn();
  // The request goes out and the window closes without waiting for the answer.
  ActivityCGMessage::CG_DRAW_ONLINE_BOX_BONUS();
  remove();
}

void OnlineRewardModule::remove() {
  // The timer goes first, so it no longer calls updateCust once the window is detached.
  unschedule(kTimerKey);
  removeFromParent();
}

}  // namespace zarn
