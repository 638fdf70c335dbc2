#include "data/ModelUi.h"

#include "platform/Log.h"

namespace zarn {

void ModelUi::showToast(const std::string& text) {
  if (s_showToast) {
    s_showToast(text);
    return;
  }
  plat::log("[ModelUi] no toast connected: %s", text.c_str());
}

void ModelUi::showTip(const char* key) {
  const LangManager* lang = LangManager::Instance();
  showToast(lang ? lang->getStr(key) : std::string(key));
}

}  // namespace zarn
