/*
 * Defines the rank family's replies from the header's list, with RankHandler as their handler.
 */
#include "net/protocol/RankGCMessage.h"

#include "net/protocol/RankHandler.h"
#include "net/protocol/RankWire.h"

namespace zarn {

ZARN_GC_DEFINE_FAMILY(RankGCMessage, RankHandler, ZARN_RANK_GC_MESSAGES)

}  // namespace zarn
