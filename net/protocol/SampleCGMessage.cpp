#include "net/protocol/SampleCGMessage.h"

#include "net/ByteArray.h"
#include "net/MsgManager.h"

namespace zarn {

void SampleCGMessage::CG_HANDSHAKE() {
  MsgManager* transport = MsgManager::Instance();
  if (!transport) return;
  ByteArray frame;
  frame.writeInt(0);
  frame.writeShort(kHandshakeId);
  const int size = static_cast<int>(frame.size());
  frame.writeDataAtIndex(&size, 4, 0);
  transport->sendMsg(frame);
}

}  // namespace zarn
