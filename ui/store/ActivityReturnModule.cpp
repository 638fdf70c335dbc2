/*
 * Draws the top-up return page and its rules panel. The page sends its request when shown, draws
 * at once from the limitedCharge record in ActivityModel, and redraws when kEventLimitedChargeInfo
 * arrives. updateView paints the grade, bar segments, dates and buttons, then hands over to
 * updateTimer, which runs the countdown or switches to the over texts. That step has to stay last,
 * because showOver replaces texts and hides a button updateView has just set.
 */
#include "ui/store/ActivityReturnModule.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/LayerManager.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/ActivityModel.h"
#include "net/protocol/ActivityCGMessage.h"
#include "platform/Log.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"

namespace zarn {
namespace {

constexpr int kCollectable = 1;
constexpr int kCollected = 0;

// Points into the ActivityModel singleton; null when there is no model, which the callers test
// before drawing.
const ActivityModel::LimitedCharge* offer() {
  const ActivityModel* activities = ActivityModel::Instance();
  return activities ? &activities->limitedCharge : nullptr;
}

std::string number(int n) { return StringUtil::Format("%d", n); }

plat::Node* loadOrLog(const char* owner, const char* path) {
  plat::Node* node = DisplayUtil::LoadLayout(path);
  if (!node) plat::log("[%s] create csd node of %s failed!!!", owner, path);
  return node;
}

}  // namespace

ActivityReturnModule::~ActivityReturnModule() { ResponderManager::remove(this); }

bool ActivityReturnModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = loadOrLog("ActivityReturnModule", CSDActivityReturnModule);
  if (!m_pContentNode) return false;
  addChild(m_pContentNode);
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_get", [this](plat::Ref* s) { onBtnGet(s); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_charge", [this](plat::Ref* s) { onBtnCharge(s); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_info", [this](plat::Ref* s) { onBtnInfo(s); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_close", [this](plat::Ref* s) { onClose(s); });
  // The countdown has already drawn the time when it calls this, so at zero showOver can replace
  // that text.
  m_countdown.setOnTick([this](double left) {
    if (left <= 0) showOver();
  });
  // Registered only once the layout exists, since an event leads to updateView, which draws on
  // m_pContentNode; the destructor takes it off again.
  ResponderManager::add(this);
  return true;
}

void ActivityReturnModule::listResponder() { m_responderIds = {kEventLimitedChargeInfo}; }

void ActivityReturnModule::handleResponder(int id, ...) {
  if (id == kEventLimitedChargeInfo) updateView();
}

// The draw does not wait for the request: the page shows what the model holds until the event
// brings a redraw.
void ActivityReturnModule::show() {
  ActivityCGMessage::CG_LIMITED_CHARGE_INFO();
  updateView();
}

// A total of 150 between start 100 and threshold 300 gives 50 * 100 / 200 = 25. Working in double
// keeps the differences from overflowing int, and the early return keeps a zero or negative width
// out of the division. A total below start is clamped to 0.
float ActivityReturnModule::segmentPercent(int total, int start, int threshold) {
  if (threshold <= start) return total >= threshold ? 100.0f : 0.0f;
  const double percent = (static_cast<double>(total) - start) * 100.0 / (static_cast<double>(threshold) - start);
  return static_cast<float>(std::clamp(percent, 0.0, 100.0));
}

void ActivityReturnModule::updateView() {
  const ActivityModel::LimitedCharge* charge = offer();
  if (!charge) return;
  plat::Node* root = m_pContentNode;
  const int grade = charge->colorId;
  const int total = charge->value5;
  // Defaults for a grade that matches no goal; the loop overwrites them on a match.
  DisplayUtil::SetTextString(root, "node_close.txt_name", LangManager::getStr("active_return_cur_grade_no"));
  DisplayUtil::SetTextString(root, "node_close.txt_num_return", number(0));
  // start carries the previous goal's threshold and g the goal's number from 1, which picks its
  // widgets. The list has to come in rising order for the segments to join up: with grades 1 and 2
  // at thresholds 100 and 300, a current grade of 1 and a total of 150, bar 1 is full and bar 2
  // stands at 25.
  int start = 0;
  int g = 0;
  for (const LimitedChargeDestInfoData& goal : ActivityModel::Instance()->getLimitedChargeList()) {
    ++g;
    const bool reached = grade >= goal.gradeId;
    const std::string bar = StringUtil::Format("node_bar.bar_%d", g);
    DisplayUtil::SetNodeVisible(root, StringUtil::Format("node_bar.return_point_%d", g), reached);
    DisplayUtil::SetLoadingBarValue(root, bar, reached ? 100.0f : 0.0f);
    DisplayUtil::SetTextString(root, StringUtil::Format("node_%d.txt_name", g), goal.name);
    if (goal.gradeId == grade) {
      DisplayUtil::SetTextString(root, "node_close.txt_name", goal.name);
      DisplayUtil::SetTextString(root, "node_close.txt_num_return", number(goal.returnAmount));
    } else if (goal.gradeId == grade + 1) {
      // Only the grade right above the current one is part filled; this replaces the 0 set above,
      // and later bars stay empty.
      DisplayUtil::SetLoadingBarValue(root, bar, segmentPercent(total, start, goal.threshold));
    }
    DisplayUtil::SetTextString(root, StringUtil::Format("node_%d.txt_desc", g), goal.description);
    // Moved on last, as segmentPercent above still needs the previous threshold.
    start = goal.threshold;
  }
  DisplayUtil::SetTextString(root, "node_close.txt_num_charge", number(total));
  DisplayUtil::SetTextString(root, "txt_time_charge",
                             LangManager::getFormatStr("active_date_to_date", charge->chargeFrom, charge->chargeTo));
  DisplayUtil::SetTextString(root, "txt_time_get",
                             LangManager::getFormatStr("active_date_to_date", charge->getFrom, charge->getTo));
  DisplayUtil::SetTextString(root, "active_return_days", LangManager::getFormatStr("active_return_days", charge->value9));
  setColorById(grade);
  // All three are hidden first so that a redraw after a state change leaves nothing of the former
  // state behind.
  DisplayUtil::SetNodeVisible(root, "btn_get", false);
  DisplayUtil::SetNodeVisible(root, "btn_charge", false);
  DisplayUtil::SetNodeVisible(root, "node_effect", false);
  if (charge->claimState == kCollectable) {
    DisplayUtil::SetNodeVisible(root, "btn_get", true);
    DisplayUtil::SetNodeVisible(root, "node_effect", true);
    DisplayUtil::SetButtonTxt(root, "btn_get", LangManager::getStr("active_get_return"));
    DisplayUtil::SetButtonEnabled(root, "btn_get", true, true, false);
  } else if (charge->claimState == kCollected) {
    DisplayUtil::SetNodeVisible(root, "btn_get", true);
    DisplayUtil::SetButtonTxt(root, "btn_get", LangManager::getStr("already_get"));
    DisplayUtil::SetButtonEnabled(root, "btn_get", false, true, false);
  } else {
    DisplayUtil::SetNodeVisible(root, "btn_charge", true);
  }
  DisplayUtil::SetTextString(root, "node_close.txt_2", LangManager::getStr("active_return_txt_1"));
  DisplayUtil::SetTextString(root, "node_close.txt_4", LangManager::getStr("active_return_txt_2"));
  updateTimer();
}

void ActivityReturnModule::updateTimer() {
  const ActivityModel::LimitedCharge* charge = offer();
  if (!charge) return;
  if (charge->remaining > 0) {
    // The countdown weighs the stored value against storedTime, so remaining can be positive here
    // and still come out as 0; the over texts then follow.
    m_countdown.start(m_pContentNode, charge->remaining, charge->storedTime);
    if (m_countdown.remaining() > 0) return;
  } else {
    // Draws nothing but stops a running count.
    m_countdown.start(m_pContentNode, 0, charge->storedTime);
  }
  showOver();
}

// btn_get is left alone, so a return can still be collected once the count has run out.
void ActivityReturnModule::showOver() {
  plat::Node* root = m_pContentNode;
  DisplayUtil::SetTextString(root, "node_close.txt_time", LangManager::getStr("active_return_over"));
  DisplayUtil::SetNodeVisible(root, "btn_charge", false);
  DisplayUtil::SetTextString(root, "node_close.txt_2", LangManager::getStr("active_return_txt_1_over"));
  DisplayUtil::SetTextString(root, "node_close.txt_4", LangManager::getStr("active_return_txt_2_over"));
}

// Grades below 1 stay white, and 4 and above share one colour.
void ActivityReturnModule::setColorById(int grade) {
  plat::Color3B color(255, 255, 255);
  if (grade == 1)
    color = plat::Color3B(76, 190, 255);
  else if (grade == 2)
    color = plat::Color3B(241, 86, 245);
  else if (grade == 3)
    color = plat::Color3B(248, 255, 88);
  else if (grade >= 4)
    color = plat::Color3B(255, 90, 90);
  DisplayUtil::SetTextColor(m_pContentNode, "node_close.txt_name", color);
}

// Sends the claim only; the button keeps its state until a later updateView reads a new
// claimState.
void ActivityReturnModule::onBtnGet(plat::Ref*) {
  AudioManager::playConfirmBtn();
  ActivityCGMessage::CG_GET_LIMITED_CHARGE_REWARD();
}

void ActivityReturnModule::onBtnCharge(plat::Ref*) {
  AudioManager::playConfirmBtn();
  if (ModuleManager* windows = ModuleManager::Instance())
    windows->showModuleInLayer(module::kCharge, LayerManager::PanelLv3Layer());
}

void ActivityReturnModule::onBtnInfo(plat::Ref*) {
  if (ModuleManager* windows = ModuleManager::Instance())
    windows->showModuleInLayer(module::kActivityReturnInfo, LayerManager::PanelLayer());
}

bool ActivityReturnInfoModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pFrame = loadOrLog("ActivityReturnInfoModule", CSDActivityReturnInfoFrame);
  if (!m_pFrame) return false;
  addChild(m_pFrame);
  // A frame without node_content still opens, only without the rules; a content layout that fails
  // to load makes init fail.
  if (plat::Node* slot = DisplayUtil::FindChildByName(m_pFrame, "node_content")) {
    m_pContentNode = loadOrLog("ActivityReturnInfoModule", CSDActivityReturnInfoModule);
    if (!m_pContentNode) return false;
    slot->addChild(m_pContentNode);
    if (plat::Node* stop = DisplayUtil::FindChildByName(m_pContentNode, "panel_stop")) stop->setLocalZOrder(-100);
  }
  // The small frame may come without a close button; the area above it
  // closes the panel as well.
  if (plat::Node* close = DisplayUtil::FindChildByName(m_pFrame, "btn_close")) {
    close->setVisible(true);
    DisplayUtil::AddClickEventListener(m_pFrame, "btn_close", [this](plat::Ref* s) { onClose(s); });
  }
  DisplayUtil::AddClickEventListener(m_pFrame, "panel_close_self", [this](plat::Ref* s) { onClose(s); });
  return true;
}

}  // namespace zarn
