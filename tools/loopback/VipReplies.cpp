/*
 * Answers the client's VIP and card requests out of two states the caller owns: VipServerState for
 * texts, offers and claim flags, StoreServerState for the diamonds and the bag. installVipReplies
 * ties each request to a small handler, which changes the state first and then sends it back, so
 * an answer shows the result of the request. Changes to the diamonds by a card or a purchase are
 * also pushed as a property, ahead of the answer.
 */
#include "tools/loopback/VipReplies.h"

#include "net/protocol/ActivityCGMessage.h"
#include "net/protocol/ActivityWire.h"
#include "net/protocol/ItemWire.h"
#include "net/protocol/StoreWire.h"
#include "net/protocol/VipCGMessage.h"
#include "tools/loopback/CityReplies.h"
#include "tools/loopback/Reply.h"

namespace zarn::loopback {
namespace {

void sendFirstCharge(LoopbackGameServer& s, const VipServerState& state) {
  reply<&ActivityHandler::GC_FIRST_CHARGE_INFO>(s, state.firstChargeTitle, state.firstChargeText,
                                                state.firstChargeRewards, state.firstChargeClaim);
}

// The flag before the days left is derived from the note: it is true only when the note has text.
void sendMonthCard(LoopbackGameServer& s, const VipServerState::Card& card) {
  reply<&ActivityHandler::GC_MONTH_CARD_INFO>(s, card.title, card.text, card.note, short{30}, card.vipPoints,
                                              card.diamondsPerDay, short{0}, card.claimState, !card.note.empty(),
                                              card.daysLeft);
}

// Takes the same card record as the month card, but this message has no note flag, so the days
// left follow the claim state directly.
void sendGuildMonthCard(LoopbackGameServer& s, const VipServerState::Card& card) {
  reply<&ActivityHandler::GC_GUILD_MONTH_CARD_INFO>(s, card.title, card.text, card.note, short{30}, card.vipPoints,
                                                    card.diamondsPerDay, short{0}, card.claimState, card.daysLeft);
}

void sendLifeLongCard(LoopbackGameServer& s, const VipServerState::Card& card) {
  reply<&ActivityHandler::GC_LIFE_LONG_CARD_INFO>(s, card.title, card.text, card.note, card.vipPoints,
                                                  card.diamondsPerDay, short{0}, card.claimState);
}

// A daily claim: the card's diamonds once a day.
bool claim(LoopbackGameServer& s, VipServerState::Card& card, StoreServerState& store) {
  // Only state 1 pays. Since a payment sets the state to 0, a second claim ends here with the
  // wallet unchanged.
  if (card.claimState != 1) return false;
  card.claimState = 0;
  // The wallet is raised before the push because the push carries the new total, not the gain: 100
  // diamonds and a card of 50 send 150.
  store.diamonds += card.diamondsPerDay;
  pushProperties(s, {propertyChange(kPropDiamond, store.diamonds)});
  return true;
}

// The first offer with the asked id decides, and the function returns after it.
void buy(LoopbackGameServer& s, VipServerState& state, StoreServerState& store, int itemId) {
  for (VipShopItemData& offer : state.shop) {
    if (offer.id != itemId) continue;
    // An offer can be bought once, and a price equal to the wallet is accepted: 100 diamonds pay a
    // cost of 100 and leave 0.
    const bool bought = !offer.bought && store.diamonds >= offer.cost;
    if (bought) {
      offer.bought = true;
      store.diamonds -= offer.cost;
      state.bought.push_back(offer.cost);
      pushProperties(s, {propertyChange(kPropDiamond, store.diamonds)});
      // An offer is a VIP level's: it sells that level's reward item.
      for (const VipLevelInfoData& level : store.vipLevels)
        if (level.level == itemId && level.rewardItemId != 0 && store.bag)
          gainItem(s, *store.bag, level.rewardItemId, offer.value2 > 0 ? offer.value2 : 1);
    }
    // A refused purchase is answered too, with false.
    reply<&VipHandler::GC_BUY_VIP_SHOP_ITEM>(s, itemId, bought);
    return;
  }
  reply<&VipHandler::GC_BUY_VIP_SHOP_ITEM>(s, itemId, false);
}

}  // namespace

// The handlers keep references to both states, so these must outlive the server's handlers.
void installVipReplies(LoopbackGameServer& server, VipServerState& state, StoreServerState& store) {
  server.on<VipRequests::CG_VIP_PRIVILEGE>([&state](LoopbackGameServer& s, short level) {
    // Looked up with find, so that asking for an unknown level does not add an empty row to the
    // map.
    auto it = state.privileges.find(level);
    reply<&VipHandler::GC_VIP_PRIVILEGE>(s, level,
                                         it == state.privileges.end() ? std::vector<PrivilegeInfoData>() : it->second);
  });
  server.on<VipRequests::CG_VIP_SHOP>([&state](LoopbackGameServer& s) { reply<&VipHandler::GC_VIP_SHOP>(s, state.shop); });
  server.on<VipRequests::CG_BUY_VIP_SHOP_ITEM>(
      [&state, &store](LoopbackGameServer& s, int itemId) { buy(s, state, store, itemId); });
  server.on<ActivityRequests::CG_FIRST_CHARGE_INFO>([&state](LoopbackGameServer& s) { sendFirstCharge(s, state); });
  server.on<ActivityRequests::CG_GET_FIRST_CHARGE_REWARD>([&state, &store](LoopbackGameServer& s) {
    // Any state but 1 grants nothing, and the request is then answered like a plain query.
    if (state.firstChargeClaim == 1) {
      state.firstChargeClaim = 0;
      for (const RewardBonusInfoData& bonus : state.firstChargeRewards)
        grantReward(s, store, bonus.kind, bonus.id, bonus.count);
    }
    sendFirstCharge(s, state);
  });
  server.on<ActivityRequests::CG_MONTH_CARD_INFO>(
      [&state](LoopbackGameServer& s) { sendMonthCard(s, state.monthCard); });
  server.on<ActivityRequests::CG_GET_MONTH_CARD_REWARD>([&state, &store](LoopbackGameServer& s) {
    // The result of claim is not needed: the card is sent either way, and its claim state tells
    // the client where it stands.
    claim(s, state.monthCard, store);
    sendMonthCard(s, state.monthCard);
  });
  server.on<ActivityRequests::CG_GUILD_MONTH_CARD_INFO>(
      [&state](LoopbackGameServer& s) { sendGuildMonthCard(s, state.guildMonthCard); });
  server.on<ActivityRequests::CG_GET_GUILD_MONTH_CARD_REWARD>([&state, &store](LoopbackGameServer& s) {
    claim(s, state.guildMonthCard, store);
    sendGuildMonthCard(s, state.guildMonthCard);
  });
  server.on<ActivityRequests::CG_LIFE_LONG_CARD_INFO>(
      [&state](LoopbackGameServer& s) { sendLifeLongCard(s, state.lifeLongCard); });
  server.on<ActivityRequests::CG_GET_LIFE_LONG_CARD_REWARD>([&state, &store](LoopbackGameServer& s) {
    claim(s, state.lifeLongCard, store);
    sendLifeLongCard(s, state.lifeLongCard);
  });
}

}  // namespace zarn::loopback
