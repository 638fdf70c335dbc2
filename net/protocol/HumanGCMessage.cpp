/*
 * Defines the human family's messages, binding each to its HumanHandler method.
 */
#include "net/protocol/HumanGCMessage.h"

#include "net/protocol/HumanHandler.h"
#include "net/protocol/HumanWire.h"

namespace zarn {

ZARN_GC_DEFINE_FAMILY(HumanGCMessage, HumanHandler, ZARN_HUMAN_GC_MESSAGES)

}  // namespace zarn
