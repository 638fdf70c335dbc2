// The language table's texts for the campaign windows; the key itself when
// there is no table (tests that run without one).
#pragma once

#include <string>

#include "core/LangManager.h"

namespace zarn::campaign {

inline std::string text(const std::string& key) {
  const LangManager* lang = LangManager::Instance();
  return lang ? lang->getStr(key) : key;
}

template <typename... Args>
std::string format(const char* key, const Args&... args) {
  const LangManager* lang = LangManager::Instance();
  return lang ? lang->getFormatStr(key, args...) : std::string(key);
}

}  // namespace zarn::campaign
