// The army windows against the loopback game server: a city with the
// headquarters, the military factory, the barracks and the repair factory,
// one production and one repair slot, and a tank type with two units (six
// more injured) that may be produced and is on the research list.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "data/BuildingModel.h"
#include "data/PlayerModel.h"
#include "data/RecordBuilders.h"
#include "data/SoldierModel.h"
#include "data/template/ArmyTemplates.h"
#include "net/protocol/GameServerFixture.h"
#include "tools/loopback/BuildingReplies.h"
#include "tools/loopback/SoldierReplies.h"
#include "ui/framework/ModuleManager.h"

namespace zarn::test {

class ArmyServerTest : public GameServerTest {
protected:
  static constexpr long long kTank = 0x5001;

  void SetUp() override {
    GameServerTest::SetUp();
    peer.config().roles.resize(1);
    peer.config().roles[0].roleId = 0x31;
    city.buildings = {building(1, 5), building(2, 10), building(10, 3), building(11, 3)};
    CdQueueInfoData production;
    production.queueType = 5;
    production.slotIndex = 0;
    production.opened = true;
    production.idle = true;
    CdQueueInfoData recycling = production;
    recycling.queueType = 6;
    city.queues = {production, recycling};
    loopback::installBuildingReplies(peer, city);
    SoldierDetailInfoData tank;
    tank.uuid = kTank;
    tank.templateId = 100;
    tank.count = 2;
    tank.level = 1;
    tank.injured = 6;
    army.soldiers = {tank};
    SoldierTmplInfoData listed;
    listed.templateId = 100;
    army.research = {listed};
    army.makeMsPerUnit = 30000;
    army.queues = &city.queues;
    // The replies read the state when a request comes: tests may change it
    // before entering the city.
    loopback::installSoldierReplies(peer, army);
    SoldierTemplate::Destroy();
    SoldierTemplate::Init();
    addSoldierRow(100, 100, "Tank");
  }
  void TearDown() override {
    SoldierTemplate::Destroy();
    GameServerTest::TearDown();
  }

  static SoldierTemplate& addSoldierRow(int id, int base, const std::string& name) {
    SoldierTemplate row;
    row.id = id;
    row.baseTempId = base;
    row.name = name;
    row.population = 10;
    row.makeNeedTime = 30000;
    SoldierTemplate::Instance()->add(row);
    return *SoldierTemplate::Instance()->get(id);
  }
  // In the game with the city's and the army's state, resources to spend
  // and 80 free population.
  void enterCity() {
    ASSERT_NO_FATAL_FAILURE(logInToGame());
    loopback::pushCityState(peer, city);
    loopback::pushSoldierState(peer, army);
    ASSERT_TRUE(runUntil([&] {
      return buildings.isDataReady() && player.getCdDatasByType(5) && soldiers.getSoldierDetailInfoByUuid(kTank) &&
             soldiers.getArrayInfos().size() == army.arrays.size();
    }));
    player.getMutableHuman().resources.assign(11, 1000);
    player.getMutableHuman().armyCapacity = 100;
    player.getMutableHuman().armyInUse = 20;
  }
  int units() const {
    const SoldierDetailInfoData* tank = soldiers.getSoldierDetailInfoByUuid(kTank);
    return tank ? tank->count : -1;
  }
  int injuredUnits() const {
    const SoldierDetailInfoData* tank = soldiers.getSoldierDetailInfoByUuid(kTank);
    return tank ? tank->injured : -1;
  }
  ModuleManager& modules() { return *testWorld.modules; }

  PlayerModel player;
  BuildingModel buildings;
  SoldierModel soldiers;
  loopback::BuildingServerState city;
  loopback::SoldierServerState army;
};

}  // namespace zarn::test
