/*
 * Answers what language and platform the program runs on, preferring values planted by tests over
 * the real environment. The overrides live in file-level variables guarded by one mutex, each with
 * a flag saying whether it counts. Language lookup falls from the override to the locale variables
 * to "en", and the numeric language type is derived from that code, so an override reaches both.
 */
#include "platform/Device.h"

#include <cctype>
#include <cstdlib>
#include <mutex>

namespace plat {
namespace {

std::mutex g_mutex;
bool g_languageOverridden = false;
std::string g_languageCode;
bool g_platformOverridden = false;
TargetPlatform g_platform = TargetPlatform::kLinux;

// "de_DE.UTF-8" -> "de"; "C", "POSIX" and empty give nothing.
std::string codeFromLocale(const char* locale) {
  // A lone "C" stops at its terminator here, so the third character is read only once two letters
  // are known to precede it. The casts matter because isalpha is undefined for negative char
  // values.
  if (!locale || !std::isalpha(static_cast<unsigned char>(locale[0])) ||
      !std::isalpha(static_cast<unsigned char>(locale[1])))
    return std::string();
  char next = locale[2];
  // Only a bare pair or a pair followed by a separator passes: "en-US" gives "en", while "POSIX"
  // is turned away at its "S".
  if (next != '\0' && next != '_' && next != '.' && next != '@' && next != '-') return std::string();
  std::string code;
  code += static_cast<char>(std::tolower(static_cast<unsigned char>(locale[0])));
  code += static_cast<char>(std::tolower(static_cast<unsigned char>(locale[1])));
  return code;
}

std::string localeCode() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // An empty variable counts as unset. LC_ALL=C with LANG=de_DE still gives "en", because LC_ALL
    // ends the search.
    if (value && *value) {
      // The first one set decides, as the C library does.
      std::string code = codeFromLocale(value);
      return code.empty() ? "en" : code;
    }
  }
  return "en";
}

}  // namespace

std::string Device::getLanguageCode() {
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    // The flag decides, not the string, so an empty override is returned as it is.
    if (g_languageOverridden) return g_languageCode;
  }
  return localeCode();
}

LanguageType Device::getLanguageType() {
  struct Entry {
    const char* code;
    LanguageType type;
  };
  static const Entry kLanguages[] = {
      {"en", LanguageType::kEnglish},    {"zh", LanguageType::kChinese}, {"fr", LanguageType::kFrench},
      {"de", LanguageType::kGerman},     {"es", LanguageType::kSpanish}, {"it", LanguageType::kItalian},
      {"ru", LanguageType::kRussian},    {"ko", LanguageType::kKorean},  {"ja", LanguageType::kJapanese},
      {"pt", LanguageType::kPortuguese}, {"ar", LanguageType::kArabic},  {"tr", LanguageType::kTurkish},
  };
  const std::string code = getLanguageCode();
  for (const Entry& entry : kLanguages) {
    // The comparison is case-sensitive, so an override of "DE" falls through to English.
    if (code == entry.code) return entry.type;
  }
  return LanguageType::kEnglish;
}

TargetPlatform Device::getTargetPlatform() {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (g_platformOverridden) return g_platform;
#if defined(__ANDROID__)
  return TargetPlatform::kAndroid;
#elif defined(_WIN32)
  return TargetPlatform::kWindows;
#elif defined(__APPLE__)
  return TargetPlatform::kMac;
#else
  return TargetPlatform::kLinux;
#endif
}

const char* Device::platformName(TargetPlatform platform) {
  switch (platform) {
    case TargetPlatform::kLinux:
      return "linux";
    case TargetPlatform::kAndroid:
      return "android";
    case TargetPlatform::kIPhone:
      return "iphone";
    case TargetPlatform::kIPad:
      return "ipad";
    case TargetPlatform::kWindows:
      return "windows";
    case TargetPlatform::kMac:
      return "mac";
  }
  // Reached only for a value outside the enumerators; callers still get a valid string.
  return "";
}

void Device::setLanguageCodeForTests(const std::string& code) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_languageOverridden = true;
  g_languageCode = code;
}

void Device::setTargetPlatformForTests(TargetPlatform platform) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_platformOverridden = true;
  g_platform = platform;
}

void Device::resetForTests() {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_languageOverridden = false;
  g_languageCode.clear();
  // The old platform value may stay, since it is read only while the flag is set.
  g_platformOverridden = false;
}

}  // namespace plat
