// The login road end to end: the test login screen, role creation, the film
// and the way into the city or the tutorial battle, played by the client's
// real windows, transport and handlers against the game server a person
// runs, on the sample account book.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/GameConfig.h"
#include "data/PlayerModel.h"
#include "platform/UserDefault.h"
#include "ui/shell/CreateRoleModule.h"
#include "ui/shell/GuideBattleFilmModule.h"
#include "ui/shell/LoginWorld.h"
#include "ui/shell/NetErrorModule.h"
#include "ui/shell/NetRequestModule.h"
#include "ui/shell/PCLoginModule.h"

namespace zarn {
namespace {

class LoginRoadTest : public test::LoginWorldTest {
protected:
  // The test login screen as the game opens it, with the account typed in.
  PCLoginModule* openLogin(const std::string& name) {
    m_modules->showLoginModule();
    auto* login = open<PCLoginModule>(module::kPCLogin);
    if (!login) return nullptr;
    login->getNameBox()->setText(name);
    login->getAddressBox()->setText("127.0.0.1");
    return login;
  }
  PCLoginModule* login() const { return open<PCLoginModule>(module::kPCLogin); }
  bool inCity() const { return m_modules->getMainFace() != nullptr; }

  // Logs in as the account and waits for the server's answer to show.
  void logIn(const std::string& name, const std::function<bool()>& until) {
    ASSERT_NE(openLogin(name), nullptr);
    ASSERT_TRUE(m_testWorld.tap(module::kPCLogin, "btn_login"));
    ASSERT_TRUE(runUntil(until)) << "state " << (login() ? login()->getState() : -1) << "\n"
                                 << testing::PrintToString(serverLog) << "\n"
                                 << testing::PrintToString(log.lines());
  }

  // A new player with every faction's tutorial battle file holding the
  // text, through role creation to the film.
  void newPlayerToTheFilm(const std::string& battleText) {
    std::filesystem::create_directories(m_scratch / "guide");
    // The new player of the sample book has no faction yet: file 0... until
    // the role is made; the role's faction names the file.
    for (int faction : {0, 1, 2, 4})
      std::ofstream(m_scratch / "guide" / ("BATTLE_" + std::to_string(faction) + ".txt")) << battleText;
    ASSERT_NO_FATAL_FAILURE(startServer());
    ASSERT_NO_FATAL_FAILURE(logIn("newbie", [&] { return login() && login()->getCreateRoleModule(); }));
    CreateRoleModule* create = login()->getCreateRoleModule();
    ASSERT_TRUE(tapIn(create, "btn_selected"));
    ASSERT_TRUE(plat::ui::tapWidget(create->getCreateView(), "btn_creat"));
    ASSERT_TRUE(runUntil([&] { return login() && login()->getFilmModule(); }));
  }

  // What no line of either log may hold.
  void expectNoSecretLogged(const std::string& secret) {
    for (const std::string& line : serverLog) EXPECT_EQ(line.find(secret), std::string::npos) << line;
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find(secret), std::string::npos) << line;
  }
};

TEST_F(LoginRoadTest, AReturningPlayerGoesStraightToTheCity) {
  ASSERT_NO_FATAL_FAILURE(startServer());
  ASSERT_NO_FATAL_FAILURE(logIn("tester", [&] { return inCity(); }));
  EXPECT_EQ(PlayerModel::Instance()->getHuman().name, "Harlan");
  EXPECT_FALSE(login()->isNewRole());
  EXPECT_EQ(login()->getFilmModule(), nullptr);
  EXPECT_EQ(open<NetRequestModule>(module::kNetRequest), nullptr) << "the veil closed on the connect";
  // The address and name used are kept for the next start.
  plat::UserDefault* stored = plat::UserDefault::getInstance();
  EXPECT_EQ(stored->getStringForKey("currentIP"), "127.0.0.1");
  EXPECT_EQ(stored->getStringForKey("currentName"), "tester");
}

// The account, its role and player id reach no line of the client, the
// stand-in SDK or the server.
TEST_F(LoginRoadTest, AReturningPlayersLoginLogsNoAccountRoleOrPlayerIdentifier) {
  ASSERT_NO_FATAL_FAILURE(startServer());
  ASSERT_NO_FATAL_FAILURE(logIn("tester", [&] { return inCity(); }));
  ASSERT_EQ(PlayerModel::Instance()->getHuman().playerId, 8193);
  for (int frame = 0; frame < 30; ++frame) step();
  for (const char* id : {"tester", "Harlan", "8193"}) expectNoSecretLogged(id);
}

TEST_F(LoginRoadTest, TheTestPasswordComesFromTheConfigurationAndIsLoggedNowhere) {
  loopback::AccountBook book;
  std::string error;
  ASSERT_TRUE(loopback::parseAccountBook(R"(<gameServer serverId="1" serverName="Local">
      <account name="rex" password="pw-7f3k"><role id="9" name="Rex"/><human playerId="9" name="Rex"/></account>
    </gameServer>)",
                                         book, error))
      << error;
  std::ofstream(m_scratch / "GameConfig.xml")
      << R"(<GameConfig><sdkControl value="false"/><testPassword value="pw-7f3k"/></GameConfig>)";
  m_config->init();
  ASSERT_EQ(m_config->testPassword(), "pw-7f3k");
  ASSERT_NO_FATAL_FAILURE(startServer(&book));
  ASSERT_NO_FATAL_FAILURE(logIn("rex", [&] { return inCity(); }));
  expectNoSecretLogged("pw-7f3k");
}

TEST_F(LoginRoadTest, ANewPlayerCreatesARoleSeesTheFilmAndFallsBackToTheCityWithoutATutorialBattle) {
  // Empty files stand before the sample data's tutorial battles.
  std::filesystem::create_directories(m_scratch / "guide");
  for (int faction : {0, 1, 2, 4}) std::ofstream(m_scratch / "guide" / ("BATTLE_" + std::to_string(faction) + ".txt"));
  ASSERT_NO_FATAL_FAILURE(startServer());
  ASSERT_NO_FATAL_FAILURE(logIn("newbie", [&] { return login() && login()->getCreateRoleModule(); }));
  EXPECT_EQ(login()->getState(), PCLoginModule::kCreatingRole);
  CreateRoleModule* create = login()->getCreateRoleModule();
  create->setCamp(4);
  ASSERT_TRUE(tapIn(create, "btn_selected"));
  EXPECT_TRUE(create->getCreateView()->isVisible());
  EXPECT_EQ(CreateRoleModule::onSelectedFlag, 5);
  create->getNameBox()->setText("Ivo Brandt");
  create->editBoxReturn(create->getNameBox());
  ASSERT_TRUE(plat::ui::tapWidget(create->getCreateView(), "btn_creat"));

  ASSERT_TRUE(runUntil([&] { return login() && login()->getFilmModule(); }));
  EXPECT_EQ(login()->getCreateRoleModule(), nullptr) << "the film takes role creation's place";
  EXPECT_EQ(PlayerModel::Instance()->getHuman().playerId, 8194);
  ASSERT_NE(server->account(), nullptr);
  ASSERT_FALSE(server->account()->roles.empty());
  EXPECT_EQ(server->account()->roles.back().roleName, "Ivo Brandt");

  ASSERT_TRUE(tapIn(login()->getFilmModule(), "btn_pass"));
  // An empty tutorial battle file: the city, not an empty battle.
  ASSERT_TRUE(runUntil([&] { return inCity(); }, 5));
  EXPECT_FALSE(battle->isRunning());
  EXPECT_TRUE(log.contains("[LoginScreen] no tutorial battle, entering the city"));
}

TEST_F(LoginRoadTest, ANewPlayersTutorialBattleStartsAndTheLoginScreenCloses) {
  ASSERT_NO_FATAL_FAILURE(newPlayerToTheFilm(R"({"BATTLE_INFO":{"id":7}})"));
  // The film runs to its end by itself.
  ASSERT_TRUE(runUntil([&] { return login() == nullptr; }, 400));
  EXPECT_TRUE(battle->isRunning());
  EXPECT_EQ(battle->getBattleId(), 7);
  EXPECT_FALSE(inCity());
}

TEST_F(LoginRoadTest, ARefusedLoginReturnsToTheIdleScreenWithTheServersWord) {
  ASSERT_NO_FATAL_FAILURE(startServer());
  ASSERT_NO_FATAL_FAILURE(logIn("nobody", [&] { return !ui.calls.empty(); }));
  ASSERT_TRUE(runUntil([&] { return login() && login()->getState() == PCLoginModule::kIdle; }));
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"info|Notice|unknown account|OK"}));
  EXPECT_FALSE(transport.isConnected());
  EXPECT_FALSE(inCity());
  EXPECT_EQ(open<NetRequestModule>(module::kNetRequest), nullptr);
}

TEST_F(LoginRoadTest, ARefusedRoleSelectionShowsTheServersWordAndTheNetworkErrorWindow) {
  ASSERT_NO_FATAL_FAILURE(startServer());
  ASSERT_NO_FATAL_FAILURE(logIn("busy", [&] { return open<NetErrorModule>(module::kNetError) != nullptr; }));
  EXPECT_EQ(ui.calls.front(), "info|Notice|The server is full, try later|OK");
  EXPECT_FALSE(inCity());
  EXPECT_FALSE(transport.isConnected());
}

// Stops the server at the first event of the id, before it answers what the
// client sends on it.
class SilenceOn : public IResponder {
public:
  SilenceOn(int id, bool& serving) : m_id(id), m_serving(serving) { ResponderManager::add(this); }
  ~SilenceOn() override { ResponderManager::remove(this); }
  void listResponder() override { m_responderIds = {m_id}; }
  void handleResponder(int, ...) override { m_serving = false; }

private:
  int m_id;
  bool& m_serving;
};

TEST_F(LoginRoadTest, AServerThatStopsAnsweringEndsInTheNetworkErrorWindowAfterTheKeepAliveAndRetryWorks) {
  ASSERT_NO_FATAL_FAILURE(startServer());
  {
    // The login request goes out and nothing comes back.
    SilenceOn silence(kEventHandshake, serving);
    ASSERT_NO_FATAL_FAILURE(logIn("tester", [&] { return !serving; }));
  }
  // Nothing happens before the keep-alive's 6 s + 5 s of silence.
  for (int tenth = 0; tenth < 110; ++tenth) {
    clock.advanceMs(100);
    step();
  }
  EXPECT_EQ(open<NetErrorModule>(module::kNetError), nullptr);
  EXPECT_TRUE(transport.isConnected());
  EXPECT_EQ(login()->getState(), PCLoginModule::kHandshakeDone);
  clock.advanceMs(300);
  ASSERT_TRUE(runUntil([&] { return open<NetErrorModule>(module::kNetError) != nullptr; }, 10));
  EXPECT_FALSE(transport.isConnected());
  EXPECT_TRUE(log.contains("[MsgManager] no answer to the ping within 5000 ms"));

  serving = true;
  ASSERT_TRUE(m_testWorld.tap(module::kNetError, "btn_retry"));
  EXPECT_EQ(open<NetErrorModule>(module::kNetError), nullptr);
  ASSERT_NE(login(), nullptr) << "retry opens the login screen";
  login()->getNameBox()->setText("tester");
  login()->getAddressBox()->setText("127.0.0.1");
  ASSERT_TRUE(m_testWorld.tap(module::kPCLogin, "btn_login"));
  ASSERT_TRUE(runUntil([&] { return inCity(); }));
  EXPECT_EQ(PlayerModel::Instance()->getHuman().name, "Harlan");
}

TEST_F(LoginRoadTest, AnOrderlyCloseByTheServerShowsTheNetworkErrorWindowAtOnce) {
  ASSERT_NO_FATAL_FAILURE(startServer());
  {
    SilenceOn silence(kEventHandshake, serving);
    ASSERT_NO_FATAL_FAILURE(logIn("tester", [&] { return !serving; }));
  }
  server->game().frames().closeClient();
  // No clock runs: the poll sees the close, not the keep-alive.
  ASSERT_TRUE(runUntil([&] { return open<NetErrorModule>(module::kNetError) != nullptr; }, 50));
  EXPECT_FALSE(transport.isConnected());
  EXPECT_TRUE(log.contains("[MsgManager] the server closed the connection"));
  EXPECT_FALSE(log.contains("no answer to the ping"));
}

// The refusal comes before the close on the wire, and it is what shows.
TEST_F(LoginRoadTest, ARefusalFollowedByACloseShowsTheRefusal) {
  ASSERT_NO_FATAL_FAILURE(startServer());
  const auto refused = [&] {
    for (const std::string& line : serverLog)
      if (line.rfind("-> 602 login: result 1", 0) == 0) return true;
    return false;
  };
  ASSERT_NO_FATAL_FAILURE(logIn("nobody", refused));
  server->game().frames().closeClient();
  ASSERT_TRUE(runUntil([&] { return login() && login()->getState() == PCLoginModule::kIdle; }));
  for (int frame = 0; frame < 10; ++frame) step();
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"info|Notice|unknown account|OK"}));
  EXPECT_EQ(open<NetErrorModule>(module::kNetError), nullptr);
  EXPECT_FALSE(transport.isConnected());
}

TEST_F(LoginRoadTest, ADamagedTutorialBattleFileSendsTheNewPlayerIntoTheCity) {
  ASSERT_NO_FATAL_FAILURE(newPlayerToTheFilm(R"({"BATTLE_INFO":{"id")"));
  ASSERT_TRUE(tapIn(login()->getFilmModule(), "btn_pass"));
  ASSERT_TRUE(runUntil([&] { return inCity(); }, 5));
  EXPECT_FALSE(battle->isRunning());
  EXPECT_EQ(log.count("is damaged, no tutorial battle"), 1u);
  EXPECT_TRUE(log.contains("[LoginScreen] no tutorial battle, entering the city"));
}

}  // namespace
}  // namespace zarn
