// One officer line at one rank: its eight bonuses now and at the next rank,
// what the next step needs (a level, resources, items) and the buttons that
// act on it: hire for a line not owned; rank up, experience and training
// for an owned one. Redraws from the officer records that follow.
#pragma once

#include <cstdint>

#include "data/PetRecords.h"
#include "data/template/EconomyTemplates.h"
#include "ui/city/officer/PreItems.h"
#include "ui/framework/BaseUIModule.h"

namespace zarn {

class PetDetailModule : public BaseUIModule {
public:
  static constexpr const char* CSDMainPop = "csd/panel/building/MainPop.csb";
  static constexpr const char* CSDPetDetailModule = "csd/panel/building/junguan.csb";

  PetDetailModule();
  ~PetDetailModule() override = default;

  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override {}
  void remove() override { removeFromParent(); }
  bool init() override;
  void setData(const PetTemplate& row);

  void onClose();
  void onInfo();
  void onGet();
  void onUpgrade();
  void onAddExp();
  void onTrain();

  const PetTemplate& getData() const { return m_data; }
  // The next rank of an owned line, the shown rank itself when not owned;
  // null at the highest rank.
  const PetTemplate* getTarget() const;
  plat::Node* getFrame() const { return m_pFrame; }
  NewLevelPreGrid* getLevelGrid() const { return m_pLevelGrid; }

private:
  // The value and plus texts of one bonus row.
  void setPropertyText(const char* path, const char* key, float current, float next, bool notOwned,
                       bool noTarget, bool percent);
  void showRequirements(const PetTemplate& target, const PetData* owned);

  plat::Node* m_pFrame = nullptr;
  NewLevelPreGrid* m_pLevelGrid = nullptr;
  PetTemplate m_data;
  int m_targetId = 0;  // 0: no target
  int64_t m_shownOfficer = 0;
  int m_shownRarity = -1;
};

}  // namespace zarn
