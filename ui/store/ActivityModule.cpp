/*
 * Runs the activity window: a scrolling side list of activities and one page for the picked type.
 * Showing the window asks the server for the list; when the list event arrives, the side cells are
 * rebuilt and wired, and then a tab is opened or the current one refreshed. Pages are made on
 * demand from a table of makers and kept by type, so a second pick finds the same page. The
 * highlight travels by event: the window dispatches the chosen type, and the cells light or darken
 * themselves.
 */
#include "ui/store/ActivityModule.h"

#include <algorithm>
#include <cstdarg>
#include <set>
#include <vector>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/ActivityModel.h"
#include "net/protocol/ActivityCGMessage.h"
#include "platform/Log.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/shell/GuideManager.h"
#include "ui/store/ActivityCodeTab.h"
#include "ui/store/ActivityDailyTab.h"
#include "ui/store/ActivityFirstChargeTab.h"
#include "ui/store/ActivityFundTab.h"
#include "ui/store/ActivityLevelupTab.h"
#include "ui/store/ActivityMissionTab.h"
#include "ui/store/ActivityMonthCardTab.h"
#include "ui/store/ActivityNormalTab.h"
#include "ui/store/ActivitySigninTab.h"
#include "ui/store/ActivityUi.h"

namespace zarn {
namespace {

constexpr float kCellSize = 110;
// A side-list tap may move this far (the list's cells are large).
constexpr float kTapDistance = 12;
// Upper bound that updateView accepts for the current tab once a list has arrived. It equals
// kCodeTab, so the gift-code entry, 99, is still in range.
constexpr int kMaxTab = 99;

using PageMaker = ActivityTabBase* (*)(int type);

template <typename Page>
ActivityTabBase* makePage(int) {
  auto* page = new Page();
  // Init runs before autorelease, so a page that fails can be deleted here directly and the caller
  // gets null.
  if (!page->init()) {
    delete page;
    return nullptr;
  }
  page->autorelease();
  return page;
}

// One class serves many ids, so the type must be handed over here; setActivityId also registers
// the page for its events.
ActivityTabBase* makeNormalPage(int type) {
  ActivityNormalTab* page = ActivityNormalTab::create();
  if (page) page->setActivityId(type);
  return page;
}

// The types with a page class of their own; every other id gets a normal
// page.
const std::set<int>& fixedTypes() {
  static const std::set<int> types = {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 16, ActivityModule::kCodeTab};
  return types;
}

const std::map<int, PageMaker>& pageMakers() {
  static const std::map<int, PageMaker> makers = {
      {1, &makePage<ActivitySevenLoginTab>},
      {ActivityTimingTokenTab::kType, &makePage<ActivityTimingTokenTab>},
      {3, &makePage<ActivityLevelupTab>},
      {4, &makePage<ActivityFirstChargeTab>},
      {5, &makePage<ActivitySigninTab>},
      {7, &makePage<ActivityMonthCardTab>},
      {8, &makePage<ActivityGuildCardTab>},
      {ActivityDailyChargeTab::kType, &makePage<ActivityDailyChargeTab>},
      {ActivityDailyCostTab::kType, &makePage<ActivityDailyCostTab>},
      {11, &makePage<ActivityLifeTab>},
      {ActivityNormalTab::kLimitedSpending, &makeNormalPage},
      {ActivityGrowFundTab::kType, &makePage<ActivityGrowFundTab>},
      {ActivityPowerFundTab::kType, &makePage<ActivityPowerFundTab>},
      {ActivityMissionTab::kType, &makePage<ActivityMissionTab>},
      {ActivityModule::kCodeTab, &makePage<ActivityCodeTab>},
  };
  return makers;
}

// Looks in the maker table first. A fixed type without a maker gives null, so no normal page
// stands in for it; an id absent from both gets a normal page.
PageMaker makerOf(int type) {
  auto it = pageMakers().find(type);
  if (it != pageMakers().end()) return it->second;
  return fixedTypes().count(type) ? nullptr : &makeNormalPage;
}

// The pages the tutorial never points into.
bool noRewardFinder(int type) {
  static const std::set<int> types = {11, 12, 13, 14, 16, ActivityModule::kCodeTab};
  return types.count(type) > 0;
}

}  // namespace

ActivityTabItem::~ActivityTabItem() { ResponderManager::remove(this); }

bool ActivityTabItem::init() {
  if (!plat::Layer::init()) return false;
  plat::Node* layout = DisplayUtil::LoadLayout(CSDActivityTabItem);
  if (!layout) {
    plat::log("[ActivityTabItem] create csd node of %s failed!!!", CSDActivityTabItem);
    return false;
  }
  addChild(layout);
  m_pNode = DisplayUtil::GetChildByName(layout, "Node");
  if (!m_pNode) return false;
  DisplayUtil::AddClickEventListener(m_pNode, "bg", [this](plat::Ref* s) { onClick(s); });
  // The touch is let through to the scroll view, so a drag that starts on a cell can still scroll
  // the list; onClick sorts taps from drags by distance.
  DisplayUtil::setSwallowTouches(m_pNode, "bg", false);
  m_width = kCellSize;
  m_height = kCellSize;
  DisplayUtil::SetNodeVisible(m_pNode, "node_notice", false);
  ResponderManager::add(this);
  return true;
}

void ActivityTabItem::setData(const ActivityInfoData& data) {
  m_data = data;
  m_badge = data.badge;
  DisplayUtil::SetNodeVisible(m_pNode, "node_notice", m_badge);
  DisplayUtil::SetTextString(m_pNode, "txt_limit", data.name);
  DisplayUtil::SetTextOutline(m_pNode, "txt_limit", plat::Color4B(0, 0, 0, 255), 1);
  DisplayUtil::SetImg(m_pNode, "bg", StringUtil::Format("activity_%s.jpg", data.iconKey.c_str()));
  // Fresh data starts unlit; the light returns with the next kEventActivityTypeChosen, which
  // updateView dispatches.
  DisplayUtil::SetNodeVisible(m_pNode, "frame_light", false);
}

void ActivityTabItem::listResponder() { m_responderIds = {kEventActivityTypeChosen, kEventActivityUpdate}; }

void ActivityTabItem::handleResponder(int id, ...) {
  va_list args;
  va_start(args, id);
  if (id == kEventActivityTypeChosen) {
    int tab = 0;
    readEvent<kEventActivityTypeChosen>(args, tab);
    DisplayUtil::SetNodeVisible(m_pNode, "frame_light", tab == m_data.activityId);
  } else if (id == kEventActivityUpdate) {
    int activityId = 0;
    int badge = 0;
    readEvent<kEventActivityUpdate>(args, activityId, badge);
    if (activityId == m_data.activityId) {
      m_badge = badge != 0;
      DisplayUtil::SetNodeVisible(m_pNode, "node_notice", m_badge);
    }
  }
  va_end(args);
}

void ActivityTabItem::onClick(plat::Ref* sender) {
  AudioManager::playConfirmBtn();
  const GuideManager* guide = GuideManager::Instance();
  // A nonzero guide module waives the distance test, so a tap made during the tutorial is not
  // lost.
  if (!DisplayUtil::ClickCheck(sender, kTapDistance) && !(guide && guide->getNGuideModule())) return;
  // The listener may rebuild the list; it works on its own copy.
  Listener listener = m_listener;
  if (listener) listener(this);
}

ActivityModule::ActivityModule() : BaseTabsUIModule(module::kActivity, CSDActivityModule) {}

ActivityModule::~ActivityModule() {
  ResponderManager::remove(this);
  m_pages.clear();
}

void ActivityModule::listResponder() { m_responderIds = {kEventActivityList}; }

// The tabs come first, since they set the default tab and the range that updateView tests. A tab
// asked for through the model's m_showTab wins over the current one.
void ActivityModule::handleResponder(int id, ...) {
  if (id != kEventActivityList) return;
  updateTabs();
  ActivityModel* activities = ActivityModel::Instance();
  const int pending = activities ? activities->m_showTab : 0;
  if (pending >= 1) {
    // Cleared before use, so the next list does not jump to the same tab again.
    activities->m_showTab = 0;
    showTab(pending);
  } else {
    updateView();
  }
}

bool ActivityModule::init() {
  // With the bound at 0, a positive tab number counts as out of range until updateTabs raises it.
  m_maxTab = 0;
  if (!BaseTabsUIModule::init()) return false;
  m_pGrid = ActivityTabGrid::create();
  if (plat::ui::ScrollView* view = menu()) {
    view->addEventListener([this](plat::Ref* s, plat::ui::ScrollView::EventType t) { onScrollUpdate(s, t); });
    m_pGrid->m_columns = 1;
    m_pGrid->m_rowMode = true;
    m_pGrid->reLayout();
    view->addChild(m_pGrid);
    // The inner size of the scroll view must follow the grid, or cells beyond the old height could
    // not be reached.
    m_pGrid->m_onResize = [this](ActivityTabItem* item) { updateScroll(item); };
  }
  DisplayUtil::SetButtonEnabled(m_pContentNode, "btn_up", false, true, false);
  DisplayUtil::SetButtonEnabled(m_pContentNode, "btn_down", false, true, false);
  return true;
}

void ActivityModule::show() {
  BaseTabsUIModule::show();
  ActivityCGMessage::CG_ACTIVITY_LIST();
}

ActivityTabBase* ActivityModule::getPage(int type) const {
  auto it = m_pages.find(type);
  return it == m_pages.end() ? nullptr : it->second;
}

plat::Node* ActivityModule::getTabView(int type) {
  if (ActivityTabBase* page = getPage(type)) return page;
  PageMaker maker = makerOf(type);
  ActivityTabBase* page = maker ? maker(type) : nullptr;
  // A failed page is not stored, so the next pick tries to make it again.
  if (!page) return nullptr;
  plat::Node* slot = DisplayUtil::GetChildByName(m_pContentNode, "node_content");
  if (slot) slot->addChild(page);
  m_pages[type] = page;
  return page;
}

void ActivityModule::updateTabs() {
  ActivityModel* activities = ActivityModel::Instance();
  std::vector<ActivityInfoData> list = activities ? activities->getActivityList() : std::vector<ActivityInfoData>();
  ActivityInfoData code;
  code.activityId = kCodeTab;
  code.name = LangManager::getStr("active_code");
  list.push_back(code);
  if (activities) activities->saveActivityList(list);
  m_maxTab = kMaxTab;
  // The gift-code entry was just appended, so the list has a front even when the server sent
  // nothing; the default tab is then 99.
  m_defaultTab = list.front().activityId;
  if (!m_pGrid) return;
  m_pGrid->setDatas(list);
  // setDatas supplies the cells, so their listeners are set after it, and again on each rebuild.
  for (ActivityTabItem* cell : m_pGrid->getItems()) {
    const int type = cell->getData().activityId;
    ActivityTabItem::Listener listener;
    if (type == kCodeTab) {
      listener = [this](ActivityTabItem* c) { onTabMax(c); };
    } else if (type >= 1 && type <= 4) {
      static constexpr void (BaseTabsUIModule::*kFirst[])(plat::Ref*) = {
          &BaseTabsUIModule::onTab1, &BaseTabsUIModule::onTab2, &BaseTabsUIModule::onTab3, &BaseTabsUIModule::onTab4};
      auto handler = kFirst[type - 1];
      listener = [this, handler](ActivityTabItem* c) { (this->*handler)(c); };
    } else if (type >= 5 && type <= 16) {
      static constexpr void (ActivityModule::*kNext[])(plat::Ref*) = {
          &ActivityModule::onTab5,  &ActivityModule::onTab6,  &ActivityModule::onTab7,  &ActivityModule::onTab8,
          &ActivityModule::onTab9,  &ActivityModule::onTab10, &ActivityModule::onTab11, &ActivityModule::onTab12,
          &ActivityModule::onTab13, &ActivityModule::onTab14, &ActivityModule::onTab15, &ActivityModule::onTab16};
      // Type 5 is at index 0 and type 16 at index 11, so type 7 picks kNext[2], which is onTab7;
      // the table must stay in this order. The calls remain virtual, so a subclass may override a
      // single tab.
      auto handler = kNext[type - 5];
      listener = [this, handler](ActivityTabItem* c) { (this->*handler)(c); };
    } else {
      // Ids below 1 or above 16, other than 99, have no method of their own; onTabNormal reads the
      // id from the tapped cell.
      listener = [this](ActivityTabItem* c) { onTabNormal(c); };
    }
    cell->addEventListenser(std::move(listener));
  }
  updateScroll(nullptr);
}

void ActivityModule::updateView() {
  if (m_curTab < m_minTab || m_curTab > m_maxTab) {
    showTab(m_defaultTab);
    return;
  }
  ResponderManager::dispatch<kEventDataArrived>();
  // getPage does not create, so a tab without a page is skipped here.
  if (ActivityTabBase* page = getPage(m_curTab)) page->show();
  ResponderManager::dispatch<kEventActivityTypeChosen>(m_curTab);
}

void ActivityModule::onTabNormal(ActivityTabItem* sender) {
  if (sender) showTab(sender->getData().activityId);
}

void ActivityModule::onTabMax(ActivityTabItem*) { showTab(kCodeTab); }

plat::ui::ScrollView* ActivityModule::menu() const {
  return DisplayUtil::GetChildAs<plat::ui::ScrollView>(m_pContentNode, "scroll_menu");
}

void ActivityModule::onScrollUpdate(plat::Ref*, plat::ui::ScrollView::EventType type) {
  using Event = plat::ui::ScrollView::EventType;
  if (type == Event::SCROLL_TO_TOP) {
    DisplayUtil::SetButtonEnabled(m_pContentNode, "btn_up", false, true, false);
  } else if (type == Event::SCROLL_TO_BOTTOM) {
    DisplayUtil::SetButtonEnabled(m_pContentNode, "btn_down", false, true, false);
  } else if (type == Event::SCROLLING) {
    DisplayUtil::SetButtonEnabled(m_pContentNode, "btn_up", true, true, false);
    DisplayUtil::SetButtonEnabled(m_pContentNode, "btn_down", true, true, false);
  }
  plat::ui::ScrollView* view = menu();
  // Runs after the branches above so that it can overrule them: five cells of 110 without gaps
  // make 550, which fits a view 600 high, and both arrows go off even after SCROLLING turned them
  // on.
  if (view && view->getInnerContainerSize().height <= view->getContentSize().height) {
    DisplayUtil::SetButtonEnabled(m_pContentNode, "btn_up", false, true, false);
    DisplayUtil::SetButtonEnabled(m_pContentNode, "btn_down", false, true, false);
  }
}

void ActivityModule::updateScroll(ActivityTabItem*) {
  plat::ui::ScrollView* view = menu();
  if (!view || !m_pGrid) return;
  // Keeps a short list at the top: content 330 in a view 600 high puts the grid at y 600, while
  // content 880 puts it at 880. Without the maximum, the short list would sit at the bottom.
  const float height = std::max(m_pGrid->m_contentHeight, view->getContentSize().height);
  m_pGrid->setPosition(0, height);
  view->setInnerContainerSize(plat::Size(m_pGrid->m_contentWidth, m_pGrid->m_contentHeight));
}

plat::Node* ActivityModule::getActivityBtn(int type) const {
  if (!m_pGrid) return nullptr;
  for (ActivityTabItem* cell : m_pGrid->getItems())
    if (cell->getData().activityId == type) return cell;
  return nullptr;
}

plat::Node* ActivityModule::getActivityItemGetBtn(int type, int n) const {
  if (noRewardFinder(type)) return nullptr;
  // The page must already have been opened, since getPage makes none. Rewards count from 1 and
  // items from 0, so an n of 1 asks for getItem(0).
  ActivityTabBase* page = getPage(type);
  return page ? page->getItem(n - 1) : nullptr;
}

}  // namespace zarn
