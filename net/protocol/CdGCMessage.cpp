/*
 * Generates the reading of messages 851 and 852, which are handed to CdHandler.
 */
#include "net/protocol/CdGCMessage.h"

#include "net/protocol/CdHandler.h"
#include "net/protocol/CdWire.h"

namespace zarn {

ZARN_GC_DEFINE_FAMILY(CdGCMessage, CdHandler, ZARN_CD_GC_MESSAGES)

}  // namespace zarn
