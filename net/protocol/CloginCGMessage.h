// Requests of the login-box family, sent by the login-box window.
#pragma once

namespace zarn {

class CloginCGMessage {
public:
  // 2251: the panel, when the window opens.
  static void CG_SHOW_CLOGIN_PANEL();
  // 2253: opens a box.
  static void CG_OPEN_CLOGIN_BOX();
  // 2255: refreshes the boxes, once the player confirmed the cost.
  static void CG_REFRESH_CLOGIN_BOX();
};

}  // namespace zarn
