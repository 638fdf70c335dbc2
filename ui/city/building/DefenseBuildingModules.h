// The popups of the defence buildings (types 22 to 25 and 27): the defence
// construct tab and the repair tab; tabs 3 and 4 are hidden.
#pragma once

#include "ui/city/building/BuildingBaseModule.h"

namespace zarn {

class DefenseBuildingModule : public BuildingBaseModule {
public:
  using BuildingBaseModule::BuildingBaseModule;
  void initTabs() override;
  plat::Node* getTabView(int tab) override;
};

class ZhanhaoModule : public DefenseBuildingModule {
public:
  ZhanhaoModule() : DefenseBuildingModule(module::kZhanhao) {}
};

class JiqiangdiaobaoModule : public DefenseBuildingModule {
public:
  JiqiangdiaobaoModule() : DefenseBuildingModule(module::kJiqiangdiaobao) {}
};

class GuidaopaoModule : public DefenseBuildingModule {
public:
  GuidaopaoModule() : DefenseBuildingModule(module::kGuidaopao) {}
};

class YaosaopaoModule : public DefenseBuildingModule {
public:
  YaosaopaoModule() : DefenseBuildingModule(module::kYaosaopao) {}
};

class ZhanjianModule : public DefenseBuildingModule {
public:
  ZhanjianModule() : DefenseBuildingModule(module::kZhanjian) {}
};

}  // namespace zarn
