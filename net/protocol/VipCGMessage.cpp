#include "net/protocol/VipCGMessage.h"

#include "net/protocol/CGMessage.h"

namespace zarn {

void VipCGMessage::CG_VIP_INFO() { sendRequest(3751); }

void VipCGMessage::CG_GET_VIP_BONUS(int value) { sendRequest(3753, value); }

void VipCGMessage::CG_VIP_PRIVILEGE(short level) { sendRequest(3754, level); }

void VipCGMessage::CG_VIP_SHOP() { sendRequest(3756); }

void VipCGMessage::CG_BUY_VIP_SHOP_ITEM(int itemId) { sendRequest(3758, itemId); }

}  // namespace zarn
