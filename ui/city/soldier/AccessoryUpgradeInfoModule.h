// One accessory of one owned unit (window 48): its properties now and at
// the next level, the upgrade's cost after the player's discount, and the
// upgrade button behind a one-second throttle.
#pragma once

#include "data/SoldierRecords.h"
#include "ui/framework/BaseUIModule.h"

namespace zarn {

struct SoldierTemplate;

class AccessoryUpgradeInfoModule : public BaseUIModule {
public:
  static constexpr const char* CSDAccessoryUpgradeInfoModule = "csd/panel/peijian/peijian_upgrade_info.csb";
  static constexpr int kRows = 3;
  static constexpr int kResourceSlots = 6;
  static constexpr int kItemSlots = 4;

  AccessoryUpgradeInfoModule();
  ~AccessoryUpgradeInfoModule() override = default;
  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override;
  void remove() override;
  bool init() override;

  // The template row may be null (nothing of a unit-level accessory shows).
  void setData(const SoldierAccessoriesInfoData& accessory, const SoldierTemplate* soldierTemplate);
  void setProperty(int row, int code, float value, float nextValue, bool oneDecimal);
  void onUpgrade();
  void onClose();

  const SoldierAccessoriesInfoData& getData() const { return m_data; }
  const SoldierTemplate* getSoldierTemplate() const { return m_pTemplate; }

private:
  void fillCosts(const struct AccessoriesTemplate& row);

  SoldierAccessoriesInfoData m_data;
  const SoldierTemplate* m_pTemplate = nullptr;  // a row of the table
  unsigned long m_lastClick = 0;
};

}  // namespace zarn
