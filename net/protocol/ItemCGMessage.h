// Requests of the item family: the bag, using, selling and wearing items.
#pragma once

#include <string>

namespace zarn {

class ItemCGMessage {
public:
  // 1252; no caller.
  static void CG_REQ_BAGINFO(short bag, long long value);
  // 1258: the use button of a bag cell and of a token cell of the buy-token dialog.
  static void CG_USE_ITEM(short bag, const std::string& uuid);
  // 1263; no caller.
  static void CG_SELL_ITEM(short bag, const std::string& uuid);
  // 1264; no caller.
  static void CG_WEAR_EQUIP(short bag, long long objectId, const std::string& uuid, short slot);
};

}  // namespace zarn
