// The loopback game server's store replies: the shop mall and its
// purchases (asking the player first when the account wants spending
// confirmed), the mystical shop, and the top-up offers with a payment
// order for a bought one.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/CLoginRecords.h"
#include "data/StoreRecords.h"
#include "tools/loopback/ItemReplies.h"

namespace zarn::loopback {

class LoopbackGameServer;

struct StoreServerState {
  // Each offer's stock, bought count and limit change with its purchases.
  std::vector<ShopMallItemListData> mall;
  int lastCount = 0;
  std::vector<MysticalShopItemData> mystical;
  short mysticalRefreshes = 0;
  // Ask with an option dialog (511) before each mall purchase; so does the
  // player's own spend-confirmation switch (729) when linked.
  bool confirmSpend = false;
  const bool* spendSwitch = nullptr;
  // Purchases waiting for their answer, by dialog key: offer id and count.
  std::map<std::string, std::pair<int, int>> awaitingAnswer;
  int dialogs = 0;
  std::vector<ChargeGradeInfoData> grades;
  // Products bought with real money besides the grades (the activity
  // funds): each gets its payment order as a grade does.
  struct Product {
    std::string productId;
    std::string title;
    float price = 0;
  };
  std::vector<Product> otherProducts;
  int firstChargeState = 2;
  int firstChargeBonusItem = 100;
  // The JSON of the last grade request, as it arrived.
  std::string gradeRequest;
  // What a payment order carries besides the product id and the price.
  std::string orderPrefix = "order-";
  std::string signature = "sig";
  // The diamonds held, which a credited order raises and paid draws and
  // diamond purchases lower (as property 110).
  int diamonds = 0;
  // The gacha offers; a draw gives what kindGives holds for its kind (1
  // soldiers, 2 officers), else drawGives, and, for the free draw, starts its
  // countdown of freeCooldown seconds. A paid draw takes its diamonds.
  std::vector<GachaInfoData> gacha;
  std::vector<KeyValuePairIntData> drawGives;
  std::map<int, std::vector<KeyValuePairIntData>> kindGives;
  int freeCooldown = 3600;
  std::vector<std::pair<int, int>> draws;  // {kind, mode} of each draw
  // When set, what is bought or drawn lands in its main bag (1251).
  ItemServerState* bag = nullptr;
  long long playerId = 0;
  int credited = 0;
  // VIP points come with every credited order, one per diamond of its
  // grade; the level is the highest whose threshold they reach. With no
  // levels the VIP state is left alone.
  std::vector<VipLevelInfoData> vipLevels;
  int vipPoints = 0;
  int vipLevel = 0;
};

void installStoreReplies(LoopbackGameServer& server, StoreServerState& state);

// A reward claimed: kind 1 a resource (the diamonds are the wallet, the
// others the player's record), 5 an item into the bag; other kinds are left
// to their own replies.
void grantReward(LoopbackGameServer& server, StoreServerState& state, int kind, int id, int count);

// A paid order of the product, credited on the game link: the diamonds
// (property 110) with the grade's gift and property 145 as property
// changes, the VIP points with the VIP level (property 139, whose change
// makes an open VIP window ask 3751 again), the grade marked bought before
// in a new 3452 and, for a first purchase, first-purchase state 1 by 3454.
// False for an unknown product.
bool creditOrder(LoopbackGameServer& server, StoreServerState& state, const std::string& productId);

// One field of a form body ("a=1&b=2"), decoded ("+" and "%XX"); "" when
// absent.
std::string formValue(const std::string& body, const std::string& name);

// The publisher's notify address for paid orders: a POST whose form body
// names the product ("product=...") is handed to the handler; every answer
// is 200 "ok" or 400. Nothing of the body is logged. Single-threaded: the
// caller pumps it next to the game server.
class PaymentNotifyHttp {
public:
  using Handler = std::function<bool(const std::string& productId)>;

  PaymentNotifyHttp() = default;
  ~PaymentNotifyHttp();
  PaymentNotifyHttp(const PaymentNotifyHttp&) = delete;
  PaymentNotifyHttp& operator=(const PaymentNotifyHttp&) = delete;

  // 0: a port the system picks.
  bool listen(unsigned short port);
  unsigned short port() const { return m_port; }
  void setHandler(Handler handler) { m_handler = std::move(handler); }
  // Answers one waiting request, waiting at most timeoutMs for it.
  bool pump(int timeoutMs);
  int answered() const { return m_answered; }

private:
  int m_listener = -1;
  unsigned short m_port = 0;
  Handler m_handler;
  int m_answered = 0;
};

}  // namespace zarn::loopback
