// The one request of the Sample family: the handshake that opens every
// connection (answered by 510 of the Common family).
#pragma once

#include "net/protocol/CGMessage.h"

// clang-format off
#define ZARN_SAMPLE_CG_MESSAGES(X, CHECKED) \
  /* Header only. */                        \
  X(509, CG_HANDSHAKE)
// clang-format on

namespace zarn {

ZARN_CG_REQUESTS(SampleRequests, ZARN_SAMPLE_CG_MESSAGES)

class SampleCGMessage {
public:
  ZARN_CG_MESSAGE_CLASS(ZARN_SAMPLE_CG_MESSAGES)

  static constexpr short kHandshakeId = SampleRequests::CG_HANDSHAKE::kId;
};

}  // namespace zarn
