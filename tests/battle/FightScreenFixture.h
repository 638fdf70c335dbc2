// The battle screen opened as the game server opens it: a battle start
// (4051) at its handler, in a world with the registry, the layers and the
// fight's pictures loaded.
#pragma once

#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/BattleManager.h"
#include "battle/FightModule.h"
#include "core/CalculateUtil.h"
#include "core/PreloadManager.h"
#include "net/ByteArray.h"
#include "net/protocol/BattleGCMessage.h"
#include "net/protocol/Wire.h"
#include "ui/framework/ModuleManager.h"
#include "ui/framework/ModuleType.h"

namespace zarn::test {

// The children of a node that are of one kind, in order.
template <typename T>
std::vector<T*> childrenOf(plat::Node* parent) {
  std::vector<T*> out;
  for (plat::Node* child : parent->getChildren())
    if (auto* node = dynamic_cast<T*>(child)) out.push_back(node);
  return out;
}

class FightScreenTest : public BattleWorldTest {
protected:
  FightScreenTest() : BattleWorldTest(TestWorld::kWindows | TestWorld::kLayers | TestWorld::kPreload) {}
  void SetUp() override {
    BattleWorldTest::SetUp();
    m_preload->setGroupState(PreloadManager::kFight, PreloadManager::kLoaded);
  }
  void TearDown() override {
    closeScreen();
    BattleWorldTest::TearDown();
  }

  // The start message at its handler, as the game server sends it.
  FightModule* start(const std::string& info, const std::string& attacker, const std::string& defender) {
    CalculateUtil::SetRandomSeed(20261228);
    m_battle.setTestMode(true);
    ByteArray body;
    writeWire(body, info);
    writeWire(body, attacker);
    writeWire(body, defender);
    BattleGCMessage::GC_BATTLE_START(body);
    return dynamic_cast<FightModule*>(ModuleManager::GetFightModule());
  }
  void closeScreen() {
    if (m_modules && m_modules->getModule(module::kFight)) m_modules->removeModule(module::kFight);
    TestWorld::endFrame();
  }
  // Frames until the fight has ended (or the guard); the frames run.
  int runToEnd(FightModule* screen, int guard = 20000) {
    int count = 0;
    while (!screen->isEnded() && count < guard) {
      m_testWorld.frame();
      ++count;
    }
    return count;
  }
  plat::Vec2 worldPointOf(FightModule* screen, int point) {
    return screen->getUnitLayer()->convertToWorldSpace(screen->getPosOfArrayPoint(point));
  }

  BattleManager m_battle;
};

}  // namespace zarn::test
