// The per-frame poll of the transport, run until a condition holds, waiting
// on the socket in between; shared by the tests that talk to a loopback peer.
#pragma once

#include <poll.h>

#include <chrono>
#include <functional>

#include "net/ClientSocket.h"
#include "net/MsgManager.h"

namespace zarn::test {

// False when done() still fails after waitMs.
inline bool pollTransportUntil(MsgManager& transport, const std::function<bool()>& done, int waitMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    transport.processMsg();
    if (done()) break;
    if (ClientSocket* socket = transport.getSocket()) {
      pollfd p{socket->descriptor(), POLLIN, 0};
      ::poll(&p, 1, 5);
    }
  }
  return true;
}

}  // namespace zarn::test
