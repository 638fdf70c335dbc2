#include "tools/loopback/ItemReplies.h"

#include <algorithm>

#include "net/ByteArray.h"
#include "net/protocol/ItemCGMessage.h"
#include "net/protocol/ItemWire.h"
#include "net/protocol/Wire.h"
#include "tools/loopback/LoopbackGameServer.h"

namespace zarn::loopback {

namespace {

void sendBag(LoopbackGameServer& server, ItemServerState& state, short bag) {
  ByteArray body;
  writeWire(body, state.playerId);
  writeWire(body, bag);
  writeWire(body, state.capacities[bag]);
  writeWire(body, state.bags[bag]);
  server.send(1255, bytesOf(body));
}

void useItem(LoopbackGameServer& server, ItemServerState& state, short bag, const std::string& uuid) {
  state.used.push_back(uuid);
  std::vector<CommonItem>& items = state.bags[bag];
  auto it =
      std::find_if(items.begin(), items.end(), [&](const CommonItem& item) { return item.uuid == uuid; });
  if (it == items.end() || it->count <= 0) return;
  const int templateId = it->templateId;
  --it->count;
  ByteArray change;
  if (it->count > 0) {
    writeWire(change, *it);
    server.send(1251, bytesOf(change));
  } else {
    writeWire(change, bag);
    writeWire(change, state.playerId);
    writeWire(change, uuid);
    items.erase(it);
    server.send(1257, bytesOf(change));
  }
  ByteArray gave;
  writeWire(gave, state.useGives[templateId]);
  server.send(1259, bytesOf(gave));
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

void pushBagCapacity(LoopbackGameServer& server, ItemServerState& state, short bag, short capacity) {
  state.capacities[bag] = capacity;
  ByteArray body;
  writeWire(body, bag);
  writeWire(body, capacity);
  server.send(1253, bytesOf(body));
}

}  // namespace zarn::loopback
