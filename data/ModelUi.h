// The toasts the models' gate checks show: the language text of a key as a
// TipsPopupNotice toast.
#pragma once

#include <string>

#include "core/LangManager.h"

namespace zarn {

class ModelUi {
public:
  static void showToast(const std::string& text);
  // The language text of key; the key itself while there are no texts.
  static void showTip(const char* key);
  template <typename... Args>
  static void showFormatTip(const char* key, const Args&... args) {
    showToast(LangManager::getFormatStr(key, args...));
  }
};

}  // namespace zarn
