// The window shown when the connection to the game server is lost; its one
// button goes back to the login screen.
#pragma once

#include "ui/framework/BaseUIModule.h"

namespace zarn {

class NetErrorModule : public BaseUIModule {
public:
  static constexpr const char* CSDNetErrorModule = "csd/login/net_error.csb";

  NetErrorModule();
  ~NetErrorModule() override = default;
  bool init() override;
  void listResponder() override { m_responderIds.clear(); }
  void handleResponder(int, ...) override {}
  void show() override;
  void remove() override;

  void onBtn();
};

}  // namespace zarn
