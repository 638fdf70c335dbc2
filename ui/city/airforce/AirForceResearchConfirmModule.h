// The research and upgrade confirmation of one air unit: its values now
// with the next level's increases, its skills then, what the next level
// needs, and the research, upgrade and deploy buttons. It follows its unit
// through 160000 and stays open after a research until closed.
#pragma once

#include "data/SoldierRecords.h"
#include "ui/city/officer/PreItems.h"
#include "ui/framework/BaseUIModule.h"

namespace zarn {

struct SoldierSkillTemplate;

class AirForceResearchConfirmModule : public BaseUIModule {
public:
  static constexpr const char* CSDMainPopFull = "csd/panel/common/MainPopFull.csb";
  static constexpr const char* CSDResearchView = "csd/panel/building/airforce_research_view.csb";
  static constexpr const char* CSDResearch = "csd/panel/building/airforce_research.csb";
  static constexpr int kResourceSlots = 6;
  static constexpr int kItemSlots = 4;

  AirForceResearchConfirmModule();
  ~AirForceResearchConfirmModule() override = default;

  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override;
  void remove() override;
  bool init() override;

  void setData(const AirForceInfoData& record);
  void updateRequire(const SAirForceDetailTmplData& row);
  void updateSkillInfo(const SoldierSkillTemplate* current, const SoldierSkillTemplate* next, int slot, bool locked,
                       int needLevel);
  void updateScroll(float height);
  void onResearch();
  void onUpgrade();
  void onSet();
  void onClose();

  const AirForceInfoData& getData() const { return m_data; }
  plat::Node* getContent() const { return m_pContent; }
  plat::Node* getFrame() const { return m_pContentNode; }
  // The level rows under "research_node.node_level"; null without that node.
  NewLevelPreGrid* getLevelGrid() const { return m_pLevelGrid; }
  // The next level's row, or the unit's own one while it is not researched
  // or at its top level.
  int targetId() const;
  // Researched and without a next level.
  bool atTopLevel() const;

private:
  void fillPlusTexts(const SAirForceDetailTmplData& current, const SAirForceDetailTmplData& next,
                     const char* propertyNode);
  void send();

  AirForceInfoData m_data;
  plat::Node* m_pView = nullptr;
  plat::Node* m_pContent = nullptr;
  NewLevelPreGrid* m_pLevelGrid = nullptr;
};

}  // namespace zarn
