// The help window (113): the contact text the server supplies, and the way
// to the feedback form.
#pragma once

#include "ui/framework/BaseUIModule.h"

namespace zarn {

class HelpModule : public BaseUIModule {
public:
  static constexpr const char* CSDMainView = "csd/panel/common/MainView.csb";
  static constexpr const char* CSDHelpView = "csd/mainface/help_view.csb";

  HelpModule();
  ~HelpModule() override;
  bool init() override;
  void listResponder() override;
  void handleResponder(int id, ...) override;
  // Asks for the contact text each time.
  void show() override;
  void remove() override { removeFromParent(); }
  void onClose();
  void onBtnFeedback();
};

}  // namespace zarn
