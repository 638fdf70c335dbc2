// The game server a person runs against the client (zarn_server): the
// server list over HTTP and the game on its own port, both on 127.0.0.1,
// playing the accounts of an account book. Every request and reply is one
// line of its log; the login text, its password or token and the device
// identifiers never are. Single-threaded: run() or step() drive it.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "tools/loopback/AccountBook.h"
#include "tools/loopback/BuildingReplies.h"
#include "tools/loopback/LoopbackGameServer.h"
#include "tools/loopback/OfficerReplies.h"
#include "tools/loopback/ServerListHttp.h"
#include "tools/loopback/SoldierReplies.h"
#include "tools/loopback/TechReplies.h"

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

private:
  void onRequest(const Frame& frame);
  void onReply(const Frame& frame);
  void onLogin(const Frame& frame);
  void useAccount(Account& account);
  void refuseLogin(const std::string& why);
  void forgetAccount();

  std::map<std::string, Account> m_accounts;  // by name; created roles stay
  AccountBook m_book;
  Log m_log;
  LoopbackGameServer m_game;
  ServerListHttp m_http;
  BuildingServerState m_city;
  SoldierServerState m_army;
  TechServerState m_tech;
  OfficerServerState m_officers;
  Account* m_account = nullptr;
  bool m_connected = false;
};

}  // namespace zarn::loopback
