// What the client really put on the wire: a transport of its own, connected
// to a loopback game server with no reply family installed, read through
// the server's own record of the frames it received. A model test that
// calls a model which sends a request reads the request back here, bytes
// and all, and no reply comes back to change the model.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "net/ByteArray.h"
#include "net/MsgManager.h"
#include "net/protocol/Wire.h"
#include "tools/loopback/LoopbackGameServer.h"

namespace zarn::test {

// The frames a loopback server received since the last call, the
// keep-alive's pings left out (they go on the clock, not on what a test
// does), waiting up to waitMs for at least atLeast others; the server
// forgets them all.
inline std::vector<loopback::Frame> takeRequests(loopback::LoopbackServer& server, std::size_t atLeast, int waitMs) {
  std::vector<loopback::Frame> out;
  const auto keep = [&] {
    for (const loopback::Frame& frame : server.received())
      if (frame.id != MsgManager::kPingId) out.push_back(frame);
    server.clearReceived();
  };
  keep();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  while (out.size() < atLeast && std::chrono::steady_clock::now() < deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    server.waitForFrames(atLeast - out.size(), static_cast<int>(left.count()) + 1);
    if (server.received().empty()) break;
    keep();
  }
  return out;
}

class SentRequests {
public:
  static constexpr int kWaitMs = 3000;

  SentRequests() {
    EXPECT_TRUE(m_server.listen());
    m_transport.setIP("127.0.0.1");
    m_transport.setPort(m_server.port());
    EXPECT_TRUE(m_transport.connect());
    m_transport.setNonBlocking(true);
    EXPECT_TRUE(m_server.accept(kWaitMs));
  }
  SentRequests(const SentRequests&) = delete;
  SentRequests& operator=(const SentRequests&) = delete;

  // The frames received since the last call, waiting (bounded) until at
  // least atLeast have arrived; any that follow at once are taken too.
  std::vector<loopback::Frame> take(std::size_t atLeast = 0) {
    std::vector<loopback::Frame> out = takeRequests(m_server.frames(), atLeast, kWaitMs);
    while (m_server.pump(10) > 0) {
    }
    for (loopback::Frame& frame : takeRequests(m_server.frames(), 0, 0)) out.push_back(std::move(frame));
    return out;
  }
  std::vector<short> takeIds(std::size_t atLeast = 0) {
    std::vector<short> ids;
    for (const loopback::Frame& frame : take(atLeast)) ids.push_back(frame.id);
    return ids;
  }

  MsgManager& transport() { return m_transport; }

private:
  MsgManager m_transport;
  loopback::LoopbackGameServer m_server;
};

// A request body as its arguments' wire forms.
template <typename... Values>
std::string wireBody(const Values&... values) {
  ByteArray body;
  (writeWire(body, values), ...);
  return std::string(body.getData(), body.size());
}

// A frame's body, to be read field by field.
struct BodyReader : ByteArray {
  explicit BodyReader(const loopback::Frame& frame) {
    writeData(frame.body.data(), static_cast<unsigned>(frame.body.size()));
  }
};

}  // namespace zarn::test
