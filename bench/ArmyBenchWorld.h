// What the army benchmarks share: the managers and models the army windows
// read, an account rich in resources, and many sample soldier types of
// which some are owned.
#pragma once

#include <string>
#include <vector>

#include "core/LayerManager.h"
#include "core/ResManager.h"
#include "core/ResponderManager.h"
#include "data/BuildingModel.h"
#include "data/PlayerModel.h"
#include "data/SoldierModel.h"
#include "data/template/ArmyTemplates.h"
#include "platform/FileUtils.h"
#include "support/TestPaths.h"
#include "ui/framework/ModuleManager.h"

namespace zarn::bench {

struct ArmyBenchWorld {
  // The building of the type at level 20 opens what the window lists.
  explicit ArmyBenchWorld(short buildingType) {
    plat::FileUtils::getInstance()->setResourceRoot(ZARN_ASSETS_DIR);
    SoldierTemplate::Destroy();
    SoldierTemplate::Init();
    BuildingInfoData building;
    building.buildingType = buildingType;
    building.level = 20;
    buildings.saveBuildingDatas({building});
    player.getMutableHuman().resources.assign(11, 100000);
  }
  ~ArmyBenchWorld() { SoldierTemplate::Destroy(); }
  ArmyBenchWorld(const ArmyBenchWorld&) = delete;
  ArmyBenchWorld& operator=(const ArmyBenchWorld&) = delete;

  // `types` soldier types (ids from 1000), every `ownedEvery`-th owned
  // (uuids from 5000 by the same index); the listed rows of them all.
  std::vector<SoldierTmplInfoData> addTypes(int types, int ownedEvery) {
    std::vector<SoldierTmplInfoData> listed;
    for (int i = 0; i < types; ++i) {
      SoldierTemplate row;
      row.id = 1000 + i;
      row.baseTempId = row.id;
      row.name = "Type " + std::to_string(i);
      row.quality = 1 + i % 7;
      row.researchNeedLevel = i % 30;
      row.population = 1 + i % 5;
      SoldierTemplate::Instance()->add(row);
      SoldierTmplInfoData entry;
      entry.templateId = row.id;
      listed.push_back(entry);
      if (i % ownedEvery == 0) {
        SoldierDetailInfoData soldier;
        soldier.uuid = 5000 + i;
        soldier.templateId = row.id;
        soldier.count = i;
        soldier.level = i % 40;
        soldiers.updateSoldierDetailInfo(soldier);
      }
    }
    return listed;
  }

  ResManager resources;
  ResponderManager bus;
  LayerManager layers;
  ModuleManager modules;
  PlayerModel player;
  BuildingModel buildings;
  SoldierModel soldiers;
};

}  // namespace zarn::bench
