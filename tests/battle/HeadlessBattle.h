// Whole battles without the battle screen: the headless window of type 5
// in the registry, the manager, and helpers to run a fight to its end.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/BattleManager.h"
#include "battle/HeadlessFightModule.h"
#include "battle/actor/ActorManager.h"
#include "battle/actor/FightActor.h"
#include "core/CalculateUtil.h"
#include "ui/framework/ModuleFactory.h"
#include "ui/framework/ModuleManager.h"
#include "ui/framework/ModuleType.h"

namespace zarn::test {

using FakeFightModule = HeadlessFightModule;

// An army element at a grid point with the given values.
inline std::string army(int idx, long long uuid, int tid, const std::string& extra = "") {
  // A key of extra comes first and so wins over the default of that key.
  return "{" + (extra.empty() ? std::string() : extra.substr(1) + ",") + "\"idx\":" + std::to_string(idx) + ",\"uuid\":" + std::to_string(uuid) + ",\"tid\":" + std::to_string(tid) +
         ",\"num\":3,\"tot_hp\":300,\"cur_hp\":300,\"dmg\":100,\"rng\":250,\"m_spd\":90,\"a_spd\":1,\"t_spd\":90" +
         extra + "}";
}

inline std::string troop(const std::vector<std::string>& armies, const std::string& head = "") {
  std::string list;
  for (const std::string& a : armies) list += (list.empty() ? "" : ",") + a;
  return "{" + head + "\"ARMIES\":[" + list + "]}";
}

// A world with the battle manager and the fake screen in the registry.
class HeadlessBattleTest : public BattleWorldTest {
protected:
  HeadlessBattleTest() : BattleWorldTest(TestWorld::kWindows | TestWorld::kLayers | TestWorld::kPreload) {}
  void SetUp() override {
    BattleWorldTest::SetUp();
    m_preload->setGroupState(PreloadManager::kFight, PreloadManager::kLoaded);
    m_modules->setBuilder(module::kFight, &buildModule<FakeFightModule>);
  }
  void TearDown() override {
    closeScreen();
    BattleWorldTest::TearDown();
  }

  // The battle started from the texts and the fake screen open with the
  // armies placed; null when the screen cannot open.
  FakeFightModule* open(const std::string& info, const std::string& attacker, const std::string& defender,
                        bool march = true, long seed = 20261228) {
    CalculateUtil::SetRandomSeed(seed);
    m_battle.setTestMode(true);
    m_battle.startBattle(info, attacker, defender);
    auto* screen = dynamic_cast<FakeFightModule*>(m_modules->showFightModule());
    if (screen) screen->begin(4, march);
    return screen;
  }
  // Frames of the world and the fight until it ends (or the guard).
  void runToEnd(FakeFightModule* screen, int guard = 20000) {
    while (!screen->step(TestWorld::kDt) && --guard > 0) m_testWorld.frame();
  }
  void closeScreen() {
    if (!m_modules || !m_modules->getModule(module::kFight)) return;
    m_modules->removeModule(module::kFight);
    TestWorld::endFrame();
    m_battle.closeBattle();
  }
  FightActor* actor(int64_t id) const {
    ActorManager* actors = ActorManager::Instance();
    return actors ? actors->getActor(id) : nullptr;
  }

  BattleManager m_battle;
};

}  // namespace zarn::test
