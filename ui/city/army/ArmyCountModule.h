// The base of the army's count windows (production, recycling, repair,
// disband): one owned soldier record, the chosen count and its maximum; the
// plus, minus and slider controls; redraws on the currency and population
// bits of 110000 and the queue line on 852.
#pragma once

#include "data/SoldierRecords.h"
#include "ui/city/army/ArmyCount.h"
#include "ui/framework/BaseUIModule.h"

namespace zarn {

struct SoldierTemplate;

class ArmyCountModule : public BaseUIModule {
public:
  explicit ArmyCountModule(ModuleType type) : BaseUIModule(type) {}

  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override {}
  void remove() override;

  virtual void updateView() = 0;
  virtual void updateQueueCheck() = 0;
  void updateSilder();
  void updateForPropChange(int mask);

  void onClose();
  void onInfoClick();
  void onAddNumClick();
  void onSubNumClick();
  void onSliderChange(int percent);
  void onQueueLinkClick();

  int getChosenCount() const { return m_count.chosen; }
  int getMaximum() const { return m_count.maximum; }
  plat::Node* getFrame() const { return m_pFrame; }

protected:
  // Plus, minus, slider, "btn_info" and the "txt_queue" link of the content.
  void wireControls();
  const SoldierTemplate* templateRow() const;

  plat::Node* m_pFrame = nullptr;
  SoldierDetailInfoData m_soldier;
  army::CountChooser m_count;
};

}  // namespace zarn
