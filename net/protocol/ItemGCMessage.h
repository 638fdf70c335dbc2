// Replies and pushes of the item family; each reads what its handler of the
// same name in ItemHandler takes.
#pragma once

#include "net/protocol/GCMessage.h"

// clang-format off
#define ZARN_ITEM_GC_MESSAGES(X)    \
  X(1251, GC_ITEM_UPDATE)           \
  X(1253, GC_RESET_CAPACITY)        \
  X(1254, GC_SWAP_ITEM)             \
  X(1255, GC_BAG_UPDATE)            \
  X(1257, GC_REMOVE_ITEM)           \
  X(1259, GC_USE_GETALL)            \
  X(1265, GC_WEAR_EQUIP)            \
  X(1266, GC_BATCH_ITEM_UPDATE)     \
  X(1267, GC_ITEM_COMPOUND)
// clang-format on

namespace zarn {

class ItemGCMessage {
public:
  ZARN_GC_MESSAGE_CLASS(ZARN_ITEM_GC_MESSAGES)
};

}  // namespace zarn
