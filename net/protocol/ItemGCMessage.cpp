/*
 * Defines the item family's messages, binding each to its ItemHandler method.
 */
#include "net/protocol/ItemGCMessage.h"

#include "net/protocol/ItemHandler.h"
#include "net/protocol/ItemWire.h"

namespace zarn {

ZARN_GC_DEFINE_FAMILY(ItemGCMessage, ItemHandler, ZARN_ITEM_GC_MESSAGES)

}  // namespace zarn
