// The game server a person runs against the client (zarn_server): the
// server list and the publisher's payment notices ("POST /pay") over HTTP
// and the game on its own port, all on 127.0.0.1, playing the accounts of
// an account book. A payment notice credits only an order this server
// issued to the player logged in, once. Every request and reply is one
// line of its log; the login text, its password or token and the device
// identifiers never are. Single-threaded: run() or step() drive it.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tools/loopback/AccountBook.h"
#include "tools/loopback/GuideReplies.h"
#include "tools/loopback/LoopbackGameServer.h"
#include "tools/loopback/PlayerWorld.h"
#include "tools/loopback/ServerListHttp.h"

namespace zarn::loopback {

class PlayableServer {
public:
  using Log = std::function<void(const std::string&)>;

  PlayableServer(AccountBook book, Log log);
  PlayableServer(const PlayableServer&) = delete;
  PlayableServer& operator=(const PlayableServer&) = delete;

  // Listens on both ports (0: one the system picks); false with a reason.
  bool start(unsigned short gamePort, unsigned short httpPort, std::string& error);
  unsigned short gamePort() const { return m_game.port(); }
  unsigned short httpPort() const { return m_http.port(); }

  // Serves a waiting server-list request, takes a new game client (it
  // replaces the current one) and answers what the client sent, waiting
  // at most timeoutMs.
  void step(int timeoutMs);
  // Steps until `seconds` passed or stop() holds.
  void run(double seconds, const std::function<bool()>& stop);

  LoopbackGameServer& game() { return m_game; }
  // The account the last accepted login chose; null before.
  const Account* account() const { return m_account; }
  // What the account logged in holds now; every reply reads and changes
  // it, and it stays the account's while the server runs.
  const PlayerWorld& world() const { return m_live; }
  const StoreServerState& store() const { return m_live.store; }
  const CityServerState& hud() const { return m_live.hud; }

  // Where the stand-in SDK posts a paid order.
  static constexpr const char* kNotifyPath = "/pay";

private:
  void installFamilies();
  void advanceClocks();
  void syncMoveQueue();
  // {resource id, count} into the resources, a negative count a cost;
  // pushed to the client (707).
  void creditRewards(const std::vector<std::pair<int, int>>& rewards);
  void startWorld(const Account& account);
  void onRequest(const Frame& frame);
  std::string missingData(const Frame& frame) const;
  void judge(const std::vector<unsigned char>& bytes);
  const Account* otherPlayer(long long id, const std::string& name) const;
  std::vector<const Account*> otherPlayers() const;
  const Account* listenerOf(int scope) const;
  void greetPlayer();
  void takeAttachment(const std::string& uuid);
  void answerMail(const Account& from, const std::string& title);
  void sendChatAnswers();
  void onReply(const Frame& frame);
  void onLogin(const Frame& frame);
  void chargeUpgrade(short type);
  void rememberOrder(const Frame& frame);
  // One wallet: whichever reply family changed the diamonds or tokens
  // since the last call, its value is the player's, and all take it.
  void syncWallet();
  bool onPaymentNotice(const std::string& form);
  void useAccount(Account& account);
  void refuseLogin(const std::string& why);
  void forgetAccount();

  std::map<std::string, Account> m_accounts;  // by name; created roles stay
  AccountBook m_book;
  Log m_log;
  LoopbackGameServer m_game;
  ServerListHttp m_http;
  // The account logged in, and what each account that left held, by name.
  PlayerWorld m_live;
  std::map<std::string, PlayerWorld> m_saved;
  int m_syncedDiamonds = 0;
  int m_syncedTokens = 0;
  // Orders sent (3456) and not yet paid: order id -> product id, signature.
  std::map<std::string, std::pair<std::string, std::string>> m_orders;
  int m_orderCount = 0;
  GuideServerState m_guide;
  Account* m_account = nullptr;
  bool m_connected = false;
  // The other players' chat lines (answers after the line they answer,
  // greetings after the entered scene), sent once the requests are served.
  struct ChatAnswer {
    int scope = 0;
    long long fromId = 0;
    std::string fromName;
    long long toId = 0;
    std::string toName;
    std::string text;
  };
  std::vector<ChatAnswer> m_chatAnswers;
  int m_answers = 0;
  std::chrono::steady_clock::time_point m_lastTick = std::chrono::steady_clock::now();
};

}  // namespace zarn::loopback
