// The army window: the formation editor, the troop types, the officers and
// the air-force slots as four tabs, each view built on its first showing.
// Offers the tutorial the buttons and rows it points at.
#pragma once

#include "ui/framework/BaseTabsUIModule.h"

namespace zarn {

class ArrayTab;
class MPetItem;
class RSoldierItem;
class ResearchSoldierTab;

class ArmyModule : public BaseTabsUIModule {
public:
  static constexpr const char* CSDArmyModule = "csd/panel/building/Main.csb";

  ArmyModule();
  ~ArmyModule() override = default;

  void show() override;
  bool init() override;
  plat::Node* getTabView(int tab) override;
  void initTabs() override;
  void updateView() override;

  // Null while the tab's view does not exist.
  plat::Node* getBtnArmy(int n) const;
  plat::Node* getBtnPet(int n) const;
  RSoldierItem* getRSoldierItem(int templateId) const;
  // The officer row of tab 3.
  MPetItem* getPetItem(int templateId) const;

  ArrayTab* getArrayTab() const;
  ResearchSoldierTab* getSoldierTab() const;

private:
  // Keeps a built view under "node_content"; null stays null.
  plat::Node* keep(int tab, plat::Node* view);
};

}  // namespace zarn
