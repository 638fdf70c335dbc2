// Requests: every builder is one call of sendRequest with its id and its
// arguments, each written in the wire form of its type (net/protocol/
// Wire.h), so the builder's parameter list is the request's description.
#pragma once

#include "net/ByteArray.h"
#include "net/MsgManager.h"
#include "net/protocol/Wire.h"

namespace zarn {

// The frame: an int32 length placeholder, the id, the arguments in order,
// then the full size (header included) written over the placeholder.
template <typename... Args>
void buildRequest(ByteArray& frame, short id, const Args&... args) {
  frame.writeInt(0);
  frame.writeShort(id);
  (writeWire(frame, args), ...);
  const int size = static_cast<int>(frame.size());
  frame.writeDataAtIndex(&size, 4, 0);
}

// Sent when connected, dropped otherwise (the transport decides); builders
// check nothing else.
template <typename... Args>
void sendRequest(short id, const Args&... args) {
  MsgManager* transport = MsgManager::Instance();
  if (!transport) return;
  ByteArray frame;
  buildRequest(frame, id, args...);
  transport->sendMsg(frame);
}

}  // namespace zarn
