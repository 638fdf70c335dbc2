// What the campaign windows share: the language table's texts (the key
// itself when there is no table) and the game-function check (closed when
// there is no model).
#pragma once

#include <string>

#include "core/LangManager.h"
#include "data/GameFuncModel.h"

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

inline bool funcOpened(int funcId, bool showTip) {
  const GameFuncModel* funcs = GameFuncModel::Instance();
  return funcs && funcs->isFuncOpened(funcId, showTip);
}

}  // namespace zarn::campaign
