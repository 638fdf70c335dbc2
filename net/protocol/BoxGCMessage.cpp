/*
 * Defines BoxGCMessage from its message list, using BoxHandler and BoxWire.
 */
#include "net/protocol/BoxGCMessage.h"

#include "net/protocol/BoxHandler.h"
#include "net/protocol/BoxWire.h"

namespace zarn {

ZARN_GC_DEFINE_FAMILY(BoxGCMessage, BoxHandler, ZARN_BOX_GC_MESSAGES)

}  // namespace zarn
