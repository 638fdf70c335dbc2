// Inner tabs 2 to 4 of the guild info tab: the members by position, the
// members by contribution and the applicants, each a pooled grid in its
// scroll view. A member row opens the member card; an applicant row
// accepts or refuses under right 8.
//
// Record fields as the member list reply carries them: value4 the rank,
// value5 the level, value7 the power, value8 the flag number, value10 the
// contribution, flag13 first among equal positions, text14 the last-online
// text. Applicants: value5 the level, value6 the shown number, value7 the
// flag number.
#pragma once

#include <vector>

#include "data/GuildRecords.h"
#include "ui/framework/BaseUIModule.h"
#include "ui/framework/DataGrid.h"

namespace zarn {

class GuildInfoMemberListItem;
class GuildInfoMemberRankItem;
class GuildInfoMemberApplyItem;
using GuildMemberGrid = DataGrid<GuildInfoMemberListItem, GuildMemberData>;
using GuildRankGrid = DataGrid<GuildInfoMemberRankItem, GuildMemberData>;
using GuildApplyGrid = DataGrid<GuildInfoMemberApplyItem, GuildApplicantData>;

namespace guild_order {
// Position ascending; equal positions: flag set first, then level
// descending.
bool byPosition(const GuildMemberData& a, const GuildMemberData& b);
// Contribution descending.
bool byContribution(const GuildMemberData& a, const GuildMemberData& b);
}  // namespace guild_order

// A list tab: its layout, a grid in "ScrollView_1", listening while hidden.
template <typename Grid>
class GuildListTabBase : public BaseUIModule {
public:
  GuildListTabBase() : BaseUIModule(module::kNone) {}
  void show() override {}
  void remove() override {}
  virtual void updateView() = 0;
  void updateScroll(typename Grid::ItemType* cell);
  Grid* getGrid() const { return m_pGrid; }

protected:
  bool initList(const char* owner, const char* layout);
  Grid* m_pGrid = nullptr;
};

class GuildInfoTabMemberTab : public GuildListTabBase<GuildMemberGrid> {
public:
  static constexpr const char* CSDGuildInfoTabMemberTab = "csd/panel/guild/guild_info_rank.csb";
  void listResponder() override;
  void handleResponder(int id, ...) override;
  bool init() override;
  void updateView() override;
};

class GuildInfoTabRankTab : public GuildListTabBase<GuildRankGrid> {
public:
  static constexpr const char* CSDGuildInfoTabRankTab = "csd/panel/guild/guild_info_member.csb";
  void listResponder() override;
  void handleResponder(int id, ...) override;
  bool init() override;
  void updateView() override;
};

class GuildInfoTabApplyTab : public GuildListTabBase<GuildApplyGrid> {
public:
  static constexpr const char* CSDGuildInfoTabApplyTab = "csd/panel/guild/guild_info_apply.csb";
  void listResponder() override;
  void handleResponder(int id, ...) override;
  bool init() override;
  void updateView() override;
};

// A member row; the ranking row shows the contribution where this one
// shows the last-online text.
template <typename Grid, bool kContribution>
class GuildMemberCell : public IGridItem<Grid, GuildMemberData> {
public:
  static constexpr const char* CSDGuildMemberCell = "csd/panel/guild/guild_info_rank_item.csb";
  explicit GuildMemberCell(Grid* grid) : IGridItem<Grid, GuildMemberData>(grid) {}
  bool init() override;
  void setData(const GuildMemberData& member) override;
  void onGet(plat::Ref* sender);
  const GuildMemberData& getData() const { return this->m_data; }

protected:
  plat::Node* m_pContentNode = nullptr;
};

class GuildInfoMemberListItem : public GuildMemberCell<GuildMemberGrid, false> {
public:
  using GuildMemberCell::GuildMemberCell;
  static GuildInfoMemberListItem* create(GuildMemberGrid* grid) { return createCell<GuildInfoMemberListItem>(grid); }
};

class GuildInfoMemberRankItem : public GuildMemberCell<GuildRankGrid, true> {
public:
  using GuildMemberCell::GuildMemberCell;
  static GuildInfoMemberRankItem* create(GuildRankGrid* grid) { return createCell<GuildInfoMemberRankItem>(grid); }
};

class GuildInfoMemberApplyItem : public IGridItem<GuildApplyGrid, GuildApplicantData>, public IResponder {
public:
  static constexpr const char* CSDGuildInfoMemberApplyItem = "csd/panel/guild/guild_info_apply_item.csb";
  explicit GuildInfoMemberApplyItem(GuildApplyGrid* grid) : IGridItem(grid) {}
  ~GuildInfoMemberApplyItem() override;
  static GuildInfoMemberApplyItem* create(GuildApplyGrid* grid) { return createCell<GuildInfoMemberApplyItem>(grid); }
  bool init() override;
  void setData(const GuildApplicantData& applicant) override;
  void listResponder() override;
  void handleResponder(int id, ...) override;
  void onGet(plat::Ref* sender);
  void onRefuse(plat::Ref* sender);
  const GuildApplicantData& getData() const { return m_data; }

private:
  plat::Node* m_pContentNode = nullptr;
};

}  // namespace zarn
