// The cells of the ranking lists: one row per record with the medal or the
// number of its rank, name, level, flag or guild icon, camp and the list's
// value. A tap (not a drag) opens the player card or the guild card with
// the row.
#pragma once

#include <string>

#include "core/IResponder.h"
#include "data/RankRecords.h"
#include "platform/Ref.h"
#include "core/ResponderManager.h"
#include "ui/framework/DataGrid.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn {

// What a row shows, taken from its record.
struct RankRowLook {
  int rank = 0;
  std::string name;
  int level = 0;
  std::string icon;
  int camp = 0;
  int number = 0;
};

RankRowLook rankRowLook(const HumanRankingData& row);
RankRowLook rankRowLook(const HumanStarsRankingData& row);
RankRowLook rankRowLook(const HumanDevDegreeRankingData& row);
RankRowLook rankRowLook(const GuildDevDegreeRankingData& row);

// Opens the card of the row's kind on the panel layer and hands it the row.
void openRankCard(const HumanRankingData& row);
void openRankCard(const HumanStarsRankingData& row);
void openRankCard(const HumanDevDegreeRankingData& row);
void openRankCard(const GuildDevDegreeRankingData& row);

// Fills a row's layout.
void fillRankRow(plat::Node* root, const RankRowLook& look);
// The cell's layout and size: 600 x 40, or the layout's "size" widget.
plat::Node* loadRankCell(plat::Node* cell, const char* path, float& width, float& height);
// A tap within 8 units: the confirm sound, then true.
bool rankCellTapped(plat::Ref* sender);

template <typename Self, typename Record>
class RankItem : public IGridItem<DataGrid<Self, Record>, Record>, public IResponder {
public:
  using Grid = DataGrid<Self, Record>;

  explicit RankItem(Grid* grid) : IGridItem<Grid, Record>(grid) {}
  ~RankItem() override { ResponderManager::remove(this); }
  static Self* create(Grid* grid) { return IGridItem<Grid, Record>::template createCell<Self>(grid); }

  bool init() override {
    if (!plat::Layer::init()) return false;
    m_pCSBNode = loadRankCell(this, Self::kLayout, this->m_width, this->m_height);
    if (!m_pCSBNode) return false;
    DisplayUtil::AddClickEventListener(m_pCSBNode, "btn_1", [this](plat::Ref* sender) { onClick(sender); });
    DisplayUtil::setSwallowTouches(m_pCSBNode, "btn_1", false);
    ResponderManager::add(this);
    return true;
  }
  void setData(const Record& row) override {
    this->m_data = row;
    fillRankRow(m_pCSBNode, rankRowLook(row));
  }
  void listResponder() override { m_responderIds.clear(); }
  void handleResponder(int, ...) override {}
  void onClick(plat::Ref* sender) {
    if (!rankCellTapped(sender)) return;
    // The copy: the card may outlive a page change that reuses this cell.
    const Record row = this->m_data;
    openRankCard(row);
  }

  const Record& getData() const { return this->m_data; }
  plat::Node* getCSBNode() const { return m_pCSBNode; }

private:
  plat::Node* m_pCSBNode = nullptr;
};

class RankHumanDevItem final : public RankItem<RankHumanDevItem, HumanDevDegreeRankingData> {
public:
  static constexpr const char* kLayout = "csd/mainface/rank/rank_player_item.csb";
  using RankItem::RankItem;
};

class RankHumanItem final : public RankItem<RankHumanItem, HumanRankingData> {
public:
  static constexpr const char* kLayout = "csd/mainface/rank/rank_player_item.csb";
  using RankItem::RankItem;
};

class RankHumanStarItem final : public RankItem<RankHumanStarItem, HumanStarsRankingData> {
public:
  static constexpr const char* kLayout = "csd/mainface/rank/rank_pve_item.csb";
  using RankItem::RankItem;
};

class RankGuildDevItem final : public RankItem<RankGuildDevItem, GuildDevDegreeRankingData> {
public:
  static constexpr const char* kLayout = "csd/mainface/rank/rank_guild_item.csb";
  using RankItem::RankItem;
};

class RankGuild3DayDevItem final : public RankItem<RankGuild3DayDevItem, GuildDevDegreeRankingData> {
public:
  static constexpr const char* kLayout = "csd/mainface/rank/rank_guild_item.csb";
  using RankItem::RankItem;
};

}  // namespace zarn
