#include "tools/loopback/StoreReplies.h"

#include <algorithm>

#include "net/protocol/ChargeCGMessage.h"
#include "net/protocol/CommonCGMessage.h"
#include "net/protocol/ShopmallCGMessage.h"
#include "net/protocol/StoreWire.h"
#include "tools/loopback/LoopbackGameServer.h"

namespace zarn::loopback {

namespace {

// A purchase within stock and limit changes the offer; any answer says
// where the offer stands.
void buyInMall(LoopbackGameServer& s, StoreServerState& state, int id, int count) {
  auto offer = std::find_if(state.mall.begin(), state.mall.end(),
                            [id](const ShopMallItemListData& each) { return each.id == id; });
  if (offer == state.mall.end()) return;
  const bool inStock = offer->remainingStock < 0 || count <= offer->remainingStock;
  if (count >= 1 && inStock && offer->boughtCount + count <= offer->purchaseLimit) {
    if (offer->remainingStock > 0) offer->remainingStock -= count;
    offer->boughtCount += count;
  }
  replyWith(s, 1754, offer->id, offer->remainingStock, offer->boughtCount, offer->purchaseLimit, offer->value20,
            offer->value21, offer->value22, offer->free);
}

}  // namespace

void installStoreReplies(LoopbackGameServer& server, StoreServerState& state) {
  server.on<ShopmallRequests::CG_SHOW_SHOPMALL_LIST>(
      [&state](LoopbackGameServer& s) { replyWith(s, 1752, state.mall); });
  server.on<ShopmallRequests::CG_BUY_SHOPMALL_ITEM>([&state](LoopbackGameServer& s, int id, short count) {
    state.lastCount = count;
    if (!state.confirmSpend) {
      buyInMall(s, state, id, count);
      return;
    }
    const std::string key = "store-" + std::to_string(++state.dialogs);
    state.awaitingAnswer[key] = {id, count};
    replyWith(s, 511, 1, std::string(R"({"content":"Spend diamonds on this purchase?"})"), key, std::string("Yes"),
              std::string("No"));
  });
  server.on<CommonRequests::CG_SELECT_OPTION>(
      [&state](LoopbackGameServer& s, const std::string& key, const std::string& answer) {
        auto waiting = state.awaitingAnswer.find(key);
        if (waiting == state.awaitingAnswer.end()) return;
        const std::pair<int, int> purchase = waiting->second;
        state.awaitingAnswer.erase(waiting);
        if (answer == "ok") buyInMall(s, state, purchase.first, purchase.second);
      });
  server.on<ShopmallRequests::CG_MYSTICAL_SHOP_PANEL>([&state](LoopbackGameServer& s) {
    replyWith(s, 1756, state.mysticalRefreshes, static_cast<short>(0), state.mystical);
  });
  server.on<ShopmallRequests::CG_BUY_MYSTICAL_SHOP_ITEM>([&state](LoopbackGameServer& s, int id) {
    for (MysticalShopItemData& goods : state.mystical) {
      if (goods.id != id) continue;
      goods.buyable = false;
      replyWith(s, 1759, id, false);
      return;
    }
  });
  server.on<ChargeRequests::CG_CHARGE_GRADE>([&state](LoopbackGameServer& s, const std::string& json) {
    state.gradeRequest = json;
    replyWith(s, 3452, state.firstChargeBonusItem, 0, state.firstChargeState, static_cast<short>(0),
              static_cast<short>(0), state.grades);
  });
  server.on<ChargeRequests::CG_GET_FC_BONUS>([&state](LoopbackGameServer& s) {
    if (state.firstChargeState == 1) state.firstChargeState = 0;
    replyWith(s, 3454, state.firstChargeState);
  });
  server.on<ChargeRequests::CG_CHARGE_REQUEST>([&state](LoopbackGameServer& s, const std::string& product) {
    for (const ChargeGradeInfoData& grade : state.grades) {
      if (grade.productId != product) continue;
      replyWith(s, 3456, state.orderPrefix + product, grade.title, state.signature, grade.price,
                grade.diamonds, std::string("notify"), product);
      return;
    }
  });
}

}  // namespace zarn::loopback
