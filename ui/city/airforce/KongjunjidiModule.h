// The air-force base's popup (building 14): construct tab, the research list
// and the deployment places; it hands the tutorial the widgets it points at
// and lets other windows pick a deployment place.
#pragma once

#include "ui/city/building/BuildingBaseModule.h"

namespace zarn {

class AirForceArrayItem;
class AirForceArrayView;
class AirForceListView;
class AirForceResearchItem;

class KongjunjidiModule : public BuildingBaseModule {
public:
  KongjunjidiModule();
  ~KongjunjidiModule() override = default;
  void initTabs() override;
  plat::Node* getTabView(int tab) override;

  // Each null while its tab has not been built.
  AirForceResearchItem* getResearchItem(int id);
  plat::Node* getSetButton(int place);
  AirForceArrayItem* getSetItem(int id);
  // Nothing before tab 3 exists.
  void setAirForceArrayViewPlace(int place);

  AirForceListView* getListView() const;
  AirForceArrayView* getArrayView() const;
};

}  // namespace zarn
