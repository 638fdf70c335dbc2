/*
 * Shows the two world-war rankings page by page, from state held in WorldModel. The window builds
 * a tab view the first time it is asked for, and showing a tab only sends a request for page 0.
 * The rows are drawn when the tab's list event arrives, which makes it read its page from
 * WorldModel and hand the rows to its grid. The page buttons write the new page number into that
 * shared state and send another request. A tapped row opens a card filled from its own record.
 */
#include "ui/campaign/WorldWarRankModule.h"

#include <algorithm>

#include "core/Events.h"
#include "core/LayerManager.h"
#include "core/ResponderManager.h"
#include "net/protocol/SceneCGMessage.h"
#include "platform/Log.h"
#include "platform/ui/ScrollView.h"
#include "ui/campaign/WorldUi.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"
#include "ui/social/GuildListModule.h"
#include "ui/social/PlayerInfoModule.h"
#include "ui/social/RankItem.h"
#include "ui/social/RankListTab.h"

namespace zarn {

namespace {

// The node name icon_camp_2 is fixed, while the number in the picture name is the alliance, so
// alliance 1 puts icon_camp_1.png on it. In the player layout icon_camp holds the flag.
void fillPictures(plat::Node* root, const WorldWarHumanRankData& row) {
  DisplayUtil::SetImg(root, "icon_camp_2", "icon_camp_" + std::to_string(row.allianceId) + ".png");
  DisplayUtil::SetImg(root, "icon_camp", "flag_" + std::to_string(row.flagId) + ".png");
}

// Here icon_camp holds the alliance picture, not a flag as in the player rows, which is why the
// two layouts need separate overloads.
void fillPictures(plat::Node* root, const WorldWarGuildRankData& row) {
  DisplayUtil::SetImg(root, "icon_camp", "icon_camp_" + std::to_string(row.allianceId) + ".png");
  DisplayUtil::SetImg(root, "guild_icon_1", "guild_icon_" + std::to_string(row.guildIcon) + ".png");
}

// The two records keep the name in different fields; these overloads let the shared setData fill
// one text node for both.
const std::string& nameOf(const WorldWarHumanRankData& row) { return row.name; }
const std::string& nameOf(const WorldWarGuildRankData& row) { return row.guildName; }

// If the manager is missing, the window does not open or it is not a Card, the cast gives null and
// the tap has no effect.
template <typename Card, typename Record>
void openCard(ModuleType type, const Record& row) {
  ModuleManager* modules = ModuleManager::Instance();
  BaseUIModule* window = modules ? modules->showModuleInLayer(type, LayerManager::PanelLayer()) : nullptr;
  if (auto* card = dynamic_cast<Card*>(window)) card->setData(row);
}

void openCardOf(const WorldWarHumanRankData& row) { openCard<PlayerInfoModule>(module::kPlayerInfo, row); }
void openCardOf(const WorldWarGuildRankData& row) { openCard<GuildInfoModule>(module::kGuildInfo, row); }

// Record does not appear in the parameters, so callers must name it, as in pageIn<Record>(...).
// There is no general body: a further record type needs its own specialisation or the program will
// not link.
template <typename Record>
WorldWarRankPage<Record>* pageIn(WorldWarState& war);
template <>
WorldWarRankPage<WorldWarHumanRankData>* pageIn(WorldWarState& war) {
  return &war.humanRanking;
}
template <>
WorldWarRankPage<WorldWarGuildRankData>* pageIn(WorldWarState& war) {
  return &war.guildRanking;
}

}  // namespace

// --- rows ---

template <typename Self, typename Record>
bool WorldWarRankItem<Self, Record>::init() {
  if (!plat::Layer::init()) return false;
  // The base class depends on the template parameters, so its members are found only through
  // this->.
  m_pNode = loadRankCell(this, Self::kLayout, this->m_width, this->m_height);
  if (!m_pNode) return false;
  DisplayUtil::AddClickEventListener(m_pNode, "btn_1", [this](plat::Ref* sender) { onClick(sender); });
  // Touches pass through the button to what lies beneath, so that a drag starting on a row can
  // still move the list.
  DisplayUtil::setSwallowTouches(m_pNode, "btn_1", false);
  ResponderManager::add(this);
  return true;
}

template <typename Self, typename Record>
void WorldWarRankItem<Self, Record>::setData(const Record& row) {
  // The record is kept because onClick needs it whole later, not just the texts shown here.
  m_data = row;
  DisplayUtil::SetNodeVisible(m_pNode, "rank_his", false);
  DisplayUtil::SetTextString(m_pNode, "txt_id", world_ui::num(row.rank));
  DisplayUtil::SetTextString(m_pNode, "txt_name", nameOf(row));
  DisplayUtil::SetTextString(m_pNode, "txt_level", LangManager::getFormatStr("array_icon_lv", row.level));
  DisplayUtil::SetTextString(m_pNode, "txt_num", world_ui::num(row.score));
  fillPictures(m_pNode, row);
}

template <typename Self, typename Record>
void WorldWarRankItem<Self, Record>::onClick(plat::Ref* sender) {
  // The button does not swallow touches, so the same press may also be scrolling the list; a click
  // that ClickCheck turns down opens nothing.
  if (!DisplayUtil::ClickCheck(sender, 8.0f)) return;
  // A copy: the card may outlive a page change that reuses this cell.
  const Record row = m_data;
  openCardOf(row);
}

// The member bodies are defined in this source file and not in the header, so both row types must
// be instantiated here for other sources to link.
template class WorldWarRankItem<WorldWarRankHumanItem, WorldWarHumanRankData>;
template class WorldWarRankItem<WorldWarRankGuildItem, WorldWarGuildRankData>;

// --- tabs ---

template <typename Item, typename Record>
WorldWarRankTab<Item, Record>::WorldWarRankTab(const char* owner, const char* layout, int listEvent, bool guild)
    : BaseUIModule(module::kNone), m_owner(owner), m_layout(layout), m_listEvent(listEvent), m_guild(guild) {}

// Gives back the reference taken in init. The grid is still null when init stopped before creating
// it, hence the test.
template <typename Item, typename Record>
WorldWarRankTab<Item, Record>::~WorldWarRankTab() {
  ResponderManager::remove(this);
  if (m_pGrid) m_pGrid->release();
}

// Serves both tabs, since the event id is a constructor argument. The event's own arguments are
// not read; the data comes from WorldModel.
template <typename Item, typename Record>
void WorldWarRankTab<Item, Record>::handleResponder(int id, ...) {
  if (id == m_listEvent) updateView();
}

template <typename Item, typename Record>
bool WorldWarRankTab<Item, Record>::init() {
  if (!BaseUIModule::init()) return false;
  m_pContentNode = world_ui::loadInto(m_owner, m_layout, this);
  if (!m_pContentNode) return false;
  m_pGrid = Grid::create();
  if (!m_pGrid) return false;
  // This reference keeps m_pGrid valid for the tab's whole life, even if the layout has no scroll
  // node to take it as a child.
  m_pGrid->retain();
  m_pGrid->m_columns = 1;
  m_pGrid->m_rowMode = true;
  if (auto* scroll = DisplayUtil::FindChildAs<plat::ui::ScrollView>(m_pContentNode, "scroll")) {
    plat::log("[%s]m_pGrid added!", m_owner);
    scroll->addChild(m_pGrid);
    // When the grid reports a resize, its position and the scroll range have to be worked out
    // again from the new content height.
    m_pGrid->m_onResize = [this](Item*) { updateScroll(); };
  }
  // In this layout the node called btn_reward is the button for the previous page.
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_reward", [this](plat::Ref* s) { onPrevClick(s); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "btn_next", [this](plat::Ref* s) { onNextClick(s); });
  // Registration comes last because a list event leads straight to updateView, which uses the
  // content node and the grid without testing them.
  ResponderManager::add(this);
  return true;
}

// Points into WorldModel's own state, so writing through it changes the shared page. It is looked
// up on each use and is null without a model.
template <typename Item, typename Record>
WorldWarRankPage<Record>* WorldWarRankTab<Item, Record>::page() const {
  WorldModel* world = WorldModel::Instance();
  return world ? pageIn<Record>(world->worldWar) : nullptr;
}

template <typename Item, typename Record>
void WorldWarRankTab<Item, Record>::request(short page) const {
  if (m_guild)
    SceneCGMessage::CG_WORLD_WAR_GUILD_RANK(page);
  else
    SceneCGMessage::CG_WORLD_WAR_HUMAN_RANK(page);
}

template <typename Item, typename Record>
void WorldWarRankTab<Item, Record>::updateView() {
  const WorldModel* world = WorldModel::Instance();
  WorldWarRankPage<Record>* state = page();
  if (!world || !state) return;
  DisplayUtil::SetTextString(m_pContentNode, "txt_myrank",
                             rankOwnLine(m_guild ? world->worldWar.guildRank : world->worldWar.rank, m_guild));
  m_pGrid->setDatas(state->rows);
  // Must follow setDatas, as it measures the content height of the new rows.
  updateScroll();
  updatePageView();
}

template <typename Item, typename Record>
void WorldWarRankTab<Item, Record>::updatePageView() {
  const WorldWarRankPage<Record>* state = page();
  if (!state) return;
  // Pages count from 0 in the state and from 1 on screen: page 0 of 3 gives the format the numbers
  // 1 and 3.
  DisplayUtil::SetTextString(m_pContentNode, "txt_page",
                             LangManager::getFormatStr("num_cur_max_t", state->page + 1, state->pageCount));
  // With 3 pages, page 0 disables only the previous button and page 2 only the next one, since 2 +
  // 1 < 3 is false. With a count of 0 or 1, page 0 disables both.
  DisplayUtil::SetButtonEnabled(m_pContentNode, "btn_reward", state->page > 0, true, false);
  DisplayUtil::SetButtonEnabled(m_pContentNode, "btn_next", state->page + 1 < state->pageCount, true, false);
}

template <typename Item, typename Record>
void WorldWarRankTab<Item, Record>::updateScroll() {
  auto* scroll = DisplayUtil::FindChildAs<plat::ui::ScrollView>(m_pContentNode, "scroll");
  if (!scroll || !m_pGrid) return;
  // The larger of the two heights keeps a short list at the top: 300 of content in a view 500 high
  // puts the grid at y 500, while 900 of content puts it at 900.
  m_pGrid->setPosition(0, std::max(m_pGrid->m_contentHeight, scroll->getContentSize().height));
  scroll->setInnerContainerSize(plat::Size(m_pGrid->m_contentWidth, m_pGrid->m_contentHeight));
}

// The page number changes at once, but the rows and the page bar wait for the list event. A step
// past either end still sends a request, for the page already held.
template <typename Item, typename Record>
void WorldWarRankTab<Item, Record>::movePage(int step) {
  WorldWarRankPage<Record>* state = page();
  if (!state) return;
  // At least one page is assumed, so a count of 0 gives last = 0 and clamp gets a valid range.
  // With 3 pages last is 2, and a step of 1 from page 2 stays at 2.
  const int last = std::max(1, state->pageCount) - 1;
  state->page = static_cast<int16_t>(std::clamp(state->page + step, 0, last));
  request(state->page);
}

template <typename Item, typename Record>
void WorldWarRankTab<Item, Record>::onPrevClick(plat::Ref*) {
  movePage(-1);
}

template <typename Item, typename Record>
void WorldWarRankTab<Item, Record>::onNextClick(plat::Ref*) {
  movePage(1);
}

template class WorldWarRankTab<WorldWarRankHumanItem, WorldWarHumanRankData>;
template class WorldWarRankTab<WorldWarRankGuildItem, WorldWarGuildRankData>;

// The closing flag picks both the request to send and the own rank to show, so it must agree with
// the record type and the event id.
WorldWarRankHumanTab::WorldWarRankHumanTab()
    : WorldWarRankTab("WorldWarRankHumanTab", "csd/world/match/match_rank_player_view.csb", kEventWorldWarHumanRank,
                      false) {}

WorldWarRankGuildTab::WorldWarRankGuildTab()
    : WorldWarRankTab("WorldWarRankGuildTab", "csd/world/match/match_rank_guild_view.csb", kEventWorldWarGuildRank,
                      true) {}

// --- window ---

WorldWarRankModule::WorldWarRankModule() : BaseTabsUIModule(module::kWorldWarRank, CSDWorldWarRankModule) {}

bool WorldWarRankModule::init() {
  if (!BaseTabsUIModule::init()) return false;
  DisplayUtil::SetTextString(m_pContentNode, "txt_title", LangManager::getStr("world_war_rank_title"));
  return true;
}

void WorldWarRankModule::initTabs() {
  DisplayUtil::AddClickEventListener(m_pContentNode, "tab.tab_1", [this](plat::Ref* s) { onTab1(s); });
  DisplayUtil::AddClickEventListener(m_pContentNode, "tab.tab_2", [this](plat::Ref* s) { onTab2(s); });
  DisplayUtil::SetButtonTxt(m_pContentNode, "tab.tab_1", LangManager::getStr("world_war_rank_tab_1"));
  DisplayUtil::SetButtonTxt(m_pContentNode, "tab.tab_2", LangManager::getStr("world_war_rank_tab_2"));
  // Only tabs 1 and 2 have a view behind them in getTabView, so the layout's other two buttons are
  // hidden.
  DisplayUtil::SetNodeVisible(m_pContentNode, "tab.tab_3", false);
  DisplayUtil::SetNodeVisible(m_pContentNode, "tab.tab_4", false);
}

// Tabs count from 1 and the slots from 0. The slot is filled only after a successful init, so a
// view that failed is tried again on the next call.
plat::Node* WorldWarRankModule::getTabView(int tab) {
  if (tab < 1 || tab > 2) return nullptr;
  plat::Node*& slot = m_tabViews[tab - 1];
  if (slot || !m_pContentNode) return slot;
  BaseUIModule* view = tab == 1 ? static_cast<BaseUIModule*>(new WorldWarRankHumanTab())
                                : static_cast<BaseUIModule*>(new WorldWarRankGuildTab());
  if (!view->init()) {
    delete view;
    return nullptr;
  }
  // Drops the reference that came with new at a later point; addChild takes its own, and from then
  // on the content node keeps the view alive.
  view->autorelease();
  m_pContentNode->addChild(view);
  slot = view;
  return slot;
}

void WorldWarRankModule::show() {
  ResponderManager::add(this);
  updateView();
}

void WorldWarRankModule::updateView() {
  // Tab 0 means none has been chosen yet, so the first showing goes to the player list. Later
  // calls show the current tab again, which asks for its page 0 anew.
  if (getCurTab() == 0) {
    showTab(1);
    return;
  }
  if (auto* view = dynamic_cast<BaseUIModule*>(getTabView(getCurTab()))) view->show();
}

}  // namespace zarn
