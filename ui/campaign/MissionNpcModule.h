// A campaign city's enemies (type 13), over the mission map: one row per
// enemy with its stars, attempts, token cost and drops, and the buttons to
// attack, sweep (type 14) and buy attempts. The attack checks the tokens
// and the main formation, then notes the target for the battle result.
#pragma once

#include <vector>

#include "core/IResponder.h"
#include "data/MissionRecords.h"
#include "ui/framework/BaseUIModule.h"
#include "ui/framework/DataGrid.h"

namespace zarn {

class MissionNpc;
using MissionNpcGrid = DataGrid<MissionNpc, NpcInfoData>;

class MissionNpc : public IGridItem<MissionNpcGrid, NpcInfoData>, public IResponder {
public:
  static constexpr const char* CSDMissionNpc = "csd/mission2/MissionNpcItem2.csb";

  explicit MissionNpc(MissionNpcGrid* grid) : IGridItem(grid) {}
  ~MissionNpc() override;
  static MissionNpc* create(MissionNpcGrid* grid) { return createCell<MissionNpc>(grid); }

  bool init() override;
  void setData(const NpcInfoData& npc) override;
  void resize() override { relayoutGrid(); }
  void listResponder() override;
  void handleResponder(int id, ...) override;

  // The guide arrow on the row, upside down on the first one.
  void showArrow(bool notFirst);
  void onAttack();
  void onSweep();
  void onBuyChallangeTimes();

  const NpcInfoData& getNpc() const { return m_data; }
  plat::Node* getRowNode() const { return m_pRowNode; }

private:
  void updateDrops(int npcId);

  plat::Node* m_pRowNode = nullptr;
  // The enemy whose drops the row shows; 0 before the first fill.
  int m_dropsOf = 0;
};

class MissionNpcModule : public BaseUIModule {
public:
  static constexpr const char* CSDMissionNpcModule = "csd/mission2/MissionNpc2.csb";

  MissionNpcModule();
  ~MissionNpcModule() override;
  bool init() override;
  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override;
  // Tells the mission map, which asks for the map state again.
  void remove() override;

  void updateView(int cityId, const std::vector<NpcInfoData>& npcs);
  void updateScroll(MissionNpc* cell = nullptr);
  void onClose();
  void onBattleClosed();

  // The tutorial's finder: the row of that enemy, or null.
  MissionNpc* getMissionNpc(int npcId) const;
  int getCityId() const { return m_cityId; }
  bool isCityPassed() const { return m_cityPassed; }
  MissionNpcGrid* getGrid() const { return m_pGrid; }

private:
  int m_cityId = 0;
  bool m_cityPassed = false;
  // While the battle result was left through its home button.
  bool m_suppress = false;
  // Retained: the scroll view may be missing.
  MissionNpcGrid* m_pGrid = nullptr;
};

}  // namespace zarn
