// The item family's side of the loopback game server: the three bags with
// their capacities, answered on the bag request, and item use, which takes
// one from the stack and gives what the configuration says.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/BaseData.h"
#include "data/ItemRecords.h"

namespace zarn::loopback {

class LoopbackGameServer;

struct ItemServerState {
  long long playerId = 0;
  // Bags 1, 2, 3: the items and the capacity sent with them.
  std::map<short, std::vector<CommonItem>> bags;
  std::map<short, short> capacities{{1, 300}, {2, 300}, {3, 300}};
  // What using one item of a template gives (template id, count pairs).
  std::map<int, std::vector<KeyValuePairIntData>> useGives;
  // The uuids of every use received, in order.
  std::vector<std::string> used;
};

// 1252 answers 1255 with that bag; 1258 takes one from the stack (1251, or
// 1257 when it is used up) and then sends 1259 with what it gave. A uuid the
// bag does not hold is answered with nothing.
void installItemReplies(LoopbackGameServer& server, ItemServerState& state);

// Adds what was bought, drawn or claimed to the stack of its template in
// the bag the item table names (the main bag for an unknown template) and
// sends the stack (1251).
void gainItem(LoopbackGameServer& server, ItemServerState& state, int templateId, int count);

// Pushes 1255 for each bag the state holds, as the server does on entering
// the game.
void pushBags(LoopbackGameServer& server, ItemServerState& state);

// Pushes 1253 with a new capacity, as the server does when a bag grows.
void pushBagCapacity(LoopbackGameServer& server, ItemServerState& state, short bag, short capacity);

}  // namespace zarn::loopback
