// The popups of the resource buildings (types 26, 29, 30, 31): only the
// construct tab; tabs 2 to 4 are hidden.
#pragma once

#include "ui/city/building/BuildingBaseModule.h"

namespace zarn {

// Each subclass passes its own module id to the inherited constructor and adds nothing else, so a
// change to the tabs here reaches all four popups. The construct view is built on the first
// request for tab 1 and reused after that.
class ResourceBuildingModule : public BuildingBaseModule {
public:
  using BuildingBaseModule::BuildingBaseModule;
  void initTabs() override;
  plat::Node* getTabView(int tab) override;
};

class ZhubichangModule : public ResourceBuildingModule {
public:
  ZhubichangModule() : ResourceBuildingModule(module::kZhubichang) {}
};

class YeliangchangModule : public ResourceBuildingModule {
public:
  YeliangchangModule() : ResourceBuildingModule(module::kYeliangchang) {}
};

class LianyouchangModule : public ResourceBuildingModule {
public:
  LianyouchangModule() : ResourceBuildingModule(module::kLianyouchang) {}
};

class NongtianModule : public ResourceBuildingModule {
public:
  NongtianModule() : ResourceBuildingModule(module::kNongtian) {}
};

}  // namespace zarn
