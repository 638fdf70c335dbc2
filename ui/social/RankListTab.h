// The five ranking list tabs: one page of rows of one list, the player's
// (or the guild's) own place above it and a page bar below. A tab asks for
// page 0 each time it is shown and redraws on its list's reply, shown or
// hidden.
#pragma once

#include <algorithm>
#include <cstdarg>
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/ResponderManager.h"
#include "data/RankModel.h"
#include "platform/Log.h"
#include "platform/ui/ScrollView.h"
#include "ui/framework/BaseUIModule.h"
#include "ui/framework/DataGrid.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/social/RankItem.h"

namespace zarn {

// The page bar and the own place line of a list tab.
void updateRankPageBar(plat::Node* root, const SRankPageState& state);
std::string rankOwnLine(int ownRank, bool guild);

// The shared part of a list tab. Self supplies the layout, list id, reply event, rows and request
// at compile time, Item is the cell type and Record the row. The tab keeps no rows of its own:
// show sends a request, the reply event calls updateView, and that reads the rows and page state
// from RankModel.
template <typename Self, typename Item, typename Record>
class RankListTab : public BaseUIModule {
public:
  using Grid = DataGrid<Item, Record>;

  RankListTab() : BaseUIModule(module::kNone) {}
  // Unregisters first, so no event can reach a tab that is being torn down. The grid is still null
  // if init failed before creating it; otherwise the release pairs with the retain in init.
  ~RankListTab() override {
    ResponderManager::remove(this);
    if (m_pGrid) m_pGrid->release();
  }

  void listResponder() override { m_responderIds = {Self::kListEvent}; }
  void handleResponder(int id, ...) override {
    if (id == Self::kListEvent) updateView();
  }
  void show() override { Self::request(0); }
  // Does nothing, since the registration made in init lasts until the destructor.
  void remove() override {}
  bool init() override {
    if (!BaseUIModule::init()) return false;
    m_pContentNode = DisplayUtil::LoadLayout(Self::kLayout);
    if (!m_pContentNode) {
      plat::log("[%s] create csd node of %s failed!!!", Self::kClassName, Self::kLayout);
      return false;
    }
    addChild(m_pContentNode);
    m_pGrid = Grid::create();
    if (!m_pGrid) return false;
    // The tab's own reference keeps the grid alive even when the layout has no "scroll" node to
    // hold it, so updateView can still fill it.
    m_pGrid->retain();
    if (auto* scroll = DisplayUtil::FindChildAs<plat::ui::ScrollView>(m_pContentNode, "scroll")) {
      plat::log("[%s]m_pGrid added!", Self::kClassName);
      scroll->addChild(m_pGrid);
      // A cell that changes size alters the content height, so the scroll area has to be fitted
      // again.
      m_pGrid->m_onResize = [this](Item*) { updateScroll(); };
    }
    // In this layout btn_reward is the previous-page button.
    DisplayUtil::AddClickEventListener(m_pContentNode, "btn_reward", [this](plat::Ref* sender) { onPrevClick(sender); });
    DisplayUtil::AddClickEventListener(m_pContentNode, "btn_next", [this](plat::Ref* sender) { onNextClick(sender); });
    // Registration comes last because updateView uses m_pGrid without a check; an event must not
    // arrive before the grid and the layout exist.
    ResponderManager::add(this);
    return true;
  }

  // The grid is filled before updateScroll, which reads the content size that the new rows
  // produce. Without a model the old rows stay.
  virtual void updateView() {
    updateOwnLine();
    if (const RankModel* ranks = RankModel::Instance()) m_pGrid->setDatas(Self::rows(*ranks));
    updateScroll();
    updatePageView();
  }
  // The own place line from the list reply's own rank.
  virtual void updateOwnLine() {
    const RankModel* ranks = RankModel::Instance();
    if (!ranks) return;
    DisplayUtil::SetTextString(m_pContentNode, "txt_myrank",
                               rankOwnLine(ranks->getPageState(Self::kList).ownRank, Self::kGuild));
  }
  void updatePageView() {
    if (const RankModel* ranks = RankModel::Instance()) updateRankPageBar(m_pContentNode, ranks->getPageState(Self::kList));
  }
  void updateScroll() {
    auto* scroll = DisplayUtil::FindChildAs<plat::ui::ScrollView>(m_pContentNode, "scroll");
    if (!scroll || !m_pGrid) return;
    // Takes the taller of the rows and the view: 200 units of rows in a view 500 high give y =
    // 500, while 800 units give 800. A short list is thus placed by the view's height, not its
    // own.
    m_pGrid->setPosition(0, std::max(m_pGrid->m_contentHeight, scroll->getContentSize().height));
    scroll->setInnerContainerSize(plat::Size(m_pGrid->m_contentWidth, m_pGrid->m_contentHeight));
  }
  void onPrevClick(plat::Ref*) {
    AudioManager::playBackBtn();
    movePage(-1);
  }
  void onNextClick(plat::Ref*) {
    AudioManager::playConfirmBtn();
    movePage(1);
  }

  Grid* getGrid() const { return m_pGrid; }

private:
  // Stores the new page and redraws the bar at once, without waiting for the reply; the rows
  // follow when the list event arrives. At either end the clamp keeps the current page, which is
  // then requested again.
  void movePage(int step) {
    RankModel* ranks = RankModel::Instance();
    if (!ranks) return;
    const SRankPageState& state = ranks->getPageState(Self::kList);
    // A page count of 0 counts as one page, so last is never below 0 and the clamp's bounds stay
    // in order. With 5 pages last is 4, and a step forward from page 4 stays on 4.
    const int last = std::max(1, static_cast<int>(state.pageCount)) - 1;
    // The target is worked out before setPage, because state refers to the model's own entry,
    // which that call may change.
    const short page = static_cast<short>(std::clamp(state.page + step, 0, last));
    ranks->setPage(Self::kList, page);
    Self::request(page);
    updatePageView();
  }

  Grid* m_pGrid = nullptr;
};

class RankHumanDevTab final : public RankListTab<RankHumanDevTab, RankHumanDevItem, HumanDevDegreeRankingData> {
public:
  static constexpr const char* kClassName = "RankHumanDevTab";
  static constexpr const char* kLayout = "csd/mainface/rank/rank_player_view.csb";
  static constexpr ERankList kList = kRankListHumanDev;
  static constexpr int kListEvent = kEventHumanDevDegreeRankingList;
  // Selects the player or the guild wording of the own place line.
  static constexpr bool kGuild = false;
  // Hands out the model's vector by reference, so a redraw shows whatever the model holds at that
  // moment.
  static const std::vector<HumanDevDegreeRankingData>& rows(const RankModel& ranks) { return ranks.getHumanDevRank(); }
  static void request(short page);
};

class RankHumanStarTab final : public RankListTab<RankHumanStarTab, RankHumanStarItem, HumanStarsRankingData> {
public:
  static constexpr const char* kClassName = "RankHumanStarTab";
  static constexpr const char* kLayout = "csd/mainface/rank/rank_pve_view.csb";
  static constexpr ERankList kList = kRankListHumanStar;
  static constexpr int kListEvent = kEventHumanTotalStarsRankingList;
  static constexpr bool kGuild = false;
  static const std::vector<HumanStarsRankingData>& rows(const RankModel& ranks) { return ranks.getHumanStarRank(); }
  static void request(short page);
};

class RankGuildDevTab final : public RankListTab<RankGuildDevTab, RankGuildDevItem, GuildDevDegreeRankingData> {
public:
  static constexpr const char* kClassName = "RankGuildDevTab";
  static constexpr const char* kLayout = "csd/mainface/rank/rank_guild_total_view.csb";
  static constexpr ERankList kList = kRankListGuildDev;
  static constexpr int kListEvent = kEventGuildDevDegreeRankingList;
  static constexpr bool kGuild = true;
  static const std::vector<GuildDevDegreeRankingData>& rows(const RankModel& ranks) { return ranks.getGuildDevRank(); }
  static void request(short page);
};

// Shares its record type and layout with RankGuildDevTab but has its own list id, event and rows,
// so the two keep separate pages and a reply for one does not redraw the other.
class RankGuild3DayDevTab final
    : public RankListTab<RankGuild3DayDevTab, RankGuild3DayDevItem, GuildDevDegreeRankingData> {
public:
  static constexpr const char* kClassName = "RankGuild3DayDevTab";
  static constexpr const char* kLayout = "csd/mainface/rank/rank_guild_total_view.csb";
  static constexpr ERankList kList = kRankListGuild3DayDev;
  static constexpr int kListEvent = kEventGuild3DaysDevDegreeRankingList;
  static constexpr bool kGuild = true;
  static const std::vector<GuildDevDegreeRankingData>& rows(const RankModel& ranks) {
    return ranks.getGuild3DayDevRank();
  }
  static void request(short page);
};

// The power list: its own place comes from the own-rank rows (2654, 2656).
class RankHumanTab final : public RankListTab<RankHumanTab, RankHumanItem, HumanRankingData> {
public:
  static constexpr const char* kClassName = "RankHumanTab";
  static constexpr const char* kLayout = "csd/mainface/rank/rank_player_view.csb";
  static constexpr ERankList kList = kRankListHuman;
  static constexpr int kListEvent = kEventHumanRankingList;
  static constexpr bool kGuild = false;
  static const std::vector<HumanRankingData>& rows(const RankModel& ranks) { return ranks.getHumanRank(); }
  static void request(short page);

  bool init() override;
  // Replaces the base's list of events, so it has to name the list event again beside the two
  // own-rank events.
  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override;
  // Left empty so that updateView, run on each list reply, does not overwrite the line that
  // updateSelf wrote from the own-rank rows.
  void updateOwnLine() override {}
  void updateSelf();
};

}  // namespace zarn
