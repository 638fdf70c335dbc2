// The client's login road on the test world: the managers, the sample data
// with every model, the real transport, a fake clock for the keep-alive,
// and the game server a person runs (in-process, on ports the system
// picks) playing the sample account book. step() is one frame of both.
#pragma once
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/FakeClock.h"
#include "battle/BattleManager.h"
#include "core/Game.h"
#include "core/LayerManager.h"
#include "core/LocalStorage.h"
#include "core/Time.h"
#include "data/DataManager.h"
#include "net/MsgManager.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/TouchInjector.h"
#include "support/TestWorld.h"
#include "tools/loopback/AccountBook.h"
#include "tools/loopback/PlayableServer.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/shell/PCLoginModule.h"

namespace zarn::test {

// The HUD's stand-in: it places itself as the HUD does, so it stays.
class HudStandIn : public BaseUIModule {
public:
  HudStandIn() : BaseUIModule(module::kMainFace) {}
  void listResponder() override { m_responderIds.clear(); }
  void handleResponder(int, ...) override {}
  void show() override {
    if (!getParent()) LayerManager::FaceLayer()->addChild(this);
  }
  void remove() override { removeFromParent(); }
};

class LoginWorldTest : public WorldTest {
protected:
  static constexpr float kDt = 1.0f / 60;

  LoginWorldTest()
      : WorldTest(TestWorld::kConfig | TestWorld::kResources | TestWorld::kWindows | TestWorld::kLayers |
                  TestWorld::kProcesses | TestWorld::kBus | TestWorld::kLang | TestWorld::kAudio) {}

  void SetUp() override {
    WorldTest::SetUp();
    storage = std::make_unique<LocalStorage>();
    storage->init();
    data = std::make_unique<DataManager>();
    data->init();
    battle = std::make_unique<BattleManager>();
    // The city and the HUD belong to other windows: stand-ins show where
    // the road went.
    ui.install({module::kMainCity, module::kFight});
    m_modules->setBuilder(module::kMainFace, &plat::createAndInit<HudStandIn>);
    std::ofstream(m_scratch / "GameConfig.xml") << R"(<GameConfig><sdkControl value="false"/></GameConfig>)";
    m_config->init();
    transport.setSocketWaits(500, 500);
  }

  void TearDown() override {
    // Every path the login windows asked for is in their layouts.
    for (const std::string& line : log.lines())
      EXPECT_EQ(line.find(DisplayUtil::kMissedPathLog), std::string::npos) << line;
    PCLoginModule::setServerPort(PCLoginModule::kPort);
    ui.reset();
    transport.disconnect();
    m_testWorld.close();
    plat::HttpClient::destroyInstance();
    plat::drainMainThreadQueue();
    server.reset();
    battle.reset();
    data.reset();
    storage.reset();
  }

  // The game server on the sample accounts (or the given book).
  void startServer(const loopback::AccountBook* book = nullptr) {
    loopback::AccountBook sample;
    std::string error;
    if (!book) {
      ASSERT_TRUE(loopback::loadAccountBook(std::string(ZARN_ASSETS_DIR) + "/ServerAccounts.xml", sample, error))
          << error;
      book = &sample;
    }
    server = std::make_unique<loopback::PlayableServer>(*book, [this](const std::string& line) {
      serverLog.push_back(line);
    });
    ASSERT_TRUE(server->start(0, 0, error)) << error;
    PCLoginModule::setServerPort(server->gamePort());
  }

  // One frame as the game runs it, with the disconnect the frame before
  // asked for (Game::onDisconnect on the world's managers), then the
  // server's turn.
  void step() {
    if (Game* game = m_game; game && game->disconnectCode != Game::kNoDisconnect) {
      const int code = game->disconnectCode;
      game->disconnectCode = Game::kNoDisconnect;
      transport.disconnect();
      m_modules->removeAllModules();
      ResponderManager::dispatch<kEventDisconnected>();
      if (code == Game::kToNetError) {
        m_modules->showModule(module::kNetError);
      } else {
        m_modules->showLoginModule();
      }
    }
    plat::drainMainThreadQueue();
    transport.processMsg();
    m_testWorld.frame(kDt);
    ui.collect();
    if (server && serving) server->step(1);
  }
  // Frames until done() holds; false after `frames` of them.
  bool runUntil(const std::function<bool()>& done, int frames = 600) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      step();
    }
    return done();
  }

  template <typename T>
  T* open(ModuleType type) const {
    return m_modules->getModule<T>(type);
  }
  // A tap on a node of a window that is not registered (a child window).
  static bool tapIn(BaseUIModule* window, const std::string& path) {
    return window && plat::ui::tapWidget(window->getContentRoot(), path);
  }

  FakeClock clock;
  Time time;
  MsgManager transport;
  std::unique_ptr<LocalStorage> storage;
  std::unique_ptr<DataManager> data;
  std::unique_ptr<BattleManager> battle;
  std::unique_ptr<loopback::PlayableServer> server;
  bool serving = true;
  std::vector<std::string> serverLog;
  UiRecorder ui;
  plat::LogCapture log;
};

}  // namespace zarn::test
