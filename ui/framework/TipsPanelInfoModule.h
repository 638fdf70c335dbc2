// The information dialog with one button on the top layer. Opened through
// ModuleManager::showTipInfoModule; it stays until its button is pressed.
#pragma once

#include <functional>
#include <string>

#include "ui/framework/BaseUIModule.h"

namespace zarn {

class TipsPanelInfoModule : public BaseUIModule {
public:
  static constexpr const char* CSDTipsPanelInfoModule = "csd/panel/common/TipsPanelInfo.csb";
  using Callback = std::function<void()>;

  static TipsPanelInfoModule* create();

  TipsPanelInfoModule();
  ~TipsPanelInfoModule() override = default;
  bool init() override;

  void listResponder() override {}
  void handleResponder(int, ...) override {}
  void show() override {}
  void remove() override;

  void setContentText(const std::string& title, const std::string& text, const std::string& buttonText);
  void setConfirmCallback(Callback callback) { m_onConfirm = std::move(callback); }

  void onYesClick();

private:
  Callback m_onConfirm;
};

}  // namespace zarn
