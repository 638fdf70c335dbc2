/*
 * Defines the shopmall senders; the mall purchase has its own body, sending only when
 * amountSendable accepts the count.
 */
#include "net/protocol/ShopmallCGMessage.h"

#include "net/protocol/CGMessage.h"

namespace zarn {

ZARN_CG_DEFINE_FAMILY(ShopmallCGMessage, ShopmallRequests, ZARN_SHOPMALL_CG_MESSAGES)

void ShopmallCGMessage::CG_BUY_SHOPMALL_ITEM(int offerId, short count) {
  if (amountSendable("CG_BUY_SHOPMALL_ITEM", count)) sendRequest<ShopmallRequests::CG_BUY_SHOPMALL_ITEM>(offerId, count);
}

}  // namespace zarn
