#include "net/protocol/ItemCGMessage.h"

#include "net/protocol/CGMessage.h"

namespace zarn {

void ItemCGMessage::CG_REQ_BAGINFO(short bag, long long value) { sendRequest(1252, bag, value); }

void ItemCGMessage::CG_USE_ITEM(short bag, const std::string& uuid) { sendRequest(1258, bag, uuid); }

void ItemCGMessage::CG_SELL_ITEM(short bag, const std::string& uuid) { sendRequest(1263, bag, uuid); }

void ItemCGMessage::CG_WEAR_EQUIP(short bag, long long objectId, const std::string& uuid, short slot) {
  sendRequest(1264, bag, objectId, uuid, slot);
}

}  // namespace zarn
