// The guild list (60) of a player without a guild: one server page of ten
// guilds at a time, a name search, and per row an application and the
// guild card (57).
#pragma once

#include "data/GuildRecords.h"
#include "platform/ui/EditBox.h"
#include "ui/framework/BaseUIModule.h"
#include "ui/framework/DataGrid.h"

namespace zarn {

struct GuildDevDegreeRankingData;
struct WorldWarGuildRankData;
class GuildListItem;
using GuildListGrid = DataGrid<GuildListItem, GuildData>;

class GuildListModule : public BaseUIModule, public plat::ui::EditBoxDelegate {
public:
  static constexpr const char* CSDGuildListModule = "csd/panel/guild/guild_list.csb";
  static constexpr int kSearchMaxLength = 12;

  GuildListModule();
  ~GuildListModule() override;

  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override;
  void remove() override { removeFromParent(); }
  bool init() override;
  void updateView();
  void updatePageView();
  void updateScroll(GuildListItem* item);

  void editBoxEditingDidEnd(plat::ui::EditBox* box) override;
  void editBoxReturn(plat::ui::EditBox*) override {}

  void onClose(plat::Ref* sender);
  void onPrevClick(plat::Ref* sender);
  void onNextClick(plat::Ref* sender);
  void onSearchClick(plat::Ref* sender);

  GuildListGrid* getGrid() const { return m_pGrid; }
  plat::ui::EditBox* getSearchBox() const { return m_pSearchBox; }

private:
  GuildListGrid* m_pGrid = nullptr;
  plat::ui::EditBox* m_pSearchBox = nullptr;
};

class GuildListItem : public IGridItem<GuildListGrid, GuildData>, public IResponder {
public:
  static constexpr const char* CSDGuildListItem = "csd/panel/guild/guild_list_item.csb";

  explicit GuildListItem(GuildListGrid* grid) : IGridItem(grid) {}
  ~GuildListItem() override;
  static GuildListItem* create(GuildListGrid* grid) { return createCell<GuildListItem>(grid); }
  bool init() override;
  void setData(const GuildData& guild) override;
  void listResponder() override;
  void handleResponder(int id, ...) override;
  void onGet(plat::Ref* sender);
  void onBtn1(plat::Ref* sender);
  const GuildData& getData() const { return m_data; }

private:
  void updateApply();
  plat::Node* m_pContentNode = nullptr;
};

// The guild card (57): another guild, from a list row in full, or from a
// ranking row in part until the guild query it sends is answered.
class GuildInfoModule : public BaseUIModule {
public:
  static constexpr const char* CSDGuildInfoModule = "csd/panel/guild/guild_list_info.csb";

  GuildInfoModule();
  ~GuildInfoModule() override = default;

  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override {}
  void remove() override { removeFromParent(); }
  bool init() override;
  void updateView();

  void setData(GuildData& guild);
  void setData(const GuildDevDegreeRankingData& row);
  void setData(const WorldWarGuildRankData& row);
  void onClose(plat::Ref* sender);
  void onBtn1(plat::Ref* sender);

  bool isFromRanking() const { return m_fromRanking; }
  const GuildData& getData() const { return m_data; }

private:
  GuildData m_data;
  bool m_fromRanking = false;
};

}  // namespace zarn
