/*
 * Defines the expedition requests from their list; the shop purchase alone is written out, to
 * check its count.
 */
#include "net/protocol/ExpeditionCGMessage.h"

#include "net/protocol/CGMessage.h"
#include "net/protocol/ExpeditionWire.h"

namespace zarn {

ZARN_CG_DEFINE_FAMILY(ExpeditionCGMessage, ExpeditionRequests, ZARN_EXPEDITION_CG_MESSAGES)

void ExpeditionCGMessage::CG_EXPEDITION_SHOP_BUY(int shopItemId, int count) {
  // A count that amountSendable refuses sends nothing.
  if (amountSendable("CG_EXPEDITION_SHOP_BUY", count))
    sendRequest<ExpeditionRequests::CG_EXPEDITION_SHOP_BUY>(shopItemId, count);
}

}  // namespace zarn
