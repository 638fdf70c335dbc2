// Language texts for the chat, mail and rank windows: a key's text, or the
// key itself while there is no language table (a missing text shows).
#pragma once

#include <string>

#include "core/LangManager.h"

namespace zarn {
namespace social {

inline std::string langStr(const std::string& key) {
  const LangManager* lang = LangManager::Instance();
  return lang ? lang->getStr(key) : key;
}

template <typename... Args>
std::string langFormat(const char* key, const Args&... args) {
  const LangManager* lang = LangManager::Instance();
  return lang ? lang->getFormatStr(key, args...) : std::string(key);
}

}  // namespace social
}  // namespace zarn
