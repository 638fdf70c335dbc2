/*
 * Checks where GameConfig takes its values from (GameConfig.xml, the stored address and name, the
 * device, the SDK) and how it writes the two login texts. The fixture tests put a file in the
 * resource root or leave it out, build a config with initConfig(), then compare getters, log lines
 * and the calls the recording host has seen. File, stored values and device settings must be in
 * place before init() runs, because later changes do not reach a config that is already built. The
 * login text tests skip init() and parse the texts back with members() to show that values survive
 * unchanged.
 */
#include "support/TestPaths.h"
#include "core/GameConfig.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/UserDefault.h"
#include "support/RecordingSdkHost.h"
#include "support/ScratchFolders.h"
#include "platform/Json.h"

namespace zarn {
namespace {

// Each value differs from the one expectDefaults() lists, so a field that was not read cannot pass
// by accident. That is why sdkControl, whose default is true, is written as false here.
const char* const kFullConfig = R"(<?xml version="1.0" encoding="UTF-8"?>
<config>
  <version value="2.3.1"/>
  <defaultIP value="10.1.2.3"/>
  <defaultName value="guest"/>
  <inBattleTest value="true"/>
  <debug value="1"/>
  <appId value="app-77"/>
  <sdkControl value="false"/>
  <serverListUrl value="http://127.0.0.1:8080/servers.xml"/>
</config>)";

class GameConfigTest : public test::ScratchFolderTest {
protected:
  void SetUp() override {
    ScratchFolderTest::SetUp();
    // The host has to exist before a test calls initConfig(), because init() asks it for the
    // device description.
    host = std::make_unique<test::RecordingSdkHost>();
  }
  // Takes things down in the reverse order of SetUp(): config, then host, then the base fixture.
  void TearDown() override {
    config.reset();
    host.reset();
    ScratchFolderTest::TearDown();
  }

  // Replaces the fixture's config, so a reference from an earlier call dangles afterwards. Tests
  // that call it twice read through the new return value or through config. The new object is
  // built before the old one is destroyed, so two exist for a moment.
  GameConfig& initConfig() {
    config = std::make_unique<GameConfig>();
    config->init();
    return *config;
  }
  // Writes to the UserDefault singleton and not to the config, so it has an effect only on an
  // initConfig() that follows.
  void storeAddressAndName(const std::string& ip, const std::string& name) {
    plat::UserDefault::getInstance()->setStringForKey("currentIP", ip);
    plat::UserDefault::getInstance()->setStringForKey("currentName", name);
  }
  static std::vector<std::string> configLines(const plat::LogCapture& log) {
    std::vector<std::string> out;
    for (const std::string& line : log.lines()) {
      // With a start position of 0, rfind() can match at index 0 alone, which makes this a prefix
      // test. Lines that other code logs are left out and do not disturb the counts.
      if (line.rfind("[GameConfig]", 0) == 0) out.push_back(line);
    }
    return out;
  }

  std::unique_ptr<test::RecordingSdkHost> host;
  std::unique_ptr<GameConfig> config;
};

// The text in what names the failing case, since the loop that calls this would otherwise give the
// same message for each of its cases.
void expectDefaults(const GameConfig& c, const std::string& what) {
  EXPECT_EQ(c.version(), "") << what;
  EXPECT_EQ(c.serverAddress(), "") << what;
  EXPECT_EQ(c.userName(), "") << what;
  EXPECT_FALSE(c.inBattleTest()) << what;
  EXPECT_FALSE(c.debug()) << what;
  EXPECT_EQ(c.appId(), "") << what;
  EXPECT_TRUE(c.sdkControl()) << what;
  EXPECT_EQ(c.serverListUrl(), "") << what;
}

TEST_F(GameConfigTest, ReadsEveryElementOfTheFile) {
  writeResource("GameConfig.xml", kFullConfig);
  plat::LogCapture log;
  GameConfig& c = initConfig();
  EXPECT_EQ(c.version(), "2.3.1");
  EXPECT_EQ(c.serverAddress(), "10.1.2.3");
  EXPECT_EQ(c.userName(), "guest");
  EXPECT_TRUE(c.inBattleTest());
  EXPECT_TRUE(c.debug());
  EXPECT_EQ(c.appId(), "app-77");
  EXPECT_FALSE(c.sdkControl());
  EXPECT_EQ(c.serverListUrl(), "http://127.0.0.1:8080/servers.xml");
  EXPECT_TRUE(configLines(log).empty());
  // The device description is asked for once, at the end.
  EXPECT_EQ(host->calls, std::vector<std::string>{"getDeviceInfo()"});
}

TEST_F(GameConfigTest, TheSampleFileReadsWhole) {
  // Points at the assets folder instead of the scratch one, so the test fails when the sample file
  // loses an element: the missing name would show up in a log line.
  plat::FileUtils::getInstance()->setResourceRoot(ZARN_ASSETS_DIR);
  plat::LogCapture log;
  GameConfig& c = initConfig();
  EXPECT_TRUE(configLines(log).empty());
  EXPECT_EQ(c.serverAddress(), "127.0.0.1");
  EXPECT_FALSE(c.inBattleTest());
  // Compares the beginning only, which leaves port and path of the sample address open.
  EXPECT_EQ(c.serverListUrl().rfind("http://127.0.0.1", 0), 0u);
}

TEST_F(GameConfigTest, AFileThatCannotBeUsedGivesTheDefaultsAndOneLogLine) {
  struct Case {
    const char* name;
    // nullopt means there is no file, an empty string means a file of zero bytes. The two are
    // logged differently.
    std::optional<std::string> content;
    const char* logged;
  };
  // The binary content is given its length of 10 (three bytes plus the seven of "garbage"),
  // because its first byte is NUL and would end a plain C string at once. The last case expects
  // just the start of the line, so the reason logged there is left open.
  const Case cases[] = {
      {"missing", std::nullopt, "[GameConfig] GameConfig.xml not found, defaults used"},
      {"empty", std::string(), "[GameConfig] GameConfig.xml does not parse"},
      {"malformed", std::string("<config><version value=\"1\"></config>"),
       "[GameConfig] GameConfig.xml does not parse"},
      {"binary", std::string("\x00\xff\x10garbage", 10), "[GameConfig] GameConfig.xml does not parse"},
      {"no root", std::string("<?xml version=\"1.0\"?><!-- nothing -->"), "[GameConfig] GameConfig.xml"},
  };
  for (const Case& c : cases) {
    // Clears away the file of the case before, which a case without content would otherwise read.
    // remove() returns false without an error when there is nothing to remove.
    std::filesystem::remove(resRoot() + "GameConfig.xml");
    if (c.content) writeResource("GameConfig.xml", *c.content);
    // The host outlives the loop round and would still hold the calls of earlier cases.
    host->calls.clear();
    plat::LogCapture log;
    expectDefaults(initConfig(), c.name);
    std::vector<std::string> lines = configLines(log);
    // Has to be an ASSERT, as the next line reads lines[0].
    ASSERT_EQ(lines.size(), 1u) << c.name;
    EXPECT_EQ(lines[0].rfind(c.logged, 0), 0u) << c.name << ": " << lines[0];
    EXPECT_EQ(host->calls, std::vector<std::string>{"getDeviceInfo()"}) << c.name;
  }
}

TEST_F(GameConfigTest, MissingElementsKeepTheirDefaultsAndAreNamedInTheLog) {
  // The root element is called root here and config elsewhere, yet both values are read: the name
  // of the root does not matter.
  writeResource("GameConfig.xml", "<root><version value=\"9\"/><debug value=\"true\"/></root>");
  plat::LogCapture log;
  GameConfig& c = initConfig();
  EXPECT_EQ(c.version(), "9");
  EXPECT_TRUE(c.debug());
  EXPECT_TRUE(c.sdkControl());
  EXPECT_FALSE(c.inBattleTest());
  EXPECT_EQ(c.serverAddress(), "");
  EXPECT_EQ(c.serverListUrl(), "");
  // All six missing names share one line, in the order the elements have in kFullConfig.
  EXPECT_EQ(configLines(log), std::vector<std::string>{"[GameConfig] GameConfig.xml lacks defaultIP, "
                                                       "defaultName, inBattleTest, appId, sdkControl, "
                                                       "serverListUrl, defaults used"});
}

TEST_F(GameConfigTest, SwitchesReadTrueOnlyForTrueOrANonZeroNumber) {
  struct Case {
    const char* element;  // a sdkControl element as written in the file
    bool expected;
  };
  // The whole text has to be a number, so "1x" is false, and "true" must be in lower case. "0.5"
  // would become 0 if it were cut to an integer, so it proves that the fraction counts. An absent
  // element keeps the default true, while one without a value reads false, so the two must not be
  // treated alike.
  const Case cases[] = {
      {"<sdkControl value=\"true\"/>", true},
      {"<sdkControl value=\"1\"/>", true},
      {"<sdkControl value=\"-2\"/>", true},
      {"<sdkControl value=\"0.5\"/>", true},
      {"<sdkControl value=\"false\"/>", false},
      {"<sdkControl value=\"0\"/>", false},
      {"<sdkControl value=\"TRUE\"/>", false},
      {"<sdkControl value=\"yes\"/>", false},
      {"<sdkControl value=\"1x\"/>", false},
      {"<sdkControl value=\"\"/>", false},
      // Present without a value: the test login screen.
      {"<sdkControl/>", false},
  };
  for (const Case& c : cases) {
    writeResource("GameConfig.xml", std::string("<config>") + c.element + "<appId/></config>");
    EXPECT_EQ(initConfig().sdkControl(), c.expected) << c.element;
    EXPECT_EQ(config->appId(), "") << "a text element without a value is empty";
  }
}

TEST_F(GameConfigTest, AStoredAddressAndNameWinUnlessEmpty) {
  writeResource("GameConfig.xml", kFullConfig);
  storeAddressAndName("192.168.0.9", "alice");
  EXPECT_EQ(initConfig().serverAddress(), "192.168.0.9");
  EXPECT_EQ(config->userName(), "alice");

  // Empty stored texts count as not stored, and the file's values show through again.
  storeAddressAndName("", "");
  EXPECT_EQ(initConfig().serverAddress(), "10.1.2.3");
  EXPECT_EQ(config->userName(), "guest");
}

TEST_F(GameConfigTest, AStoredAddressIsUsedEvenWithoutTheFile) {
  storeAddressAndName("192.168.0.9", "alice");
  // No file was written in this test, so the address and name can come from the store alone, while
  // sdkControl stays at its default.
  GameConfig& c = initConfig();
  EXPECT_EQ(c.serverAddress(), "192.168.0.9");
  EXPECT_EQ(c.userName(), "alice");
  EXPECT_TRUE(c.sdkControl());
}

TEST_F(GameConfigTest, SaveIpAndUsernameStoresOnlyAChangedPair) {
  writeResource("GameConfig.xml", kFullConfig);
  GameConfig& c = initConfig();
  // Only the address differs from the current pair, but both keys are expected in the store
  // afterwards.
  c.saveIpAndUsername("10.9.9.9", "guest");
  EXPECT_EQ(c.serverAddress(), "10.9.9.9");
  EXPECT_EQ(c.userName(), "guest");
  plat::UserDefault* store = reloadedStore();
  EXPECT_EQ(store->getStringForKey("currentIP"), "10.9.9.9");
  EXPECT_EQ(store->getStringForKey("currentName"), "guest");

  // The same pair again writes nothing: a value changed behind its back stays.
  store->setStringForKey("currentIP", "untouched");
  c.saveIpAndUsername("10.9.9.9", "guest");
  EXPECT_EQ(plat::UserDefault::getInstance()->getStringForKey("currentIP"), "untouched");
  EXPECT_EQ(reloadedStore()->getStringForKey("currentIP"), "10.9.9.9");
}

TEST_F(GameConfigTest, StartValuesOfTheDeviceAndLoginFields) {
  GameConfig& c = initConfig();
  // Taking these addresses compiles only because the getters return references. A getter changed
  // to return by value would break the loop.
  for (const std::string* text :
       {&c.deviceType(), &c.deviceVersion(), &c.deviceGuid(), &c.deviceMac(), &c.deviceImei(),
        &c.deviceSpare(), &c.deviceConnectType(), &c.configText1(), &c.configText2(), &c.configText3(),
        &c.chosenServerAddress(), &c.chosenServerName(), &c.sdkUserId()}) {
    EXPECT_EQ(*text, "");
  }
  EXPECT_EQ(c.configNumber(), 0);
  EXPECT_EQ(c.versionText1(), "1.0.0.0");
  EXPECT_EQ(c.versionText2(), "1.0.0.0");
  EXPECT_FALSE(c.isNewRole());
  EXPECT_FALSE(c.sdkLoginSaved());
}

TEST_F(GameConfigTest, PlatformAndLanguageComeFromTheDevice) {
  struct Case {
    plat::TargetPlatform platform;
    const char* expected;
  };
  const Case cases[] = {
      {plat::TargetPlatform::kAndroid, "android"}, {plat::TargetPlatform::kIPhone, "ios"},
      {plat::TargetPlatform::kIPad, "ios"},        {plat::TargetPlatform::kWindows, "pc"},
      {plat::TargetPlatform::kLinux, ""},          {plat::TargetPlatform::kMac, ""},
  };
  for (const Case& c : cases) {
    // Set before initConfig(), and a new config is built for each case, since the platform is
    // picked up during init().
    plat::Device::setTargetPlatformForTests(c.platform);
    EXPECT_EQ(initConfig().platform(), c.expected) << plat::Device::platformName(c.platform);
  }
  plat::Device::setLanguageCodeForTests("zh");
  EXPECT_EQ(initConfig().languageCode(), "zh");
  EXPECT_EQ(config->language(), static_cast<int>(plat::LanguageType::kChinese));
}

TEST_F(GameConfigTest, DeviceInfoIsKeptByName) {
  GameConfig& c = initConfig();
  // Six neighbouring C strings can be swapped without a compiler error, so each gets a text of its
  // own. Note that guid comes last.
  c.setDeviceInfo("type", "ver", "mac", "imei", "conn", "guid");
  EXPECT_EQ(c.deviceType(), "type");
  EXPECT_EQ(c.deviceVersion(), "ver");
  EXPECT_EQ(c.deviceMac(), "mac");
  EXPECT_EQ(c.deviceImei(), "imei");
  EXPECT_EQ(c.deviceConnectType(), "conn");
  EXPECT_EQ(c.deviceGuid(), "guid");
  // Null pointers are accepted and replace the earlier text with an empty one.
  c.setDeviceInfo(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(c.deviceType(), "");
}

// --- login texts -------------------------------------------------------------

// The members of a JSON object in document order; empty when it is not one.
std::vector<std::pair<std::string, std::string>> members(const std::string& json) {
  rapidjson::Document doc;
  std::vector<std::pair<std::string, std::string>> out;
  // A text that does not parse yields an empty list, so the comparison in the test fails instead
  // of reading a document without members.
  if (!plat::parseJsonObject(doc, json, "GameConfigTest", "login text")) return out;
  for (auto it = doc.MemberBegin(); it != doc.MemberEnd(); ++it) {
    // The value is copied with its length because it may contain a NUL. GetString() needs a string
    // value, so this helper suits only objects whose members are all strings.
    out.emplace_back(it->name.GetString(), std::string(it->value.GetString(), it->value.GetStringLength()));
  }
  return out;
}

TEST(GameConfigLoginText, AccountTextHasUnameThenUpassWithoutBlanks) {
  GameConfig c;
  // Comparing the raw text pins down key order and spacing, which a comparison after parsing would
  // not notice.
  EXPECT_EQ(c.getLoginStr("bob", "pw"), "{\"uname\":\"bob\",\"upass\":\"pw\"}");
  EXPECT_EQ(c.getLoginStr("", ""), "{\"uname\":\"\",\"upass\":\"\"}");
}

TEST(GameConfigLoginText, SdkTextHasItsFourKeysAndOneBlankBeforeNickname) {
  GameConfig c;
  // The order is token, nickname, user id, channel, platform, platform user id. The last two do
  // not appear in the login text.
  c.saveSDKLoginInfo("tk1", "Nick", "u42", "ch9", "pf", "pfu");
  const std::string text = c.getSdkLoginStr();
  EXPECT_EQ(text,
            "{\"channel\":\"ch9\",\"molvex_user_id\":\"u42\",\"token\":\"tk1\", \"nickname\":\"Nick\"}");
  std::string withoutBlank = text;
  // find() gives the position of the comma, so one further is the blank. With that one gone, no
  // other blank may be left.
  withoutBlank.erase(withoutBlank.find(", \"nickname\"") + 1, 1);
  EXPECT_EQ(withoutBlank.find(' '), std::string::npos);
  using Members = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(members(text),
            (Members{{"channel", "ch9"}, {"molvex_user_id", "u42"}, {"token", "tk1"}, {"nickname", "Nick"}}));
}

TEST(GameConfigLoginText, ValuesCannotChangeTheDocumentsStructure) {
  // Pasted in unescaped, the third value would close its string and add another nickname member.
  // The text with the NUL needs its length of 10 (3 + 1 + 6), or it would end after "nul".
  const std::string tricky[] = {
      "Bo\"b",
      "back\\slash",
      "\", \"nickname\":\"evil",
      "line\nbreak\ttab\x01",
      std::string("nul\0inside", 10),
      "Zo\xC3\xAB \xE5\x90\x8D",
      "}{",
  };
  GameConfig c;
  using Members = std::vector<std::pair<std::string, std::string>>;
  for (const std::string& value : tricky) {
    EXPECT_EQ(members(c.getLoginStr(value, value)), (Members{{"uname", value}, {"upass", value}})) << value;
    c.saveSDKLoginInfo(value.c_str(), value.c_str(), value.c_str(), value.c_str(), "", "");
    // Turns the text with the NUL into "nul" and leaves the other values as they are.
    const std::string cut(value.c_str());  // the SDK texts arrive as C strings
    EXPECT_EQ(members(c.getSdkLoginStr()),
              (Members{{"channel", cut}, {"molvex_user_id", cut}, {"token", cut}, {"nickname", cut}}))
        << value;
  }
  c.saveSDKLoginInfo("t", "say \"hi\"", "u", "c", "", "");
  EXPECT_EQ(c.getSdkLoginStr(),
            "{\"channel\":\"c\",\"molvex_user_id\":\"u\",\"token\":\"t\", \"nickname\":\"say \\\"hi\\\"\"}");
  EXPECT_EQ(c.getLoginStr("a\nb", "\x1f"), "{\"uname\":\"a\\nb\",\"upass\":\"\\u001F\"}");
}

TEST(GameConfigLoginText, SavedSdkLoginKeepsTheSixTexts) {
  GameConfig c;
  c.saveSDKLoginInfo("tok", "nick", "uid", "chan", "plat", "puid");
  EXPECT_TRUE(c.sdkLoginSaved());
  EXPECT_EQ(c.sdkNickname(), "nick");
  EXPECT_EQ(c.sdkUserId(), "uid");
  EXPECT_EQ(c.sdkChannel(), "chan");
  EXPECT_EQ(c.sdkPlatformName(), "plat");
  EXPECT_EQ(c.sdkPlatformUserId(), "puid");
  // A second save with null pointers empties the texts of the first instead of keeping them.
  c.saveSDKLoginInfo(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(c.getSdkLoginStr(),
            "{\"channel\":\"\",\"molvex_user_id\":\"\",\"token\":\"\", \"nickname\":\"\"}");
}

}  // namespace
}  // namespace zarn
