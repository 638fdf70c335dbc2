/*
 * Defines the soldier senders, with hand-written bodies for those that carry a unit count. Each of
 * these checks the count first and sends only if it passes; a refused call returns normally, so
 * the caller is not told.
 */
#include "net/protocol/SoldierCGMessage.h"

#include "net/protocol/CGMessage.h"
#include "net/protocol/SoldierWire.h"
#include "platform/Log.h"

namespace zarn {
namespace {

// Production, recycling and repair of no units are no requests.
bool countOk(const char* name, int count) {
  // A count of 1 passes, while 0 or -3 is logged under the request's name and dropped.
  if (count > 0) return true;
  plat::log("[SoldierCGMessage::%s] count %d not sent", name, count);
  return false;
}

}  // namespace

ZARN_CG_DEFINE_FAMILY(SoldierCGMessage, SoldierRequests, ZARN_SOLDIER_CG_MESSAGES)

void SoldierCGMessage::CG_MAKE_SOLDER(int templateId, int count) {
  if (countOk("CG_MAKE_SOLDER", count)) sendRequest<SoldierRequests::CG_MAKE_SOLDER>(templateId, count);
}

void SoldierCGMessage::CG_SELL_SOLDIER(long long soldierUuid, int count) {
  if (countOk("CG_SELL_SOLDIER", count)) sendRequest<SoldierRequests::CG_SELL_SOLDIER>(soldierUuid, count);
}

void SoldierCGMessage::CG_REPAIR_INJURY_SOLDIER(long long soldierUuid, int count) {
  if (countOk("CG_REPAIR_INJURY_SOLDIER", count))
    sendRequest<SoldierRequests::CG_REPAIR_INJURY_SOLDIER>(soldierUuid, count);
}

// Only the count is checked; soldier, index and slot go out as given. This and the next two
// requests use amountSendable, so countOk's rule and log line do not apply to them.
void SoldierCGMessage::CG_SOLDIER_UP_ARRAY(long long soldierUuid, int index, int slot, int count) {
  if (amountSendable("CG_SOLDIER_UP_ARRAY", count))
    sendRequest<SoldierRequests::CG_SOLDIER_UP_ARRAY>(soldierUuid, index, slot, count);
}

void SoldierCGMessage::CG_SOLDIER_CHANGE_ARRAY(long long soldierUuid, int index, int slot, int count) {
  if (amountSendable("CG_SOLDIER_CHANGE_ARRAY", count))
    sendRequest<SoldierRequests::CG_SOLDIER_CHANGE_ARRAY>(soldierUuid, index, slot, count);
}

void SoldierCGMessage::CG_DESTROY_INJURY_SOLDIER(long long soldierUuid, int count) {
  if (amountSendable("CG_DESTROY_INJURY_SOLDIER", count))
    sendRequest<SoldierRequests::CG_DESTROY_INJURY_SOLDIER>(soldierUuid, count);
}

}  // namespace zarn
