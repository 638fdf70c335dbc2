// The loopback game server's store replies: the shop mall and its
// purchases (asking the player first when the account wants spending
// confirmed), the mystical shop, and the top-up offers with a payment
// order for a bought one.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/StoreRecords.h"

namespace zarn::loopback {

class LoopbackGameServer;

struct StoreServerState {
  // Each offer's stock, bought count and limit change with its purchases.
  std::vector<ShopMallItemListData> mall;
  int lastCount = 0;
  std::vector<MysticalShopItemData> mystical;
  short mysticalRefreshes = 0;
  // Ask with an option dialog (511) before each mall purchase.
  bool confirmSpend = false;
  // Purchases waiting for their answer, by dialog key: offer id and count.
  std::map<std::string, std::pair<int, int>> awaitingAnswer;
  int dialogs = 0;
  std::vector<ChargeGradeInfoData> grades;
  int firstChargeState = 2;
  int firstChargeBonusItem = 100;
  // The JSON of the last grade request, as it arrived.
  std::string gradeRequest;
  // What a payment order carries besides the product id and the price.
  std::string orderPrefix = "order-";
  std::string signature = "sig";
};

void installStoreReplies(LoopbackGameServer& server, StoreServerState& state);

}  // namespace zarn::loopback
