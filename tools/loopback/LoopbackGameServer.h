// A game server on 127.0.0.1 that speaks the handshake and the login road,
// for end-to-end tests of the client: it answers each request as its
// configuration says, encodes records with the client's own wire
// descriptions and keeps every frame it received (LoopbackServer does).
// Single-threaded like its base: the test pumps it between client polls.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "data/BaseData.h"
#include "data/PlayerRecords.h"
#include "net/ByteArray.h"
#include "net/protocol/Wire.h"
#include "tools/loopback/LoopbackServer.h"

namespace zarn::loopback {

class LoopbackGameServer;

struct GameServerConfig {
  // 602: result above 0 refuses the login with the message.
  int loginResult = 0;
  std::string loginMessage;
  // 605: the roles and the index the client should pick.
  std::vector<RoleInfoData> roles;
  int roleIndex = 0;
  // 606 adds a role with this id and the requested name, then answers 607.
  long long createdRoleId = 0x1001;
  // 609: result above 0 refuses the selection.
  int selectResult = 0;
  std::string selectMessage;
  // Sent on 612, in this order: 613, 701, 707 (when pairs exist), 616.
  std::vector<SceneInfoData> scenes;
  HumanInfoData human;
  std::vector<KeyValuePairIntData> properties;
  // When set, 618 with this code and message answers the login instead.
  bool exceptionOnLogin = false;
  int exceptionCode = 0;
  std::string exceptionMessage;
  // Runs after the player's records and before 616, for what the client
  // should hold when it enters the scene.
  std::function<void(LoopbackGameServer&)> beforeEnterScene;
};

class LoopbackGameServer {
public:
  explicit LoopbackGameServer(GameServerConfig config = GameServerConfig());
  LoopbackGameServer(const LoopbackGameServer&) = delete;
  LoopbackGameServer& operator=(const LoopbackGameServer&) = delete;

  GameServerConfig& config() { return m_config; }
  LoopbackServer& frames() { return m_server; }

  bool listen(unsigned short port = 0) { return m_server.listen(8, 0, port); }
  unsigned short port() const { return m_server.port(); }
  bool accept(int timeoutMs) { return m_server.accept(timeoutMs); }
  // Reads and answers what arrived, waiting at most timeoutMs.
  std::size_t pump(int timeoutMs) { return m_server.pump(timeoutMs); }

  // Every request id received, in order.
  std::vector<short> receivedIds() const;
  // The name of the last 606.
  const std::string& createdName() const { return m_createdName; }
  // False once a reply could not be written.
  bool sendsOk() const { return m_sendsOk; }

  // Each family's replies install themselves here (see the *Replies files),
  // so the login road above stays as it is. A later handler for an id
  // replaces the earlier one; the login road's ids cannot be taken.
  using RequestHandler = std::function<void(const Frame&, LoopbackGameServer&)>;
  void on(short requestId, RequestHandler handler);
  // The same for a request of the client's families (XxxRequests::NAME):
  // the handler takes the server and the request's values, or the server
  // alone; a body that does not hold the values is not answered.
  template <typename Request, typename Handler>
  void on(Handler handler);

  // Sees each request before it is answered (it may change the
  // configuration) and each reply as it is written.
  using Observer = std::function<void(const Frame&, LoopbackGameServer&)>;
  void setRequestObserver(Observer observer) { m_requestObserver = std::move(observer); }
  void setReplyObserver(Observer observer) { m_replyObserver = std::move(observer); }

  void send(short id, const std::string& body);

private:
  void answer(const Frame& frame);

  GameServerConfig m_config;
  LoopbackServer m_server;
  std::string m_createdName;
  bool m_sendsOk = true;
  std::map<short, RequestHandler> m_handlers;
  Observer m_requestObserver;
  Observer m_replyObserver;
};

// Fills `in` with the request's body, ready for the client's wire readers.
void readRequest(const Frame& frame, ByteArray& in);
// A reply body as the frame writer takes it.
std::string bytesOf(const ByteArray& body);

// A reply whose body is the values in the client's own wire form.
template <typename... Values>
void replyWith(LoopbackGameServer& server, short id, const Values&... values) {
  ByteArray body;
  (writeWire(body, values), ...);
  server.send(id, bytesOf(body));
}

// The request's values as the client's description of it reads them;
// nothing for another id or a body that does not hold them.
template <typename Request>
std::optional<typename Request::Args> readRequest(const Frame& frame) {
  if (frame.id != Request::kId) return std::nullopt;
  ByteArray in;
  readRequest(frame, in);
  WireReader reader(in);
  typename Request::Args values{};
  if (!reader.read(values)) return std::nullopt;
  return values;
}

// Whether a handler takes the request's values or only the server. Decided
// on the tuple's types rather than inside the generic lambda that unpacks
// them: clang instantiates both branches of an if constexpr there.
template <typename Handler, typename Args>
struct TakesRequestValues;
template <typename Handler, typename... Values>
struct TakesRequestValues<Handler, std::tuple<Values...>>
    : std::is_invocable<const Handler&, LoopbackGameServer&, Values&...> {};

template <typename Request, typename Handler>
void LoopbackGameServer::on(Handler handler) {
  on(Request::kId, [handler](const Frame& frame, LoopbackGameServer& server) {
    std::optional<typename Request::Args> values = readRequest<Request>(frame);
    if (!values) return;
    if constexpr (TakesRequestValues<Handler, typename Request::Args>::value) {
      std::apply([&](auto&... each) { handler(server, each...); }, *values);
    } else {
      handler(server);
    }
  });
}

}  // namespace zarn::loopback
