#include "net/protocol/ShopmallCGMessage.h"

#include "net/protocol/CGMessage.h"

namespace zarn {

void ShopmallCGMessage::CG_SHOW_SHOPMALL_LIST() { sendRequest(1751); }

void ShopmallCGMessage::CG_BUY_SHOPMALL_ITEM(int offerId, short count) { sendRequest(1753, offerId, count); }

void ShopmallCGMessage::CG_MYSTICAL_SHOP_PANEL() { sendRequest(1755); }

void ShopmallCGMessage::CG_REFRESH_MYSTICAL_SHOP(bool refresh) { sendRequest(1757, refresh); }

void ShopmallCGMessage::CG_BUY_MYSTICAL_SHOP_ITEM(int offerId) { sendRequest(1758, offerId); }

}  // namespace zarn
