/*
 * Runs the star contest page and the paged ranking window, both reading the one MissionStarRank
 * record in the model. Each sends a request in show and redraws when its own event arrives; the
 * page also draws at once what the model already holds. The page's button opens the general rank
 * window while the contest runs and the ranking window after it. The ranking window keeps its page
 * number in the model, so paging writes there before it asks the server.
 */
#include "ui/store/ActivityMissionTab.h"

#include <algorithm>

#include "core/LayerManager.h"
#include "core/StringUtil.h"
#include "ui/framework/BaseTabsUIModule.h"
#include "ui/framework/ModuleManager.h"
#include "ui/social/GuildUi.h"
#include "ui/social/PlayerInfoModule.h"

namespace zarn {
namespace {

constexpr float kCellWidth = 600;
constexpr int kStarsTab = 4;
constexpr float kTapDistance = 8;

// Not const, since the paging methods write the page number through it. It is null just when there
// is no model, so a caller that has tested the result can use ActivityModel::Instance() without
// another test.
ActivityModel::MissionStarRank* contest() {
  ActivityModel* activities = ActivityModel::Instance();
  return activities ? &activities->starRank : nullptr;
}

std::string ownRankText(int rank) {
  // A rank of zero or less counts as unranked.
  return rank > 0 ? LangManager::getFormatStr("rank_myself", rank) : LangManager::getStr("rank_myself_no");
}

std::string number(int n) { return StringUtil::Format("%d", n); }

}  // namespace

template <typename Self, typename Data>
bool ActivityMissionCell<Self, Data>::initCell(const char* owner, const char* path, float height) {
  if (!this->initRow(owner, path, kCellWidth, height)) return false;
  // The layout's "size" node, if there is one, overrides the size passed in; without it the cell
  // stays 600 wide and as high as the caller said.
  if (plat::Node* size = DisplayUtil::FindChildByName(this->m_pNode, "size")) {
    this->m_width = size->getContentSize().width;
    this->m_height = size->getContentSize().height;
  }
  return true;
}

// initCell's body is in this file, so both cells are instantiated here for callers elsewhere to
// link.
template class ActivityMissionCell<ActivityMissionRankRewardItem, MissionStarRankBonusInfoData>;
template class ActivityMissionCell<ActivityMissionRankItem, HumanStarRankData>;

void ActivityMissionRankRewardItem::setData(const MissionStarRankBonusInfoData& band) {
  m_data = band;
  DisplayUtil::SetTextString(m_pNode, "txt_id",
                             band.firstRank == band.lastRank
                                 ? number(band.firstRank)
                                 : LangManager::getFormatStr("active_mission_rank_from_to", band.firstRank, band.lastRank));
  DisplayUtil::SetTextString(m_pNode, "txt_num", number(band.amount));
}

bool ActivityMissionRankItem::init() {
  if (!initCell("ActivityMissionRankItem", CSDActivityMissionRankItem, 50)) return false;
  DisplayUtil::AddClickEventListener(m_pNode, "btn_1", [this](plat::Ref* s) { onClick(s); });
  // The row sits in a scroll view; if its button swallowed touches, a drag that starts on a row
  // would not scroll the list. onClick therefore has to tell a tap from a drag.
  DisplayUtil::setSwallowTouches(m_pNode, "btn_1", false);
  ResponderManager::add(this);
  return true;
}

void ActivityMissionRankItem::setData(const HumanStarRankData& row) {
  m_data = row;
  DisplayUtil::SetNodeVisible(m_pNode, "rank_his", false);
  DisplayUtil::SetTextString(m_pNode, "txt_id", number(row.rank));
  DisplayUtil::SetTextString(m_pNode, "txt_name", row.name);
  DisplayUtil::SetTextString(m_pNode, "txt_num", number(row.stars));
}

void ActivityMissionRankItem::onClick(plat::Ref* sender) {
  if (!DisplayUtil::ClickCheck(sender, kTapDistance)) return;
  ModuleManager* windows = ModuleManager::Instance();
  if (!windows) return;
  // The row may be refilled while the card opens; hand it a copy.
  const HumanStarRankData row = m_data;
  if (auto* card = dynamic_cast<PlayerInfoModule*>(windows->showModuleInLayer(module::kPlayerInfo, LayerManager::PanelLayer())))
    card->setData(row);
}

ActivityMissionTab::~ActivityMissionTab() { ResponderManager::remove(this); }

bool ActivityMissionTab::init() {
  if (!initLayout("ActivityMissionTab", CSDActivityMissionTab)) return false;
  // The grid gets updateScroll as its callback, and updateView calls it too, with null: the
  // argument is unused.
  m_pGrid = guild_ui::makeListGrid<Grid>(DisplayUtil::FindChildAs<plat::ui::ScrollView>(m_pContentNode, "scroll_reward"),
                                         this, &ActivityMissionTab::updateScroll);
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_rank", [this](plat::Ref* s) { onBtn(s); });
  ResponderManager::add(this);
  return true;
}

void ActivityMissionTab::handleResponder(int id, ...) {
  if (id == kEventMissionStarRankInfo) updateView();
}

void ActivityMissionTab::show() {
  ActivityCGMessage::CG_MISSION_STAR_RANK_INFO();
  updateView();
}

void ActivityMissionTab::updateView() {
  const ActivityModel::MissionStarRank* rank = contest();
  if (!rank) return;
  DisplayUtil::SetTextString(m_pContentNode, "txt_end_time", LangManager::getFormatStr("active_end_time", rank->text3));
  DisplayUtil::SetTextString(m_pContentNode, "txt_rank", ownRankText(rank->ownRank));
  if (m_pGrid) m_pGrid->setDatas(ActivityModel::Instance()->getStarRankBonusInfos());
  updateScroll(nullptr);
  updateTimer();
}

void ActivityMissionTab::updateTimer() {
  if (const ActivityModel::MissionStarRank* rank = contest())
    m_countdown.start(m_pContentNode, rank->remaining, rank->storedTime);
}

void ActivityMissionTab::updateScroll(ActivityMissionRankRewardItem*) {
  guild_ui::placeInScroll(m_pGrid, DisplayUtil::FindChildAs<plat::ui::ScrollView>(m_pContentNode, "scroll_reward"));
}

void ActivityMissionTab::onBtn(plat::Ref*) {
  AudioManager::playConfirmBtn();
  ModuleManager* windows = ModuleManager::Instance();
  const ActivityModel::MissionStarRank* rank = contest();
  if (!windows || !rank) return;
  // Both figures must be positive. Nothing here lowers the model's figure while the countdown
  // falls, so 60 in the model with 0 on the countdown counts as ended and opens the ranking
  // window.
  if (m_countdown.remaining() > 0 && rank->remaining > 0) {
    // Closing the activity window takes this page and the pressed button
    // with it: both stay alive until the frame ends.
    if (BaseUIModule* activity = windows->getModule(module::kActivity)) {
      activity->retain();
      activity->autorelease();
    }
    windows->removeModule(module::kActivity);
    if (auto* ranks = dynamic_cast<BaseTabsUIModule*>(windows->showModuleInLayer(module::kRank, LayerManager::ModuleLayer())))
      ranks->showTab(kStarsTab);
  } else {
    windows->showModuleInLayer(module::kActivityMissionRank, LayerManager::PanelLayer());
  }
}

ActivityMissionRankModule::~ActivityMissionRankModule() { ResponderManager::remove(this); }

bool ActivityMissionRankModule::init() {
  if (!BaseUIModule::init()) return false;
  if (!guild_ui::loadMainPop(this, "ActivityMissionRankModule", CSDActivityMissionRankModule, "node_content",
                             "active_mission_rank_title", m_pFrame, m_pContentNode))
    return false;
  m_pGrid = guild_ui::makeListGrid<Grid>(DisplayUtil::FindChildAs<plat::ui::ScrollView>(m_pContentNode, "scroll"),
                                         this, &ActivityMissionRankModule::updateScroll);
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_reward", [this](plat::Ref* s) { onPrevClick(s); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_next", [this](plat::Ref* s) { onNextClick(s); });
  ResponderManager::add(this);
  return true;
}

void ActivityMissionRankModule::handleResponder(int id, ...) {
  if (id == kEventMissionStarRankList) updateView();
}

// A reopened window asks for page 0 again and draws nothing itself; the rows come with the list
// event.
void ActivityMissionRankModule::show() { ActivityCGMessage::CG_MISSION_STAR_RANK_LIST(0); }

void ActivityMissionRankModule::updateView() {
  const ActivityModel::MissionStarRank* rank = contest();
  if (!rank) return;
  DisplayUtil::SetTextString(m_pContentNode, "txt_myrank", ownRankText(rank->ownRank));
  if (m_pGrid) m_pGrid->setDatas(ActivityModel::Instance()->getStarsRankingData());
  updateScroll(nullptr);
  updatePageView();
}

void ActivityMissionRankModule::updatePageView() {
  const ActivityModel::MissionStarRank* rank = contest();
  if (!rank) return;
  // Pages count from 0 but are shown from 1. With 5 pages, page 0 shows as 1 and disables
  // btn_reward, and page 4 shows as 5 and disables btn_next. With no pages, page 0 disables both.
  DisplayUtil::SetTextString(m_pContentNode, "txt_page", LangManager::getFormatStr("num_cur_max_t", rank->page + 1, rank->pageCount));
  DisplayUtil::SetButtonEnabled(m_pContentNode, "btn_reward", rank->page > 0, true, false);
  DisplayUtil::SetButtonEnabled(m_pContentNode, "btn_next", rank->page + 1 < rank->pageCount, true, false);
}

void ActivityMissionRankModule::updateScroll(ActivityMissionRankItem*) {
  guild_ui::placeInScroll(m_pGrid, DisplayUtil::FindChildAs<plat::ui::ScrollView>(m_pContentNode, "scroll"));
}

void ActivityMissionRankModule::onPrevClick(plat::Ref*) {
  ActivityModel::MissionStarRank* rank = contest();
  if (!rank) return;
  // The page is stored before the reply, so a second quick press goes on from the new page. On
  // page 0 the maximum holds it there and the same page is asked for again.
  rank->page = static_cast<int16_t>(std::max(rank->page - 1, 0));
  ActivityCGMessage::CG_MISSION_STAR_RANK_LIST(rank->page);
}

void ActivityMissionRankModule::onNextClick(plat::Ref*) {
  ActivityModel::MissionStarRank* rank = contest();
  if (!rank) return;
  // With 5 pages, page 3 goes to 4 and page 4 stays there. The inner maximum covers an empty
  // ranking: with 0 pages the last page would be -1, and it gives 0 instead.
  rank->page = static_cast<int16_t>(std::min(rank->page + 1, std::max(rank->pageCount - 1, 0)));
  ActivityCGMessage::CG_MISSION_STAR_RANK_LIST(rank->page);
}

}  // namespace zarn
