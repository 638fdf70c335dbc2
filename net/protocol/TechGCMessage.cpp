/*
 * Generates the technology family's reply code, tying messages to TechHandler.
 */
#include "net/protocol/TechGCMessage.h"

#include "net/protocol/TechHandler.h"
#include "net/protocol/TechWire.h"

namespace zarn {

ZARN_GC_DEFINE_FAMILY(TechGCMessage, TechHandler, ZARN_TECH_GC_MESSAGES)

}  // namespace zarn
