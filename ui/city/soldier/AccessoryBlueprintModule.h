// The blueprint of one owned unit (window 49): the unit type's picture with
// its accessory slots, each with its level and a lock while the
// headquarters is below the slot's level, and the selected accessory's
// properties now and at the next level. It is rebuilt on every fill.
#pragma once

#include "data/SoldierRecords.h"
#include "ui/framework/BaseUIModule.h"

namespace plat {
class Ref;
}

namespace zarn {

class AccessoryBlueprintModule : public BaseUIModule {
public:
  static constexpr const char* kBlueprintFormat = "csd/panel/peijian/lantu/lantu_%d%d.csb";
  static constexpr int kSlots = 5;
  static constexpr int kCodes = 9;

  AccessoryBlueprintModule();
  ~AccessoryBlueprintModule() override = default;
  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override;
  void remove() override;
  // The layout is loaded by setData.
  bool init() override;
  virtual void setData(const SoldierDetailInfoData& unit);

  void updateView();
  void updateBtnLocks();
  void setPropertyEnable(bool enabled, int code);
  void setPropertyUpgrade(float value, const std::string& format, std::string path, int code);
  void onItemClick(plat::Ref* sender);
  void onInfo();
  void onUpgrade();
  void onClose();

  // An opener may preset it before setData; it survives every fill.
  void setSelectedSlot(int slot) { m_selectedSlot = slot; }
  int getSelectedSlot() const { return m_selectedSlot; }
  const SoldierAccessoriesInfoData* getSelected() const { return m_pSelected; }
  plat::Node* getLayout() const { return m_pContentNode; }
  const SoldierDetailInfoData& getData() const { return m_data; }

private:
  void setButtonsBySlot();
  void showOpenSlot(const struct AccessoriesTemplate* row);
  void showLockedSlot();

  SoldierDetailInfoData m_data;
  SoldierAccessoriesInfoData* m_pSelected = nullptr;  // into m_data.accessories
  int m_selectedSlot = 0;
};

}  // namespace zarn
