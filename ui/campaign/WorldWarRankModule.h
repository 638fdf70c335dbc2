// The world-war ranks (type 103): tab 1 the players, tab 2 the guilds, one
// page at a time with the own place above and a page bar below; a row's tap
// opens the player card or the guild card.
#pragma once

#include <string>
#include <vector>

#include "core/IResponder.h"
#include "core/ResponderManager.h"
#include "data/WorldModel.h"
#include "ui/framework/BaseTabsUIModule.h"
#include "ui/framework/DataGrid.h"

namespace plat {
class Ref;
}

namespace zarn {

// One row of either list; Self names the layout, fills and opens the card.
template <typename Self, typename Record>
class WorldWarRankItem : public IGridItem<DataGrid<Self, Record>, Record>, public IResponder {
public:
  using Grid = DataGrid<Self, Record>;
  explicit WorldWarRankItem(Grid* grid) : IGridItem<Grid, Record>(grid) {}
  ~WorldWarRankItem() override { ResponderManager::remove(this); }
  static Self* create(Grid* grid) { return IGridItem<Grid, Record>::template createCell<Self>(grid); }
  bool init() override;
  void setData(const Record& row) override;
  void listResponder() override { m_responderIds.clear(); }
  void handleResponder(int, ...) override {}
  void onClick(plat::Ref* sender);
  const Record& getData() const { return m_data; }
  plat::Node* getNode() const { return m_pNode; }

private:
  Record m_data;
  plat::Node* m_pNode = nullptr;
};

class WorldWarRankHumanItem final : public WorldWarRankItem<WorldWarRankHumanItem, WorldWarHumanRankData> {
public:
  static constexpr const char* kLayout = "csd/world/match/match_rank_player_item.csb";
  using WorldWarRankItem::WorldWarRankItem;
};

class WorldWarRankGuildItem final : public WorldWarRankItem<WorldWarRankGuildItem, WorldWarGuildRankData> {
public:
  static constexpr const char* kLayout = "csd/world/match/match_rank_guild_item.csb";
  using WorldWarRankItem::WorldWarRankItem;
};

// One list tab over its page of WorldModel's world-war state.
template <typename Item, typename Record>
class WorldWarRankTab : public BaseUIModule {
public:
  using Grid = DataGrid<Item, Record>;
  WorldWarRankTab(const char* owner, const char* layout, int listEvent, bool guild);
  ~WorldWarRankTab() override;
  void listResponder() override { m_responderIds = {m_listEvent}; }
  void handleResponder(int id, ...) override;
  void show() override { request(0); }
  void remove() override {}
  bool init() override;
  virtual void updateView();
  void updatePageView();
  void updateScroll();
  void onPrevClick(plat::Ref* sender);
  void onNextClick(plat::Ref* sender);
  Grid* getGrid() const { return m_pGrid; }

private:
  WorldWarRankPage<Record>* page() const;
  void request(short page) const;
  void movePage(int step);

  const char* m_owner;
  const char* m_layout;
  int m_listEvent;
  bool m_guild;
  Grid* m_pGrid = nullptr;  // retained
};

class WorldWarRankHumanTab final : public WorldWarRankTab<WorldWarRankHumanItem, WorldWarHumanRankData> {
public:
  WorldWarRankHumanTab();
};

class WorldWarRankGuildTab final : public WorldWarRankTab<WorldWarRankGuildItem, WorldWarGuildRankData> {
public:
  WorldWarRankGuildTab();
};

class WorldWarRankModule : public BaseTabsUIModule {
public:
  static constexpr const char* CSDWorldWarRankModule = "csd/panel/building/Main.csb";
  WorldWarRankModule();
  bool init() override;
  plat::Node* getTabView(int tab) override;
  void initTabs() override;
  void show() override;
  void updateView() override;
};

}  // namespace zarn
