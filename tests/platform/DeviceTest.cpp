/*
 * Checks how the device's language is worked out from the locale variables of the process, and how
 * tests can override language and platform. The fixture saves and clears the three variables
 * before each test and afterwards restores them and drops the overrides, since both are shared by
 * the whole process. Within a test, setLocale puts the variables into a known state and Device is
 * then asked for its answer.
 */
#include "platform/Device.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace {

using plat::Device;
using plat::LanguageType;
using plat::TargetPlatform;

// Sets the locale variables for one test and puts the old values back.
class DeviceTest : public testing::Test {
protected:
  // The order matters: it matches the arguments of setLocale and the order in which the variables
  // win, LC_ALL first and LANG last.
  static constexpr const char* kVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      const char* value = getenv(kVariables[i]);
      // An unset variable is stored as nullopt and not as an empty string, so that TearDown can
      // unset it again instead of leaving it set but empty.
      m_saved[i] = value ? std::optional<std::string>(value) : std::nullopt;
      unsetenv(kVariables[i]);
    }
  }
  void TearDown() override {
    for (int i = 0; i < 3; ++i) {
      if (m_saved[i]) {
        setenv(kVariables[i], m_saved[i]->c_str(), 1);
      } else {
        unsetenv(kVariables[i]);
      }
    }
    Device::resetForTests();
  }
  // A null argument unsets the variable, while "" sets it to nothing. The cases below need both.
  static void setLocale(const char* all, const char* messages, const char* lang) {
    const char* values[] = {all, messages, lang};
    for (int i = 0; i < 3; ++i) {
      if (values[i]) {
        setenv(kVariables[i], values[i], 1);
      } else {
        unsetenv(kVariables[i]);
      }
    }
  }

private:
  std::optional<std::string> m_saved[3];
};

TEST_F(DeviceTest, LanguageCodeFollowsTheLocaleVariables) {
  struct Case {
    const char* all;
    const char* messages;
    const char* lang;
    const char* expected;
  };
  // The code is the part before the underscore, dot or at sign, in lower case: "ZH_cn" gives "zh"
  // and "es@euro" gives "es". C and POSIX name no language, and "x" is too short to be a code, so
  // these fall back to "en".
  const Case cases[] = {
      {nullptr, nullptr, nullptr, "en"},
      {nullptr, nullptr, "de_DE.UTF-8", "de"},
      {nullptr, "fr_FR", "de_DE.UTF-8", "fr"},
      {"ZH_cn", "fr_FR", "de_DE", "zh"},
      // An empty variable does not count; the next one decides.
      {"", nullptr, "ja", "ja"},
      {nullptr, nullptr, "C", "en"},
      {nullptr, nullptr, "POSIX", "en"},
      {nullptr, nullptr, "C.UTF-8", "en"},
      {nullptr, nullptr, "x", "en"},
      {nullptr, nullptr, "es@euro", "es"},
  };
  for (const Case& c : cases) {
    setLocale(c.all, c.messages, c.lang);
    EXPECT_EQ(Device::getLanguageCode(), c.expected)
        << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " " << (c.lang ? c.lang : "-");
  }
}

TEST_F(DeviceTest, LanguageNumberOfTheCodeAndEnglishForUnknownCodes) {
  Device::setLanguageCodeForTests("zh");
  EXPECT_EQ(Device::getLanguageCode(), "zh");
  EXPECT_EQ(Device::getLanguageType(), LanguageType::kChinese);
  Device::setLanguageCodeForTests("tr");
  EXPECT_EQ(Device::getLanguageType(), LanguageType::kTurkish);
  Device::setLanguageCodeForTests("xx");
  EXPECT_EQ(Device::getLanguageType(), LanguageType::kEnglish);
  // Dropping the override lets the environment decide again, so the locale set next is what gives
  // Korean.
  Device::resetForTests();
  setLocale(nullptr, nullptr, "ko_KR.UTF-8");
  EXPECT_EQ(Device::getLanguageType(), LanguageType::kKorean);
}

TEST_F(DeviceTest, PlatformIsThisHostUnlessATestSaysOtherwise) {
  // The expected host is Linux, so this test holds only when it is built and run there.
  EXPECT_EQ(Device::getTargetPlatform(), TargetPlatform::kLinux);
  EXPECT_STREQ(Device::platformName(Device::getTargetPlatform()), "linux");
  Device::setTargetPlatformForTests(TargetPlatform::kIPad);
  EXPECT_EQ(Device::getTargetPlatform(), TargetPlatform::kIPad);
  EXPECT_STREQ(Device::platformName(TargetPlatform::kIPad), "ipad");
  Device::resetForTests();
  EXPECT_EQ(Device::getTargetPlatform(), TargetPlatform::kLinux);
}

}  // namespace
