/*
 * Defines the Sample family's handshake request from its header's list.
 */
#include "net/protocol/SampleCGMessage.h"

#include "net/protocol/CGMessage.h"

namespace zarn {

ZARN_CG_DEFINE_FAMILY(SampleCGMessage, SampleRequests, ZARN_SAMPLE_CG_MESSAGES)

}  // namespace zarn
