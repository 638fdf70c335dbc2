// The detail of one soldier type: its nine properties, their growth per
// level and what the next step needs. A type not owned is researched; an
// owned one ranks up to the next template of its chain and can be produced.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/ItemRecords.h"
#include "data/SoldierRecords.h"
#include "data/template/ArmyTemplates.h"
#include "ui/city/officer/PreItems.h"
#include "ui/framework/BaseUIModule.h"

namespace zarn {

class SoldierDetailModule : public BaseUIModule {
public:
  static constexpr const char* CSDMainPop = "csd/panel/building/MainPop.csb";
  static constexpr const char* CSDSoldierDetailModule = "csd/panel/building/bingzhong.csb";

  SoldierDetailModule();
  ~SoldierDetailModule() override = default;

  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override {}
  void remove() override;
  bool init() override;
  void setData(const SoldierTemplate& shown);

  // "property_node.<key>.txt" and its plus text.
  void getPropertyText(const std::string& key, const char* langKey, float value, float upValue, bool notOwned,
                       bool noTarget, bool oneDecimal);

  void onTrainClick();
  void onResearchClick();
  void onUpgradeClick();
  void onInfoClick();

  const SoldierTemplate& getData() const { return m_data; }
  int64_t getOwnedUuid() const { return m_ownedUuid; }
  // The template the next step leads to; null at the highest rank.
  const SoldierTemplate* getTarget() const;
  // The level requirement rows of the last requirement layout.
  const std::vector<NeedLevelData>& getLevelRows() const { return m_levelRows; }
  NewLevelPreGrid* getLevelGrid() const { return m_pLevelGrid; }
  plat::Node* getFrame() const { return m_pFrame; }

private:
  void showRequirements(const SoldierTemplate& target, const SoldierDetailInfoData* owned);
  const SoldierDetailInfoData* ownedSoldier() const;

  plat::Node* m_pFrame = nullptr;
  SoldierTemplate m_data;
  int64_t m_ownedUuid = 0;
  bool m_owned = false;
  int m_targetId = 0;
  std::vector<NeedLevelData> m_levelRows;
  NewLevelPreGrid* m_pLevelGrid = nullptr;  // under "research_node.node_level"; null without it
};

}  // namespace zarn
