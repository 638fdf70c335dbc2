#include "net/protocol/SampleCGMessage.h"

#include "net/protocol/CGMessage.h"

namespace zarn {

void SampleCGMessage::CG_HANDSHAKE() { sendRequest(kHandshakeId); }

}  // namespace zarn
