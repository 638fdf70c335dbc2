#include "tools/loopback/StoreReplies.h"

#include "net/protocol/ChargeCGMessage.h"
#include "net/protocol/ShopmallCGMessage.h"
#include "net/protocol/StoreWire.h"
#include "tools/loopback/LoopbackGameServer.h"

namespace zarn::loopback {

void installStoreReplies(LoopbackGameServer& server, StoreServerState& state) {
  server.on<ShopmallRequests::CG_SHOW_SHOPMALL_LIST>(
      [&state](LoopbackGameServer& s) { replyWith(s, 1752, state.mall); });
  server.on<ShopmallRequests::CG_BUY_SHOPMALL_ITEM>([&state](LoopbackGameServer& s, int id, short count) {
    state.lastCount = count;
    for (std::size_t i = 0; i < state.mall.size(); ++i) {
      if (state.mall[i].id != id) continue;
      if (state.bought.size() < state.mall.size()) state.bought.resize(state.mall.size());
      state.bought[i] += state.lastCount;
      // Purchases so far and what is left of a limit of 10, then four more.
      const int total = state.bought[i];
      replyWith(s, 1754, id, total, 10 - total, 0, 0, 0, 0, false);
      return;
    }
  });
  server.on<ChargeRequests::CG_CHARGE_GRADE>([&state](LoopbackGameServer& s, const std::string& json) {
    state.gradeRequest = json;
    replyWith(s, 3452, 100, 200, state.firstChargeState, static_cast<short>(0), static_cast<short>(0),
              state.grades);
  });
  server.on<ChargeRequests::CG_CHARGE_REQUEST>([&state](LoopbackGameServer& s, const std::string& product) {
    for (const ChargeGradeInfoData& grade : state.grades) {
      if (grade.productId != product) continue;
      replyWith(s, 3456, state.orderPrefix + product, grade.text2, state.signature, grade.price,
                grade.diamonds, std::string("notify"), product);
      return;
    }
  });
}

}  // namespace zarn::loopback
