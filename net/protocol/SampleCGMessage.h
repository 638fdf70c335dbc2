// The one request of the Sample family: the handshake that opens every
// connection (answered by 510 of the Common family).
#pragma once

namespace zarn {

class SampleCGMessage {
public:
  static constexpr short kHandshakeId = 509;

  // Request 509, header only.
  static void CG_HANDSHAKE();
};

}  // namespace zarn
