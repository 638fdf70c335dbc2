// The battle-start message through the real window registry: the battle
// screen opens in the battle map layer on the first start and is asked for
// again when a start arrives during a running battle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/FightScreenFixture.h"
#include "battle/HeadlessBattle.h"
#include "core/LayerManager.h"
#include "core/ResponderManager.h"
#include "platform/Log.h"
#include "ui/framework/WindowFixture.h"

namespace zarn {
namespace {

using test::army;
using test::troop;

class BattleScreenTest : public test::FightScreenTest {
protected:
  FightModule* startBattle(int id) {
    return start("{\"id\":" + std::to_string(id) + ",\"type\":3,\"fld_type\":1,\"play_time\":60}",
                 troop({army(1, 101, 10101)}), troop({army(1, 201, 40101)}));
  }

  test::EventCounter m_started{kEventBattleStarted};
  plat::LogCapture m_log;
};

TEST_F(BattleScreenTest, AStartDuringARunningBattleIsIgnoredAndTheScreenIsAskedForAgain) {
  ResponderManager::add(&m_started);
  FightModule* screen = startBattle(21);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(ModuleManager::GetFightModule(), screen);
  EXPECT_EQ(screen->getParent(), LayerManager::BattleSceneLayer());
  EXPECT_EQ(m_started.count, 1);

  m_log.clear();
  EXPECT_EQ(startBattle(22), screen);
  EXPECT_EQ(m_battle.getBattleId(), 21);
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
