/*
 * Serves the shop mall, mystical shop, gacha, VIP and top-up requests out of one shared
 * StoreServerState. A purchase passes its checks, then pay takes the price and gain fills the bag
 * if one is linked. Mall purchases may first wait in awaitingAnswer for the player's dialog
 * answer. Payments arrive outside the game link: PaymentNotifyHttp reads a small HTTP POST and
 * passes the product to its handler, while creditOrder turns a product into diamonds and VIP
 * points.
 */
#include "tools/loopback/StoreReplies.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <limits>

#include "net/protocol/BoxCGMessage.h"
#include "net/protocol/BoxWire.h"
#include "net/protocol/ChargeCGMessage.h"
#include "net/protocol/ItemWire.h"
#include "net/protocol/CommonCGMessage.h"
#include "net/protocol/SharedRecords.h"
#include "net/protocol/ShopmallCGMessage.h"
#include "net/protocol/StoreWire.h"
#include "net/protocol/VipCGMessage.h"
#include "tools/loopback/CityReplies.h"
#include "tools/loopback/LoopbackGameServer.h"
#include "tools/loopback/LoopbackServer.h"
#include "tools/loopback/Reply.h"

namespace zarn::loopback {

namespace {

constexpr int kPropVipLevel = 139;
// Property codes of 707: resource i is 109 + i.
constexpr int kResourcePropertyBase = 109;

void sendDiamonds(LoopbackGameServer& s, StoreServerState& state) {
  std::vector<KeyValuePairIntData> changes(1);
  changes[0].key = 110;
  changes[0].value = state.diamonds;
  reply<&HumanHandler::GC_PROPERTY_CHANGED_NUMBER>(s, static_cast<short>(1), state.playerId, changes);
}

// What was bought or drawn goes into the bag.
void gain(LoopbackGameServer& s, StoreServerState& state, int templateId, int count) {
  // Without a linked bag the goods are dropped silently; the purchase itself still counts.
  if (state.bag) gainItem(s, *state.bag, templateId, count);
}

// The price in its resource, taken while it lasts: the diamonds are the
// store's wallet, the other resources the player's record (no resource, 0:
// nothing to take). False when short.
bool pay(LoopbackGameServer& s, StoreServerState& state, int resId, long long amount) {
  // Zero or negative amounts succeed without touching any balance, so a free item needs no special
  // case in the callers.
  if (amount <= 0 || resId == 0) return true;
  if (resId == 1) {
    if (state.diamonds < amount) return false;
    // The cast cannot lose anything: amount is positive and no larger than an int balance at this
    // point.
    state.diamonds -= static_cast<int>(amount);
    sendDiamonds(s, state);
    return true;
  }
  std::vector<int>& held = s.config().human.resources;
  // A resource the player's record has no entry for counts as short, not as zero to be created.
  if (resId < 0 || static_cast<std::size_t>(resId) >= held.size() || held[resId] < amount) return false;
  held[resId] -= static_cast<int>(amount);
  pushProperties(s, {propertyChange(kResourcePropertyBase + resId, held[resId])});
  return true;
}

// A purchase within stock, limit and purse changes the offer; any answer
// says where the offer stands.
void buyInMall(LoopbackGameServer& s, StoreServerState& state, int id, int count) {
  auto offer = std::find_if(state.mall.begin(), state.mall.end(),
                            [id](const ShopMallItemListData& each) { return each.id == id; });
  if (offer == state.mall.end()) return;
  // A negative stock means unlimited.
  const bool inStock = offer->remainingStock < 0 || count <= offer->remainingStock;
  // The payment comes last in the chain, so nothing is taken when stock or limit already refuses.
  // With 3 bought and a limit of 5, a count of 2 passes (5 <= 5) and 3 fails. The total price is
  // computed as long long so that count times price does not overflow int.
  if (count >= 1 && inStock && offer->boughtCount + count <= offer->purchaseLimit &&
      (offer->free || pay(s, state, offer->priceResId, static_cast<long long>(count) * offer->price))) {
    // Unlimited offers keep their negative stock; only a counted stock goes down.
    if (offer->remainingStock > 0) offer->remainingStock -= count;
    offer->boughtCount += count;
    // An offer without a positive itemCount still gives one item per purchase.
    gain(s, state, offer->itemId, count * std::max(offer->itemCount, 1));
  }
  reply<&ShopmallHandler::GC_BUY_SHOPMALL_ITEM>(s, offer->id, offer->remainingStock, offer->boughtCount, offer->purchaseLimit, offer->value20,
            offer->value21, offer->value22, offer->free);
}

constexpr int kNotifyWaitMs = 1000;
constexpr std::size_t kMaxNotifyBytes = 16384;

// A timeout and a poll error both return false.
bool readable(int fd, int timeoutMs) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, timeoutMs) > 0 && (p.revents & POLLIN);
}

// The head and a body of its Content-Length, within the wait and the size.
bool readRequest(int fd, std::string& head, std::string& body) {
  // One deadline covers the whole request, so a sender that trickles bytes cannot extend the wait
  // with each chunk.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kNotifyWaitMs);
  std::string bytes;
  // npos means the end of the head has not arrived yet, so the total size is unknown.
  std::size_t need = std::string::npos;
  char chunk[2048];
  while (true) {
    const std::size_t end = bytes.find("\r\n\r\n");
    if (end != std::string::npos && need == std::string::npos) {
      head = bytes.substr(0, end);
      const std::size_t at = head.find("Content-Length:");
      // The 15 skips the text "Content-Length:" itself, and strtol skips the blanks after it.
      // Without the header the body counts as empty.
      const long length = at == std::string::npos ? 0 : std::strtol(head.c_str() + at + 15, nullptr, 10);
      if (length < 0 || static_cast<std::size_t>(length) > kMaxNotifyBytes) return false;
      // Total bytes to wait for: a 60-byte head and a length of 12 give 60 + 4 + 12 = 76, and the
      // body is then the 12 bytes from offset 64. Bytes beyond that are ignored.
      need = end + 4 + static_cast<std::size_t>(length);
    }
    if (need != std::string::npos && bytes.size() >= need) {
      body = bytes.substr(head.size() + 4, need - head.size() - 4);
      return true;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0 || !readable(fd, static_cast<int>(left))) return false;
    const ssize_t n = ::recv(fd, chunk, sizeof(chunk), 0);
    if (n <= 0) return false;
    bytes.append(chunk, static_cast<std::size_t>(n));
    // Bounds the buffer even when the blank line that ends the head never comes.
    if (bytes.size() > kMaxNotifyBytes * 2) return false;
  }
}

void answer(int fd, int status, const char* text) {
  const std::string reply = "HTTP/1.1 " + std::to_string(status) + (status == 200 ? " OK" : " Bad Request") +
                            "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(std::string(text).size()) +
                            "\r\nConnection: close\r\n\r\n" + text;
  std::size_t sent = 0;
  // send may take only part of the text, so the loop goes on from what was sent. MSG_NOSIGNAL
  // turns a closed peer into an error return instead of a SIGPIPE that would end the process.
  while (sent < reply.size()) {
    const ssize_t n = ::send(fd, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

}  // namespace

// Walks the fields between the "&" signs and returns the first match. For "a=1&b=2" and name b,
// the first field ends at 3, the next starts at 4 and ends at 7, giving "2". Past the last field,
// at becomes size + 1 and the loop stops.
std::string formValue(const std::string& body, const std::string& name) {
  std::size_t at = 0;
  while (at <= body.size()) {
    const std::size_t end = std::min(body.find('&', at), body.size());
    const std::string pair = body.substr(at, end - at);
    // Comparing with the "=" included keeps "product" from matching a longer name such as
    // "productId".
    if (pair.compare(0, name.size() + 1, name + "=") == 0) {
      std::string value;
      for (std::size_t i = name.size() + 1; i < pair.size(); ++i) {
        const char c = pair[i];
        if (c == '+') {
          // Only a "%" followed by two hex digits is decoded ("%41" becomes "A"); a cut-off or
          // malformed one stays as plain text.
          value.push_back(' ');
        } else if (c == '%' && i + 2 < pair.size() && std::isxdigit(static_cast<unsigned char>(pair[i + 1])) &&
                   std::isxdigit(static_cast<unsigned char>(pair[i + 2]))) {
          value.push_back(static_cast<char>(std::strtol(pair.substr(i + 1, 2).c_str(), nullptr, 16)));
          i += 2;
        } else {
          value.push_back(c);
        }
      }
      return value;
    }
    at = end + 1;
  }
  return std::string();
}

bool creditOrder(LoopbackGameServer& s, StoreServerState& state, const std::string& productId) {
  auto grade = std::find_if(state.grades.begin(), state.grades.end(),
                            [&](const ChargeGradeInfoData& each) { return each.productId == productId; });
  if (grade == state.grades.end()) return false;
  // The first purchase of a grade doubles its diamonds, later ones add the bonus. With 100
  // diamonds and a bonus of 10, the first order credits 200 and the next 110. It must be read
  // before boughtBefore is set below.
  const int gift = grade->boughtBefore ? grade->bonusDiamonds : grade->diamonds;
  state.diamonds += grade->diamonds + gift;
  grade->boughtBefore = true;
  ++state.credited;
  sendDiamonds(s, state);
  if (!state.vipLevels.empty()) {
    // The gift earns no VIP points.
    state.vipPoints += grade->diamonds;
    // Checks every level, so the list needs no order, and one order can skip levels. The level
    // never goes down.
    for (const VipLevelInfoData& level : state.vipLevels)
      if (state.vipPoints >= level.pointThreshold && level.level > state.vipLevel) state.vipLevel = level.level;
    reply<&HumanHandler::GC_PROPERTY_CHANGED_NUMBER>(s, static_cast<short>(1), state.playerId,
              std::vector<KeyValuePairIntData>{propertyChange(kPropVipLevel, state.vipLevel)});
  }
  std::vector<KeyValuePairIntData> firstTopUp(1);
  firstTopUp[0].key = 145;
  firstTopUp[0].value = 1;
  reply<&HumanHandler::GC_PROPERTY_CHANGED_NUMBER>(s, static_cast<short>(1), state.playerId, firstTopUp);
  // Moves 2 to 1 only on the first credited order; a bonus already taken (0) is not reopened.
  if (state.firstChargeState == 2) state.firstChargeState = 1;
  reply<&ChargeHandler::GC_CHARGE_GRADE>(s, state.firstChargeBonusItem, 0, state.firstChargeState, static_cast<short>(0),
            static_cast<short>(0), state.grades);
  reply<&ChargeHandler::GC_GET_FC_BONUS>(s, state.firstChargeState);
  return true;
}

PaymentNotifyHttp::~PaymentNotifyHttp() {
  if (m_listener >= 0) ::close(m_listener);
}

bool PaymentNotifyHttp::listen(unsigned short port) {
  // A second call replaces the earlier listener, and -1 stands for no open socket.
  if (m_listener >= 0) ::close(m_listener);
  m_listener = listenOnLoopback(port, 8, 0, m_port);
  return m_listener >= 0;
}

bool PaymentNotifyHttp::pump(int timeoutMs) {
  if (m_listener < 0 || !readable(m_listener, timeoutMs)) return false;
  const int fd = ::accept(m_listener, nullptr, nullptr);
  if (fd < 0) return false;
  std::string head;
  std::string body;
  // A request that is unreadable, not a POST or lacks a product never reaches the handler and is
  // answered 400, as is one the handler turns down.
  const bool read = readRequest(fd, head, body);
  const bool post = read && head.compare(0, 5, "POST ") == 0;
  const std::string product = post ? formValue(body, "product") : std::string();
  const bool ok = !product.empty() && m_handler && m_handler(product);
  answer(fd, ok ? 200 : 400, ok ? "ok" : "refused");
  ::close(fd);
  // Counts refused requests too; the return value likewise says that a connection was handled, not
  // that it was accepted.
  ++m_answered;
  return true;
}

void grantReward(LoopbackGameServer& s, StoreServerState& state, int kind, int id, int count) {
  constexpr int kResource = 1;
  constexpr int kItem = 5;
  constexpr int kResourceKinds = 40;
  if (count <= 0) return;
  if (kind == kItem) {
    gain(s, state, id, count);
    return;
  }
  // The upper bound also limits how far the resize below can grow the player's record.
  if (kind != kResource || id < 0 || id >= kResourceKinds) return;
  if (id == 1) {
    // Caps at the int maximum instead of overflowing. The test subtracts because the sum itself
    // could overflow: holding 2147483000 leaves room for 647, so a reward of 1000 sets the
    // maximum.
    state.diamonds = count > std::numeric_limits<int>::max() - state.diamonds ? std::numeric_limits<int>::max()
                                                                              : state.diamonds + count;
    sendDiamonds(s, state);
    return;
  }
  std::vector<int>& held = s.config().human.resources;
  // Unlike pay, a reward creates the missing entry: id 7 with five entries grows the record to
  // eight, the new ones at 0.
  if (held.size() <= static_cast<std::size_t>(id)) held.resize(static_cast<std::size_t>(id) + 1, 0);
  held[id] = count > std::numeric_limits<int>::max() - held[id] ? std::numeric_limits<int>::max() : held[id] + count;
  pushProperties(s, {propertyChange(kResourcePropertyBase + id, held[id])});
}

// The handlers hold a reference to state, so it must live as long as they can be called.
void installStoreReplies(LoopbackGameServer& server, StoreServerState& state) {
  server.on<VipRequests::CG_VIP_INFO>([&state](LoopbackGameServer& s) {
    // The third value is what the next level still wants (0 at the top).
    int missing = 0;
    // With a next threshold of 500 and 320 points, 180 is reported; without a next level it stays
    // 0.
    for (const VipLevelInfoData& level : state.vipLevels)
      if (level.level == state.vipLevel + 1) missing = std::max(level.pointThreshold - state.vipPoints, 0);
    reply<&VipHandler::GC_VIP_INFO>(s, static_cast<short>(0), state.vipPoints, missing, std::string(), state.vipLevels);
  });
  server.on<ShopmallRequests::CG_SHOW_SHOPMALL_LIST>(
      [&state](LoopbackGameServer& s) { reply<&ShopmallHandler::GC_SHOW_SHOPMALL_LIST>(s, state.mall); });
  server.on<ShopmallRequests::CG_BUY_SHOPMALL_ITEM>([&state](LoopbackGameServer& s, int id, short count) {
    state.lastCount = count;
    // The switch is read through its pointer on each request, so a change by the player applies to
    // the next purchase.
    if (!state.confirmSpend && !(state.spendSwitch && *state.spendSwitch)) {
      buyInMall(s, state, id, count);
      return;
    }
    // The counter is raised for each dialog, so keys are not reused and several purchases can wait
    // at once.
    const std::string key = "store-" + std::to_string(++state.dialogs);
    state.awaitingAnswer[key] = {id, count};
    reply<&CommonHandler::GC_SHOW_OPTION_DLG>(s, 1, std::string(R"({"content":"Spend diamonds on this purchase?"})"), key, std::string("Yes"),
              std::string("No"));
  });
  server.on<CommonRequests::CG_SELECT_OPTION>(
      [&state](LoopbackGameServer& s, const std::string& key, const std::string& answer) {
        auto waiting = state.awaitingAnswer.find(key);
        if (waiting == state.awaitingAnswer.end()) return;
        // Copied before the erase, which invalidates the iterator. Erasing first means a repeated
        // answer with the same key finds nothing and cannot buy twice.
        const std::pair<int, int> purchase = waiting->second;
        state.awaitingAnswer.erase(waiting);
        // Any other answer just drops the purchase. Stock, limit and purse are checked now, not
        // when the dialog was opened.
        if (answer == "ok") buyInMall(s, state, purchase.first, purchase.second);
      });
  server.on<ShopmallRequests::CG_MYSTICAL_SHOP_PANEL>([&state](LoopbackGameServer& s) {
    reply<&ShopmallHandler::GC_MYSTICAL_SHOP_PANEL>(s, state.mysticalRefreshes, static_cast<short>(0), state.mystical);
  });
  // Goods on sale are paid and land in the bag; then they are off sale
  // until a refresh.
  server.on<ShopmallRequests::CG_BUY_MYSTICAL_SHOP_ITEM>([&state](LoopbackGameServer& s, int id) {
    for (MysticalShopItemData& goods : state.mystical) {
      if (goods.id != id) continue;
      // Goods already sold are not charged again; the reply then reports them as still not
      // buyable.
      if (goods.buyable && pay(s, state, goods.priceResId, goods.price)) {
        goods.buyable = false;
        gain(s, state, goods.itemId, std::max(goods.itemCount, 1));
      }
      reply<&ShopmallHandler::GC_BUY_MYSTICAL_SHOP_ITEM>(s, id, goods.buyable);
      return;
    }
  });
  server.on<BoxRequests::CG_GACHA_INFO>([&state](LoopbackGameServer& s) { reply<&BoxHandler::GC_GACHA_INFO>(s, state.gacha); });
  server.on<BoxRequests::CG_GACHA>([&state](LoopbackGameServer& s, int kind, int mode) {
    auto offer = std::find_if(state.gacha.begin(), state.gacha.end(),
                              [&](const GachaInfoData& each) { return each.key1 == kind && each.key2 == mode; });
    if (offer == state.gacha.end()) return;
    // Mode 1 is the free draw and starts the countdown; other modes cost diamonds. A player who is
    // short gets no reply and no draw is recorded.
    if (mode == 1) {
      offer->freeSeconds = state.freeCooldown;
    } else if (!pay(s, state, 1, offer->price)) {
      return;
    }
    state.draws.push_back({kind, mode});
    auto own = state.kindGives.find(kind);
    // A kind with its own entry uses that even if it is empty; the common list serves only kinds
    // without one.
    const std::vector<KeyValuePairIntData>& gives = own != state.kindGives.end() ? own->second : state.drawGives;
    for (const KeyValuePairIntData& pair : gives) gain(s, state, pair.key, pair.value);
    reply<&BoxHandler::GC_GACHA_RESULT>(s, gives, *offer);
  });
  server.on<ChargeRequests::CG_CHARGE_GRADE>([&state](LoopbackGameServer& s, const std::string& json) {
    state.gradeRequest = json;
    reply<&ChargeHandler::GC_CHARGE_GRADE>(s, state.firstChargeBonusItem, 0, state.firstChargeState, static_cast<short>(0),
              static_cast<short>(0), state.grades);
  });
  server.on<ChargeRequests::CG_GET_FC_BONUS>([&state](LoopbackGameServer& s) {
    // Only state 1 can be claimed; in the other states the reply repeats the state unchanged.
    if (state.firstChargeState == 1) state.firstChargeState = 0;
    reply<&ChargeHandler::GC_GET_FC_BONUS>(s, state.firstChargeState);
  });
  // The order's last string is the product the client asked for, which
  // the client matches with the purchase it waits for.
  server.on<ChargeRequests::CG_CHARGE_REQUEST>([&state](LoopbackGameServer& s, const std::string& product) {
    // Grades are searched before the other products, so a grade wins when both use the same id. A
    // product in neither list gets no reply.
    for (const ChargeGradeInfoData& grade : state.grades) {
      if (grade.productId != product) continue;
      reply<&ChargeHandler::GC_CHARGE_REQUEST>(s, state.orderPrefix + product, grade.title, state.signature, grade.price,
                grade.diamonds, std::string("notify"), product);
      return;
    }
    for (const StoreServerState::Product& other : state.otherProducts) {
      if (other.productId != product) continue;
      reply<&ChargeHandler::GC_CHARGE_REQUEST>(s, state.orderPrefix + product, other.title, state.signature, other.price, 1,
                std::string("notify"), product);
      return;
    }
  });
}

}  // namespace zarn::loopback
