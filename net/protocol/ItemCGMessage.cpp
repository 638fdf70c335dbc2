/*
 * Expands the item request list into the definitions behind ItemCGMessage.
 */
#include "net/protocol/ItemCGMessage.h"

#include "net/protocol/CGMessage.h"

namespace zarn {

ZARN_CG_DEFINE_FAMILY(ItemCGMessage, ItemRequests, ZARN_ITEM_CG_MESSAGES)

}  // namespace zarn
