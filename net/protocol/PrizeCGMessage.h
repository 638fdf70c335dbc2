// Requests of the prize family, sent by the notice window.
#pragma once

namespace zarn {

class PrizeCGMessage {
public:
  // 2151: the prize list, after the game notices.
  static void CG_USER_PRIZE_LIST();
  // 2153: collects one prize.
  static void CG_USER_PRIZE_GET(int prizeId);
};

}  // namespace zarn
