#include "tools/loopback/PlayableServer.h"

#include <rapidjson/document.h>

#include <chrono>
#include <cstdio>
#include <random>

#include "net/MsgManager.h"
#include "net/protocol/BuildingCGMessage.h"
#include "net/protocol/BuildingWire.h"
#include "net/protocol/ChargeCGMessage.h"
#include "net/protocol/HumanCGMessage.h"
#include "net/protocol/PlayerCGMessage.h"
#include "net/protocol/Wire.h"
#include "tools/loopback/CityReplies.h"

namespace zarn::loopback {
namespace {

const char* nameOf(short id) {
  switch (id) {
    case 507: case 508: return "ping";
    case 509: case 510: return "handshake";
    case 518: case 519: return "game notices";
    case 601: case 602: return "login";
    case 604: case 605: return "role list";
    case 606: case 607: return "create role";
    case 608: case 609: return "select role";
    case 612: return "enter game";
    case 613: return "scene records";
    case 616: return "enter scene";
    case 618: return "exception notice";
    case 701: return "player record";
    case 707: return "property changes";
    case 721: case 722: return "tutorial progress";
    case 723: case 724: return "tutorial progress saved";
    case 727: return "token purchase";
    case 729: return "spend confirmation";
    case 801: case 802: return "buildings";
    case 803: return "building update";
    case 804: return "upgrade";
    case 851: return "time queues";
    case 951: case 952: return "officers";
    case 3272: return "soldiers";
    case 3275: return "formations";
    case 3306: return "research list";
    case 3451: case 3452: return "top-up grades";
    case 3454: return "first top-up state";
    case 3455: return "top-up";
    case 3456: return "payment order";
    case 3751: case 3752: return "VIP info";
    default: return "";
  }
}

// A client's text as one log word: printable bytes only, bounded.
std::string shown(const std::string& text) {
  std::string out = "\"";
  for (char c : text.substr(0, 64)) out.push_back(c >= 0x20 && c < 0x7f && c != '"' ? c : '?');
  return out + "\"";
}

std::string line(const char* arrow, const Frame& frame, const std::string& detail) {
  std::string out = std::string(arrow) + " " + std::to_string(frame.id);
  const char* name = nameOf(frame.id);
  if (*name) out += std::string(" ") + name;
  if (!detail.empty()) return out + ": " + detail;
  return out + " (" + std::to_string(frame.body.size()) + " bytes)";
}

// A reply's leading int32 result and message, for 602, 607, 609, 618.
std::string resultOf(const Frame& frame) {
  ByteArray in;
  readRequest(frame, in);
  WireReader reader(in);
  int result = 0;
  std::string message;
  if (!reader.read(result) || !reader.read(message)) return std::string();
  return "result " + std::to_string(result) + (message.empty() ? "" : ", " + shown(message));
}

std::string stringMember(const rapidjson::Document& json, const char* name) {
  if (!json.IsObject()) return std::string();
  auto it = json.FindMember(name);
  if (it == json.MemberEnd()) return std::string();
  if (it->value.IsString()) return it->value.GetString();
  if (it->value.IsInt64()) return std::to_string(it->value.GetInt64());
  return std::string();
}

// Property codes of 707: resource i is 109 + i; the record's and the
// shown power.
constexpr int kResourcePropertyBase = 109;
constexpr int kPropRecordPower = 149;
constexpr int kPropShownPower = 150;
constexpr int kPowerPerLevel = 120;
constexpr int kPropFirstTopUp = 145;

// A signature nobody can guess, made for one order and kept in memory.
std::string freshSignature() {
  std::random_device device;
  char text[17];
  std::snprintf(text, sizeof(text), "%08x%08x", static_cast<unsigned>(device()), static_cast<unsigned>(device()));
  return text;
}

}  // namespace

PlayableServer::PlayableServer(AccountBook book, Log log) : m_book(std::move(book)), m_log(std::move(log)) {
  for (const Account& a : m_book.accounts) m_accounts[a.name] = a;
  if (!m_log) m_log = [](const std::string&) {};
  m_http.setLog(m_log);
  // The keep-alive: a client whose ping goes unanswered drops the line.
  m_game.on(MsgManager::kPingId, [](const Frame&, LoopbackGameServer& s) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    replyWith(s, 507, static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()));
  });
  installBuildingReplies(m_game, m_city);
  installSoldierReplies(m_game, m_army);
  installStoreReplies(m_game, m_store);
  installCityReplies(m_game, m_hud);
  // The tutorial progress: the account's own, else, for players with a role
  // in the book, a first line long over; what the client saves stays while
  // the server runs.
  installGuideReplies(m_game, m_guide);
  for (const Account& a : m_book.accounts) {
    if (!a.guideProgress.empty())
      m_guide.progress[a.human.playerId] = a.guideProgress;
    else if (!a.roles.empty())
      m_guide.progress[a.human.playerId] = GuideServerState::kFinishedProgress;
  }
  m_http.setPostHandler(kNotifyPath, [this](const std::string& form) { return onPaymentNotice(form); });
  installTechReplies(m_game, m_army, m_city, m_tech);
  installOfficerReplies(m_game, m_city, m_officers);
  m_game.setRequestObserver([this](const Frame& f, LoopbackGameServer&) { onRequest(f); });
  m_game.setReplyObserver([this](const Frame& f, LoopbackGameServer&) { onReply(f); });
  // The function-open data the client works out on 616 come from the
  // buildings, so the city goes out before it.
  m_game.config().beforeEnterScene = [this](LoopbackGameServer& s) {
    pushCityState(s, m_city);
    pushSoldierState(s, m_army);
  };
}

bool PlayableServer::start(unsigned short gamePort, unsigned short httpPort, std::string& error) {
  if (!m_game.listen(gamePort)) {
    error = "cannot listen on 127.0.0.1:" + std::to_string(gamePort);
    return false;
  }
  if (!m_http.listen(httpPort)) {
    error = "cannot listen on 127.0.0.1:" + std::to_string(httpPort);
    return false;
  }
  m_http.setDocument(serverListDocument(m_book, "127.0.0.1", m_game.port()));
  m_log("game on 127.0.0.1:" + std::to_string(m_game.port()) + ", server list on http://127.0.0.1:" +
        std::to_string(m_http.port()) + "/serverlist.xml (any path), " + std::to_string(m_accounts.size()) +
        " accounts");
  return true;
}

void PlayableServer::step(int timeoutMs) {
  m_http.pump(0);
  LoopbackServer& frames = m_game.frames();
  const bool alive = frames.hasClient() && !frames.clientClosed();
  if (m_game.accept(alive ? 0 : timeoutMs)) {
    m_log(alive ? "client connected, in place of the one before" : "client connected");
    m_connected = true;
    // Nothing of the last client's account reaches one that has not logged in.
    forgetAccount();
  }
  if (!frames.hasClient() || frames.clientClosed()) return;
  m_game.pump(timeoutMs);
  // A long session must not keep every frame.
  if (frames.received().size() > 4096) frames.clearReceived();
  if (frames.clientClosed() && m_connected) {
    m_log("client closed the connection");
    m_connected = false;
    frames.closeClient();
  }
}

void PlayableServer::run(double seconds, const std::function<bool()>& stop) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end && !(stop && stop())) step(20);
}

void PlayableServer::syncWallet() {
  HumanInfoData& human = m_game.config().human;
  if (human.resources.size() < 2) human.resources.resize(2, 0);
  int& diamonds = human.resources[1];
  for (const int each : {m_store.diamonds, m_hud.diamonds})
    if (each != m_syncedDiamonds) diamonds = each;
  m_store.diamonds = m_hud.diamonds = m_syncedDiamonds = diamonds;
  if (m_hud.tokens != m_syncedTokens) human.tokens = m_hud.tokens;
  m_hud.tokens = m_syncedTokens = human.tokens;
}

void PlayableServer::onRequest(const Frame& frame) {
  syncWallet();
  if (frame.id == PlayerRequests::CG_PLAYER_LOGIN::kId) {
    onLogin(frame);
    return;
  }
  std::string detail;
  if (frame.id == ChargeRequests::CG_CHARGE_REQUEST::kId) {
    // Each order gets its own id and signature, so a notice names one.
    m_store.orderPrefix = "order-" + std::to_string(++m_orderCount) + "-";
    m_store.signature = freshSignature();
  }
  const auto upgrade = readRequest<BuildingRequests::CG_LEVELUP_BUILDING>(frame);
  if (upgrade) detail = "building " + std::to_string(std::get<0>(*upgrade));
  if (frame.id == PlayerRequests::CG_CREATE_ROLE::kId) {
    const auto values = readRequest<PlayerRequests::CG_CREATE_ROLE>(frame);
    if (values && m_account) {
      const auto& [name, camp, flag] = *values;
      HumanInfoData& human = m_game.config().human;
      human.name = name;
      human.allianceId = static_cast<int16_t>(camp);
      human.flagId = static_cast<int16_t>(flag);
      if (human.playerId == 0) human.playerId = m_account->newRoleId;
      m_account->human = human;
      RoleInfoData role;
      role.roleId = m_account->newRoleId;
      role.roleName = name;
      m_account->roles.push_back(role);
      detail = "camp " + std::to_string(camp) + ", flag " + std::to_string(flag);
    }
  }
  m_log(line("<-", frame, detail));
  if (upgrade) chargeUpgrade(std::get<0>(*upgrade));
}

void PlayableServer::onReply(const Frame& frame) {
  std::string detail;
  switch (frame.id) {
    case 602: case 607: case 609: case 618:
      detail = resultOf(frame);
      break;
    case 605:
      detail = std::to_string(m_game.config().roles.size()) + " roles, index " +
               std::to_string(m_game.config().roleIndex);
      break;
    case 613:
      detail = std::to_string(m_game.config().scenes.size()) + " scenes";
      break;
    case 802:
      detail = std::to_string(m_city.buildings.size()) + " buildings";
      break;
    case 803: {
      ByteArray in;
      readRequest(frame, in);
      WireReader reader(in);
      BuildingInfoData building;
      if (reader.read(building))
        detail = "building " + std::to_string(building.buildingType) + " " + shown(building.name) + " at level " +
                 std::to_string(building.level);
      break;
    }
    case 952:
      detail = std::to_string(m_city.pets.size()) + " officers";
      break;
    case 3272:
      detail = std::to_string(m_army.soldiers.size()) + " soldier kinds";
      break;
    case 707: {
      ByteArray in;
      readRequest(frame, in);
      WireReader reader(in);
      short kind = 0;
      long long player = 0;
      std::vector<KeyValuePairIntData> changes;
      if (reader.read(kind) && reader.read(player) && reader.read(changes)) {
        for (const KeyValuePairIntData& change : changes)
          detail += (detail.empty() ? "" : ", ") + std::to_string(change.key) + " = " + std::to_string(change.value);
      }
      break;
    }
    case 3456:
      // Nothing of the order is shown.
      rememberOrder(frame);
      detail = "its fields are not shown";
      break;
    case 701:
      detail = "level " + std::to_string(m_game.config().human.level);
      break;
    default:
      break;
  }
  m_log(line("->", frame, detail));
}

// What an upgrade the server will grant costs and brings, told before its
// new record: the building's costs come off the resources it shows, and
// the power grows.
void PlayableServer::chargeUpgrade(short type) {
  HumanInfoData& human = m_game.config().human;
  for (const BuildingInfoData& building : m_city.buildings) {
    if (building.buildingType != type) continue;
    if (building.level >= m_city.maxLevel) return;
    for (const ResourceInfoData& cost : building.costs)
      if (cost.resId >= human.resources.size() || human.resources[cost.resId] < cost.amount) return;
    std::vector<KeyValuePairIntData> changes;
    for (const ResourceInfoData& cost : building.costs) {
      human.resources[cost.resId] -= cost.amount;
      changes.push_back(propertyChange(kResourcePropertyBase + cost.resId, human.resources[cost.resId]));
    }
    human.power += kPowerPerLevel;
    changes.push_back(propertyChange(kPropRecordPower, human.power));
    changes.push_back(propertyChange(kPropShownPower, human.power));
    pushProperties(m_game, changes);
    syncWallet();
    return;
  }
}

void PlayableServer::rememberOrder(const Frame& frame) {
  ByteArray in;
  readRequest(frame, in);
  WireReader reader(in);
  std::string order, name, signature, notify, product;
  float price = 0;
  int count = 0;
  if (reader.read(order) && reader.read(name) && reader.read(signature) && reader.read(price) &&
      reader.read(count) && reader.read(notify) && reader.read(product))
    m_orders[order] = {product, signature};
}

bool PlayableServer::onPaymentNotice(const std::string& form) {
  auto order = m_orders.find(formValue(form, "order"));
  if (!m_account || order == m_orders.end() || order->second.first != formValue(form, "product") ||
      order->second.second != formValue(form, "sign")) {
    m_log("payment notice refused: no such order waits");
    return false;
  }
  const std::string product = order->second.first;
  m_orders.erase(order);
  syncWallet();
  const int before = m_store.diamonds;
  if (!creditOrder(m_game, m_store, product)) return false;
  syncWallet();
  m_game.config().human.vipLevel = static_cast<int16_t>(m_store.vipLevel);
  m_log("payment notice: order paid, " + std::to_string(m_store.diamonds - before) + " diamonds and VIP level " +
        std::to_string(m_store.vipLevel) + " (" + std::to_string(m_store.vipPoints) + " points) credited");
  return true;
}

void PlayableServer::onLogin(const Frame& frame) {
  const auto values = readRequest<PlayerRequests::CG_PLAYER_LOGIN>(frame);
  if (!values) {
    m_log("<- 601 login: a body that does not hold the login's fields");
    refuseLogin("bad login request");
    return;
  }
  // Only the kind of login, the platform and the version are shown: no
  // account name, user id or secret.
  rapidjson::Document json;
  json.Parse(std::get<0>(*values).c_str());
  const std::string platform = std::get<3>(*values);
  const std::string version = std::get<2>(*values);
  const std::string about = ", platform " + shown(platform) + ", version " + shown(version);
  const std::string uname = stringMember(json, "uname");
  const std::string sdkUser = stringMember(json, "molvex_user_id");
  Account* found = nullptr;
  std::string refusal;
  if (json.HasParseError() || !json.IsObject()) {
    m_log("<- 601 login: a login text that is no JSON object" + about);
    refusal = "bad login text";
  } else if (!uname.empty()) {
    auto it = m_accounts.find(uname);
    m_log("<- 601 login: test login" + about);
    if (it == m_accounts.end()) {
      refusal = "unknown account";
    } else if (stringMember(json, "upass") != it->second.password) {
      refusal = "wrong password";
    } else {
      found = &it->second;
    }
  } else {
    m_log("<- 601 login: SDK login" + about);
    for (auto& [name, account] : m_accounts)
      if (!sdkUser.empty() && account.sdkUser == sdkUser) found = &account;
    if (!found) refusal = "unknown account";
    else if (stringMember(json, "token").empty()) {
      found = nullptr;
      refusal = "no token";
    }
  }
  if (!found) {
    refuseLogin(refusal);
    return;
  }
  useAccount(*found);
}

void PlayableServer::forgetAccount() {
  m_account = nullptr;
  GameServerConfig& config = m_game.config();
  config.roles.clear();
  config.selectResult = 0;
  config.selectMessage.clear();
  config.scenes.clear();
  config.human = HumanInfoData();
  config.properties.clear();
  m_city.buildings.clear();
  m_city.pets.clear();
  m_army.soldiers.clear();
  m_army.research.clear();
  m_orders.clear();
  m_store = StoreServerState();
  m_hud = CityServerState();
  m_syncedDiamonds = m_syncedTokens = 0;
}

void PlayableServer::refuseLogin(const std::string& why) {
  forgetAccount();
  m_game.config().loginResult = 1;
  m_game.config().loginMessage = why;
}

void PlayableServer::useAccount(Account& account) {
  m_account = &account;
  GameServerConfig& config = m_game.config();
  config.loginResult = 0;
  config.loginMessage.clear();
  config.roles = account.roles;
  config.roleIndex = 0;
  config.createdRoleId = account.newRoleId;
  config.selectResult = account.selectResult;
  config.selectMessage = account.selectMessage;
  config.scenes = account.scenes;
  config.human = account.human;
  config.properties = account.properties;
  m_city.buildings = account.buildings;
  m_city.pets = account.officers;
  m_army.soldiers = account.soldiers;
  m_army.research = account.research;
  m_store.grades = account.grades;
  m_store.vipLevels = account.vipLevels;
  m_store.vipPoints = account.vipPoints;
  m_store.vipLevel = account.human.vipLevel;
  m_store.playerId = account.human.playerId;
  for (const KeyValuePairIntData& p : account.properties) {
    if (p.key == kPropFirstTopUp && p.value != 0) m_store.firstChargeState = 0;
    if (p.key == kPropConsumeConfirm) m_hud.consumeConfirm = p.value != 0;
  }
  m_hud.notices = account.notices;
  m_syncedDiamonds = m_store.diamonds = m_hud.diamonds = config.human.resources.size() > 1 ? config.human.resources[1] : 0;
  m_syncedTokens = m_hud.tokens = config.human.tokens;
}

}  // namespace zarn::loopback
