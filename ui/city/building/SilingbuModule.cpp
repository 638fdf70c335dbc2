/*
 * Runs the headquarters popup and its tab views, which are built on first use. Switching to tab 2
 * or 3 calls the view's show(), which sends a request; the answer comes back as an event, and the
 * view redraws from ActivityModel or PlayerModel rather than from the event's arguments. Those
 * models therefore have to be up to date before the event is dispatched. The code-break tab also
 * counts down locally between answers, while a row of the resource tab opens the detail window and
 * hands it a copy of its record.
 */
#include "ui/city/building/SilingbuModule.h"

#include <cstdarg>

#include "app/MolvexSDKBridge.h"
#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "core/Time.h"
#include "core/TimeUtil.h"
#include "data/ActivityModel.h"
#include "data/GameFuncModel.h"
#include "data/ItemModel.h"
#include "data/PlayerModel.h"
#include "net/protocol/ActivityCGMessage.h"
#include "net/protocol/HumanCGMessage.h"
#include "platform/Log.h"
#include "platform/Scheduler.h"
#include "ui/city/building/BuildingRows.h"
#include "ui/city/building/BuildingTabJianZao.h"
#include "ui/city/building/BuildingText.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleFactory.h"
#include "ui/framework/ModuleManager.h"

namespace zarn {

namespace {

const plat::Color3B kGreen(0, 215, 8);
const plat::Color3B kRed(255, 0, 0);
const plat::Color3B kWhite(255, 255, 255);

// A missing function model counts as closed. showTip is passed on, so a click can explain the
// refusal while a plain layout pass stays silent.
bool meritOpen(bool showTip) {
  const GameFuncModel* funcs = GameFuncModel::Instance();
  return funcs && funcs->isFuncOpened(SilingbuModule::kMeritFunc, showTip);
}

// "code_break_btn_txt_1" with the minutes, or with whole hours past 59.
std::string durationText(int value) {
  // Integer division drops the rest: 59 shows as 59 minutes, 60 as 1 hour and 150 as 2 hours.
  return value > 59 ? LangManager::getFormatStr("code_break_btn_txt_2", value / 60)
                    : LangManager::getFormatStr("code_break_btn_txt_1", value);
}

std::string currencyName(int resId) { return LangManager::getStr(StringUtil::Format("currency_%d", resId)); }

}  // namespace

// --- the popup ---

SilingbuModule::SilingbuModule() : BuildingBaseModule(module::kSilingbu) {}

void SilingbuModule::initTabs() {
  setTabTitles("building_tab_jianzao", "building_tab_code_break", "building_tab_res_info", nullptr);
}

plat::Node* SilingbuModule::getTabView(int tab) {
  if (tab < 1 || tab > 3) return nullptr;
  // A view built earlier is returned as it is, so its state, such as the code-break notice state,
  // survives tab changes.
  if (m_tabViews[tab - 1]) return m_tabViews[tab - 1];
  if (tab == 1) return keepTabView(1, BuildingTabJianZao::create(m_buildingId));
  if (tab == 2) return keepTabView(2, buildModule<ActivityMeritTab>());
  return keepTabView(3, buildModule<ResManagerTab>());
}

void SilingbuModule::showTab(int tab) {
  // Returns before the base class switches, so the current tab stays selected while the function
  // is closed.
  if (tab == 2 && !meritOpen(true)) return;
  const int before = getCurTab();
  BuildingBaseModule::showTab(tab);
  // An unchanged tab number means that the same tab was clicked again or the base class did not
  // switch; neither sends a new request.
  if (before == getCurTab() || (tab != 2 && tab != 3)) return;
  if (auto* view = dynamic_cast<BaseUIModule*>(getTabView(tab))) view->show();
}

void SilingbuModule::updateGameFuncView() {
  const bool open = meritOpen(false);
  DisplayUtil::SetButtonVisible(m_pContentNode, "tab.tab_2", open);
  // Tab 3 closes the gap when tab 2 is hidden. With tab 1 at x 100 and a spacing of 150 it sits at
  // 400 while the function is open and at 250 while it is closed.
  if (plat::Node* tab3 = DisplayUtil::FindChildByName(m_pContentNode, "tab.tab_3"))
    tab3->setPositionX(m_tab1X + (open ? 2 : 1) * m_tabSpacing);
}

// --- the code-break tab ---

ActivityMeritTab::ActivityMeritTab() : BaseUIModule(module::kNone) {}

bool ActivityMeritTab::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = DisplayUtil::LoadLayout(CSDCodeBreak);
  if (!m_pContentNode) {
    plat::log("[ActivityMeritTab] create csd node of %s failed!!!", CSDCodeBreak);
    return false;
  }
  addChild(m_pContentNode);
  DisplayUtil::AddClickEventListener(m_pContentNode, "node_1.btn_1", [this](plat::Ref* s) { onBtn1(s); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "node_1.btn_2", [this](plat::Ref* s) { onBtn2(s); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "node_2.btn_1", [this](plat::Ref* s) { onBtn2_1(s); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "node_get.btn_get", [this](plat::Ref* s) { onBtnGet(s); });
  // Hides the state panels until updateView() picks one from the model.
  for (const char* path : {"node_1", "node_2", "node_get", "node_countdown"})
    DisplayUtil::SetNodeVisible(m_pContentNode, path, false);
  ResponderManager::add(this);
  return true;
}

// Draws at once from what the model already holds; the answer to the request triggers a second
// draw through handleResponder().
void ActivityMeritTab::show() {
  ActivityCGMessage::CG_MERIT_ACTIVITY_INFO();
  updateView();
}

void ActivityMeritTab::updateView() {
  // Stops the timer of the previous draw first, so that repeated redraws do not leave an old
  // countdown running or one ticking behind another panel.
  unschedule(kSchedule);
  for (const char* path : {"node_1", "node_2", "node_get", "node_countdown", "node_1.node_cost", "node_2.node_cost",
                           "node_no"})
    DisplayUtil::SetNodeVisible(m_pContentNode, path, false);
  const ActivityModel* activities = ActivityModel::Instance();
  if (!activities) return;
  const ActivityModel::MeritActivity& merit = activities->merit;
  const Time* clock = Time::Instance();
  const uint32_t now = clock ? clock->getMilliseconds() : 0;
  // The record holds the time left when it was stored, so the time since then is subtracted. The
  // 32-bit unsigned difference survives a wrap of the millisecond clock: stored at 4294967000 and
  // read at 704 it gives 1000, which turns a countdown of 5000 into 4000.
  m_left = merit.countdownMs - static_cast<int64_t>(static_cast<uint32_t>(now - merit.storedTime));
  // values[0] and values[3] are the durations of modes 1 and 2, with -1 for a mode not on offer;
  // values[1] and values[4] are the numbers shown beside them.
  const int mode1 = merit.values[0];
  const int mode2 = merit.values[3];
  const int price = merit.values[5];
  // The order of the branches matters: finished rewards come first, then a running job, and the
  // start buttons are reached when neither applies.
  if (merit.rewardsReady >= 1 && merit.countdownMs <= 0) {
    DisplayUtil::SetNodeVisible(m_pContentNode, "node_get", true);
    DisplayUtil::SetTextString(m_pContentNode, "node_get.txt_num", StringUtil::Format("%d", merit.rewardsReady));
  } else if (merit.countdownMs > 0) {
    DisplayUtil::SetNodeVisible(m_pContentNode, "node_countdown", true);
    DisplayUtil::SetTextString(m_pContentNode, "node_countdown.txt_num", StringUtil::Format("%d", merit.rewardsReady));
    // The stored countdown may have run out since it arrived. The panel then shows zero and starts
    // no timer.
    if (m_left < 1) {
      m_left = 0;
    } else {
      // Ticks once a second, with the whole seconds left as the repeat argument, 4 for 4500 ms.
      // The key is what unschedule() uses to stop it.
      schedule([this](float dt) { updateCust(dt); }, 1.0f, static_cast<unsigned>(m_left / 1000), 0, kSchedule);
    }
    DisplayUtil::SetTextString(m_pContentNode, "node_countdown.txt_time",
                               TimeUtil::GetFormatStr(static_cast<unsigned long>(m_left)));
  } else if (mode1 == -1 || mode2 == -1) {
    if (mode1 == -1 && mode2 == -1) {
      DisplayUtil::SetNodeVisible(m_pContentNode, "node_no", true);
      return;
    }
    // Exactly one mode is on offer here, so node_2 with its single button is used. With values[0]
    // at -1, values[3] at 120 and values[4] at 30, the button reads 2 hours and the number is 30.
    const bool firstOffered = mode1 != -1;
    DisplayUtil::SetNodeVisible(m_pContentNode, "node_2", true);
    DisplayUtil::SetButtonTxt(m_pContentNode, "node_2.btn_1", durationText(firstOffered ? mode1 : mode2));
    DisplayUtil::SetTextString(m_pContentNode, "node_2.txt_num",
                               StringUtil::Format("%d", firstOffered ? merit.values[1] : merit.values[4]));
    // The price is shown here just for mode 2; when mode 1 is the one on offer, the cost node
    // stays hidden.
    if (!firstOffered && price > 0) {
      DisplayUtil::SetNodeVisible(m_pContentNode, "node_2.node_cost", true);
      DisplayUtil::SetTextString(m_pContentNode, "node_2.node_cost.txt_zuanshi_num", StringUtil::Format("%d", price));
    }
  } else {
    DisplayUtil::SetNodeVisible(m_pContentNode, "node_1", true);
    DisplayUtil::SetTextString(m_pContentNode, "node_1.txt_num_1", StringUtil::Format("%d", merit.values[1]));
    DisplayUtil::SetTextString(m_pContentNode, "node_1.txt_num_2", StringUtil::Format("%d", merit.values[4]));
    DisplayUtil::SetButtonTxt(m_pContentNode, "node_1.btn_1", durationText(mode1));
    DisplayUtil::SetButtonTxt(m_pContentNode, "node_1.btn_2", durationText(mode2));
    // A price of 0 leaves the cost node hidden, as set at the top of updateView().
    if (price > 0) {
      DisplayUtil::SetNodeVisible(m_pContentNode, "node_1.node_cost", true);
      DisplayUtil::SetTextString(m_pContentNode, "node_1.node_cost.txt_zuanshi_num", StringUtil::Format("%d", price));
    }
  }
}

void ActivityMeritTab::updateCust(float dt) {
  // dt is in seconds and m_left in milliseconds. From 1500, a tick of 1.0 leaves 500, and the next
  // one is clamped to 0, since a negative value would turn huge in the unsigned cast below.
  m_left -= static_cast<int64_t>(dt * 1000);
  if (m_left < 0) m_left = 0;
  DisplayUtil::SetTextString(m_pContentNode, "node_countdown.txt_time",
                             TimeUtil::GetFormatStr(static_cast<unsigned long>(m_left)));
  // The local count does not end the job by itself; it asks the server, whose answer redraws the
  // tab.
  if (m_left == 0) ActivityCGMessage::CG_MERIT_ACTIVITY_INFO();
}

void ActivityMeritTab::onBtn1(plat::Ref*) {
  AudioManager::playConfirmBtn();
  ActivityCGMessage::CG_BEGIN_MERIT_ACTIVITY(1);
}

void ActivityMeritTab::onBtn2(plat::Ref*) {
  AudioManager::playConfirmBtn();
  ActivityCGMessage::CG_BEGIN_MERIT_ACTIVITY(2);
}

void ActivityMeritTab::onBtn2_1(plat::Ref*) {
  AudioManager::playConfirmBtn();
  const ActivityModel* activities = ActivityModel::Instance();
  // Has to match the choice in updateView(): the single button stands for mode 2 when mode 1 is
  // missing, and otherwise for mode 1.
  const bool firstMissing = activities && activities->merit.values[0] == -1;
  ActivityCGMessage::CG_BEGIN_MERIT_ACTIVITY(firstMissing ? 2 : 1);
}

void ActivityMeritTab::onBtnGet(plat::Ref*) {
  AudioManager::playConfirmBtn();
  ActivityCGMessage::CG_DRAW_MERIT_ACTIVITY_BONUS();
}

void ActivityMeritTab::listResponder() { m_responderIds = {kEventMeritActivityInfo}; }

void ActivityMeritTab::handleResponder(int id, ...) {
  if (id != kEventMeritActivityInfo) return;
  const ActivityModel* activities = ActivityModel::Instance();
  const int64_t left = activities ? activities->merit.countdownMs : 0;
  if (left >= 1) {
    // m_noticeState is 0 before the first answer, 1 after an answer with no job running and 2
    // while one runs. The notice is set just on the step from 1 to 2, so a job already running at
    // the first answer sets none, and further answers during the same job do not set it again.
    if (m_noticeState == 1) {
      MolvexSDKBridge::setLocalNotice(TimeUtil::getTimeFromCurTime(left),
                                      LangManager::getStr("local_notice_decode_title").c_str(),
                                      LangManager::getStr("local_notice_decode_content").c_str());
    }
    m_noticeState = 2;
  } else {
    m_noticeState = 1;
  }
  updateView();
}

// --- the resource overview ---

bool ResManagerItem::init() {
  if (!IGridItem::init()) return false;
  m_pNode = DisplayUtil::LoadLayout(CSDResSummaryItem);
  if (!m_pNode) {
    plat::log("[ResManagerItem] create csd node of %s failed!!!", CSDResSummaryItem);
    return false;
  }
  addChild(m_pNode);
  // Fallback size for a layout without a "size" node. The height has to be final before the row is
  // positioned below.
  m_width = 625;
  m_height = 162;
  if (plat::Node* size = DisplayUtil::FindChildByName(m_pNode, "size")) {
    m_width = size->getContentSize().width;
    m_height = size->getContentSize().height;
  }
  // The grid lays rows out downwards from its origin: the row hangs below it.
  m_pNode->setPosition(0, -m_height);
  DisplayUtil::AddClickEventListener(m_pNode, "btn_info", [this](plat::Ref* s) { onGet(s); });
  return true;
}

void ResManagerItem::setData(const ResourceOverallInfoData& record) {
  m_data = record;
  DisplayUtil::SetTextString(m_pNode, "txt_name", currencyName(record.resId));
  ItemModel::setupCurrencyIcon(m_pNode, "img_icon", record.resId);
  DisplayUtil::SetTextString(m_pNode, "txt_total_num", LangManager::getFormatStr("army_num_max", record.amount, record.capacity));
  // Red marks an amount above capacity; a store that is exactly full stays white.
  DisplayUtil::SetTextColor(m_pNode, "txt_total_num", record.capacity < record.amount ? kRed : kWhite);
  DisplayUtil::SetTextString(m_pNode, "txt_output_num", LangManager::getFormatStr("res_per_h", record.outputPerHour));
}

void ResManagerItem::onGet(plat::Ref*) {
  AudioManager::playConfirmBtn();
  ModuleManager* modules = ModuleManager::Instance();
  // The window has to exist before setData() can write into its nodes, so it is shown first. If it
  // cannot be shown, the click does nothing more.
  if (auto* detail = modules ? dynamic_cast<ResDetailModule*>(modules->showModule(module::kResDetail)) : nullptr)
    detail->setData(m_data);
}

ResManagerTab::ResManagerTab() : BaseUIModule(module::kNone) {}

bool ResManagerTab::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = DisplayUtil::LoadLayout(CSDResSummaryView);
  if (!m_pContentNode) {
    plat::log("[ResManagerTab] create csd node of %s failed!!!", CSDResSummaryView);
    return false;
  }
  m_pContentNode->setPosition(0, -1136);
  addChild(m_pContentNode);
  m_pGrid = building::makeListGrid<ResManagerGrid>();
  if (!m_pGrid) return false;
  // A row that changes its size alters the height of the whole list, so the scroll area is fitted
  // again.
  m_pGrid->m_onResize = [this](ResManagerItem* item) { updateScroll(item); };
  DisplayUtil::AddChildToNode(m_pContentNode, "scroll", m_pGrid);
  plat::log("[ResManagerTab]m_pGrid added!");
  ResponderManager::add(this);
  return true;
}

// Draws nothing itself; the rows appear when the answer's event calls updateView().
void ResManagerTab::show() { HumanCGMessage::CG_RESOURCE_OVERALL_INFO(); }

void ResManagerTab::remove() { removeFromParent(); }

void ResManagerTab::updateView() {
  const PlayerModel* player = PlayerModel::Instance();
  // Without a player model the grid gets an empty list, which clears old rows instead of keeping
  // them.
  m_pGrid->setDatas(player ? player->getResInfoDatas() : std::vector<ResourceOverallInfoData>{});
  updateScroll(nullptr);
}

void ResManagerTab::updateScroll(ResManagerItem*) {
  building::fitGridInScroll(DisplayUtil::FindChildByName(m_pContentNode, "scroll"), m_pGrid);
}

void ResManagerTab::listResponder() { m_responderIds = {kEventResourceOverallInfo}; }

void ResManagerTab::handleResponder(int id, ...) {
  if (id == kEventResourceOverallInfo) updateView();
}

ResDetailModule::ResDetailModule() : BaseUIModule(module::kResDetail) {}

bool ResDetailModule::init() {
  if (!BaseUIModule::init()) return false;
  // The helper receives both node members to fill: the title is later written to m_pContentNode
  // and the figures to m_pInfo. The lambda closes the window.
  return building::loadTop2Frame(this, "CSDResDetailModule", CSDResSummaryInfo, [this] { remove(); }, m_pContentNode,
                                 m_pInfo);
}

void ResDetailModule::remove() { removeFromParent(); }

void ResDetailModule::setData(const ResourceOverallInfoData& record) {
  m_data = record;
  const std::string name = currencyName(record.resId);
  DisplayUtil::SetTextString(m_pContentNode, "Node_2.txt_title", LangManager::getFormatStr("res_info_title", name));
  DisplayUtil::SetTextString(m_pInfo, "txt_num", LangManager::getFormatStr("per_int", record.value5));
  DisplayUtil::SetTextString(m_pInfo, "txt_city_num", LangManager::getFormatStr("per_int", record.value6));
  const std::string buildingName = LangManager::getStr(StringUtil::Format("currency_building_%d", record.resId));
  // Each building has an output and a state, stored as neighbouring values: 7 and 8, 9 and 10, 11
  // and 12. With value9 at 500 and value10 at 2, the second line shows 500 per hour in green.
  const int outputs[3] = {record.value7, record.value9, record.value11};
  const int states[3] = {record.value8, record.value10, record.value12};
  for (int k = 1; k <= 3; ++k) {
    DisplayUtil::SetTextString(m_pInfo, StringUtil::Format("txt_%d", k),
                               StringUtil::Format("%s%d", buildingName.c_str(), k));
    const std::string path = StringUtil::Format("txt_%d_num", k);
    // Resets the colour first, because a second setData() call may find the line still green from
    // the previous record.
    DisplayUtil::SetTextColor(m_pInfo, path, kWhite);
    // State 0 shows the locked text instead of an output; state 2 is green, and other states stay
    // white.
    if (states[k - 1] == 0) {
      DisplayUtil::SetTextString(m_pInfo, path, LangManager::getStr("locked"));
      continue;
    }
    DisplayUtil::SetTextString(m_pInfo, path, LangManager::getFormatStr("res_per_h", outputs[k - 1]));
    if (states[k - 1] == 2) DisplayUtil::SetTextColor(m_pInfo, path, kGreen);
  }
}

}  // namespace zarn
