#include "net/protocol/CloginCGMessage.h"

#include "net/protocol/CGMessage.h"

namespace zarn {

void CloginCGMessage::CG_SHOW_CLOGIN_PANEL() { sendRequest(2251); }

void CloginCGMessage::CG_OPEN_CLOGIN_BOX() { sendRequest(2253); }

void CloginCGMessage::CG_REFRESH_CLOGIN_BOX() { sendRequest(2255); }

}  // namespace zarn
