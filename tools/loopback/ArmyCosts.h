// What the army's and the officers' requests the server grants cost the
// player: a hire or a rank-up of an officer, a soldier kind researched, a
// batch produced, a technology researched. The costs are the sample
// tables' (the ones the windows show); the resources come off the
// player's record and the items off the bag, each pushed to the client
// (707, 1251 or 1257). Checked before the request's own reply runs, with
// the conditions that reply grants under.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/loopback/LoopbackGameServer.h"
#include "tools/loopback/PlayerWorld.h"

namespace zarn::loopback {

// One request's price: resources by id, items by template id.
struct Price {
  std::vector<std::pair<int, int>> resources;
  std::vector<std::pair<int, int>> items;
};

// The price of the request when the world will grant it; false when it is
// not one of these, will be refused, or has no price.
bool armyPrice(const Frame& frame, const PlayerWorld& world, Price& price);

// Takes the price when the player holds all of it (true), pushing the new
// amounts; changes nothing otherwise (false).
bool pay(LoopbackGameServer& server, PlayerWorld& world, std::vector<int32_t>& resources, const Price& price);

}  // namespace zarn::loopback
