#include "tools/loopback/PlayableServer.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <random>

#include "net/MsgManager.h"
#include "net/protocol/BattleCGMessage.h"
#include "net/protocol/BuildingCGMessage.h"
#include "net/protocol/BuildingWire.h"
#include "net/protocol/CdCGMessage.h"
#include "net/protocol/ChargeCGMessage.h"
#include "net/protocol/ChatCGMessage.h"
#include "data/ChatRecords.h"
#include "data/MailRecords.h"
#include "net/protocol/MailCGMessage.h"
#include "net/protocol/HumanCGMessage.h"
#include "net/protocol/ItemWire.h"
#include "net/protocol/PlayerCGMessage.h"
#include "data/template/AirForceTemplates.h"
#include "net/protocol/SampleCGMessage.h"
#include "net/protocol/SoldierCGMessage.h"
#include "net/protocol/TechCGMessage.h"
#include "net/protocol/CommonCGMessage.h"
#include "net/protocol/PetCGMessage.h"
#include "net/protocol/VipCGMessage.h"
#include "net/protocol/Wire.h"
#include "platform/Json.h"
#include "tools/loopback/ArmyCosts.h"
#include "tools/loopback/CityReplies.h"
#include "tools/loopback/Reply.h"
#include "tools/loopback/RequestNames.h"

namespace zarn::loopback {
namespace {

const char* nameOf(short id) {
  switch (id) {
    case ReplyId<&CommonHandler::GC_PING>::kId: case MsgManager::kPingId: return "ping";
    case SampleRequests::CG_HANDSHAKE::kId: case ReplyId<&CommonHandler::GC_HANDSHAKE>::kId: return "handshake";
    case CommonRequests::CG_GAME_NOTICE::kId: case ReplyId<&CommonHandler::GC_GAME_NOTICE>::kId: return "game notices";
    case PlayerRequests::CG_PLAYER_LOGIN::kId: case ReplyId<&PlayerHandler::GC_PLAYER_LOGIN>::kId: return "login";
    case PlayerRequests::CG_ROLE_LIST::kId: case ReplyId<&PlayerHandler::GC_ROLE_LIST>::kId: return "role list";
    case PlayerRequests::CG_CREATE_ROLE::kId: case ReplyId<&PlayerHandler::GC_CREATE_ROLE>::kId: return "create role";
    case PlayerRequests::CG_SELECT_ROLE::kId: case ReplyId<&PlayerHandler::GC_SELECT_ROLE>::kId: return "select role";
    case PlayerRequests::CG_ENTER_GAME::kId: return "enter game";
    case ReplyId<&PlayerHandler::GC_SCENE_INFO>::kId: return "scene records";
    case ReplyId<&PlayerHandler::GC_ENTER_SCENE>::kId: return "enter scene";
    case ReplyId<&PlayerHandler::GC_NOTIFY_EXCEPTION>::kId: return "exception notice";
    case ReplyId<&HumanHandler::GC_HUMAN_DETAIL_INFO>::kId: return "player record";
    case ReplyId<&HumanHandler::GC_PROPERTY_CHANGED_NUMBER>::kId: return "property changes";
    case HumanRequests::CG_LOAD_NEWBIE_GUIDE_DATA::kId: case ReplyId<&HumanHandler::GC_LOAD_NEWBIE_GUIDE_DATA>::kId: return "tutorial progress";
    case HumanRequests::CG_SAVE_NEWBIE_GUIDE_DATA::kId: case ReplyId<&HumanHandler::GC_SAVE_NEWBIE_GUIDE_DATA>::kId: return "tutorial progress saved";
    case HumanRequests::CG_BUY_TOKEN::kId: return "token purchase";
    case HumanRequests::CG_SET_CONSUME_CONFIRM::kId: return "spend confirmation";
    case BuildingRequests::CG_SHOW_BUILDING_LIST::kId: case ReplyId<&BuildingHandler::GC_SHOW_BUILDING_LIST>::kId: return "buildings";
    case ReplyId<&BuildingHandler::GC_BUILDING_UPDATE>::kId: return "building update";
    case BuildingRequests::CG_LEVELUP_BUILDING::kId: return "upgrade";
    case ReplyId<&CdHandler::GC_CD_QUEUE_INFO>::kId: return "time queues";
    case PetRequests::CG_PET_LIST::kId: case ReplyId<&PetHandler::GC_PET_LIST>::kId: return "officers";
    case ReplyId<&SoldierHandler::GC_SOLDIER_LIST>::kId: return "soldiers";
    case ReplyId<&SoldierHandler::GC_ARRAY_LIST>::kId: return "formations";
    case ReplyId<&SoldierHandler::GC_SOLDIER_TMPL_LIST>::kId: return "research list";
    case ChargeRequests::CG_CHARGE_GRADE::kId: case ReplyId<&ChargeHandler::GC_CHARGE_GRADE>::kId: return "top-up grades";
    case ReplyId<&ChargeHandler::GC_GET_FC_BONUS>::kId: return "first top-up state";
    case ChargeRequests::CG_CHARGE_REQUEST::kId: return "top-up";
    case ReplyId<&ChargeHandler::GC_CHARGE_REQUEST>::kId: return "payment order";
    case VipRequests::CG_VIP_INFO::kId: case ReplyId<&VipHandler::GC_VIP_INFO>::kId: return "VIP info";
    case ReplyId<&BattleHandler::GC_BATTLE_START>::kId: return "battle start";
    case BattleRequests::CG_BATTLE_END::kId: return "battle report";
    case ReplyId<&BattleHandler::GC_BATTLE_RESULT>::kId: return "battle result";
    default: return "";
  }
}

// The id and, when a family lists it, the request's name.
std::string named(short id) {
  const char* name = requestName(id);
  return std::to_string(id) + (*name ? std::string(" ") + name : std::string());
}

// The requests the login road answers itself.
bool isLoginRoad(short id) {
  return id == SampleRequests::CG_HANDSHAKE::kId || id == PlayerRequests::CG_PLAYER_LOGIN::kId ||
         id == PlayerRequests::CG_ROLE_LIST::kId || id == PlayerRequests::CG_CREATE_ROLE::kId ||
         id == PlayerRequests::CG_SELECT_ROLE::kId || id == PlayerRequests::CG_ENTER_GAME::kId;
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
// The mail tab of the players' mails: the private one.
constexpr short kPlayerMailType = kMailType1;
// A mail list line not yet read.
constexpr int kUnreadMail = 1;
// Resources 0 .. 39 have a property of their own (109 .. 148).
constexpr int kResourceKinds = 40;
constexpr int kGoldResource = 3;
constexpr short kMoveQueueType = 4;
constexpr int kFoodResource = 4;
constexpr int kOilResource = 5;
// A quest reward of this kind is a currency: its id is the resource's.
constexpr int kQuestBonusCurrency = 1;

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
  // The function-open data the client works out on 616 come from the
  // buildings, so the city goes out before it; the campaign's and the
  // world map's pushes follow (their families chain onto this one).
  m_game.config().beforeEnterScene = [this](LoopbackGameServer& s) {
    pushCityState(s, m_live.city);
    pushSoldierState(s, m_live.army);
    pushAirForceList(s, m_live.army.airForce);
    // The bag: what the mall, the gacha and item use change.
    pushBags(s, m_live.items);
    if (m_live.activities.onlineBoxReady > 0) pushOnlineBox(s, m_live.activities.onlineBoxReady, 0);
    if (!m_live.activities.switches.empty())
      reply<&CommonHandler::GC_OFFON_LIST>(s, m_live.activities.switches);
  };
  installFamilies();
  // The keep-alive: a client whose ping goes unanswered drops the line.
  m_game.on(MsgManager::kPingId, [](const Frame&, LoopbackGameServer& s) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    reply<&CommonHandler::GC_PING>(s, static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()));
  });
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
  m_game.setRequestObserver([this](const Frame& f, LoopbackGameServer&) { onRequest(f); });
  m_game.setReplyObserver([this](const Frame& f, LoopbackGameServer&) { onReply(f); });
}

// Every reply family, over the one world of the account logged in. A later
// handler for an id replaces an earlier one, so the order says who answers
// a request two families know: the city's online box over the activity
// count, the timed technology over the plain one.
void PlayableServer::installFamilies() {
  PlayerWorld& w = m_live;
  // First every request says it is not played; each family then takes the
  // ids it plays, so what is left still says so.
  for (const short id : requestIds()) {
    if (isLoginRoad(id)) continue;
    m_game.on(id, [this](const Frame& frame, LoopbackGameServer&) {
      m_log(named(frame.id) + ": not played by this server");
    });
  }
  installBuildingReplies(m_game, w.city);
  installSoldierReplies(m_game, w.army);
  installSoldierUpgradeReplies(m_game, w.army);
  installItemReplies(m_game, w.items);
  installStoreReplies(m_game, w.store);
  installActivityReplies(m_game, w.activities);
  installCityReplies(m_game, w.hud);
  installChatReplies(m_game, w.chat);
  installMailReplies(m_game, w.chat);
  installGuildReplies(m_game, w.guild);
  installQuestReplies(m_game, w.quests);
  installRankReplies(m_game, w.ranks);
  installMissionReplies(m_game, w.missions);
  installBattleReplies(m_game, w.battle);
  // After the battles': its revenge attack also takes the row off.
  installWorldReplies(m_game, w.world);
  installTechReplies(m_game, w.army, w.city, w.tech);
  installOfficerReplies(m_game, w.city, w.officers);
  installVipReplies(m_game, w.vip, w.store);
  installExtraReplies(m_game, w.extra, w.guild, w.store);
}

void PlayableServer::creditRewards(const std::vector<std::pair<int, int>>& rewards) {
  HumanInfoData& human = m_game.config().human;
  std::vector<KeyValuePairIntData> changes;
  for (const auto& [id, count] : rewards) {
    if (id < 0 || id >= kResourceKinds || count == 0) continue;
    if (human.resources.size() <= static_cast<std::size_t>(id)) human.resources.resize(static_cast<std::size_t>(id) + 1, 0);
    int& held = human.resources[static_cast<std::size_t>(id)];
    // A cost takes at most what is held.
    if (count < 0)
      held = static_cast<int>(std::max<long long>(0, static_cast<long long>(held) + count));
    else
      held = count > std::numeric_limits<int>::max() - held ? std::numeric_limits<int>::max() : held + count;
    changes.push_back(propertyChange(kResourcePropertyBase + id, held));
  }
  if (changes.empty()) return;
  pushProperties(m_game, changes);
  // The diamonds are the shared wallet's too.
  m_live.store.diamonds = m_live.hud.diamonds = m_syncedDiamonds = human.resources.size() > 1 ? human.resources[1] : 0;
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
  sendChatAnswers();
  advanceClocks();
  syncMoveQueue();
  // A long session must not keep every frame.
  if (frames.received().size() > 4096) frames.clearReceived();
  if (frames.clientClosed() && m_connected) {
    m_log("client closed the connection");
    m_connected = false;
    frames.closeClient();
  }
}

// The queues run on the wall clock, so a road waits out a short one.
void PlayableServer::advanceClocks() {
  const auto now = std::chrono::steady_clock::now();
  const int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - m_lastTick).count();
  if (ms <= 0) return;
  m_lastTick = now;
  if (!m_account) return;
  advanceBuildingClock(m_game, m_live.city, ms);
  advanceSoldierClock(m_game, m_live.army, ms);
  advanceTechClock(m_game, m_live.army, m_live.city, m_live.tech, ms);
  advanceOfficerClock(m_game, m_live.city, m_live.officers, ms);
  advanceWorldClock(m_live.world, ms);
}

// The city's time queues carry the move queue's slot: it shows the world's
// cool-down, for the next login's list (851).
void PlayableServer::syncMoveQueue() {
  const int seconds = static_cast<int>((m_live.world.coolDownLeftMs + 999) / 1000);
  for (CdQueueInfoData& slot : m_live.city.queues) {
    if (slot.queueType != kMoveQueueType || slot.slotIndex != 0) continue;
    slot.remaining = seconds;
    slot.idle = seconds == 0;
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
  for (const int each : {m_live.store.diamonds, m_live.hud.diamonds})
    if (each != m_syncedDiamonds) diamonds = each;
  m_live.store.diamonds = m_live.hud.diamonds = m_syncedDiamonds = diamonds;
  if (m_live.hud.tokens != m_syncedTokens) human.tokens = m_live.hud.tokens;
  m_live.hud.tokens = m_syncedTokens = human.tokens;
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
    m_live.store.orderPrefix = "order-" + std::to_string(++m_orderCount) + "-";
    m_live.store.signature = freshSignature();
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
  if (!bodyHolds(frame)) {
    // Its handler drops it: no reply.
    m_log(named(frame.id) + ": malformed body");
    return;
  }
  if (const auto report = readRequest<BattleRequests::CG_BATTLE_END>(frame)) judge(std::get<0>(*report));
  // The time queues' family answers the kill; the world's cool-down ends too.
  if (const auto kill = readRequest<CdRequests::CG_KILL_CD_TIME>(frame))
    clearsMoveCoolDown(m_live.world, std::get<0>(*kill), std::get<1>(*kill));
  if (const auto mail = readRequest<MailRequests::CG_SEND_MAIL>(frame)) {
    const auto& [receiverId, receiverName, title, text] = *mail;
    if (const Account* other = otherPlayer(receiverId, receiverName)) answerMail(*other, title);
  }
  if (const auto taken = readRequest<MailRequests::CG_GET_MAIL_ATTACHMENT>(frame)) takeAttachment(std::get<0>(*taken));
  if (const auto chat = readRequest<ChatRequests::CG_CHAT_MSG>(frame)) {
    const auto& [scope, targetName, targetId, senderName, senderId, text, gm] = *chat;
    if (const Account* other = otherPlayer(targetId, targetName)) {
      if (!other->chatAnswer.empty())
        m_chatAnswers.push_back({scope, other->human.playerId, other->human.name, senderId, senderName,
                                 other->chatAnswer});
    } else if (targetId == 0 && targetName.empty()) {
      // A line to everyone (or to the guild) gets one answer in its scope.
      if (const Account* listener = listenerOf(scope))
        m_chatAnswers.push_back({scope, listener->human.playerId, listener->human.name, 0, std::string(),
                                 listener->chatAnswer});
    }
  }
  const std::string missing = missingData(frame);
  if (!missing.empty()) m_log(named(frame.id) + ": not played: no data for " + missing);
  if (upgrade) chargeUpgrade(std::get<0>(*upgrade));
  // A hire, rank-up, research or batch the server grants is paid first.
  Price price;
  if (armyPrice(frame, m_live, price) && pay(m_game, m_live, m_game.config().human.resources, price)) syncWallet();
}

// Another account of the book, standing for the player of that id or name.
const Account* PlayableServer::otherPlayer(long long id, const std::string& name) const {
  for (const auto& [key, account] : m_accounts) {
    if (&account == m_account || account.roles.empty()) continue;
    if ((id != 0 && account.human.playerId == id) || (!name.empty() && account.human.name == name)) return &account;
  }
  return nullptr;
}

// A mail's attachments, while they can still be taken, join the bag's
// stacks of their templates.
void PlayableServer::takeAttachment(const std::string& uuid) {
  auto mail = m_live.chat.mails.find(uuid);
  if (mail == m_live.chat.mails.end() || !mail->second.attachmentValid) return;
  for (const CommonItem& item : mail->second.attachments) {
    const short bag = item.bag == 0 ? short{1} : item.bag;
    std::vector<CommonItem>& held = m_live.items.bags[bag];
    auto stack = std::find_if(held.begin(), held.end(),
                              [&item](const CommonItem& each) { return each.templateId == item.templateId; });
    if (stack == held.end()) {
      held.push_back(item);
      held.back().bag = bag;
      held.back().uuid = uuid + "-" + std::to_string(item.templateId);
    } else {
      const int sum = stack->count + item.count;
      stack->count = static_cast<int16_t>(std::min<int>(std::numeric_limits<int16_t>::max(), sum));
    }
  }
  m_log("attachment of " + shown(uuid) + " put in the bag");
}

// The other players who greet the world chat as the player comes in.
void PlayableServer::greetPlayer() {
  for (const Account* other : otherPlayers()) {
    if (!other->chatGreeting.empty())
      m_chatAnswers.push_back({kChatScopeAll, other->human.playerId, other->human.name, 0, std::string(),
                               other->chatGreeting});
  }
}

// The other players with a role, in the book's order.
std::vector<const Account*> PlayableServer::otherPlayers() const {
  std::vector<const Account*> others;
  for (const Account& listed : m_book.accounts) {
    auto it = m_accounts.find(listed.name);
    if (it != m_accounts.end() && &it->second != m_account && !it->second.roles.empty()) others.push_back(&it->second);
  }
  return others;
}

// Who answers a line to everyone: the first other player of the book with
// an answer; for a guild line, the first of them in the player's guild.
const Account* PlayableServer::listenerOf(int scope) const {
  const bool guildLine = scope == kChatScopeGuild;
  if (guildLine && m_live.guild.own.guildId == 0) return nullptr;
  for (const Account* other : otherPlayers()) {
    if (other->chatAnswer.empty()) continue;
    if (!guildLine) return other;
    for (const GuildMemberData& member : m_live.guild.members)
      if (member.playerId == other->human.playerId) return other;
  }
  return nullptr;
}

// The other player's scripted answer lands in the player's box, where the
// next mail list finds it.
void PlayableServer::answerMail(const Account& from, const std::string& title) {
  if (from.mailAnswer.empty()) return;
  ChatServerState& chat = m_live.chat;
  MailListInfoData line;
  line.uuid = "answer-" + std::to_string(++m_answers);
  line.title = "Re: " + title;
  line.text2 = from.human.name;
  line.timeText = "Just now";
  line.status = kUnreadMail;
  MailInfoData mail;
  mail.uuid = line.uuid;
  // The reading window shows the sender under receiverText and replies to value2.
  mail.value2 = from.human.playerId;
  mail.receiverText = from.human.name;
  mail.senderText = from.human.name;
  mail.content = from.mailAnswer;
  // Newest first, as the box lists them.
  std::vector<MailListInfoData>& box = chat.mailLists[kPlayerMailType];
  box.insert(box.begin(), line);
  chat.mails[line.uuid] = mail;
  m_log("mail answered by " + shown(from.human.name));
}

void PlayableServer::sendChatAnswers() {
  for (const ChatAnswer& a : m_chatAnswers) {
    reply<&ChatHandler::GC_CHAT_MSG>(m_game, a.scope, short{0}, a.fromId, a.fromName, a.toId, a.text, 0LL, a.toName,
                                     m_live.chat.nowMs);
    m_log("chat answered by " + shown(a.fromName));
  }
  m_chatAnswers.clear();
}

// A report that holds against the battle sent wins three stars and the
// world's rewards; any other loses. The result goes out as the answer.
void PlayableServer::judge(const std::vector<unsigned char>& bytes) {
  BattleServerState& battle = m_live.battle;
  const std::string report = unscrambleReport(battle.battleId, std::string(bytes.begin(), bytes.end()));
  const std::vector<std::string> problems = checkReport(battle, report);
  m_live.lastBattleWon = problems.empty();
  if (!m_live.lastBattleWon) {
    m_log("battle report refused: " + problems.front());
    battle.result = "{\"win\":0,\"star\":0,\"res_reward\":[],\"items_reward\":[]}";
    return;
  }
  std::string rewards;
  for (const auto& [id, count] : m_live.battleRewards)
    rewards += (rewards.empty() ? "" : ",") + std::string("{\"id\":") + std::to_string(id) +
               ",\"count\":" + std::to_string(count) + "}";
  battle.result = "{\"win\":1,\"star\":3,\"res_reward\":[" + rewards + "],\"items_reward\":[]}";
}

// What a reply would need and the world does not hold, for the requests
// whose answer is then empty or a refusal; "" when it holds it.
std::string PlayableServer::missingData(const Frame& frame) const {
  if (const auto check = readRequest<SoldierRequests::CG_ARRAY_CHECK>(frame)) {
    const int index = std::get<0>(*check);
    for (const ArrayInfoData& array : m_live.army.arrays)
      if (array.index == index) return std::string();
    return "formation " + std::to_string(index);
  }
  if (frame.id == TechRequests::CG_TECH_LIST::kId && m_live.army.techs.empty()) return "technologies (an empty list)";
  if (const auto air = readRequest<SoldierRequests::CG_AIR_FORCE_UPGRADE>(frame)) {
    const int id = std::get<0>(*air);
    const auto* borne = AirBorneTemplate::Instance();
    const auto* plane = AirPlaneTemplate::Instance();
    if ((!borne || !borne->get(id)) && (!plane || !plane->get(id))) return "air unit " + std::to_string(id);
  }
  return std::string();
}

void PlayableServer::onReply(const Frame& frame) {
  std::string detail;
  switch (frame.id) {
    case ReplyId<&PlayerHandler::GC_PLAYER_LOGIN>::kId: case ReplyId<&PlayerHandler::GC_CREATE_ROLE>::kId: case ReplyId<&PlayerHandler::GC_SELECT_ROLE>::kId: case ReplyId<&PlayerHandler::GC_NOTIFY_EXCEPTION>::kId:
      detail = resultOf(frame);
      break;
    case ReplyId<&PlayerHandler::GC_ROLE_LIST>::kId:
      detail = std::to_string(m_game.config().roles.size()) + " roles, index " +
               std::to_string(m_game.config().roleIndex);
      break;
    case ReplyId<&PlayerHandler::GC_SCENE_INFO>::kId:
      detail = std::to_string(m_game.config().scenes.size()) + " scenes";
      break;
    case ReplyId<&BuildingHandler::GC_SHOW_BUILDING_LIST>::kId:
      detail = std::to_string(m_live.city.buildings.size()) + " buildings";
      break;
    case ReplyId<&BuildingHandler::GC_BUILDING_UPDATE>::kId: {
      ByteArray in;
      readRequest(frame, in);
      WireReader reader(in);
      BuildingInfoData building;
      if (reader.read(building))
        detail = "building " + std::to_string(building.buildingType) + " " + shown(building.name) + " at level " +
                 std::to_string(building.level);
      break;
    }
    case ReplyId<&PetHandler::GC_PET_LIST>::kId:
      detail = std::to_string(m_live.city.pets.size()) + " officers";
      break;
    case ReplyId<&SoldierHandler::GC_SOLDIER_LIST>::kId:
      detail = std::to_string(m_live.army.soldiers.size()) + " soldier kinds";
      break;
    case ReplyId<&HumanHandler::GC_PROPERTY_CHANGED_NUMBER>::kId: {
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
    case ReplyId<&ChargeHandler::GC_CHARGE_REQUEST>::kId:
      // Nothing of the order is shown.
      rememberOrder(frame);
      detail = "its fields are not shown";
      break;
    case ReplyId<&BattleHandler::GC_BATTLE_RESULT>::kId:
      // A won battle's rewards land in the resources, after its result.
      detail = m_live.lastBattleWon ? "won" : "lost";
      if (m_live.lastBattleWon) {
        creditRewards(m_live.battleRewards);
        countBattleWon(m_live.quests);
      }
      break;
    case ReplyId<&QuestHandler::GC_REMOVE_QUEST>::kId: {
      // A claimed quest's currencies land in the resources.
      std::vector<std::pair<int, int>> currencies;
      for (const QuestBonusData& bonus : m_live.quests.claimedBonuses)
        if (bonus.kind == kQuestBonusCurrency) currencies.emplace_back(bonus.id, bonus.count);
      m_live.quests.claimedBonuses.clear();
      creditRewards(currencies);
      break;
    }
    case ReplyId<&SceneHandler::GC_CITY_MOVE_IN>::kId:
      // The move into the new city took its food and oil.
      for (const WorldCityInfoData& city : m_live.world.scene.cities)
        if (city.cityId == m_live.world.scene.self.cityId)
          creditRewards({{kFoodResource, -city.moveInFood}, {kOilResource, -city.moveInOil}});
      break;
    case ReplyId<&ExpeditionHandler::GC_EXPEDITION_TAKE_BONUS>::kId:
      // The expedition box's gold.
      creditRewards({{kGoldResource, m_live.missions.bonusGold}});
      break;
    case ReplyId<&HumanHandler::GC_HUMAN_DETAIL_INFO>::kId:
      detail = "level " + std::to_string(m_game.config().human.level);
      break;
    case ReplyId<&PlayerHandler::GC_ENTER_SCENE>::kId:
      greetPlayer();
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
  for (const BuildingInfoData& building : m_live.city.buildings) {
    if (building.buildingType != type) continue;
    if (building.level >= m_live.city.maxLevel) return;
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
  const int before = m_live.store.diamonds;
  if (!creditOrder(m_game, m_live.store, product)) return false;
  syncWallet();
  m_game.config().human.vipLevel = static_cast<int16_t>(m_live.store.vipLevel);
  m_log("payment notice: order paid, " + std::to_string(m_live.store.diamonds - before) + " diamonds and VIP level " +
        std::to_string(m_live.store.vipLevel) + " (" + std::to_string(m_live.store.vipPoints) + " points) credited");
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
  std::string unread;
  const bool parsed = plat::readJson(json, std::get<0>(*values), unread);
  const std::string platform = std::get<3>(*values);
  const std::string version = std::get<2>(*values);
  const std::string about = ", platform " + shown(platform) + ", version " + shown(version);
  const std::string uname = stringMember(json, "uname");
  const std::string sdkUser = stringMember(json, "molvex_user_id");
  Account* found = nullptr;
  std::string refusal;
  if (!parsed || !json.IsObject()) {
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
  // What the account holds now stays its own for its next login.
  if (m_account) {
    syncWallet();
    m_account->human = m_game.config().human;
    m_saved[m_account->name] = m_live;
  }
  m_account = nullptr;
  GameServerConfig& config = m_game.config();
  config.roles.clear();
  config.selectResult = 0;
  config.selectMessage.clear();
  config.scenes.clear();
  config.human = HumanInfoData();
  config.properties.clear();
  m_live = PlayerWorld();
  m_orders.clear();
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
  auto saved = m_saved.find(account.name);
  if (saved != m_saved.end()) {
    m_live = saved->second;
  } else {
    startWorld(account);
  }
  // The world map's attack tokens are the world's, which buying them changes.
  config.human.attackTokens = m_live.world.attackTokens;
  config.human.attackTokenMax = m_live.world.attackTokenMax;
  m_syncedDiamonds = m_live.store.diamonds = m_live.hud.diamonds =
      config.human.resources.size() > 1 ? config.human.resources[1] : 0;
  m_syncedTokens = m_live.hud.tokens = config.human.tokens;
}

// The world an account starts with on its first login: the book's.
void PlayableServer::startWorld(const Account& account) {
  m_live = account.world;
  m_live.city.buildings = account.buildings;
  m_live.city.pets = account.officers;
  m_live.army.soldiers = account.soldiers;
  m_live.army.research = account.research;
  // The technologies the book names come at their levels from the tables.
  techsFromTable(m_live.army.techs);
  m_live.store.grades = account.grades;
  m_live.store.vipLevels = account.vipLevels;
  m_live.store.vipPoints = account.vipPoints;
  m_live.store.vipLevel = account.human.vipLevel;
  m_live.store.playerId = account.human.playerId;
  m_live.items.playerId = account.human.playerId;
  m_live.world.playerId = account.human.playerId;
  m_live.world.playerName = account.human.name;
  // The city's time queues carry the move queue's slot.
  m_live.world.pushMoveQueue = false;
  for (const KeyValuePairIntData& p : account.properties) {
    if (p.key == kPropFirstTopUp && p.value != 0) m_live.store.firstChargeState = 0;
    if (p.key == kPropConsumeConfirm) m_live.hud.consumeConfirm = p.value != 0;
  }
  m_live.hud.notices = account.notices;
}

}  // namespace zarn::loopback
