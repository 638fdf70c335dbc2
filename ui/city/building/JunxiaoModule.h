// The military academy (building 7): construct tab, the officer list and
// officer training; the training list is asked for whenever its tab comes
// up, the officer list redrawn whenever its tab does.
#pragma once

#include "ui/city/building/BuildingBaseModule.h"

namespace zarn {

class MPetItem;

class JunxiaoModule : public BuildingBaseModule {
public:
  JunxiaoModule();
  ~JunxiaoModule() override = default;
  void initTabs() override;
  void showTab(int tab) override;
  plat::Node* getTabView(int tab) override;

  // Tutorial lookups; null while their tab has not been built.
  MPetItem* getPetItem(int templateId);
  plat::Node* getTrainingPetBtn(int n);
  plat::Node* getTrainingModeItem(int n);
  plat::Node* getTrainingBtn(int unused);
};

}  // namespace zarn
