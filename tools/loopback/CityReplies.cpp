/*
 * Serves the city's HUD requests from one CityServerState and offers the push helpers that these
 * handlers, the guild replies and tests share. A handler changes the state first and then sends
 * the new values, so the client and the test see the same numbers.
 */
#include "tools/loopback/CityReplies.h"

#include <algorithm>

#include "net/protocol/ActivityCGMessage.h"
#include "net/protocol/BuildingWire.h"
#include "net/protocol/CommonCGMessage.h"
#include "net/protocol/CommonWire.h"
#include "net/protocol/HumanCGMessage.h"
#include "net/protocol/PrizeCGMessage.h"
#include "net/protocol/PrizeWire.h"
#include "net/protocol/Wire.h"
#include "tools/loopback/Reply.h"

namespace zarn::loopback {

KeyValuePairIntData propertyChange(int key, int value) {
  KeyValuePairIntData p;
  p.key = key;
  p.value = value;
  return p;
}

// The player id is read from the server's configuration at each call, so a changed configuration
// counts from the next push on.
void pushProperties(LoopbackGameServer& server, const std::vector<KeyValuePairIntData>& properties) {
  reply<&HumanHandler::GC_PROPERTY_CHANGED_NUMBER>(server, static_cast<short>(1), server.config().human.playerId, properties);
}

void pushBuilding(LoopbackGameServer& server, const BuildingInfoData& building) { reply<&BuildingHandler::GC_BUILDING_UPDATE>(server, building); }

void pushOnlineBox(LoopbackGameServer& server, int boxId, int seconds) { reply<&ActivityHandler::GC_DAILY_ONLINE_BOX_INFO>(server, boxId, seconds); }

void installCityReplies(LoopbackGameServer& server, CityServerState& state) {
  server.on<CommonRequests::CG_GAME_NOTICE>([&state](LoopbackGameServer& s) { reply<&CommonHandler::GC_GAME_NOTICE>(s, state.notices); });
  server.on<PrizeRequests::CG_USER_PRIZE_LIST>([&state](LoopbackGameServer& s) { reply<&PrizeHandler::GC_USER_PRIZE_LIST>(s, state.prizes); });
  server.on<PrizeRequests::CG_USER_PRIZE_GET>([&state](LoopbackGameServer& s, int prizeId) {
    auto gone = std::remove_if(state.prizes.begin(), state.prizes.end(),
                               [prizeId](const HumanPrizeHolderData& p) { return p.prizeId == prizeId; });
    // An id that no held prize carries gets no answer.
    if (gone == state.prizes.end()) return;
    if (state.bag)
      for (auto it = gone; it != state.prizes.end(); ++it)
        for (const std::vector<KeyValuePairIntData>* part : {&it->items, &it->extraItems})
          for (const KeyValuePairIntData& item : *part) gainItem(s, *state.bag, item.key, item.value);
    state.prizes.erase(gone, state.prizes.end());
    reply<&PrizeHandler::GC_USER_PRIZE_GET>(s, prizeId);
  });
  // Sends the box the state names and leaves both fields alone; the test sets them anew to offer a
  // different box.
  server.on<ActivityRequests::CG_DRAW_ONLINE_BOX_BONUS>(
      [&state](LoopbackGameServer& s) { pushOnlineBox(s, state.nextBoxId, state.nextBoxSeconds); });
  server.on<HumanRequests::CG_BUY_TOKEN>([&state](LoopbackGameServer& s) {
    // A balance equal to the price is enough: 10 diamonds at price 10 leave 0 and add 5 tokens.
    // The next purchase then gets no answer and changes nothing.
    if (state.diamonds < state.tokenPrice) return;
    state.diamonds -= state.tokenPrice;
    state.tokens += state.tokensPerPurchase;
    // Both are the new totals, not the differences.
    pushProperties(s, {propertyChange(kPropTokens, state.tokens), propertyChange(kPropDiamond, state.diamonds)});
  });
  server.on<HumanRequests::CG_SET_CONSUME_CONFIRM>([&state](LoopbackGameServer& s, bool on) {
    state.consumeConfirm = on;
    // Counts requests, so setting the value it already had counts too.
    ++state.consumeChanges;
    pushProperties(s, {propertyChange(kPropConsumeConfirm, on ? 1 : 0)});
  });
}

}  // namespace zarn::loopback
