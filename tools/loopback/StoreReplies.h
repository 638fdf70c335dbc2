// The loopback game server's store replies: the shop mall and its
// purchases, and the top-up offers with a payment order for a bought one.
#pragma once

#include <string>
#include <vector>

#include "data/StoreRecords.h"

namespace zarn::loopback {

class LoopbackGameServer;

struct StoreServerState {
  std::vector<ShopMallItemListData> mall;
  // Purchases of each offer so far, by offer id, and the last count asked.
  std::vector<int> bought;
  int lastCount = 0;
  std::vector<ChargeGradeInfoData> grades;
  int firstChargeState = 2;
  // The JSON of the last grade request, as it arrived.
  std::string gradeRequest;
  // What a payment order carries besides the product id and the price.
  std::string orderPrefix = "order-";
  std::string signature = "sig";
};

void installStoreReplies(LoopbackGameServer& server, StoreServerState& state);

}  // namespace zarn::loopback
