// Records of the player's items as the server sends them, and the two
// requirement records the upgrade windows hand to the item model's rows.
#pragma once

#include <cstdint>
#include <string>

#include "data/BaseData.h"
#include "data/template/EconomyTemplates.h"

namespace zarn {

// One stack of one item, keyed by uuid within its bag.
struct CommonItem : BaseData {
  int16_t bag = 0;  // 1 main bag, 2 the bag split into sub-bags, 3 fragments
  std::string uuid;
  int32_t templateId = 0;  // row of ItemTemplate
  int16_t count = 0;
  int16_t subBag = 0;  // 21, 22 or 23 for bag 2
  int16_t value = 0;
  // Not carried by the wire; kept at their defaults.
  int16_t value7 = 0;
  int64_t value8 = 0;
};

// A stored item with its table row. The row is looked up by id on each call
// rather than held, so a reloaded table can never leave it dangling.
struct SItemData {
  CommonItem item;
  // Null when the template id is not in the item table.
  const ItemTemplate* getTemplate() const {
    const ItemTemplate::Store* items = ItemTemplate::Instance();
    return items ? items->get(item.templateId) : nullptr;
  }
};

// An item a step needs and how many of it.
struct NeedItemData {
  int16_t count = 0;
  int32_t itemId = 0;
  // The needed item's row, or null.
  const ItemTemplate* item() const {
    const ItemTemplate::Store* items = ItemTemplate::Instance();
    return items ? items->get(itemId) : nullptr;
  }
};

// A level a step needs: what it belongs to, the level held and the one
// required.
struct NeedLevelData {
  int16_t kind = 0;  // picks the caption; 3 is a soldier's level
  int16_t current = 0;
  int16_t needed = 0;
  int64_t id = 0;  // the officer or soldier the row is about; 0 when none
};

}  // namespace zarn
