// What the models show the player on their own: the toasts of their gate
// checks. The UI framework connects its toast here at start-up; until it
// does (and in tests that do not fake it) the text only goes to the log.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "core/LangManager.h"

namespace zarn {

class ModelUi {
public:
  // Shows one finished text as a toast.
  using ShowToast = std::function<void(const std::string& text)>;

  // An empty function disconnects.
  static void setShowToast(ShowToast showToast) { s_showToast = std::move(showToast); }

  static void showToast(const std::string& text);
  // The language text of key; the key itself while there are no texts.
  static void showTip(const char* key);
  template <typename... Args>
  static void showFormatTip(const char* key, const Args&... args) {
    const LangManager* lang = LangManager::Instance();
    showToast(lang ? lang->getFormatStr(key, args...) : std::string(key));
  }

private:
  static inline ShowToast s_showToast;
};

}  // namespace zarn
