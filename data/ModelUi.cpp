/*
 * Turns a language key into its text and shows that as a toast.
 */
#include "data/ModelUi.h"

#include "ui/framework/TipsPopupNotice.h"

namespace zarn {

void ModelUi::showToast(const std::string& text) { TipsPopupNotice::ShowNotice(text); }

void ModelUi::showTip(const char* key) {
  showToast(LangManager::getStr(key));
}

}  // namespace zarn
