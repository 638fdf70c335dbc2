/*
 * Runs a window whose two tabs share one layout and one scroll view. Both grids are children of
 * that scroll view, and a tab change swaps which one is visible and fits the scroll area to it.
 * init() builds the grids and sends the requests for notices and prizes; the data arrives as
 * events in handleResponder(), which refills the grid concerned. show() registers the module as a
 * responder.
 */
#include "ui/shell/GameNoticeModule.h"

#include <algorithm>
#include <cstdarg>
#include <utility>
#include <vector>

#include "core/LangManager.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/CommonModel.h"
#include "net/protocol/CommonCGMessage.h"
#include "net/protocol/PrizeCGMessage.h"
#include "platform/Log.h"
#include "platform/ui/ScrollView.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/shell/RowGrid.h"

namespace zarn {

namespace {

template <typename Grid>
void setUpGrid(Grid* grid) {
  setUpRowGrid(grid);
  // Both grids start hidden; updateView() reveals the one that belongs to the current tab.
  grid->setVisible(false);
}

template <typename Grid>
void releaseGrid(Grid*& grid) {
  if (Grid* owned = std::exchange(grid, nullptr)) owned->release();
}

}  // namespace

GameNoticeModule::GameNoticeModule() : BaseTabsModule(module::kGameNotice, true) {}

GameNoticeModule::~GameNoticeModule() {
  releaseGrid(m_pNoticeGrid);
  releaseGrid(m_pAwardGrid);
}

bool GameNoticeModule::init() {
  if (!BaseTabsModule::init()) return false;
  m_pView = DisplayUtil::LoadLayout(CSDNoticeView);
  if (!m_pView) {
    plat::log("[GameNoticeModule] create csd node of %s failed!!!", CSDNoticeView);
    return false;
  }
  DisplayUtil::AddChildToNode(m_pContentNode, "node_content", m_pView);
  m_pScroll = DisplayUtil::GetChildAs<plat::ui::ScrollView>(m_pView, "scroll");
  m_pNoticeGrid = GameNoticeGrid::create();
  m_pAwardGrid = GameAwardGrid::create();
  if (!m_pNoticeGrid || !m_pAwardGrid) return false;
  // The module's own references keep the grids valid through the members even when no scroll view
  // was found to hold them.
  m_pNoticeGrid->retain();
  m_pAwardGrid->retain();
  setUpGrid(m_pNoticeGrid);
  setUpGrid(m_pAwardGrid);
  if (m_pScroll) {
    m_pScroll->addChild(m_pNoticeGrid);
    m_pScroll->addChild(m_pAwardGrid);
  }
  DisplayUtil::SetTextString(m_pView, "txt_title", LangManager::getStr("gamenotice_title"));
  CommonCGMessage::CG_GAME_NOTICE();
  PrizeCGMessage::CG_USER_PRIZE_LIST();
  return true;
}

void GameNoticeModule::show() {
  BaseTabsModule::show();
  ResponderManager::add(this);
  // Every opening starts on the notices, whichever tab it was left on.
  showTab(1);
}

void GameNoticeModule::initTabs() {
  BaseTabsModule::initTabs();
  DisplayUtil::SetButtonTxt(m_pContentNode, "tab.tab_1", LangManager::getStr("gamenotice_notice"));
  DisplayUtil::SetButtonTxt(m_pContentNode, "tab.tab_2", LangManager::getStr("gamenotice_award"));
  DisplayUtil::SetNodeVisible(m_pContentNode, "tab.tab_3", false);
  DisplayUtil::SetNodeVisible(m_pContentNode, "tab.tab_4", false);
}

void GameNoticeModule::showTab(int tab) {
  BaseTabsModule::showTab(tab);
  updateView();
}

// Both tabs live in the view that init() has already attached, so the tab number is ignored and
// createTabView() builds nothing new.
plat::Node* GameNoticeModule::getTabView(int) { return m_pView; }

plat::Node* GameNoticeModule::createTabView(int) { return m_pView; }

void GameNoticeModule::updateView() {
  const bool notices = m_curTab == 1;
  if (m_pNoticeGrid) m_pNoticeGrid->setVisible(notices);
  if (m_pAwardGrid) m_pAwardGrid->setVisible(!notices);
  updateScroll();
}

// Fits only the current tab's grid. Data arriving for the hidden one leaves the scroll area to the
// visible grid, and the hidden one is fitted when its tab is shown.
void GameNoticeModule::updateScroll() {
  if (!m_pScroll) return;
  auto place = [this](plat::Node* grid, float width, float height) {
    m_pScroll->setInnerContainerSize(plat::Size(width, height));
    // In a view 500 high, content of 300 puts the grid at y 500, so a short list still starts at
    // the top edge; content of 800 puts it at 800.
    grid->setPosition(0, std::max(height, m_pScroll->getContentSize().height));
  };
  if (m_curTab == 1 && m_pNoticeGrid) {
    place(m_pNoticeGrid, m_pNoticeGrid->m_contentWidth, m_pNoticeGrid->m_contentHeight);
  } else if (m_curTab != 1 && m_pAwardGrid) {
    place(m_pAwardGrid, m_pAwardGrid->m_contentWidth, m_pAwardGrid->m_contentHeight);
  }
}

void GameNoticeModule::updatePrizes() {
  const CommonModel* common = CommonModel::Instance();
  // A copy: a cell's button may change the model's list.
  const std::vector<HumanPrizeHolderData> prizes =
      common ? common->getPrizeInfos() : std::vector<HumanPrizeHolderData>();
  DisplayUtil::SetNodeVisible(m_pContentNode, "tab.tab_2.node_notice", !prizes.empty());
  DisplayUtil::SetTextString(m_pContentNode, "tab.tab_2.node_notice.txt_num",
                             StringUtil::Format("%d", static_cast<int>(prizes.size())));
  if (m_pAwardGrid) m_pAwardGrid->setDatas(prizes);
  updateScroll();
}

void GameNoticeModule::handleResponder(int id, ...) {
  if (id == kEventGameNotice) {
    va_list args;
    va_start(args, id);
    const std::vector<GameNoticeData>* notices = nullptr;
    readEvent<kEventGameNotice>(args, notices);
    va_end(args);
    // A null pointer leaves the rows as they are, while an empty list replaces them.
    if (notices && m_pNoticeGrid) m_pNoticeGrid->setDatas(*notices);
    updateScroll();
  } else if (id == kEventUserPrizeList || id == kEventUserPrizeGet) {
    // Either prize event leads to a full reread of the model, so no arguments are taken from it.
    updatePrizes();
  }
}

}  // namespace zarn
