// The loopback game server's answers for the city's HUD and its windows:
// game notices, prizes, the online box, token purchases and the spend
// confirmation, kept in a state the test fills and reads; and the pushes a
// test asks for (property changes, a building's update).
#pragma once

#include <vector>

#include "data/BaseData.h"
#include "data/BuildingRecords.h"
#include "data/CommonRecords.h"
#include "tools/loopback/ItemReplies.h"
#include "tools/loopback/LoopbackGameServer.h"

namespace zarn::loopback {

struct CityServerState {
  std::vector<GameNoticeData> notices;
  std::vector<HumanPrizeHolderData> prizes;
  // Where a collected prize's items go; none: the prize only leaves.
  ItemServerState* bag = nullptr;
  // The box 3866 opens next and its wait in seconds (-1: none left).
  int nextBoxId = 0;
  int nextBoxSeconds = -1;
  // What one token purchase gives and costs in diamonds.
  int tokens = 0;
  int tokensPerPurchase = 5;
  int diamonds = 0;
  int tokenPrice = 10;
  bool consumeConfirm = false;
  int consumeChanges = 0;
};

// Player property codes of 707 the replies use.
constexpr int kPropDiamond = 110;
constexpr int kPropConsumeConfirm = 108;
constexpr int kPropTokens = 122;

// 518 -> 519, 2151 -> 2152, 2153 -> 2154 (the prize gone from the state, its items in the bag),
// 3866 -> 3867 (the next box), 727 -> 707 (tokens up, diamonds down while
// they last), 729 -> 707 (the stored switch).
void installCityReplies(LoopbackGameServer& server, CityServerState& state);

// One property code and its new value, for 707.
KeyValuePairIntData propertyChange(int key, int value);
// 707 for the own player (kind 1) with these property values.
void pushProperties(LoopbackGameServer& server, const std::vector<KeyValuePairIntData>& properties);
// 803 with the building's record.
void pushBuilding(LoopbackGameServer& server, const BuildingInfoData& building);
// 3867 with a box and its wait in seconds.
void pushOnlineBox(LoopbackGameServer& server, int boxId, int seconds);

}  // namespace zarn::loopback
