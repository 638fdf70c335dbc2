// The battle-start message through the real window registry: the battle
// screen (a fake window of type 5 here) opens on the first start and is
// asked for again when a start arrives during a running battle.
#include <gtest/gtest.h>

#include <string>

#include "battle/BattleManager.h"
#include "net/ByteArray.h"
#include "net/protocol/BattleGCMessage.h"
#include "net/protocol/Wire.h"
#include "ui/framework/BaseUIModule.h"
#include "ui/framework/ModuleFactory.h"
#include "ui/framework/WindowFixture.h"

namespace zarn {
namespace {

class FakeFightWindow : public BaseUIModule {
public:
  FakeFightWindow() : BaseUIModule(module::kFight) {}
  void listResponder() override {}
  void handleResponder(int, ...) override {}
  void show() override {}
  void remove() override { removeFromParent(); }
};

class BattleScreenTest : public test::WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    m_battle = new BattleManager();
    m_preload->setGroupState(PreloadManager::kFight, PreloadManager::kLoaded);
    modules().setBuilder(module::kFight, &buildModule<FakeFightWindow>);
  }
  void TearDown() override {
    delete m_battle;
    WindowTest::TearDown();
  }
  static void start(const std::string& info) {
    ByteArray body;
    writeWire(body, info);
    writeWire(body, std::string("{}"));
    writeWire(body, std::string("{}"));
    BattleGCMessage::GC_BATTLE_START(body);
  }

  BattleManager* m_battle = nullptr;
  test::EventCounter m_started{kEventBattleStarted};
  plat::LogCapture m_log;
};

TEST_F(BattleScreenTest, AStartDuringARunningBattleIsIgnoredAndTheScreenIsAskedForAgain) {
  ResponderManager::add(&m_started);
  start("{\"id\":21}");
  BaseUIModule* screen = ModuleManager::GetFightModule();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->getParent(), LayerManager::ModuleLayer());
  EXPECT_EQ(m_started.count, 1);

  m_log.clear();
  start("{\"id\":22}");
  EXPECT_EQ(m_battle->getBattleId(), 21);
  EXPECT_EQ(m_started.count, 1);
  // The ignored start, then the registry keeping the open screen.
  EXPECT_EQ(m_log.lines(),
            (std::vector<std::string>{"[BattleModel::GC_BATTLE_START] battle has began, msg ignored!!",
                                      "[ModuleManager::showFightModule] fight module has been exist!!!"}));
  EXPECT_EQ(ModuleManager::GetFightModule(), screen);
  ResponderManager::remove(&m_started);
}

}  // namespace
}  // namespace zarn
