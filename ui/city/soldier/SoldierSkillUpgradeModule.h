// The skills of one owned unit (window 50): up to three skills with their
// levels, the selected one's text now and at its next level with what that
// level needs, and the upgrade. The unit and the skill position last shown
// are remembered for as long as the client runs.
#pragma once

#include <cstdint>

#include "data/BuildingRecords.h"
#include "data/SoldierRecords.h"
#include "ui/city/officer/PreItems.h"
#include "ui/framework/BaseUIModule.h"
#include "ui/framework/DataGrid.h"

namespace plat {
class Ref;
}

namespace zarn {

class BuildingResItem;
struct SoldierTemplate;

class SoldierSkillUpgradeModule : public BaseUIModule {
public:
  static constexpr const char* CSDMainPop = "csd/panel/building/MainPop.csb";
  static constexpr const char* CSDSoldierSkillUpgradeModule = "csd/panel/peijian/army_skill_upgrade.csb";
  static constexpr int kPositions = 3;

  // The unit last shown and the 1-based position of its selected skill.
  static int64_t curUuid;
  static int curIdx;

  SoldierSkillUpgradeModule();
  ~SoldierSkillUpgradeModule() override = default;
  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override;
  void remove() override;
  bool init() override;
  virtual void setData(const SoldierDetailInfoData& unit);

  void updateView();
  void onItemClick(plat::Ref* sender);
  void onUpgrade();
  void onClose();
  // The template's opening level of that skill id; 0 when none.
  int getLockSkillLevel(int skillId) const;

  plat::Node* getContent() const { return m_pContent; }
  const SoldierSkillInfoData* getSelected() const { return m_pSelected; }
  // What the next level needs: items, then resources, then the unit level.
  ItemPreGrid* getItemGrid() const { return m_pItemGrid; }
  DataGrid<BuildingResItem, ResourceInfoData>* getResGrid() const { return m_pResGrid; }
  LevelPreGrid* getLevelGrid() const { return m_pLevelGrid; }

private:
  void selectButton(int position);
  void showLists(const struct SoldierSkillTemplate* next);
  void hideLists();

  SoldierDetailInfoData m_data;
  const SoldierTemplate* m_pTemplate = nullptr;
  SoldierSkillInfoData* m_pSelected = nullptr;  // into m_data.skills
  int m_levels[kPositions] = {-1, -1, -1};
  plat::Node* m_pContent = nullptr;
  plat::Node* m_pSelectedMarker = nullptr;
  ItemPreGrid* m_pItemGrid = nullptr;
  DataGrid<BuildingResItem, ResourceInfoData>* m_pResGrid = nullptr;
  LevelPreGrid* m_pLevelGrid = nullptr;
};

}  // namespace zarn
