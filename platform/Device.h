// What the device says about itself: its language and the platform the
// engine runs on. Tests may stand in for another device.
#pragma once

#include <string>

namespace plat {

enum class TargetPlatform { kLinux, kAndroid, kIPhone, kIPad, kWindows, kMac };

// The engine's language numbers; kEnglish for anything unknown.
enum class LanguageType {
  kEnglish = 0,
  kChinese = 1,
  kFrench = 2,
  kGerman = 3,
  kSpanish = 4,
  kItalian = 5,
  kRussian = 6,
  kKorean = 7,
  kJapanese = 8,
  kPortuguese = 9,
  kArabic = 10,
  kTurkish = 11,
};

class Device {
public:
  // Two lower-case letters ("en", "zh", ...): the test override, else the
  // process locale (LC_ALL, LC_MESSAGES, LANG), else "en".
  static std::string getLanguageCode();
  static LanguageType getLanguageType();
  static TargetPlatform getTargetPlatform();
  // "linux", "android", "iphone", "ipad", "windows", "mac".
  static const char* platformName(TargetPlatform platform);

  // Tests: pretend to be another device until resetForTests().
  static void setLanguageCodeForTests(const std::string& code);
  static void setTargetPlatformForTests(TargetPlatform platform);
  static void resetForTests();
};

}  // namespace plat
