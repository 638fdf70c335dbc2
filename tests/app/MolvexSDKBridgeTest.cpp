// The facade without a Java VM: calls go to the in-process host.
#include "app/MolvexSDKBridge.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AndroidSDKBridge.h"
#include "core/Game.h"
#include "core/GameConfig.h"
#include "core/ResponderManager.h"
#include "platform/Log.h"
#include "support/RecordingSdkHost.h"

namespace zarn {
namespace {

// Records the events in order. onEvent runs while the event is still being delivered, which lets a
// test see what was already stored at that moment.
class SdkEvents : public IResponder {
public:
  void listResponder() override { m_responderIds = {kEventLoginSucceeded, kEventLoginFailed, kEventLogout}; }
  void handleResponder(int id, ...) override {
    ids.push_back(id);
    if (onEvent) onEvent(id);
  }
  std::vector<int> ids;
  std::function<void(int)> onEvent;
};

class MolvexSDKBridgeTest : public testing::Test {
protected:
  void SetUp() override {
    // With a Java VM set, the calls would go to Java and the recording host would stay empty, so
    // the test stops here.
    ASSERT_EQ(AndroidSDKBridge_getJavaVM(), nullptr);
    ResponderManager::add(&events);
  }

  Game game;
  ResponderManager bus;
  // Held by pointer so that a test can destroy the configuration halfway and see how the bridge
  // does without one.
  std::unique_ptr<GameConfig> config = std::make_unique<GameConfig>();
  test::RecordingSdkHost host;
  SdkEvents events;
};

TEST_F(MolvexSDKBridgeTest, CallsReachTheHostWithTheirArguments) {
  config->saveSDKLoginInfo("tok", "nick", "U7", "ch", "pf", "pfu");
  struct Case {
    std::function<void()> call;
    const char* expected;
  };
  // Besides plain values the table covers the edges: a null text arrives as an empty field, a
  // negative number keeps its sign, and the notice time keeps all 64 bits, from 1700000000123 down
  // to LLONG_MIN.
  const Case cases[] = {
      {[] { MolvexSDKBridge::sdkLogin(); }, "login()"},
      {[] { MolvexSDKBridge::getDeviceInfo(); }, "getDeviceInfo()"},
      {[] { MolvexSDKBridge::bindGameUserInfo("U7", "Rex", "10.0.0.1", "S1", 12); },
       "bindGameUserInfo(U7|Rex|10.0.0.1|S1|12)"},
      {[] { MolvexSDKBridge::updateGameUserInfo("U7", "Rex", nullptr, "S1", -1); },
       "updateGameUserInfo(U7|Rex||S1|-1)"},
      // The native order: the SDK user id kept by the configuration comes last.
      {[] { MolvexSDKBridge::sdkPay("a", "b", "c", 6.5f, 3, "d", "e"); }, "pay(a|b|c|6.5|3|d|e|U7)"},
      {[] { MolvexSDKBridge::setAlias("-42"); }, "setAlias(-42)"},
      {[] { MolvexSDKBridge::setLocalNotice(0, "t", "c"); }, "setLocalNotice(0|t|c)"},
      {[] { MolvexSDKBridge::setLocalNotice(1700000000123LL, "t", "c"); },
       "setLocalNotice(1700000000123|t|c)"},
      {[] { MolvexSDKBridge::setLocalNotice(LLONG_MIN, "t", nullptr); },
       "setLocalNotice(-9223372036854775808|t|)"},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so the comparison also fails when one call reaches the host twice.
    host.calls.clear();
    c.call();
    EXPECT_EQ(host.calls, std::vector<std::string>{c.expected});
  }
}

TEST_F(MolvexSDKBridgeTest, PayWithoutAConfigurationSendsAnEmptyUserId) {
  config.reset();
  MolvexSDKBridge::sdkPay("a", "b", "c", 1.f, 1, "d", "e");
  // The payment still goes out; only the last field, where the configuration's user id would
  // stand, is empty.
  EXPECT_EQ(host.calls, std::vector<std::string>{"pay(a|b|c|1|1|d|e|)"});
}

TEST_F(MolvexSDKBridgeTest, LogoutSetsDisconnectCodeOneBeforeAskingTheSdk) {
  int codeAtCall = -1;
  // Reads the code from inside the host's logout. Looking only after sdkLogout returned could not
  // tell which of the two came first.
  host.onCall = [&](const std::string& name) {
    if (name == "logout") codeAtCall = game.disconnectCode;
  };
  MolvexSDKBridge::sdkLogout();
  EXPECT_EQ(codeAtCall, Game::kToLogin);
  EXPECT_EQ(game.disconnectCode, Game::kToLogin);
}

TEST_F(MolvexSDKBridgeTest, AccountChangeSetsDisconnectCodeOneWithoutCallingTheSdk) {
  MolvexSDKBridge::onAccountChange();
  EXPECT_EQ(game.disconnectCode, Game::kToLogin);
  // The SDK reported the change itself, so it is not asked to log out, and no listener is told
  // either.
  EXPECT_TRUE(host.calls.empty());
  EXPECT_TRUE(events.ids.empty());
}

TEST_F(MolvexSDKBridgeTest, LoginDataAreStoredBeforeEvent800000) {
  std::string userIdAtEvent, nicknameAtEvent;
  bool savedAtEvent = false;
  // Copies the values during the event. A listener reads the configuration as soon as it is told,
  // so data stored afterwards would come too late.
  events.onEvent = [&](int id) {
    if (id != kEventLoginSucceeded) return;
    savedAtEvent = config->sdkLoginSaved();
    userIdAtEvent = config->sdkUserId();
    nicknameAtEvent = config->sdkNickname();
  };
  MolvexSDKBridge::sdkLoginCallback("tok", "nick", "uid", "ch", "pf", "pfu");
  EXPECT_EQ(events.ids, std::vector<int>{800000});
  EXPECT_TRUE(savedAtEvent);
  EXPECT_EQ(userIdAtEvent, "uid");
  EXPECT_EQ(nicknameAtEvent, "nick");
}

TEST_F(MolvexSDKBridgeTest, ALoginCallbackWithoutAConfigurationRaisesNothing) {
  config.reset();
  plat::LogCapture log;
  MolvexSDKBridge::sdkLoginCallback("secret-tok", "nick", "uid", "ch", "pf", "pfu");
  // There was nowhere to keep the login, so listeners must not hear of a success whose data they
  // could not read.
  EXPECT_TRUE(events.ids.empty());
  EXPECT_TRUE(log.contains("[MolvexSDKBridge] login callback before the configuration exists, ignored"));
  for (const std::string& line : log.lines()) EXPECT_EQ(line.find("secret-tok"), std::string::npos);
}

TEST_F(MolvexSDKBridgeTest, FailureAndLogoutCallbacksRaiseTheirEvents) {
  MolvexSDKBridge::sdkLoginFailed();
  MolvexSDKBridge::sdkLogoutCallback();
  MolvexSDKBridge::sdkPayCallback();
  // Three callbacks but two ids: the payment callback raises none of the events listened for.
  EXPECT_EQ(events.ids, (std::vector<int>{800001, 800002}));
  EXPECT_FALSE(config->sdkLoginSaved());
  // The disconnect code belongs to sdkLogout and onAccountChange; the logout callback alone leaves
  // it as it was.
  EXPECT_EQ(game.disconnectCode, Game::kNoDisconnect);
}

TEST_F(MolvexSDKBridgeTest, DeviceInfoGoesToTheConfigurationWhenItExists) {
  MolvexSDKBridge::setDeviceInfo("t", "v", "m", "i", "c", "g");
  EXPECT_EQ(config->deviceType(), "t");
  EXPECT_EQ(config->deviceGuid(), "g");
  config.reset();
  MolvexSDKBridge::setDeviceInfo("t", "v", "m", "i", "c", "g");  // ignored, no crash
}

// Uses no fixture, so the test itself makes no Game, bus or configuration. The logout must still
// reach the host, while the other three calls end quietly.
TEST(MolvexSDKBridgeAlone, CallbacksBeforeGameAndBusExistAreHarmless) {
  test::RecordingSdkHost host;
  MolvexSDKBridge::sdkLogout();
  MolvexSDKBridge::onAccountChange();
  MolvexSDKBridge::sdkLoginFailed();
  MolvexSDKBridge::sdkLogoutCallback();
  EXPECT_EQ(host.calls, std::vector<std::string>{"logout()"});
}

}  // namespace
}  // namespace zarn
