// Requests of the login-box family, sent by the login-box window.
#pragma once

#include "net/protocol/CGMessage.h"

// clang-format off
#define ZARN_CLOGIN_CG_MESSAGES(X, CHECKED)                      \
  /* The panel, when the window opens. */                        \
  X(2251, CG_SHOW_CLOGIN_PANEL)                                  \
  /* Opens a box. */                                             \
  X(2253, CG_OPEN_CLOGIN_BOX)                                    \
  /* Refreshes the boxes, once the player confirmed the cost. */ \
  X(2255, CG_REFRESH_CLOGIN_BOX)
// clang-format on

namespace zarn {

ZARN_CG_REQUESTS(CloginRequests, ZARN_CLOGIN_CG_MESSAGES)

class CloginCGMessage {
public:
  ZARN_CG_MESSAGE_CLASS(ZARN_CLOGIN_CG_MESSAGES)
};

}  // namespace zarn
