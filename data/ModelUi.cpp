#include "data/ModelUi.h"

#include "net/protocol/ProtocolUi.h"

namespace zarn {

void ModelUi::showToast(const std::string& text) { ProtocolUi::showNotice(text); }

void ModelUi::showTip(const char* key) {
  const LangManager* lang = LangManager::Instance();
  showToast(lang ? lang->getStr(key) : std::string(key));
}

}  // namespace zarn
