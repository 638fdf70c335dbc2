/*
 * Runs the ranking window as two levels of tabs: the outer bar has four, and its third holds an
 * inner bar with two guild lists. Both levels build a view on first use, cache it in m_tabViews
 * and call its show() when they are refreshed. A list view then requests page 0 and redraws
 * through its own registration, without passing through the window. The page bar, own place text
 * and request functions used by the list tabs are defined here too.
 */
#include "ui/social/RankModule.h"

#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "net/protocol/RankCGMessage.h"
#include "platform/Ref.h"
#include "ui/framework/DisplayUtil.h"
#include "core/LangManager.h"
#include "ui/social/RankListTab.h"

namespace zarn {

namespace {

// Builds a tab's view on first use; a view whose init fails leaves the
// slot empty.
template <typename View>
plat::Node* buildView(plat::Node*& slot, plat::Node* parent) {
  // A view that is already built is returned even if parent is null; without a parent nothing new
  // is built and the result is null.
  if (slot || !parent) return slot;
  auto* view = new View();
  if (!view->init()) {
    // The view has not been autoreleased yet, so a plain delete is right here; doing both would
    // free it twice. As the slot stays empty, the next call tries again.
    delete view;
    return nullptr;
  }
  // Gives up the reference from new, leaving the parent to keep the view alive. The slot is a
  // plain pointer and holds no reference.
  view->autorelease();
  parent->addChild(view);
  slot = view;
  return slot;
}

// The view's show(): the page-0 request of a list, or the inner tab bar.
void showView(plat::Node* view) {
  // The cast gives null for an empty slot, so a view that could not be built is skipped.
  if (auto* module = dynamic_cast<BaseUIModule*>(view)) module->show();
}

}  // namespace

void updateRankPageBar(plat::Node* root, const SRankPageState& state) {
  // Pages count from 0 but are shown from 1, and a count of 0 is shown as one page. Page 4 of 5 is
  // shown as 5 of 5 with the next button off, since 5 < 5 is false.
  const int pages = std::max(1, static_cast<int>(state.pageCount));
  DisplayUtil::SetTextString(root, "txt_page", LangManager::getFormatStr("num_cur_max_t", state.page + 1, pages));
  DisplayUtil::SetButtonEnabled(root, "btn_reward", state.page > 0, true, false);
  DisplayUtil::SetButtonEnabled(root, "btn_next", state.page + 1 < pages, true, false);
}

std::string rankOwnLine(int ownRank, bool guild) {
  // Only a negative rank means having no place; 0 is printed like any other number.
  if (ownRank < 0) return LangManager::getStr(guild ? "rank_myself_guild_no" : "rank_myself_no");
  return LangManager::getFormatStr(guild ? "rank_myself_guild" : "rank_myself", ownRank);
}

void RankHumanDevTab::request(short page) { RankCGMessage::CG_HUMAN_DEV_DEGREE_RANKING_LIST(page, 0); }
void RankHumanStarTab::request(short page) { RankCGMessage::CG_HUMAN_TOTAL_STARS_RANKING_LIST(page, 0); }
void RankGuildDevTab::request(short page) { RankCGMessage::CG_GUILD_DEV_DEGREE_RANKING_LIST(page, 0); }
void RankGuild3DayDevTab::request(short page) { RankCGMessage::CG_GUILD_3_DAYS_DEV_DEGREE_RANKING_LIST(page, 0); }
void RankHumanTab::request(short page) { RankCGMessage::CG_HUMAN_RANKING_LIST(page); }

bool RankHumanTab::init() {
  if (!RankListTab::init()) return false;
  DisplayUtil::SetTextString(m_pContentNode, "num", LangManager::getStr("rank_tab_2"));
  return true;
}

void RankHumanTab::listResponder() {
  m_responderIds = {kEventSelfRanking, kEventHumanRankingSearchNoExist, kEventHumanRankingList};
}

void RankHumanTab::handleResponder(int id, ...) {
  if (id == kEventHumanRankingList) {
    updateView();
  } else if (id == kEventSelfRanking || id == kEventHumanRankingSearchNoExist) {
    // Both events redraw from the model rather than from the event's arguments, so what appears
    // depends on whether the own-rank rows are empty.
    updateSelf();
  }
}

// Does not call the base show, so it requests page 0 itself. The extra request is needed because
// this tab's own place does not come with the list reply.
void RankHumanTab::show() {
  RankCGMessage::CG_SELF_RANKING();
  request(0);
}

void RankHumanTab::updateSelf() {
  const RankModel* ranks = RankModel::Instance();
  if (!ranks) return;
  const std::vector<HumanRankingData>& self = ranks->getSelfRank();
  // Uses the first own-rank row and ignores further ones; front() is reached only when the vector
  // is not empty.
  DisplayUtil::SetTextString(m_pContentNode, "txt_myrank",
                             self.empty() ? LangManager::getStr("rank_myself_no")
                                          : LangManager::getFormatStr("rank_myself", self.front().rank));
}

RankModule::RankModule() : BaseTabsUIModule(module::kRank, CSDRankModule) {}

RankModule::~RankModule() { ResponderManager::remove(this); }

bool RankModule::init() {
  // The tab range is set first so that it is in place when the base init runs.
  m_minTab = 1;
  m_maxTab = 4;
  if (!BaseTabsUIModule::init()) return false;
  // The shared frames may carry no title.
  if (DisplayUtil::FindChildByName(m_pContentNode, "txt_title"))
    DisplayUtil::SetTextString(m_pContentNode, "txt_title", LangManager::getStr("rank_title"));
  return true;
}

void RankModule::initTabs() {
  BaseTabsUIModule::initTabs();
  for (int tab = 1; tab <= 4; ++tab)
    DisplayUtil::SetButtonTxt(m_pContentNode, StringUtil::Format("tab.tab_%d", tab),
                              LangManager::getStr(StringUtil::Format("rank_tab_%d", tab)));
}

// Tabs count from 1 and slots from 0, so tab n uses slot n - 1. A number outside the range gives
// null.
plat::Node* RankModule::getTabView(int tab) {
  switch (tab) {
    case 1:
      return buildView<RankHumanDevTab>(m_tabViews[0], m_pContentNode);
    case 2:
      return buildView<RankHumanTab>(m_tabViews[1], m_pContentNode);
    case 3:
      // The guild view goes under node_content instead of the window's root; if that lookup gives
      // null, buildView builds nothing.
      return buildView<RankGuildAllTab>(m_tabViews[2], DisplayUtil::GetChildByName(m_pContentNode, "node_content"));
    case 4:
      return buildView<RankHumanStarTab>(m_tabViews[3], m_pContentNode);
    default:
      return nullptr;
  }
}

void RankModule::show() {
  ResponderManager::add(this);
  updateView();
}

void RankModule::updateView() {
  // With no valid tab current, tab 1 is selected. Otherwise the current view is shown again, which
  // sends a list back to requesting page 0.
  if (m_curTab < 1 || m_curTab > 4) {
    showTab(1);
    return;
  }
  showView(getTabView(m_curTab));
}

RankGuildAllTab::RankGuildAllTab() : BaseTabsUIModule(module::kNone, CSDRankGuildAllTab) {}

RankGuildAllTab::~RankGuildAllTab() { ResponderManager::remove(this); }

bool RankGuildAllTab::init() {
  m_minTab = 1;
  m_maxTab = 2;
  return BaseTabsUIModule::init();
}

void RankGuildAllTab::initTabs() {
  BaseTabsUIModule::initTabs();
  DisplayUtil::SetTextString(m_pContentNode, "tab.tab_1.txt", LangManager::getStr("rank_tab_2_1"));
  DisplayUtil::SetTextString(m_pContentNode, "tab.tab_2.txt", LangManager::getStr("rank_tab_2_2"));
  // The layout's tab bar has more buttons than this view has lists, so the spare ones are hidden.
  DisplayUtil::SetNodeVisible(m_pContentNode, "tab.tab_3", false);
  DisplayUtil::SetNodeVisible(m_pContentNode, "tab.tab_4", false);
}

plat::Node* RankGuildAllTab::getTabView(int tab) {
  switch (tab) {
    case 1:
      return buildView<RankGuildDevTab>(m_tabViews[0], m_pContentNode);
    case 2:
      return buildView<RankGuild3DayDevTab>(m_tabViews[1], m_pContentNode);
    default:
      return nullptr;
  }
}

// The outer window calls this whenever it shows tab 3, and the call is passed on to the inner list
// that is current.
void RankGuildAllTab::show() {
  ResponderManager::add(this);
  updateView();
}

void RankGuildAllTab::updateView() {
  if (m_curTab < 1 || m_curTab > 2) {
    showTab(1);
    return;
  }
  showView(getTabView(m_curTab));
}

}  // namespace zarn
