#include "tools/loopback/ItemReplies.h"

#include <algorithm>

#include "data/template/EconomyTemplates.h"
#include "net/protocol/ItemCGMessage.h"
#include "net/protocol/ItemWire.h"
#include "net/protocol/Wire.h"
#include "tools/loopback/LoopbackGameServer.h"

namespace zarn::loopback {

namespace {

void sendBag(LoopbackGameServer& server, ItemServerState& state, short bag) {
  replyWith(server, 1255, state.playerId, bag, state.capacities[bag], state.bags[bag]);
}

void useItem(LoopbackGameServer& server, ItemServerState& state, short bag, const std::string& uuid) {
  state.used.push_back(uuid);
  std::vector<CommonItem>& items = state.bags[bag];
  auto it =
      std::find_if(items.begin(), items.end(), [&](const CommonItem& item) { return item.uuid == uuid; });
  if (it == items.end() || it->count <= 0) return;
  const int templateId = it->templateId;
  --it->count;
  if (it->count > 0) {
    replyWith(server, 1251, *it);
  } else {
    items.erase(it);
    replyWith(server, 1257, bag, state.playerId, uuid);
  }
  replyWith(server, 1259, state.useGives[templateId]);
}

}  // namespace

void installItemReplies(LoopbackGameServer& server, ItemServerState& state) {
  server.on<ItemRequests::CG_REQ_BAGINFO>(
      [&state](LoopbackGameServer& self, short bag, long long) { sendBag(self, state, bag); });
  server.on<ItemRequests::CG_USE_ITEM>(
      [&state](LoopbackGameServer& self, short bag, const std::string& uuid) {
        useItem(self, state, bag, uuid);
      });
}

void gainItem(LoopbackGameServer& server, ItemServerState& state, int templateId, int count) {
  const ItemTemplate::Store* table = ItemTemplate::Instance();
  const ItemTemplate* row = table ? table->get(templateId) : nullptr;
  short bag = 1;
  short subBag = 0;
  if (row && row->identityTypeId == 2) {
    bag = 2;
    subBag = static_cast<short>(row->typeId);
  } else if (row && row->identityTypeId == 3) {
    bag = 3;
  }
  std::vector<CommonItem>& items = state.bags[bag];
  auto stack = std::find_if(items.begin(), items.end(),
                            [templateId](const CommonItem& item) { return item.templateId == templateId; });
  if (stack == items.end()) {
    CommonItem item;
    item.bag = bag;
    item.subBag = subBag;
    item.uuid = "gained-" + std::to_string(templateId);
    item.templateId = templateId;
    items.push_back(item);
    stack = items.end() - 1;
  }
  stack->count = static_cast<int16_t>(std::min(stack->count + count, 32767));
  replyWith(server, 1251, *stack);
}

void pushBags(LoopbackGameServer& server, ItemServerState& state) {
  for (const auto& [bag, capacity] : state.capacities) sendBag(server, state, bag);
}

void pushBagCapacity(LoopbackGameServer& server, ItemServerState& state, short bag, short capacity) {
  state.capacities[bag] = capacity;
  replyWith(server, 1253, bag, capacity);
}

}  // namespace zarn::loopback
