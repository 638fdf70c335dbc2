/*
 * Checks the desktop SDK host through the bridge and through readAccount directly. Each test puts
 * an account file in a scratch resource folder, or leaves it out, then reads back what reached the
 * configuration, the event list and the captured log. Login and logout raise their events before
 * the bridge call returns, so the tests compare results at once without waiting. The log checks
 * also keep account data and tokens out of the output.
 */
#include "support/TestPaths.h"
#include "app/DesktopSdkHost.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "app/MolvexSDKBridge.h"
#include "core/GameConfig.h"
#include "core/ResponderManager.h"
#include "platform/Log.h"
#include "support/ScratchFolders.h"
#include "platform/Json.h"

namespace zarn {
namespace {

class LoginEvents : public IResponder {
public:
  void listResponder() override { m_responderIds = {kEventLoginSucceeded, kEventLogout}; }
  void handleResponder(int id, ...) override { ids.push_back(id); }
  std::vector<int> ids;
};

// Gives an empty string when the text does not parse or has no token, so a broken login text shows
// up in the caller's length check.
std::string tokenOf(const std::string& sdkLoginText) {
  rapidjson::Document doc;
  if (!plat::parseJsonObject(doc, sdkLoginText, "DesktopSdkHostTest", "login text") || !doc.HasMember("token"))
    return std::string();
  return doc["token"].GetString();
}

class DesktopSdkHostTest : public test::ScratchFolderTest {
protected:
  void SetUp() override {
    ScratchFolderTest::SetUp();
    // The bus is a fixture member, so it exists before SetUp runs and the recorder can be added
    // here, ahead of the first event.
    ResponderManager::add(&events);
  }

  ResponderManager bus;
  GameConfig config;
  LoginEvents events;
};

TEST_F(DesktopSdkHostTest, LogsInAtOnceWithTheAccountOfItsFile) {
  writeResource("DesktopSdkAccount.xml",
                "<account userId=\"u-secret-1\" nickname=\"Ann\" channel=\"c2\" platformName=\"pn\" "
                "platformUserId=\"pu9\"/>");
  plat::LogCapture log;
  MolvexSDKBridge::sdkLogin();  // no Java VM: the desktop stand-in
  EXPECT_EQ(events.ids, std::vector<int>{800000});
  EXPECT_TRUE(config.sdkLoginSaved());
  EXPECT_EQ(config.sdkUserId(), "u-secret-1");
  EXPECT_EQ(config.sdkNickname(), "Ann");
  EXPECT_EQ(config.sdkChannel(), "c2");
  EXPECT_EQ(config.sdkPlatformName(), "pn");
  EXPECT_EQ(config.sdkPlatformUserId(), "pu9");

  const std::string token = tokenOf(config.getSdkLoginStr());
  EXPECT_GE(token.size(), 16u);
  // The log covers the login above, so no line written on the way may hold the token, the user id
  // or the nickname.
  for (const std::string& line : log.lines()) {
    EXPECT_EQ(line.find(token), std::string::npos) << line;
    EXPECT_EQ(line.find("u-secret-1"), std::string::npos) << line;
    EXPECT_EQ(line.find("Ann"), std::string::npos) << line;
  }
  EXPECT_TRUE(log.contains("[DesktopSdkHost] logged in the test account <hidden>"));
  // A fresh token for every login.
  MolvexSDKBridge::sdkLogin();
  EXPECT_NE(tokenOf(config.getSdkLoginStr()), token);
}

TEST_F(DesktopSdkHostTest, AMissingOrPartialAccountFileFallsBackToTheBuiltInAccount) {
  // A default-constructed Account holds the built-in values, so the test compares with those and
  // repeats none of them.
  const DesktopSdkHost::Account builtIn;
  plat::LogCapture log;
  DesktopSdkHost::Account account = DesktopSdkHost::readAccount();
  EXPECT_EQ(account.userId, builtIn.userId);
  EXPECT_EQ(account.nickname, builtIn.nickname);
  EXPECT_TRUE(log.contains("[DesktopSdkHost] DesktopSdkAccount.xml not found, built-in test account used"));

  writeResource("DesktopSdkAccount.xml", "<account nickname=\"Bo\"/>");
  account = DesktopSdkHost::readAccount();
  EXPECT_EQ(account.nickname, "Bo");
  // Defaults apply to each attribute by itself: the file gives only a nickname, and the other
  // fields keep their built-in values.
  EXPECT_EQ(account.userId, builtIn.userId);
  EXPECT_EQ(account.channel, builtIn.channel);

  writeResource("DesktopSdkAccount.xml", "<account");
  // A file that breaks off gives the whole built-in account; the "Bo" of the previous read must
  // not linger.
  EXPECT_EQ(DesktopSdkHost::readAccount().nickname, builtIn.nickname);
  EXPECT_TRUE(log.contains("[DesktopSdkHost] DesktopSdkAccount.xml has no account element"));
}

TEST_F(DesktopSdkHostTest, AnswersTheDeviceQuestionAndLogout) {
  config.init();  // asks for the device description
  EXPECT_EQ(config.deviceType(), "desktop");
  EXPECT_EQ(config.deviceConnectType(), "lan");
  MolvexSDKBridge::sdkLogout();
  // The list holds the logout alone, so the device question asked by init() raised neither of the
  // two events listened for.
  EXPECT_EQ(events.ids, std::vector<int>{800002});
}

TEST_F(DesktopSdkHostTest, TheSampleAccountFileReads) {
  plat::FileUtils::getInstance()->setResourceRoot(ZARN_ASSETS_DIR);
  plat::LogCapture log;
  DesktopSdkHost::readAccount();
  // Both fallbacks write a log line, so an empty log means that the sample was found and has an
  // account element.
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace zarn
