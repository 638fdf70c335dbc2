/*
 * Runs the quest window: three tabs, two with growth quests and one with daily quests, listed as
 * rows that can be finished, jumped to or opened in detail. Choosing a tab builds its view on
 * first use and asks the server for the list. The answer arrives as an event, on which the view
 * sorts the list inside QuestModel, turns it into rows and hands them to its grid, where each cell
 * picks a layout by the row's kind. Closing merely hides the window, so the tabs already built are
 * there when show() runs again.
 */
#include "ui/campaign/QuestModule.h"

#include <algorithm>
#include <cstdarg>
#include <utility>

#include "core/AudioManager.h"
#include "core/Events.h"
#include "core/LayerManager.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/GameFuncModel.h"
#include "data/ItemModel.h"
#include "data/PlayerModel.h"
#include "data/QuestModel.h"
#include "net/protocol/QuestCGMessage.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "ui/campaign/CampaignUtil.h"
#include "ui/campaign/QuestDetailModule.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"
#include "ui/shell/NetRequestModule.h"

namespace zarn {

namespace {

using campaign::funcOpened;

// Name, progress, icon, buttons and reward of a growth or daily quest.
template <typename Quest>
void fillQuest(plat::Node* node, const Quest& quest) {
  // For a finished quest btn_goto is not touched here; an unfinished one gets the button if it has
  // somewhere to jump to. The template works for both quest types because they share these field
  // names, and progress is shown for the first goal.
  DisplayUtil::SetButtonVisible(node, "btn_finish", quest.finished);
  if (!quest.finished) DisplayUtil::SetButtonVisible(node, "btn_goto", !quest.jump.empty());
  DisplayUtil::SetTextString(node, "txt_name", quest.name);
  QuestModel::setupTechIcon(quest.iconKey, node);
  if (!quest.dests.empty()) {
    const QuestDestData& goal = quest.dests.front();
    DisplayUtil::SetTextString(node, "txt_prog",
                               LangManager::getFormatStr("quest_progress", goal.text.c_str(), goal.value2, goal.value1));
  }
  QuestListItem::updataBonus(node, quest.bonuses);
}

}  // namespace

// --- QuestListItem ---

bool QuestListItem::init() {
  if (!plat::Layer::init()) return false;
  m_width = 608;
  m_pTitleNode = DisplayUtil::LoadLayout(CSDQuestTitle);
  m_pRowNode = DisplayUtil::LoadLayout(CSDQuestItem);
  m_pMainNode = DisplayUtil::LoadLayout(CSDQuestItemMain);
  if (!m_pTitleNode || !m_pRowNode || !m_pMainNode) {
    plat::log("[QuestListItem] create csd node of %s failed!!!", !m_pTitleNode ? CSDQuestTitle
                                                                 : !m_pRowNode ? CSDQuestItem
                                                                               : CSDQuestItemMain);
    return false;
  }
  // The layouts all stay children of the cell and start hidden; initByType() then shows the one
  // that fits.
  for (plat::Node* layout : {m_pTitleNode, m_pRowNode, m_pMainNode}) {
    layout->setVisible(false);
    addChild(layout);
  }
  for (const char* button : {"btn_finish", "btn_info", "btn_goto"})
    DisplayUtil::SetButtonEnabled(m_pRowNode, button, true, false, false);
  for (plat::Node* layout : {m_pRowNode, m_pMainNode}) {
    DisplayUtil::AddClickEventListener(layout, "btn_finish", [this](plat::Ref*) { onUseClick(); });
    DisplayUtil::AddClickEventListener(layout, "btn_info", [this](plat::Ref*) { onInfoClick(); });
    DisplayUtil::AddClickEventListener(layout, "btn_goto", [this](plat::Ref*) { onGotoClick(); });
  }
  return true;
}

// Switches the visible layout and the cell height. A repeated kind returns at once, so the officer
// photo is set when the cell changes to the main layout and not on each refresh.
void QuestListItem::initByType(int kind) {
  if (kind == m_layoutKind) return;
  m_layoutKind = kind;
  m_pTitleNode->setVisible(kind == kLayoutTitle);
  m_pMainNode->setVisible(kind == kLayoutMain);
  m_pRowNode->setVisible(kind != kLayoutTitle && kind != kLayoutMain);
  if (kind == kLayoutTitle) {
    m_height = 35;
  } else if (kind == kLayoutMain) {
    m_height = 155;
    const PlayerModel* player = PlayerModel::Instance();
    const int alliance = player ? player->getHuman().allianceId : 0;
    const char* photo = alliance == 1   ? "officer_photo_11000101.png"
                        : alliance == 2 ? "officer_photo_21000011.png"
                        : alliance == 4 ? "officer_photo_41000101.png"
                                        : nullptr;
    // Alliances other than 1, 2 and 4, and a missing player, leave the picture unchanged.
    if (photo) DisplayUtil::SetImg(m_pMainNode, "officer_photo", photo);
  } else {
    m_height = 147;
  }
}

plat::Node* QuestListItem::getQuestNode() const {
  if (m_layoutKind == kLayoutMain) return m_pMainNode;
  if (m_layoutKind == kLayoutRow) return m_pRowNode;
  return nullptr;
}

void QuestListItem::setData(const SQuestData& row) {
  // Hidden first so that a finished quest, for which fillQuest() does not touch the button,
  // doesn't keep it from the row drawn before.
  DisplayUtil::SetButtonVisible(m_pRowNode, "btn_goto", false);
  m_data = row;
  if (row.kind == SQuestData::kTitle) {
    initByType(kLayoutTitle);
    DisplayUtil::SetTextString(m_pTitleNode, "txt_title", row.title);
    return;
  }
  if (row.kind == SQuestData::kGrowUp && row.growUp && row.growUp->questType == 1) {
    initByType(kLayoutMain);
  } else {
    initByType(kLayoutRow);
  }
  // Has to follow initByType(), because the node depends on the layout just chosen.
  plat::Node* node = getQuestNode();
  if (row.kind == SQuestData::kGrowUp && row.growUp) {
    fillQuest(node, *row.growUp);
  } else if (row.kind == SQuestData::kDaily && row.daily) {
    fillQuest(node, *row.daily);
  }
}

void QuestListItem::updataBonus(plat::Node* node, const std::vector<QuestBonusData>& rewards) {
  DisplayUtil::SetNodeVisible(node, "reward_icon", false);
  DisplayUtil::SetNodeVisible(node, "txt_reward_num", false);
  // The cell has room for one reward. Kind 1 ends the loop, while kind 8 goes on looking, so
  // currency wins wherever it stands: both 8 then 1 and 1 then 8 show the currency. With neither,
  // icon and number stay hidden.
  for (const QuestBonusData& reward : rewards) {
    if (reward.kind != 8 && reward.kind != 1) continue;
    DisplayUtil::SetNodeVisible(node, "reward_icon", true);
    DisplayUtil::SetNodeVisible(node, "txt_reward_num", true);
    DisplayUtil::SetTextString(node, "txt_reward_num", StringUtil::Format("%d", reward.count));
    if (reward.kind == 8) {
      DisplayUtil::SetImg(node, "reward_icon", "icon_zhuanpan.png");
      continue;
    }
    ItemModel::setupCurrencyIcon(node, "reward_icon", reward.id);
    return;
  }
}

void QuestListItem::onUseClick() {
  AudioManager::playConfirmBtn();
  if (m_data.kind == SQuestData::kGrowUp) {
    QuestCGMessage::CG_FINISH_QUEST(m_data.questId);
  } else if (m_data.kind == SQuestData::kDaily) {
    QuestCGMessage::CG_FINISH_DAILY_QUEST(m_data.questId);
  } else if (m_data.activity) {
    QuestCGMessage::CG_FINISH_ACTIVITY_QUEST(m_data.questId);
  }
}

void QuestListItem::onGotoClick() {
  AudioManager::playConfirmBtn();
  // The jump may close or rebuild what holds this cell.
  plat::RefGuard keep(this);
  // The jump texts are passed from this copy, so a refill of the cell during the jump doesn't
  // change them midway.
  const SQuestData row = m_data;
  if (row.kind == SQuestData::kGrowUp && row.growUp) {
    QuestModel::helperFunction(row.growUp->jump, row.growUp->arrow);
  } else if (row.kind == SQuestData::kDaily && row.daily) {
    QuestModel::helperFunction(row.daily->jump, "");
  }
}

void QuestListItem::onInfoClick() {
  AudioManager::playConfirmBtn();
  ModuleManager* modules = ModuleManager::Instance();
  if (!modules) return;
  SQuestData row = m_data;
  auto* detail = dynamic_cast<QuestDetailModule*>(
      modules->showModuleInLayer(module::kQuestDetail, LayerManager::PanelLv2Layer()));
  if (detail) detail->setData(row);
}

// --- the tab views ---

QuestTabView::~QuestTabView() {
  // The grid's callback captures this view, so it is cleared before the view gives up its
  // reference.
  ResponderManager::remove(this);
  if (QuestGrid* grid = std::exchange(m_pGrid, nullptr)) {
    grid->m_onResize = nullptr;
    grid->release();
  }
}

bool QuestTabView::init() {
  if (!plat::Layer::init()) return false;
  m_pLayout = DisplayUtil::LoadLayout(m_layoutPath);
  if (!m_pLayout) {
    plat::log("[%s] create csd node of %s failed!!!", m_logName, m_layoutPath);
    return false;
  }
  m_pLayout->setPosition(0, -1136);
  addChild(m_pLayout);
  m_pGrid = QuestGrid::create();
  if (!m_pGrid) return false;
  // Retained before it is known whether the scroll view exists, so the grid lives on even without
  // a parent.
  m_pGrid->retain();
  if (auto* scroll = DisplayUtil::GetChildAs<plat::ui::ScrollView>(m_pLayout, "ScrollView_1")) {
    m_pGrid->m_columns = 1;
    m_pGrid->m_rowMode = true;
    scroll->addChild(m_pGrid);
    m_pGrid->m_onResize = [this](QuestListItem* cell) { updateScroll(cell); };
  }
  ResponderManager::add(this);
  return true;
}

void QuestTabView::updateScroll(QuestListItem*) {
  auto* scroll = DisplayUtil::FindChildAs<plat::ui::ScrollView>(m_pLayout, "ScrollView_1");
  campaign::placeGrid(m_pGrid, scroll);
}

void QuestTabView::handleResponder(int id, ...) {
  if (id == kEventRemoveQuest) {
    va_list args;
    va_start(args, id);
    int family = 0;
    int questId = 0;
    readEvent<kEventRemoveQuest>(args, family, questId);
    va_end(args);
    // A removal concerns one family of quests, and the others need no redraw. Every other event
    // this view registered for leads straight to a refresh.
    if (family != m_family) return;
  }
  updateView();
}

void QuestTabView::showRows(const std::vector<SQuestData>& rows) {
  if (!m_pGrid) return;
  m_pGrid->setDatas(rows);
  updateScroll();
}

// Main quests (type 1) lead, then finished ones, then lower types, then sortOrder. An unfinished
// type 1 thus stands before a finished type 3, which stands before an unfinished type 2.
// buildRows() relies on this order for its titles.
bool GrowUpQuestTab::compairFunc(const GrowUpQuestData& a, const GrowUpQuestData& b) {
  const bool mainA = a.questType == 1;
  const bool mainB = b.questType == 1;
  if (mainA != mainB) return mainA;
  if (a.finished != b.finished) return a.finished;
  if (a.questType != b.questType) return a.questType < b.questType;
  return a.sortOrder < b.sortOrder;
}

// Expects quests sorted by compairFunc() and puts a title before each group. Finished quests of
// other types share one title, while a main quest stays under its own even when finished. An open
// type 1, a finished type 3, then open ones of types 2, 2 and 3 give nine rows: five quests and
// the titles for type 1, finished, type 2 and type 3.
std::vector<SQuestData> GrowUpQuestTab::buildRows(const std::vector<GrowUpQuestData>& quests) {
  std::vector<SQuestData> rows;
  int lastType = 0;
  bool finishedTitle = false;
  for (const GrowUpQuestData& quest : quests) {
    if (quest.questType != 1 && quest.finished) {
      if (!finishedTitle) {
        rows.emplace_back(LangManager::getStr("quest_finish_tag"));
        finishedTitle = true;
      }
    } else if (quest.questType != lastType) {
      rows.emplace_back(quest.groupTitle);
      lastType = quest.questType;
    }
    rows.emplace_back(quest);
  }
  return rows;
}

std::vector<GrowUpQuestData>* GrowUpQuestTab::quests() const {
  QuestModel* model = QuestModel::Instance();
  return model ? &model->getGrowUpQuestList() : nullptr;
}

std::vector<GrowUpQuestData>* GrowUpQuestTab2::quests() const {
  QuestModel* model = QuestModel::Instance();
  return model ? &model->getTab2GrowUpQuestList() : nullptr;
}

void GrowUpQuestTab::listResponder() {
  m_responderIds = {kEventGrowupQuestList, kEventGrowupQuestUpdate, kEventRemoveQuest};
}

// Sorts the model's own list in place, not a copy, so other readers of that list see the new
// order.
void GrowUpQuestTab::updateView() {
  std::vector<GrowUpQuestData>* list = quests();
  if (!list) return;
  // Stable: quests equal in every key keep the server's order.
  std::stable_sort(list->begin(), list->end(), &GrowUpQuestTab::compairFunc);
  showRows(buildRows(*list));
}

QuestListItem* GrowUpQuestTab::getQuestItemById(int questId) const {
  if (!m_pGrid) return nullptr;
  // Title rows are passed over, as they stand for no quest.
  for (QuestListItem* cell : m_pGrid->getItems())
    if (cell->getRow().kind != SQuestData::kTitle && cell->getRow().questId == questId) return cell;
  return nullptr;
}

bool DailyQuestTab::compairFunc(const DailyQuestData& a, const DailyQuestData& b) {
  if (a.finished != b.finished) return a.finished;
  return a.sortOrder < b.sortOrder;
}

void DailyQuestTab::listResponder() {
  m_responderIds = {kEventDailyQuestList, kEventDailyQuestUpdate, kEventRemoveQuest};
}

void DailyQuestTab::updateView() {
  QuestModel* model = QuestModel::Instance();
  if (!model) return;
  std::vector<DailyQuestData>& list = model->getDailyQuestList();
  // Daily quests get no group titles: finished ones come first, then sortOrder decides.
  std::stable_sort(list.begin(), list.end(), &DailyQuestTab::compairFunc);
  std::vector<SQuestData> rows;
  rows.reserve(list.size());
  for (const DailyQuestData& quest : list) rows.emplace_back(quest);
  showRows(rows);
}

// --- QuestModule ---

QuestModule::QuestModule() : BaseUIModule(module::kQuest) {}

QuestModule::~QuestModule() {
  ResponderManager::remove(this);
  for (QuestTabView*& tab : m_tabs)
    if (QuestTabView* view = std::exchange(tab, nullptr)) view->release();
}

bool QuestModule::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = campaign::loadLayout("QuestModule", CSDQuestModule);
  if (!m_pContentNode) return false;
  addChild(m_pContentNode);
  DisplayUtil::SetTextString(m_pContentNode, "txt_title", LangManager::getStr("quest_module_title"));
  DisplayUtil::SetZOrder(m_pContentNode, "tab.img_bg", 0);
  DisplayUtil::SetButtonState(m_pContentNode, "btn_close", true, false, 0.1f);
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_close", [this](plat::Ref*) { onClose(); });
  initTabs();
  ResponderManager::add(this);
  return true;
}

void QuestModule::initTabs() {
  DisplayUtil::AddClickEventListener(m_pContentNode, "tab.tab_1", [this](plat::Ref*) { onTab1(); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "tab.tab_2", [this](plat::Ref*) { onTab2(); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "tab.tab_3", [this](plat::Ref*) { onTab3(); });
  for (int tab = 1; tab <= 3; ++tab)
    DisplayUtil::SetButtonTxt(m_pContentNode, StringUtil::Format("tab.tab_%d", tab),
                              LangManager::getStr(StringUtil::Format("quest_tab_%d", tab)));
  DisplayUtil::SetNodeVisible(m_pContentNode, "tab.tab_4", false);
  updateGameFuncView();
}

void QuestModule::listResponder() { m_responderIds = {kEventQuestNotice, kEventFuncOpenClosed}; }

void QuestModule::handleResponder(int id, ...) {
  if (id == kEventQuestNotice) updateNotice();
  if (id == kEventFuncOpenClosed) updateGameFuncView();
}

void QuestModule::updateGameFuncView() {
  DisplayUtil::SetNodeVisible(m_pContentNode, "tab.tab_2", funcOpened(kFuncDailyTab, false));
}

void QuestModule::show() {
  updateNotice();
  // showTab() returns early for the tab already chosen, so tab 1 is refreshed directly; otherwise
  // reopening the window would send no request.
  if (m_curTab == 1) {
    updateView();
  } else {
    showTab(1);
  }
  setVisible(true);
}

// Hides the window but keeps it and its tabs; show() makes it visible again and requests fresh
// data.
void QuestModule::remove() {
  setVisible(false);
  if (ModuleManager* modules = ModuleManager::Instance()) modules->checkModuleMapEmpty();
}

void QuestModule::onClose() {
  AudioManager::playBackBtn();
  remove();
}

void QuestModule::onTab1() { showTab(1); }

void QuestModule::onTab2() {
  // Seeing the tab and entering it are two separate conditions: updateGameFuncView() tests
  // kFuncDailyTab, the click kFuncDailyEnter.
  if (funcOpened(kFuncDailyEnter, true)) showTab(2);
}

void QuestModule::onTab3() { showTab(3); }

QuestTabView* QuestModule::getTabView(int tab) {
  if (tab < 1 || tab > 3) return nullptr;
  // A reference into m_tabs, so the assignment below fills the slot. If init() fails the slot
  // stays null, and the next call tries again.
  QuestTabView*& slot = m_tabs[tab - 1];
  if (slot) return slot;
  QuestTabView* view = tab == 1   ? static_cast<QuestTabView*>(new GrowUpQuestTab())
                       : tab == 2 ? static_cast<QuestTabView*>(new DailyQuestTab())
                                  : static_cast<QuestTabView*>(new GrowUpQuestTab2());
  if (!view->init()) {
    delete view;
    return nullptr;
  }
  // autorelease() gives up the reference from new, and retain() takes the one the window keeps
  // until its destructor.
  view->autorelease();
  view->retain();
  slot = view;
  DisplayUtil::AddChildToNode(m_pContentNode, "node_content", view);
  return view;
}

void QuestModule::setTabSelected(int tab, bool selected) {
  plat::ui::Button* button = DisplayUtil::SetButtonEnabled(
      m_pContentNode, StringUtil::Format("tab.tab_%d", tab), !selected, true, false);
  // The background has order 0, so the chosen tab at 1 lies in front of it and a deselected one
  // behind. Among those, tab 1 at -1 covers tab 2 at -2.
  if (button) button->setLocalZOrder(selected ? 1 : -tab);
}

void QuestModule::showTab(int tab) {
  if (tab == m_curTab || tab < 1 || tab > 3) return;
  if (m_curTab >= 1 && m_curTab <= 3) {
    if (QuestTabView* view = getBuiltTab(m_curTab)) view->setVisible(false);
    setTabSelected(m_curTab, false);
  } else {
    setTabSelected(1, false);
  }
  // Set before updateView(), which calls showTab(1) again whenever m_curTab is outside 1 to 3.
  m_curTab = tab;
  if (QuestTabView* view = getTabView(tab)) view->setVisible(true);
  setTabSelected(tab, true);
  updateView();
}

void QuestModule::updateView() {
  if (m_curTab < 1 || m_curTab > 3) {
    showTab(1);
    return;
  }
  // Goes out before the request view is shown, so it isn't raised against the wait that starts
  // here.
  ResponderManager::dispatch<kEventDataArrived>();
  // The veil closes on the next 100020, which the list's handler raises.
  NetRequestModule::showByType(kNetRequestQuestList);
  // Tabs 1 and 3 share the growth request; the daily list has its own.
  if (m_curTab == 2) {
    QuestCGMessage::CG_DAILY_QUEST_LIST();
  } else {
    QuestCGMessage::CG_GROWUP_QUEST_LIST();
  }
}

void QuestModule::updateNotice() {
  const PlayerModel* player = PlayerModel::Instance();
  // The order matches the tabs: growth, daily, second growth. A count of 0, also used without a
  // player, hides the badge.
  const int counts[3] = {player ? player->getG1QuestNoticeNum() : 0,
                         player ? player->getDailyQuestNoticeNum() : 0,
                         player ? player->getG2QuestNoticeNum() : 0};
  for (int tab = 1; tab <= 3; ++tab) {
    const int count = counts[tab - 1];
    const std::string notice = StringUtil::Format("tab.tab_%d.node_notice", tab);
    DisplayUtil::SetNodeVisible(m_pContentNode, notice, count > 0);
    DisplayUtil::SetTextString(m_pContentNode, notice + ".txt_num", StringUtil::Format("%d", count));
  }
}

// Searches tab 1 alone and gives null if that tab isn't built or doesn't list the quest. The
// result is the layout node the cell currently shows.
plat::Node* QuestModule::getQuestItemNode(int questId) {
  auto* tab = dynamic_cast<GrowUpQuestTab*>(getBuiltTab(1));
  QuestListItem* cell = tab ? tab->getQuestItemById(questId) : nullptr;
  if (!cell) return nullptr;
  return cell->getLayoutKind() == QuestListItem::kLayoutMain ? cell->getMainNode() : cell->getRowNode();
}

}  // namespace zarn
