// What the item family's replies do: the bags' content and capacities in the
// item model, single and batch item changes told to the windows, the items
// an item use gave, and the banner of a compounded item.
#pragma once

#include <string>
#include <vector>

#include "data/BaseData.h"
#include "data/ItemRecords.h"

namespace zarn {

class ItemHandler {
public:
  // 1251: stores the item, then raises 1251 with a CommonItem*, valid
  // during the dispatch only.
  static void GC_ITEM_UPDATE(CommonItem& item);
  // 1253: bag 1, 2 or 3 takes the capacity; raises 1253.
  static void GC_RESET_CAPACITY(short bag, short capacity);
  // 1254, read and dropped
  static void GC_SWAP_ITEM(short, short, long long, short, short, long long);
  // 1255: a bag's items and capacity; no event.
  static void GC_BAG_UPDATE(long long, short bag, short capacity, const std::vector<CommonItem>& items);
  // 1257: raises 1257 with the bag (int).
  static void GC_REMOVE_ITEM(short bag, long long value, const std::string& uuid);
  // 1259: the items-received pop-up, for a list that is not empty.
  static void GC_USE_GETALL(const std::vector<KeyValuePairIntData>& items);
  // 1265, read and dropped
  static void GC_WEAR_EQUIP(long long, short, const std::string&, const std::string&);
  // 1266: each item as 1251, in order.
  static void GC_BATCH_ITEM_UPDATE(std::vector<CommonItem>& items);
  // 1267: "item_compound_tip" with the item's name; nothing for an unknown id.
  static void GC_ITEM_COMPOUND(int templateId);
};

}  // namespace zarn
