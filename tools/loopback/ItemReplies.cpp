/*
 * Answers bag and item-use requests from an ItemServerState that the caller owns, and lets a test
 * change or push the bags. installItemReplies ties the two requests to sendBag and useItem; the
 * handlers keep a reference to the state, so it must outlive them. Stacks are changed before the
 * reply goes out, so a later bag request shows the same contents.
 */
#include "tools/loopback/ItemReplies.h"

#include <algorithm>

#include "data/template/EconomyTemplates.h"
#include "net/protocol/ItemCGMessage.h"
#include "net/protocol/ItemWire.h"
#include "net/protocol/Wire.h"
#include "tools/loopback/LoopbackGameServer.h"
#include "tools/loopback/Reply.h"

namespace zarn::loopback {

namespace {

void sendBag(LoopbackGameServer& server, ItemServerState& state, short bag) {
  reply<&ItemHandler::GC_BAG_UPDATE>(server, state.playerId, bag, state.capacities[bag], state.bags[bag]);
}

void useItem(LoopbackGameServer& server, ItemServerState& state, short bag, const std::string& uuid) {
  // Recorded before the lookup, so a uuid the bag does not hold is listed as well.
  state.used.push_back(uuid);
  std::vector<CommonItem>& items = state.bags[bag];
  auto it =
      std::find_if(items.begin(), items.end(), [&](const CommonItem& item) { return item.uuid == uuid; });
  if (it == items.end() || it->count <= 0) return;
  // Copied now because erasing the item invalidates the iterator, and the last reply still needs
  // the template.
  const int templateId = it->templateId;
  --it->count;
  if (it->count > 0) {
    reply<&ItemHandler::GC_ITEM_UPDATE>(server, *it);
  } else {
    items.erase(it);
    reply<&ItemHandler::GC_REMOVE_ITEM>(server, bag, state.playerId, uuid);
  }
  // A template without an entry in useGives still gets this reply, with an empty list.
  reply<&ItemHandler::GC_USE_GETALL>(server, state.useGives[templateId]);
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
    // push_back may have moved the items, so the iterator is taken afresh.
    stack = items.end() - 1;
  }
  // The count is a 16-bit field, so the sum is formed as int and capped: 32760 plus 10 gives 32767
  // instead of wrapping to a negative count.
  stack->count = static_cast<int16_t>(std::min(stack->count + count, 32767));
  reply<&ItemHandler::GC_ITEM_UPDATE>(server, *stack);
}

void pushBags(LoopbackGameServer& server, ItemServerState& state) {
  for (const auto& [bag, capacity] : state.capacities) sendBag(server, state, bag);
}

void pushBagCapacity(LoopbackGameServer& server, ItemServerState& state, short bag, short capacity) {
  state.capacities[bag] = capacity;
  reply<&ItemHandler::GC_RESET_CAPACITY>(server, bag, capacity);
}

}  // namespace zarn::loopback
