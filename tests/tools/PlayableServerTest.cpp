// The game server a person runs, in-process on ports the system picks: the
// server list it serves over HTTP, and the login road played by the
// client's real transport and handlers for each kind of account, with a
// log that shows every step but none of the login's secrets.
#include "support/TestPaths.h"
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/DesktopSdkHost.h"
#include "app/SdkHost.h"
#include "core/GameConfig.h"
#include "data/ChargeModel.h"
#include "data/GuideModel.h"
#include "data/PlayerModel.h"
#include "data/VipModel.h"
#include "data/template/EconomyTemplates.h"
#include "net/protocol/GameServerFixture.h"
#include "net/protocol/ActivityCGMessage.h"
#include "net/protocol/BattleCGMessage.h"
#include "net/protocol/CdCGMessage.h"
#include "net/protocol/BoxCGMessage.h"
#include "net/protocol/BuildingCGMessage.h"
#include "net/protocol/ChatCGMessage.h"
#include "data/ChatRecords.h"
#include "data/MailRecords.h"
#include "net/protocol/ExpeditionCGMessage.h"
#include "net/protocol/GuildCGMessage.h"
#include "net/protocol/CommonCGMessage.h"
#include "net/protocol/ItemCGMessage.h"
#include "net/protocol/MailCGMessage.h"
#include "net/protocol/MissionCGMessage.h"
#include "net/protocol/PetCGMessage.h"
#include "net/protocol/ShopmallCGMessage.h"
#include "net/protocol/SoldierCGMessage.h"
#include "net/protocol/TechCGMessage.h"
#include "net/protocol/HumanCGMessage.h"
#include "net/protocol/PlayerCGMessage.h"
#include "net/protocol/QuestCGMessage.h"
#include "net/protocol/SceneCGMessage.h"
#include "net/protocol/PrizeCGMessage.h"
#include "net/protocol/VipCGMessage.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "support/RecordingSdkHost.h"
#include "tools/loopback/AccountBook.h"
#include "tools/loopback/BattleReplies.h"
#include "tools/loopback/PlayableServer.h"

namespace zarn {
namespace {

using loopback::AccountBook;
using loopback::PlayableServer;
using loopback::PlayerWorld;
using test::EventRecorder;

// The tests assert this book's numbers, so a change here moves their sums. The second resource row
// is index 1, the diamonds, so rex starts with getResource(1) == 40. The grade sells 60 with a
// later gift of 30, the VIP levels begin at 0 and 100 points, and the tutorial starts at ids 1 and
// 2. newbie has no role and takes its first id from newRoleId; busy passes the login and is turned
// away when its role is selected.
const char* const kBook = R"(<?xml version="1.0"?>
<gameServer serverId="7" serverName="Harbour" serverState="2" clientVersion="1.0.0">
  <account name="rex" password="s3cret-pass" sdkUser="10001">
    <role id="8193" name="Rex"/>
    <human playerId="8193" name="Rex" level="12" allianceId="1" tokens="3" tokenMax="20">
      <resource amount="0"/><resource amount="40"/>
    </human>
    <scene id="1"/><scene id="4"/>
    <building type="1" level="5" name="Headquarters"/>
    <officer id="1" template="101" level="3"/>
    <soldier uuid="1" template="10101" count="40" level="1"/>
    <grade product="com.game.d60" title="60 Diamonds" price="0.99" diamonds="60" bonus="30"/>
    <vip level="1" points="0"/><vip level="2" points="100"/>
    <guide progress='{"ids":[1,2]}'/>
    <notice key="n1" title="Maintenance" time="1700000000000">Back at noon.</notice>
  </account>
  <account name="newbie" password="" newRoleId="8194">
    <human level="1"/>
    <building type="1" level="1"/>
  </account>
  <account name="busy" password="" selectResult="1" selectMessage="full">
    <role id="8195" name="Waiting"/>
  </account>
</gameServer>)";

// What no log line may hold.
const char* const kSecrets[] = {"s3cret-pass", "tok-8f3a", "GUID-77", "MAC-88", "IMEI-99"};
// Nor, of a login, any of these: the account name, the role name, the
// player and role id, the SDK user id.
const char* const kIdentifiers[] = {"rex", "Rex", "8193", "10001"};

// One blocking GET against 127.0.0.1:port; the whole answer, or "".
std::string httpGet(unsigned short port, const std::string& request) {
  // A failing step falls through to the close and the return, so the caller gets an empty string
  // and its status comparison fails, instead of an exception inside the thread this runs on.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  // The address and the port are stored in network byte order; the caller passes the port in host
  // order.
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  std::string answer;
  // A read that waits three seconds gives up with -1 and ends the loop below. This bounds the
  // callers' join() when the server is no longer stepped before it has answered.
  timeval wait{3, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait));
  // MSG_NOSIGNAL turns a write to a closed peer into an error return; without it SIGPIPE could end
  // the whole test process. A short send counts as a failure, so no answer is read for half a
  // request.
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
      ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
    // Reading goes on until the peer closes (0) or a read fails or times out (-1); Content-Length
    // is not looked at. If the server kept the connection open, the call would take the whole
    // timeout but still return the bytes it had.
    char chunk[4096];
    ssize_t n;
    while ((n = ::recv(fd, chunk, sizeof(chunk), 0)) > 0) answer.append(chunk, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return answer;
}

// Server and client share the test's thread: the server moves only while someone calls step() on
// it, so a wait for a reply has to step it, which play() does. What the server logs lands in one
// vector, and most waits are for a line to appear there.
class PlayableServerTest : public test::GameServerTest {
protected:
  // The base fixture is set up first. A fatal failure in SetUp makes gtest skip the test body, so
  // no test runs on a book that did not parse.
  void SetUp() override {
    GameServerTest::SetUp();
    std::string error;
    ASSERT_TRUE(loopback::parseAccountBook(kBook, book, error)) << error;
  }

  // The log callback captures the fixture, so the server must not outlive it; the tests keep it in
  // a local pointer that is gone before the fixture is. The server is built from the book as it
  // stands now, so a test that wants another world has to parse it before this call.
  std::unique_ptr<PlayableServer> startServer() {
    auto server = std::make_unique<PlayableServer>(book, [this](const std::string& line) { log.push_back(line); });
    std::string error;
    // Port 0 lets the system pick free ports, which keeps parallel runs apart; gamePort() and
    // httpPort() tell them afterwards. EXPECT is used because an ASSERT cannot return from a
    // function that returns a value.
    EXPECT_TRUE(server->start(0, 0, error)) << error;
    return server;
  }

  // The client's polls and the server's steps in turn until done() holds.
  bool play(PlayableServer& server, const std::function<bool()>& done) {
    // The steady clock is used because a change of the wall clock cannot stretch or cut the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    // The condition is looked at before the deadline, so one that came true in the last round
    // still counts. It is also looked at before the first step: a condition that already holds
    // returns at once, which is why callers clear the log or the recorded calls before an act they
    // wait on.
    while (true) {
      // Collecting comes before the check because some conditions read ui.calls.
      ui.collect();
      if (done()) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
      // The server goes first, so a request sent before this round can be handled and its reply
      // read by the transport in the same round. Both calls must come back soon, since neither
      // side moves while the other holds the thread.
      server.step(2);
      transport.processMsg();
    }
  }

  // An ASSERT in here returns only from this helper, not from the test. Callers therefore wrap it
  // in ASSERT_NO_FATAL_FAILURE, or they would go on with a dead connection.
  void connectAndShake(PlayableServer& server) {
    transport.setIP("127.0.0.1");
    transport.setPort(server.gamePort());
    // This can succeed although the server is not being stepped: the kernel completes a TCP
    // connection to a listening socket by itself, and the server picks it up in a later step.
    ASSERT_TRUE(transport.connect());
    // From here on the transport is polled in turn with the server on one thread. A blocking read
    // would wait for a reply that the server gets no chance to send.
    transport.setNonBlocking(true);
    transport.handshake();
    ASSERT_TRUE(play(server, [&] { return transport.isHandshakeDone(); }));
  }

  // Sends the login and returns; the caller waits for the outcome with play(). The device strings
  // are the ones listed in kSecrets, so changing one here without the other would leave the log
  // check looking for text that was never sent.
  static void logIn(const std::string& loginText) {
    PlayerCGMessage::CG_PLAYER_LOGIN(loginText, "en", "1.0.0", "pc", "desk", "12", "GUID-77", "MAC-88", "IMEI-99",
                                     "", "wifi", 0, "", "", "", "1.0.0.0", "1.0.0.0", "zarn-local", 1);
  }

  // The index of the first log line that starts with the text; -1 for none.
  int logIndex(const std::string& start) const {
    // The comparison is a prefix match: a line shorter than the text does not match, and an empty
    // text matches the first line. Only the first hit counts, so two results can be compared for
    // order. A missing line gives -1, so such a comparison should also check for >= 0 on the side
    // expected to be smaller.
    for (std::size_t i = 0; i < log.size(); ++i)
      if (log[i].compare(0, start.size(), start) == 0) return static_cast<int>(i);
    return -1;
  }

  // Looks through the lines since the last clear and passes on an empty log, so it proves
  // something only beside checks that find the expected lines. It covers kSecrets, not
  // kIdentifiers.
  void expectNoSecretLogged() const {
    for (const std::string& line : log)
      for (const char* secret : kSecrets) EXPECT_EQ(line.find(secret), std::string::npos) << line;
  }

  // A request on the HTTP port from another thread while the server steps;
  // the whole answer.
  std::string postFromAside(PlayableServer& server, const std::string& request) {
    // httpGet blocks until it has its answer, and the answer needs this thread to step the server.
    // Called directly, it would sit out its read timeout and return nothing, hence the second
    // thread.
    std::atomic<bool> done{false};
    std::string answer;
    std::thread client([&] {
      // The answer is filled before the atomic flag is set, and the caller reads it after join(),
      // so the plain string is not touched by two threads at once.
      answer = httpGet(server.httpPort(), request);
      done = true;
    });
    // A timeout here is recorded but does not leave the function: destroying a thread that was not
    // joined ends the process.
    EXPECT_TRUE(play(server, [&] { return done.load(); }));
    client.join();
    return answer;
  }
  // The content length is counted from the body, so a forged field of another length still makes a
  // well-formed request. For id "a", sign "b" and product "c" the body is
  // "order=a&sign=b&product=c", 24 bytes. The values go in without percent-encoding, so they must
  // not contain characters such as & that a form would need encoded.
  static std::string paymentNotice(const std::string& id, const std::string& sign, const std::string& product) {
    const std::string body = "order=" + id + "&sign=" + sign + "&product=" + product;
    return "POST /pay HTTP/1.1\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
  }
  // The order of a purchase, as the SDK is handed it: id, name, signature,
  // price, count, notify text, product, SDK user.
  std::vector<std::string> orderOfPurchase(PlayableServer& server, ChargeModel& charge) {
    // The recorder is created before the purchase, so the SDK call that the server's order leads
    // to lands in sdk.calls. It lives for this function only.
    test::RecordingSdkHost sdk;
    EXPECT_TRUE(charge.requestCharge("com.game.d60"));
    EXPECT_TRUE(play(server, [&] { return !sdk.calls.empty(); }));
    // An empty order tells the caller that no SDK call came. Returning early keeps sdk.calls[0]
    // from being read on an empty list, and callers assert the field count before they index.
    std::vector<std::string> order;
    if (sdk.calls.empty()) return order;
    // Cuts four characters off the front and one off the end, then splits the rest at '|'. A call
    // recorded as "abc(x|y)" has 8 characters; three are kept from index 4, "x|y", which gives two
    // fields. An empty field in the middle is kept, but an empty one at the very end would be
    // lost, so the count would come out one short.
    std::stringstream fields(sdk.calls[0].substr(4, sdk.calls[0].size() - 5));
    for (std::string field; std::getline(fields, field, '|');) order.push_back(field);
    return order;
  }

  // Read by startServer(), so it has to be final before the server is made.
  AccountBook book;
  // Filled by the server's callback on the thread that steps it. Clear it before an act whose log
  // line may already be there from an earlier one.
  std::vector<std::string> log;
  // The player as the client knows it. Comparing it with server->world() or server->store() shows
  // whether a change reached both sides.
  PlayerModel player;
};

// The server list is plain HTTP and needs no game connection. Both requests run one after the
// other on a second thread while this one steps the server.
TEST_F(PlayableServerTest, ServesTheServerListPointingAtItsGamePort) {
  auto server = startServer();
  std::atomic<bool> done{false};
  std::string answer;
  std::string refused;
  std::thread client([&] {
    answer = httpGet(server->httpPort(), "GET /serverlist.xml HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    refused = httpGet(server->httpPort(), "POST / HTTP/1.1\r\nContent-Length: 0\r\n\r\n");
    done = true;
  });
  // The server is stepped directly rather than through play(), because the transport is not
  // connected here. Nothing between the start of the thread and its join may return early, so the
  // checks on the answers wait until after it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done && std::chrono::steady_clock::now() < deadline) server->step(5);
  client.join();

  // The lengths are those of the compared texts: 15 characters for the status line with OK, 12 for
  // version and code alone.
  ASSERT_EQ(answer.compare(0, 15, "HTTP/1.1 200 OK"), 0) << answer;
  EXPECT_EQ(refused.compare(0, 12, "HTTP/1.1 405"), 0) << refused;
  // The body begins after the blank line that ends the headers, four bytes past the position
  // found.
  const std::size_t body = answer.find("\r\n\r\n");
  ASSERT_NE(body, std::string::npos);
  tinyxml2::XMLDocument doc;
  ASSERT_EQ(doc.Parse(answer.c_str() + body + 4), tinyxml2::XML_SUCCESS);
  const tinyxml2::XMLElement* app = doc.RootElement()->FirstChildElement("appMap")->FirstChildElement("App");
  ASSERT_NE(app, nullptr);
  // The attribute is spelled "lastestVersion" in the served document; its value is the book's
  // clientVersion.
  EXPECT_STREQ(app->Attribute("lastestVersion"), "1.0.0");
  // The default is true, so a missing attribute fails this check too instead of passing as false.
  // The "suggested" check below works the same way.
  EXPECT_FALSE(app->BoolAttribute("forceUpdate", true));
  const tinyxml2::XMLElement* entry = doc.RootElement()->FirstChildElement("servers")->FirstChildElement("Server");
  ASSERT_NE(entry, nullptr);
  EXPECT_STREQ(entry->Attribute("id"), "7");
  EXPECT_STREQ(entry->Attribute("serverName"), "Harbour");
  EXPECT_STREQ(entry->Attribute("serverIp"), "127.0.0.1");
  // The port was picked by the system at start, so this shows that the list is built from the
  // running server and not from the book.
  EXPECT_EQ(entry->IntAttribute("serverPort"), server->gamePort());
  EXPECT_EQ(entry->IntAttribute("serverState"), 2);
  EXPECT_FALSE(entry->BoolAttribute("suggested", true));
  EXPECT_EQ(entry->NextSiblingElement(), nullptr);
  EXPECT_GE(logIndex("http: \"GET /serverlist.xml HTTP/1.1\" -> 200"), 0);
}

// One player, two kinds of login: the first matches the account's name and password, the second
// its sdkUser. Both must lead to the same requests and the same records.
TEST_F(PlayableServerTest, ReturningPlayersEnterTheCityByTestAndSdkLogin) {
  const char* const logins[] = {
      R"({"uname":"rex","upass":"s3cret-pass"})",
      R"({"channel":"desktop","molvex_user_id":"10001","token":"tok-8f3a","nickname":"Rex"})",
  };
  // Each login gets its own server and client log, so the request list and the log lines of one
  // turn cannot satisfy the checks of the other.
  for (const char* login : logins) {
    SCOPED_TRACE(login);
    log.clear();
    plat::LogCapture clientLog;
    auto server = startServer();
    // The recorder has to exist before the login goes out, or the event could pass unseen.
    EventRecorder entered({kEventEnterScene});
    ASSERT_NO_FATAL_FAILURE(connectAndShake(*server));
    logIn(login);
    ASSERT_TRUE(play(*server, [&] { return !entered.seen.empty(); }));
    // The exact sequence matters. The test itself sends nothing but the handshake and the login,
    // 509 and 601; the role list, the role selection and the entry, 604, 608 and 612, are sent by
    // the client's own handlers as replies arrive.
    EXPECT_EQ(server->game().receivedIds(), (std::vector<short>{509, 601, 604, 608, 612}));
    EXPECT_EQ(player.getHuman().name, "Rex");
    EXPECT_EQ(player.getHuman().level, 12);
    EXPECT_EQ(player.getSceneDatas().size(), 2u);
    // The city reaches the client before the scene is entered, so the
    // function-open data see the buildings.
    const int buildings = logIndex("-> 802 buildings: 1 buildings");
    EXPECT_GE(buildings, 0);
    EXPECT_GE(logIndex("-> 952 officers: 1 officers"), 0);
    EXPECT_GE(logIndex("-> 3272 soldiers: 1 soldier kinds"), 0);
    EXPECT_GE(logIndex("<- 608 select role"), 0);
    // A missing 616 line would give -1 and fail here as well, so this covers both its presence and
    // its order.
    EXPECT_LT(buildings, logIndex("-> 616 enter scene"));
    EXPECT_GE(logIndex("-> 602 login: result 0"), 0);
    EXPECT_GE(logIndex("-> 605 role list: 1 roles, index 0"), 0);
    expectNoSecretLogged();
    // Both sides are searched for the identifiers: the client's captured log and the server's
    // lines.
    std::vector<std::string> lines = clientLog.lines();
    lines.insert(lines.end(), log.begin(), log.end());
    for (const std::string& line : lines)
      for (const char* id : kIdentifiers) EXPECT_EQ(line.find(id), std::string::npos) << line;

    // The keep-alive's ping is answered with the server's time.
    transport.cgPing();
    // The wait is on the server's own log, so it ends once the pong is written there; what the
    // client does with it is not looked at.
    ASSERT_TRUE(play(*server, [&] { return logIndex("-> 507 ping") >= 0; }));
    EXPECT_GE(logIndex("<- 508 ping"), 0);
    // The next turn connects the same transport again, to a new server on another port.
    transport.disconnect();
  }
}

TEST_F(PlayableServerTest, ANewPlayerCreatesItsRoleAndEntersWithIt) {
  auto server = startServer();
  // One recorder for both outcomes keeps their order: first the missing role, later the entry.
  EventRecorder events({kEventNoRole, kEventEnterScene});
  ASSERT_NO_FATAL_FAILURE(connectAndShake(*server));
  logIn(R"({"uname":"newbie","upass":""})");
  ASSERT_TRUE(play(*server, [&] { return !events.seen.empty(); }));
  // Exactly one event: the client has stopped at the empty role list and waits for a role to be
  // made.
  EXPECT_EQ(events.seen, std::vector<std::string>{"100100"});

  PlayerCGMessage::CG_CREATE_ROLE("Nova", 2, 5);
  ASSERT_TRUE(play(*server, [&] { return events.seen.size() == 2; }));
  // The creation, 606, makes the client ask for the role list a second time, 604, and from there
  // it follows the road of a returning player, 608 and 612.
  EXPECT_EQ(server->game().receivedIds(), (std::vector<short>{509, 601, 604, 606, 604, 608, 612}));
  EXPECT_EQ(player.getHuman().name, "Nova");
  EXPECT_EQ(player.getHuman().allianceId, 2);
  EXPECT_EQ(player.getHuman().flagId, 5);
  // The id is the account's newRoleId, not one the client chose.
  EXPECT_EQ(player.getHuman().playerId, 8194);
  EXPECT_GE(logIndex("<- 606 create role: camp 2, flag 5"), 0);
  transport.disconnect();

  // The role stays while the server runs: the next login selects it.
  EventRecorder again({kEventNoRole, kEventEnterScene});
  ASSERT_NO_FATAL_FAILURE(connectAndShake(*server));
  logIn(R"({"uname":"newbie","upass":""})");
  ASSERT_TRUE(play(*server, [&] { return !again.seen.empty(); }));
  // Just the entry this time. A "no role" event in front of it would mean the server had forgotten
  // the role made on the first connection.
  EXPECT_EQ(again.seen, std::vector<std::string>{"616"});
}

// Each row pairs a login with the logged reason and with the requests the server may have seen.
// The list ends where the road was cut, which shows that the client does not press on after a
// refusal.
TEST_F(PlayableServerTest, RefusalsNameTheirReason) {
  struct Case {
    std::string login;
    const char* logLine;
    std::vector<short> requests;
  };
  // Nested as deep as the login's field holds: read without recursion.
  const std::string deep = std::string(16000, '[') + std::string(16000, ']');
  // Six rows fail at the login and stop at 601. The last one has a valid login but a selectResult
  // of 1, so it also shows 604 and 608, and the book's own selectMessage comes back as the reason.
  // The two bracket texts are 32,000 characters each.
  const Case cases[] = {
      {R"({"uname":"rex","upass":"wrong"})", "-> 602 login: result 1, \"wrong password\"", {509, 601}},
      {R"({"uname":"nobody","upass":""})", "-> 602 login: result 1, \"unknown account\"", {509, 601}},
      {R"({"molvex_user_id":"10001","token":""})", "-> 602 login: result 1, \"no token\"", {509, 601}},
      {"not json", "-> 602 login: result 1, \"bad login text\"", {509, 601}},
      {deep, "-> 602 login: result 1, \"bad login text\"", {509, 601}},
      {std::string(32000, '{'), "-> 602 login: result 1, \"bad login text\"", {509, 601}},
      {R"({"uname":"busy","upass":""})", "-> 609 select role: result 1, \"full\"", {509, 601, 604, 608}},
  };
  for (const Case& c : cases) {
    // The long texts are cut to 40 characters to keep a failure readable.
    SCOPED_TRACE(c.login.substr(0, 40));
    log.clear();
    // The wait below ends at the first recorded UI call; one left from the row before would end it
    // at once.
    ui.calls.clear();
    auto server = startServer();
    ASSERT_NO_FATAL_FAILURE(connectAndShake(*server));
    logIn(c.login);
    ASSERT_TRUE(play(*server, [&] { return !ui.calls.empty(); }));
    // One step more than needed, so a request the client might still have sent after the refusal
    // would reach the server and show in the list compared next.
    server->step(20);
    EXPECT_EQ(server->game().receivedIds(), c.requests);
    EXPECT_GE(logIndex(c.logLine), 0);
    expectNoSecretLogged();
    transport.disconnect();
  }
}

// The server stays up between connections and has just served rex. What must not happen is that a
// later connection is answered from the account of the one before it.
TEST_F(PlayableServerTest, AClientThatDidNotLogInGetsNoAccountsRecords) {
  auto server = startServer();
  EventRecorder entered({kEventEnterScene});
  ASSERT_NO_FATAL_FAILURE(connectAndShake(*server));
  logIn(R"({"uname":"rex","upass":"s3cret-pass"})");
  ASSERT_TRUE(play(*server, [&] { return !entered.seen.empty(); }));
  transport.disconnect();

  // A second client asks for the road's replies without a login, then
  // after a refused one.
  for (const char* login : {"", R"({"uname":"rex","upass":"wrong"})"}) {
    SCOPED_TRACE(login);
    log.clear();
    ASSERT_NO_FATAL_FAILURE(connectAndShake(*server));
    // The empty text stands for no login at all; the other for one whose password is wrong.
    if (*login) {
      logIn(login);
      ASSERT_TRUE(play(*server, [&] { return logIndex("-> 602") >= 0; }));
      // After the refusal the client connects anew without a handshake, so the entry request below
      // travels on a link that has no login of its own.
      ASSERT_TRUE(transport.connect());
      transport.setNonBlocking(true);
    }
    // Sent by hand, since the client's handlers would not ask for it without a selected role.
    PlayerCGMessage::CG_ENTER_GAME();
    ASSERT_TRUE(play(*server, [&] { return logIndex("-> 616") >= 0; }));
    // The request is answered, but with empty records. With rex's account still attached these
    // lines would show 2 scenes, level 12 and 1 building.
    EXPECT_GE(logIndex("-> 613 scene records: 0 scenes"), 0);
    EXPECT_GE(logIndex("-> 701 player record: level 0"), 0);
    EXPECT_GE(logIndex("-> 802 buildings: 0 buildings"), 0);
    transport.disconnect();
  }
}

// The stand-in SDK pays the way a publisher would: it posts the order to
// the notify address, the server's HTTP port, and the server credits it
// on the game link. Only an order it issued, with its signature and
// product, is credited, and only once.
TEST_F(PlayableServerTest, APaymentNoticeOnItsHttpPortCreditsAnOrderItIssuedOnce) {
  auto server = startServer();
  GameConfig config;
  ChargeModel charge;
  EventRecorder entered({kEventEnterScene});
  ASSERT_NO_FATAL_FAILURE(connectAndShake(*server));
  logIn(R"({"uname":"rex","upass":"s3cret-pass"})");
  ASSERT_TRUE(play(*server, [&] { return !entered.seen.empty(); }));
  // The sums further down, 160 and 250, start from this 40, so the test stops here if the records
  // did not arrive as expected.
  ASSERT_EQ(player.getResource(1), 40);
  config.saveSDKLoginInfo("tok-8f3a", "Rex", "10001", "desktop", "desktop", "10001");

  // The whole road: the purchase, the order, the stand-in's notice, the credit.
  {
    // The account file carries the notify address, and the port in it is known only once the
    // server has started. The enclosing block closes the stream, so the file is on disk in full
    // before the host that uses it is created.
    std::ofstream account(testWorld.scratch / DesktopSdkHost::accountFileName());
    account << "<account userId=\"10001\" notifyUrl=\"http://127.0.0.1:" << server->httpPort()
            << PlayableServer::kNotifyPath << "\"/>";
  }
  DesktopSdkHost desktop;
  // The pointer registered here refers to a local object and has to be taken back before that goes
  // out of scope, as is done further down.
  setLocalSdkHost(&desktop);
  ASSERT_TRUE(charge.requestCharge("com.game.d60"));
  // 60 bought and, on the grade's first purchase, 60 given.
  ASSERT_TRUE(play(*server, [&] {
    // The queued main-thread work is run inside the wait, so whatever the payment posts there from
    // elsewhere gets its turn while the server is being stepped.
    plat::drainMainThreadQueue();
    return player.getResource(1) == 160;
  }));
  EXPECT_TRUE(player.getHuman().firstChargeDone);
  // Level 1 begins at 0 points and level 2 at 100, so 60 points are still level 1.
  EXPECT_EQ(player.getHuman().vipLevel, 1);
  // Only the 60 bought diamonds count as points. The 60 given ones raise the balance but not the
  // VIP level.
  EXPECT_EQ(server->store().vipPoints, 60);
  EXPECT_EQ(server->store().credited, 1);

  // A second order, its fields read off the SDK call, posted by hand.
  const std::vector<std::string> order = orderOfPurchase(*server, charge);
  // Guards the indexing below: fields 0, 2 and 6 are the order's id, signature and product.
  ASSERT_EQ(order.size(), 8u);
  const auto notice = &paymentNotice;
  // The order of the rows matters. The first three each change one field of a valid notice and are
  // refused without using the order up, because the fourth, with all fields right, is still
  // accepted; the fifth repeats it and is refused as paid. The last two test the request itself: a
  // declared length of 99999 with no body is answered with 400 instead of being waited for, and an
  // unknown path gets 405.
  const struct {
    std::string request;
    const char* status;
  } posts[] = {
      {notice(order[0], "forged", order[6]), "HTTP/1.1 400"},
      {notice(order[0], order[2], "com.game.d300"), "HTTP/1.1 400"},
      {notice("order-9-com.game.d60", order[2], order[6]), "HTTP/1.1 400"},
      {notice(order[0], order[2], order[6]), "HTTP/1.1 200"},
      {notice(order[0], order[2], order[6]), "HTTP/1.1 400"},  // paid already
      {"POST /pay HTTP/1.1\r\nContent-Length: 99999\r\n\r\n", "HTTP/1.1 400"},
      {"POST /other HTTP/1.1\r\nContent-Length: 0\r\n\r\n", "HTTP/1.1 405"},
  };
  for (const auto& post : posts) {
    SCOPED_TRACE(post.request);
    const std::string answer = postFromAside(*server, post.request);
    EXPECT_EQ(answer.compare(0, 12, post.status), 0) << answer;
  }
  // The grade's gift is 30 once it was bought; 120 points reach VIP 2.
  ASSERT_TRUE(play(*server, [&] { return player.getResource(1) == 250; }));
  // Two credits from seven posts and the earlier purchase: none of the refused ones was counted.
  EXPECT_EQ(server->store().credited, 2);
  // 60 points from each purchase make 120, past the 100 that level 2 asks for. The level has its
  // own wait because it may reach the client later than the diamonds.
  ASSERT_TRUE(play(*server, [&] { return player.getHuman().vipLevel == 2; }));
  EXPECT_EQ(server->store().vipPoints, 120);
  // No property carries the points: the VIP info answers them, with what
  // the next level still wants.
  VipModel vip;
  VipCGMessage::CG_VIP_INFO();
  ASSERT_TRUE(play(*server, [&] { return vip.getVipLevelInfos().size() == 2; }));
  EXPECT_EQ(vip.vipPoints, 120);
  EXPECT_EQ(vip.barValue, 0) << "VIP 2 is the top";

  // Unregisters the local host before it is destroyed, so nothing keeps a dangling pointer to it.
  setLocalSdkHost(nullptr);
  for (const std::string& line : log) {
    // The order's id and signature together are what a valid notice is made of, so they count as
    // secrets here, as does the SDK user id.
    for (const std::string& secret : {order[0], order[2], std::string("10001")})
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
  }
  EXPECT_GE(logIndex("payment notice refused: no such order waits"), 0);
  transport.disconnect();
}

// The diamonds a token purchase spends are gone for the top-up credited
// after it: the reply families share one wallet. The account's notices
// answer the notice window.
TEST_F(PlayableServerTest, TokensTopUpsAndNoticesPlayOnOneAccount) {
  auto server = startServer();
  GameConfig config;
  ChargeModel charge;
  EventRecorder entered({kEventEnterScene});
  // Registered before the entry, well ahead of the request that it waits for at the end.
  EventRecorder notices({kEventGameNotice});
  ASSERT_NO_FATAL_FAILURE(connectAndShake(*server));
  logIn(R"({"uname":"rex","upass":"s3cret-pass"})");
  ASSERT_TRUE(play(*server, [&] { return !entered.seen.empty(); }));
  config.saveSDKLoginInfo("tok-8f3a", "Rex", "10001", "desktop", "desktop", "10001");
  ASSERT_EQ(player.getHuman().tokens, 3);
  // A purchase gives 5 tokens for 10 diamonds: 3 become 8, and 40 diamonds become 30.
  HumanCGMessage::CG_BUY_TOKEN();
  ASSERT_TRUE(play(*server, [&] { return player.getHuman().tokens == 8; }));
  EXPECT_EQ(player.getResource(1), 30);
  const std::vector<std::string> order = orderOfPurchase(*server, charge);
  ASSERT_EQ(order.size(), 8u);
  EXPECT_EQ(postFromAside(*server, paymentNotice(order[0], order[2], order[6])).compare(0, 12, "HTTP/1.1 200"), 0);
  // Waits for any change and not for the right sum, so a wrong sum is reported with its value by
  // the next line instead of as a timeout.
  ASSERT_TRUE(play(*server, [&] { return player.getResource(1) != 30; }));
  EXPECT_EQ(player.getResource(1), 150) << "30 left, 60 bought, 60 given";
  // Spent again after the credit: 10 of the 150.
  HumanCGMessage::CG_BUY_TOKEN();
  ASSERT_TRUE(play(*server, [&] { return player.getHuman().tokens == 13; }));
  // 30 + 120 - 10. Had the payment been credited to a purse of its own that still held the first
  // 40, the balance would have come out at 160 after the credit instead of 150.
  EXPECT_EQ(player.getResource(1), 140);

  CommonCGMessage::CG_GAME_NOTICE();
  ASSERT_TRUE(play(*server, [&] { return !notices.seen.empty(); }));
  // The notice is checked where the server keeps it. Its title is an attribute in the book, its
  // content the text of the element.
  ASSERT_EQ(server->hud().notices.size(), 1u);
  EXPECT_EQ(server->hud().notices[0].title, "Maintenance");
  EXPECT_EQ(server->hud().notices[0].content, "Back at noon.");
  EXPECT_GE(logIndex("-> 519 game notices"), 0);
  transport.disconnect();
}

// The tutorial's progress comes from the account and what the client saves
// stays with it for the next login while the server runs.
TEST_F(PlayableServerTest, TheTutorialProgressIsTheAccountsAndKeepsWhatTheClientSaves) {
  auto server = startServer();
  GuideModel guides;
  // The first pass expects what the book holds, the second what the first one saved. Both run on
  // one server, with a new connection and a new login each time.
  for (const std::vector<int32_t>& expected : {std::vector<int32_t>{1, 2}, std::vector<int32_t>{1, 2, 3}}) {
    EventRecorder entered({kEventEnterScene});
    EventRecorder loaded({kEventLoadNewbieGuideData});
    ASSERT_NO_FATAL_FAILURE(connectAndShake(*server));
    logIn(R"({"uname":"rex","upass":"s3cret-pass"})");
    ASSERT_TRUE(play(*server, [&] { return !entered.seen.empty(); }));
    HumanCGMessage::CG_LOAD_NEWBIE_GUIDE_DATA();
    ASSERT_TRUE(play(*server, [&] { return !loaded.seen.empty(); }));
    EXPECT_EQ(guides.finishedGuideIds, expected);
    HumanCGMessage::CG_SAVE_NEWBIE_GUIDE_DATA(R"({"ids":[1,2,3]})");
    // Waits until the server has taken the save, as a disconnect before that could lose it.
    ASSERT_TRUE(play(*server, [&] { return logIndex("-> 724 tutorial progress saved") >= 0; }));
    // Without this the second pass would find the first pass's "saved" line and not wait for its
    // own.
    log.clear();
    transport.disconnect();
  }
  // The file is never written.
  EXPECT_EQ(book.accounts[0].guideProgress, R"({"ids":[1,2]})");
}

// A player with a world past its records, and another player who answers.
const char* const kWorldBook = R"(<?xml version="1.0"?>
<gameServer>
  <account name="rex" password="">
    <role id="8193" name="Rex"/>
    <human playerId="8193" name="Rex" level="12">
      <resource amount="0"/><resource amount="500"/><resource amount="0"/><resource amount="1000"/>
    </human>
    <building type="1" level="5" name="Headquarters"/>
    <shop>
      <mall id="1" name="Speed-up" itemId="20001" itemCount="1" priceResId="1" price="20" remainingStock="-1"
            purchaseLimit="5"/>
    </shop>
    <campaign>
      <map mapId="1" open="true"/>
      <mapDetail mapId="1"><cities cityId="11" open="true"/></mapDetail>
      <enemies city="11"><npc npcId="1101" attemptsLeft="5" attackAllowed="true" attackLimit="5"/></enemies>
    </campaign>
    <battle id="13">
      <info>{"id":13,"type":1}</info>
      <reward res="3" amount="250"/>
    </battle>
    <social><player playerId="8196" name="Greta"/></social>
  </account>
  <account name="greta" password="">
    <role id="8196" name="Greta"/>
    <human playerId="8196" name="Greta" level="14"/>
    <answers mail="Thanks, see you at the river." chat="On my way."/>
  </account>
</gameServer>)";

// Adds scripted play on top of the login: a list of acts run on one server, where each act may
// rely on what the earlier ones left behind.
class PlayableWorldTest : public PlayableServerTest {
protected:
  // The base has already parsed its own book into the member; the world's book is parsed over it
  // before any server is made.
  void SetUp() override {
    PlayableServerTest::SetUp();
    std::string error;
    ASSERT_TRUE(loopback::parseAccountBook(kWorldBook, book, error)) << error;
  }

  // The empty password fits the world books. The base fixture's book gives rex a password, so this
  // helper would be refused there.
  void enterAsRex(PlayableServer& server) {
    EventRecorder entered({kEventEnterScene});
    ASSERT_NO_FATAL_FAILURE(connectAndShake(server));
    logIn(R"({"uname":"rex","upass":""})");
    ASSERT_TRUE(play(server, [&] { return !entered.seen.empty(); }));
  }
  // True at once if such a line is already in the log, so clear it before the act that should
  // produce a new one.
  bool logged(PlayableServer& server, const std::string& start) {
    return play(server, [&] { return logIndex(start) >= 0; });
  }

  // An act, the log line that ends it, and what the server then holds.
  struct Case {
    const char* name;
    std::function<void()> act;
    // A prefix of a log line, not the whole line. "-> " marks what the server sent and "<- " what
    // it received; the second serves where a refusal has no reply worth waiting for.
    const char* answered;
    // May be null when the answer alone is the point or a later act does the checking. It looks at
    // the server's state, because the client may not have read the reply yet.
    std::function<void(const PlayableServer&)> check;
  };
  // The acts run in list order on one server, so moving or removing one changes the numbers that
  // the later ones expect.
  void playCases(PlayableServer& server, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      // Neighbouring acts often wait for the same line; without the clear the second would end on
      // the first one's answer.
      log.clear();
      c.act();
      // A missing answer stops the whole list, since the acts after it would start from a state
      // they were not written for.
      ASSERT_TRUE(logged(server, c.answered));
      if (c.check) c.check(server);
    }
  }

  // A report of a battle without armies, as the client scrambles it.
  static std::vector<unsigned char> reportOf(int battleId, const std::string& text) {
    // The server's unscrambling is applied to plain text to obtain the scrambled form, which works
    // only as long as the operation is its own inverse. The battle id takes part in it, so it must
    // be the id of the battle being fought.
    const std::string bytes = loopback::unscrambleReport(battleId, text);
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
  }
  // Goes round the CG_ builders, which cannot produce a broken body: the id and the raw bytes are
  // framed as they are and handed to the transport.
  static void sendRaw(short id, const std::string& body) {
    const std::string bytes = loopback::makeFrame(id, body);
    ByteArray frame;
    frame.writeData(bytes.data(), static_cast<unsigned>(bytes.size()));
    MsgManager::Instance()->sendMsg(frame);
  }
};

// What one reply changes, the next one reads, and a new login of the same
// account finds it again.
TEST_F(PlayableWorldTest, StateCarriesFromOneReplyToTheNext) {
  // A report the server accepts: it names the running battle, 13, and carries empty loss lists,
  // since no army was sent.
  const std::string holds = R"({"id":13,"losses":[],"lossesD":[],"detail":{"atk_count":[],"def_count":[]}})";
  const std::vector<Case> cases = {
      {"buy then bag", [] { ShopmallCGMessage::CG_BUY_SHOPMALL_ITEM(1, 2); }, "-> 1251",
       [](const PlayableServer& s) {
         // Bag 1 is created by the purchase; the book gives this player no bag. Two purchases of
         // an item with count 1 make one stack of 2, and the mall row counts both towards its
         // limit of 5.
         const auto& bag = s.world().items.bags.at(1);
         ASSERT_EQ(bag.size(), 1u);
         EXPECT_EQ(bag[0].templateId, 20001);
         EXPECT_EQ(bag[0].count, 2);
         EXPECT_EQ(s.world().store.mall[0].boughtCount, 2);
       }},
      {"bag after the purchase", [] { ItemCGMessage::CG_REQ_BAGINFO(1, 0); }, "-> 1255", nullptr},
      {"hire then list", [] { PetCGMessage::CG_HIRE_PET(102); }, "-> 953",
       [](const PlayableServer& s) {
         // The book lists no officer, so the one found here is the hired one.
         ASSERT_EQ(s.world().city.pets.size(), 1u);
         EXPECT_EQ(s.world().city.pets[0].templateId, 102);
       }},
      {"list after the hire", [] { PetCGMessage::CG_PET_LIST(); }, "-> 952 officers: 1 officers", nullptr},
      {"attack starts a battle", [] { MissionCGMessage::CG_MISSION_ATTACK(1101); }, "-> 4051",
       [](const PlayableServer& s) { EXPECT_EQ(s.world().missions.attackedNpcs, std::vector<int>{1101}); }},
      {"a report that holds wins the rewards", [&] { BattleCGMessage::CG_BATTLE_END(reportOf(13, holds)); },
       "-> 4054 battle result: won",
       [](const PlayableServer& s) {
         // The book's reward row, res 3 and amount 250, comes back in the result under the names
         // id and count.
         EXPECT_NE(s.world().battle.result.find(R"("res_reward":[{"id":3,"count":250}])"), std::string::npos);
         EXPECT_TRUE(s.world().lastBattleWon);
       }},
      {"a report that does not hold loses", [] { BattleCGMessage::CG_BATTLE_END(reportOf(13, R"({"id":99})")); },
       "-> 4054 battle result: lost",
       [](const PlayableServer& s) { EXPECT_FALSE(s.world().lastBattleWon); }},
      {"mail to another player", [] { MailCGMessage::CG_SEND_MAIL(8196, "Greta", "Crossing", "Meet at dawn"); },
       "-> 1357",
       [](const PlayableServer& s) {
         // Tab 1 holds one mail, the answer and not the one that was sent. Its text is the mail
         // answer in greta's own account.
         const auto& box = s.world().chat.mailLists.at(1);
         ASSERT_EQ(box.size(), 1u);
         EXPECT_EQ(box[0].title, "Re: Crossing");
         EXPECT_EQ(s.world().chat.mails.at(box[0].uuid).content, "Thanks, see you at the river.");
       }},
      {"the answer in the private list", [] { MailCGMessage::CG_MAIL_LIST(1); }, "-> 1352", nullptr},
      {"a chat line to another player", [] { ChatCGMessage::CG_CHAT_MSG(3, "Greta", 8196, "Rex", 8193, "Hi", false); },
       "-> 1054", nullptr},
  };
  auto server = startServer();
  ASSERT_NO_FATAL_FAILURE(enterAsRex(*server));
  ASSERT_NO_FATAL_FAILURE(playCases(*server, cases));
  // The line's echo, then the other player's answer.
  ASSERT_TRUE(play(*server, [&] {
    // The last act ended at the first 1054 line and nothing has cleared the log since, so the echo
    // is still there to be counted with the answer.
    return std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("-> 1054", 0) == 0; }) == 2;
  }));
  // The resources the win brought: on the client and kept by the server.
  EXPECT_EQ(player.getResource(3), 1250);
  // 500 - 2 * 20 = 460. The gold above is 1000 + 250: the win paid once and the losing report paid
  // nothing.
  EXPECT_EQ(player.getResource(1), 460) << "two speed-ups at 20 diamonds";
  transport.disconnect();

  // The same account again: its bag, officer, mail and resources stayed.
  log.clear();
  // The same server is entered again, so the client's values now come from the new login's records
  // and not from the replies that changed them before.
  ASSERT_NO_FATAL_FAILURE(enterAsRex(*server));
  EXPECT_EQ(player.getResource(3), 1250);
  EXPECT_EQ(player.getResource(1), 460);
  EXPECT_EQ(server->world().items.bags.at(1).size(), 1u);
  EXPECT_EQ(server->world().city.pets.size(), 1u);
  EXPECT_EQ(server->world().chat.mailLists.at(1).size(), 1u);
  transport.disconnect();
}

// A player in a guild with a waiting applicant, and the two other players
// that answer: Greta on the world chat and in the mail, Tomas, a member, in
// the guild's chat.
const char* const kSocialBook = R"(<?xml version="1.0"?>
<gameServer>
  <account name="rex" password="">
    <role id="8193" name="Rex"/>
    <human playerId="8193" name="Rex" level="12" guildId="501" guildName="Wolves">
      <resource amount="0"/><resource amount="150"/>
    </human>
    <guildState acceptApplications="false">
      <guild guildId="501" guildName="Wolves" leaderName="Rex" level="3"/>
      <own guildId="501" guildName="Wolves" notice="Hold." leaderId="8193" leaderName="Rex" level="3" position="1"/>
      <member playerId="8193" name="Rex" position="1"/>
      <member playerId="8197" name="Tomas" position="7"/>
      <applicant playerId="8196" name="Greta"/>
    </guildState>
    <social>
      <player playerId="8196" name="Greta"/>
      <mail type="4" uuid="m-1" title="Supplies" content="In the bag." attachmentValid="true" attachmentMark="true">
        <attachments bag="1" uuid="i-1" templateId="20001" count="2"/>
      </mail>
    </social>
  </account>
  <account name="greta" password="">
    <role id="8196" name="Greta"/>
    <human playerId="8196" name="Greta" level="14"/>
    <answers mail="Thanks." chat="On my way." greeting="Raid tonight?"/>
  </account>
  <account name="tomas" password="">
    <role id="8197" name="Tomas"/>
    <human playerId="8197" name="Tomas" level="11"/>
    <answers mail="Got it." chat="Ready."/>
  </account>
</gameServer>)";

// The social families over one world: what the guild, chat and mail
// replies change, the next reply reads; the other players answer in the
// scope they were spoken to.
TEST_F(PlayableWorldTest, SocialStateCarriesFromOneReplyToTheNext) {
  std::string error;
  // Starts from an empty book, so no account of the fixture's world remains beside the three of
  // this one.
  book = AccountBook();
  ASSERT_TRUE(loopback::parseAccountBook(kSocialBook, book, error)) << error;
  // Hides the fixture's Case inside this test. The two are different types, so playCases() cannot
  // take this list and its loop is written out at the end.
  struct Case {
    const char* name;
    std::function<void()> act;
    const char* answered;  // the log line that ends the act
    std::function<void(const PlayableServer&)> check;
  };
  // Searches the server's member list by player id; an empty list gives false.
  const auto hasMember = [](const PlayableServer& s, long long id) {
    const auto& members = s.world().guild.members;
    return std::any_of(members.begin(), members.end(), [id](const GuildMemberData& m) { return m.playerId == id; });
  };
  const std::vector<Case> cases = {
      {"a new notice comes back in the panel", [] { GuildCGMessage::CG_MODIFY_GUILD_DESC("Hold the bridge."); },
       "-> 1869", [](const PlayableServer& s) { EXPECT_EQ(s.world().guild.own.notice, "Hold the bridge."); }},
      {"a guild line by a member of the guild", [] {
         // Only Tomas can answer here: he is in the guild, while Greta is still an applicant.
         // Letting her in comes after this act for that reason.
         ChatCGMessage::CG_CHAT_MSG(kChatScopeGuild, "", 0, "Rex", 8193, "Donate!", false);
       },
       "chat answered by \"Tomas\"", nullptr},
      {"an applicant let in is a member", [] { GuildCGMessage::CG_GUILD_APPLICANT_AGREE(8196); }, "-> 1873",
       [&](const PlayableServer& s) {
         // Agreeing moves the applicant from one list to the other, so both ends are checked.
         EXPECT_TRUE(hasMember(s, 8196));
         EXPECT_TRUE(s.world().guild.applicants.empty());
       }},
      {"a world line is answered by the first other player", [] {
         ChatCGMessage::CG_CHAT_MSG(kChatScopeAll, "", 0, "Rex", 8193, "Anyone?", false);
       },
       "chat answered by \"Greta\"", nullptr},
      {"an attachment taken is no longer offered", [] { MailCGMessage::CG_GET_MAIL_ATTACHMENT("m-1"); }, "<- 1354",
       [](const PlayableServer& s) {
         // The wait is for the request's own line. That is enough because play() looks at the log
         // between steps, so the step that logged the request has returned by the time this runs.
         EXPECT_FALSE(s.world().chat.mails.at("m-1").attachmentValid);
         const auto& bag = s.world().items.bags.at(1);
         ASSERT_EQ(bag.size(), 1u) << "in the bag";
         EXPECT_EQ(bag[0].templateId, 20001);
         EXPECT_EQ(bag[0].count, 2);
       }},
      {"an attachment is taken once", [] { MailCGMessage::CG_GET_MAIL_ATTACHMENT("m-1"); }, "<- 1354",
       [](const PlayableServer& s) { EXPECT_EQ(s.world().items.bags.at(1)[0].count, 2); }},
      {"a mail's answer lands on top of the private tab, unread", [] {
         // The id is 0, so the name alone has to lead to Greta. The sender id of 8196 in the
         // answer shows that it did.
         MailCGMessage::CG_SEND_MAIL(0, "Greta", "Bridge", "Come.");
       },
       "-> 1357",
       [](const PlayableServer& s) {
         const auto& box = s.world().chat.mailLists.at(kMailType1);
         ASSERT_FALSE(box.empty());
         EXPECT_EQ(box.front().title, "Re: Bridge");
         EXPECT_EQ(box.front().status, 1);
         const MailInfoData& mail = s.world().chat.mails.at(box.front().uuid);
         EXPECT_EQ(mail.value2, 8196) << "a reply goes back to her";
         EXPECT_EQ(mail.receiverText, "Greta");
       }},
      {"a guild left drops its members", [] { GuildCGMessage::CG_GUILD_QUIT(); }, "-> 1889",
       [&](const PlayableServer& s) {
         // A guild id of 0 means the player is in no guild.
         EXPECT_EQ(s.world().guild.own.guildId, 0);
         EXPECT_TRUE(s.world().guild.members.empty());
       }},
      {"nobody answers a guild line without a guild", [] {
         ChatCGMessage::CG_CHAT_MSG(kChatScopeGuild, "", 0, "Rex", 8193, "Hello?", false);
       },
       "-> 1054",
       // An answer goes out in the same step as the echo.
       [this](const PlayableServer&) { EXPECT_LT(logIndex("chat answered"), 0); }},
      {"a created guild is the player's and in the list", [] { GuildCGMessage::CG_CREATE_GUILD("Hawks", true); },
       "-> 1852",
       [&](const PlayableServer& s) {
         // Founding takes 100 of the 150 diamonds. The founder is a member of the new guild, and
         // nobody from the guild that was left comes along.
         EXPECT_EQ(s.world().guild.own.guildName, "Hawks");
         EXPECT_TRUE(hasMember(s, 8193));
         EXPECT_FALSE(hasMember(s, 8197));
         EXPECT_EQ(s.world().store.diamonds, 50) << "founding costs 100 diamonds";
       }},
      {"and found by its name", [] { GuildCGMessage::CG_QUERY_GUILD_BY_NAME("Hawk"); }, "-> 1860",
       [](const PlayableServer& s) { EXPECT_EQ(s.world().guild.guilds.back().guildName, "Hawks"); }},
      {"a second founding it cannot pay is refused", [] {
         // Leaving first makes the lack of diamonds the thing being tested: a player still in a
         // guild might be turned away for that. 50 are left and a founding costs 100, so the guild
         // id and the purse must stay as they are.
         GuildCGMessage::CG_GUILD_QUIT();
         GuildCGMessage::CG_CREATE_GUILD("Owls", true);
       },
       "<- 1851",
       [](const PlayableServer& s) {
         EXPECT_EQ(s.world().guild.own.guildId, 0);
         EXPECT_EQ(s.world().store.diamonds, 50);
       }},
  };
  auto server = startServer();
  ASSERT_NO_FATAL_FAILURE(enterAsRex(*server));
  // Greta greets the world chat as the player comes in.
  ASSERT_TRUE(logged(*server, "chat answered by \"Greta\""));
  // The greeting has been waited for before the first clear. A late one would be taken for the
  // answer to the world line, as both are logged with the same text.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    c.act();
    ASSERT_TRUE(logged(*server, c.answered));
    if (c.check) c.check(*server);
  }
  transport.disconnect();
}

// The store's world: what is bought, drawn, claimed or collected is paid
// from the purse it names and lands in the bag, and the spend switch makes
// the mall ask first.
const char* const kStoreBook = R"(<?xml version="1.0"?>
<gameServer>
  <account name="rex" password="">
    <role id="8193" name="Rex"/>
    <human playerId="8193" name="Rex" level="12">
      <resource amount="0"/><resource amount="500"/><resource amount="0"/><resource amount="3000"/>
    </human>
    <vip level="1" points="0" reward="40001"/>
    <shop>
      <mall id="1" name="Speed-up" itemId="20001" itemCount="1" priceResId="1" price="20" remainingStock="-1"
            purchaseLimit="5"/>
      <mystical id="1" itemId="30001" itemCount="5" priceResId="3" price="2000" buyable="true"/>
      <gacha key1="2" key2="1" price="0"/>
      <gacha key1="2" key2="3" price="720"/>
      <kindGives kind="2"><gives key="30001" value="10"/></kindGives>
    </shop>
    <vipState><shopItem id="1" value2="2" cost="60"/></vipState>
    <activities>
      <activity activityId="3" name="Level up" badge="true"/>
      <goals activity="3"><goal destId="1" destState="1"><bonusList kind="1" id="3" count="1000"/></goal></goals>
      <giftCode code="WELCOME"><gives key="20001" value="2"/></giftCode>
    </activities>
    <prizes><prize prizeId="7" name="Season"><items key="10001" value="1"/></prize></prizes>
  </account>
</gameServer>)";

// Adds up the item over all bags and stacks, so a check does not depend on which bag a reward went
// to. An item that is not held gives 0.
int heldOf(const PlayableServer& s, int templateId) {
  int count = 0;
  for (const auto& [bag, items] : s.world().items.bags)
    for (const CommonItem& item : items)
      if (item.templateId == templateId) count += item.count;
  return count;
}

TEST_F(PlayableWorldTest, StorePurchasesDrawsAndClaimsLandInTheBag) {
  std::string error;
  ASSERT_TRUE(loopback::parseAccountBook(kStoreBook, book, error)) << error;
  // Diamonds go 500, 480 after the mall purchase and 420 after the VIP offer; gold goes 3000, 1000
  // after the mystical goods and 2000 after the level-up reward. Between them a free draw costs
  // nothing, and one priced at 720 is refused at 480.
  const std::vector<Case> cases = {
      {"the spend switch on", [] { HumanCGMessage::CG_SET_CONSUME_CONFIRM(true); }, "-> 707", nullptr},
      {"a mall purchase asks first", [] { ShopmallCGMessage::CG_BUY_SHOPMALL_ITEM(1, 1); }, "-> 511",
       [](const PlayableServer& s) {
         // With the switch on, the request is answered by a question. The purse and the bag must
         // be untouched until the option comes back.
         EXPECT_EQ(s.store().diamonds, 500) << "nothing paid before the answer";
         EXPECT_EQ(heldOf(s, 20001), 0);
       }},
      {"the answer buys", [] { CommonCGMessage::CG_SELECT_OPTION("store-1", "ok"); }, "-> 1754",
       [](const PlayableServer& s) {
         // One item at 20 diamonds. The option is matched to its purchase by the id "store-1", the
         // first question this server asked.
         EXPECT_EQ(s.store().diamonds, 480);
         EXPECT_EQ(heldOf(s, 20001), 1);
       }},
      {"mystical goods for gold", [] { ShopmallCGMessage::CG_BUY_MYSTICAL_SHOP_ITEM(1); }, "-> 1759",
       [](const PlayableServer& s) {
         // Five pieces for 2000 gold. The row goes off sale with the purchase, so the next act
         // finds it closed and the count stays at 5.
         EXPECT_EQ(heldOf(s, 30001), 5);
         EXPECT_FALSE(s.store().mystical[0].buyable);
       }},
      {"mystical goods off sale", [] { ShopmallCGMessage::CG_BUY_MYSTICAL_SHOP_ITEM(1); }, "-> 1759",
       [](const PlayableServer& s) { EXPECT_EQ(heldOf(s, 30001), 5) << "not bought twice"; }},
      {"an officer draw gives its kind's goods", [] { BoxCGMessage::CG_GACHA(2, 1); }, "-> 3954",
       [](const PlayableServer& s) { EXPECT_EQ(heldOf(s, 30001), 15); }},
      {"a ten-fold draw beyond the diamonds", [] { BoxCGMessage::CG_GACHA(2, 3); }, "<- 3953",
       nullptr},
      {"a level-up reward claimed", [] { ActivityCGMessage::CG_GET_ACTIVITY_REWARD(3, 1); }, "-> 3859",
       [](const PlayableServer& s) {
         // A claimed goal goes from state 1 to 0. The two lines below belong to the act before:
         // the draw beyond the purse had no check of its own, so its lack of effect is proven
         // here.
         EXPECT_EQ(s.world().activities.goals.at(3)[0].destState, 0);
         EXPECT_EQ(heldOf(s, 30001), 15) << "the refused draw gave nothing";
         EXPECT_EQ(s.store().diamonds, 480);
       }},
      {"a gift code", [] { ActivityCGMessage::CG_COMMON_GIFT_CARD("WELCOME"); }, "-> 1259",
       [](const PlayableServer& s) { EXPECT_EQ(heldOf(s, 20001), 3); }},
      {"a prize collected", [] { PrizeCGMessage::CG_USER_PRIZE_GET(7); }, "-> 2154",
       [](const PlayableServer& s) { EXPECT_EQ(heldOf(s, 10001), 1); }},
      {"a VIP shop offer", [] { VipCGMessage::CG_BUY_VIP_SHOP_ITEM(1); }, "-> 3759",
       [](const PlayableServer& s) {
         // The offer names no item; its value2 of 2 is the amount, and the item is the reward of
         // the player's VIP level, 40001. It costs 60 diamonds, 480 - 60 = 420.
         EXPECT_EQ(heldOf(s, 40001), 2) << "the level's reward item";
         EXPECT_EQ(s.store().diamonds, 420);
       }},
  };
  auto server = startServer();
  ASSERT_NO_FATAL_FAILURE(enterAsRex(*server));
  // The last replies may still be on their way when this returns, so the client's balance below is
  // waited for and not read at once.
  ASSERT_NO_FATAL_FAILURE(playCases(*server, cases));
  // The gold the mystical goods took and the reward brought, on the client.
  EXPECT_TRUE(play(*server, [&] { return player.getResource(3) == 2000 && player.getResource(1) == 420; }))
      << player.getResource(3) << " gold, " << player.getResource(1) << " diamonds";
  transport.disconnect();
}

// Shared by the army test and the hire test, so its numbers serve both: 40 soldiers and 8 injured,
// 20 units per position, a pool of 500 experience with 100 needed per level, and 12 pieces of item
// 30001 beside 1000 gold and 50 diamonds. A training takes 0 seconds, so it can end within the
// test; the research runs long enough to be seen running.
const char* const kArmyBook = R"(<?xml version="1.0"?>
<gameServer>
  <account name="rex" password="">
    <role id="8193" name="Rex"/>
    <human playerId="8193" name="Rex" level="12">
      <resource amount="0"/><resource amount="50"/><resource amount="0"/><resource amount="1000"/>
    </human>
    <bag><item bag="3" uuid="frag" templateId="30001" count="12"/></bag>
    <building type="24" level="2" feature='{"currOp":900,"boostValue":300}'/>
    <officer id="1" template="101" level="3" expNeed="100"/>
    <soldier uuid="1" template="10101" count="40" level="1" injured="8"/>
    <city>
      <queue queueType="2" slotIndex="0" opened="true" idle="true"/>
    </city>
    <army unitsPerPosition="20">
      <formation index="1" capacity="60"><crews petId="1"/></formation>
      <tech techType="1" level="0" time="60000"/>
    </army>
    <officers trainingSeconds="0" expPool="500"/>
  </account>
</gameServer>)";

// The army's and the officers' replies read what the ones before changed:
// a troop placed leaves the soldier's count, a repair brings injured units
// back, experience levels an officer, a training ends on the server's own
// clock, a research holds its queue until it is sped up.
TEST_F(PlayableWorldTest, ArmyAndOfficerStateCarriesFromOneReplyToTheNext) {
  std::string error;
  ASSERT_TRUE(loopback::parseAccountBook(kArmyBook, book, error)) << error;
  const std::vector<Case> cases = {
      {"a troop into a formation", [] { SoldierCGMessage::CG_SOLDIER_UP_ARRAY(1, 1, 2, 15); }, "-> 3278",
       [](const PlayableServer& s) {
         // 15 of the 40 soldiers move into the formation and 25 stay. Units are moved, not copied,
         // so the two counts keep adding up to 40 through this act and the next.
         const PlayerWorld& w = s.world();
         ASSERT_EQ(w.army.arrays[0].armies.size(), 1u);
         EXPECT_EQ(w.army.arrays[0].armies[0].count, 15);
         EXPECT_EQ(w.army.soldiers[0].count, 25);
       }},
      {"supplied up to the position's units", [] { SoldierCGMessage::CG_ARRAY_SUPPLY(1); }, "-> 3276",
       [](const PlayableServer& s) {
         // The position is filled from 15 to its 20 units with 5 from the stock, 25 - 5 = 20.
         const PlayerWorld& w = s.world();
         EXPECT_EQ(w.army.arrays[0].armies[0].count, 20);
         EXPECT_EQ(w.army.soldiers[0].count, 20);
       }},
      {"injured units repaired", [] { SoldierCGMessage::CG_REPAIR_INJURY_SOLDIER(1, 3); }, "-> 3296",
       [](const PlayableServer& s) {
         // Repaired units return to the stock: injured 8 - 3 = 5, count 20 + 3 = 23.
         const PlayerWorld& w = s.world();
         EXPECT_EQ(w.army.soldiers[0].injured, 5);
         EXPECT_EQ(w.army.soldiers[0].count, 23);
       }},
      {"the rest dismissed", [] { SoldierCGMessage::CG_DESTROY_INJURY_SOLDIER(1, 5); }, "-> 3298",
       [](const PlayableServer& s) {
         // Dismissed units are gone: the injured drop to 0 and the count stays at 23.
         const PlayerWorld& w = s.world();
         EXPECT_EQ(w.army.soldiers[0].injured, 0);
         EXPECT_EQ(w.army.soldiers[0].count, 23);
       }},
      {"more than the pool holds is refused", [] { PetCGMessage::CG_PET_ALLOCATE_EXP(1, 501); }, "<- 964",
       nullptr},
      {"experience from the pool", [] { PetCGMessage::CG_PET_ALLOCATE_EXP(1, 250); }, "-> 707",
       [](const PlayableServer& s) {
         // 250 experience at 100 per level is two levels and 50 over, so level 3 becomes 5. A pool
         // of 250 also shows that the refused 501 before took nothing from it.
         const PlayerWorld& w = s.world();
         EXPECT_EQ(w.city.pets[0].level, 5);
         EXPECT_EQ(w.city.pets[0].exp, 50);
         EXPECT_EQ(w.officers.expPool, 250);
       }},
      {"a training ends by itself", [] { PetCGMessage::CG_TRAINING_PET_START(1, 1); }, "-> 959",
       [](const PlayableServer& s) {
         // No second request ends the training. The wait is for the server's own 959, after which
         // neither the list, the officer nor the running timers may still hold it.
         const PlayerWorld& w = s.world();
         EXPECT_TRUE(w.city.training.empty());
         EXPECT_FALSE(w.city.pets[0].inTraining);
         EXPECT_TRUE(w.officers.running.empty());
       }},
      {"a research holds its queue", [] { TechCGMessage::CG_TECH_UPGRADE(1); }, "-> 852",
       [](const PlayableServer& s) {
         // While the research runs, its queue is taken and the level has not moved; both change
         // together when it is sped up at the end.
         const PlayerWorld& w = s.world();
         EXPECT_FALSE(w.city.queues[0].idle);
         EXPECT_EQ(w.army.techs[0].level, 0);
       }},
      {"a boost adds its output", [] { BuildingCGMessage::CG_RESOURCE_BUILDING_BOOST(24); }, "-> 803",
       [](const PlayableServer& s) {
         // The output is read from the building's feature text: 900 + the boost of 300 = 1200. The
         // second boost must leave it there and not add up to 1500.
         EXPECT_NE(s.world().city.buildings[0].featureStr.find(R"("currOp":1200)"), std::string::npos);
       }},
      {"once while it runs", [] { BuildingCGMessage::CG_RESOURCE_BUILDING_BOOST(24); }, "-> 803",
       [](const PlayableServer& s) {
         EXPECT_NE(s.world().city.buildings[0].featureStr.find(R"("currOp":1200)"), std::string::npos);
       }},
      {"sped up, it ends", [] { CdCGMessage::CG_KILL_CD_TIME(2, 0); }, "-> 2453",
       [](const PlayableServer& s) {
         // Queue type 2, slot 0 is the one the research took. Clearing its time completes the
         // work, so the level goes from 0 to 1 and no job stays behind.
         const PlayerWorld& w = s.world();
         EXPECT_TRUE(w.city.queues[0].idle);
         EXPECT_EQ(w.army.techs[0].level, 1);
         EXPECT_TRUE(w.tech.jobs.empty());
       }},
  };
  auto server = startServer();
  ASSERT_NO_FATAL_FAILURE(enterAsRex(*server));
  ASSERT_NO_FATAL_FAILURE(playCases(*server, cases));
  transport.disconnect();
}

// A hire the server grants is paid from the resources and the bag; one the
// player cannot pay takes nothing.
TEST_F(PlayableWorldTest, AGrantedHireIsPaidFromTheResourcesAndTheBag) {
  std::string error;
  ASSERT_TRUE(loopback::parseAccountBook(kArmyBook, book, error)) << error;
  // The template table is global. It is rebuilt empty, so the two officers below are the only ones
  // with a price, and destroyed at the end so later tests in this process do not see them.
  PetTemplate::Destroy();
  PetTemplate::Init();
  // Costs 100 gold and 10 pieces of item 30001, both of which the book's player has.
  PetTemplate cheap;
  cheap.id = cheap.rootTmplId = 111;
  cheap.rebornNeedGold = 100;
  cheap.rebornNeedItem1Id = 30001;
  cheap.rebornNeedItem1Count = 10;
  // A copy with a diamond price on top: 80 against the 50 the player holds. The gold and pieces in
  // its price are what a refused hire must not touch.
  PetTemplate dear = cheap;
  dear.id = dear.rootTmplId = 112;
  dear.rebornNeedDiamond = 80;
  PetTemplate::Instance()->add(cheap);
  PetTemplate::Instance()->add(dear);
  const std::vector<Case> cases = {
      {"the hire paid", [] { PetCGMessage::CG_HIRE_PET(111); }, "-> 953",
       [](const PlayableServer& s) {
         // 12 pieces less 10 leaves 2, in the same stack. The next act looks for the same 2 after
         // the refusal.
         const auto& bag = s.world().items.bags.at(3);
         ASSERT_EQ(bag.size(), 1u);
         EXPECT_EQ(bag[0].count, 2);
       }},
      {"more diamonds than held: nothing taken", [] { PetCGMessage::CG_HIRE_PET(112); }, "-> 953",
       [](const PlayableServer& s) { EXPECT_EQ(s.world().items.bags.at(3)[0].count, 2); }},
  };
  auto server = startServer();
  ASSERT_NO_FATAL_FAILURE(enterAsRex(*server));
  ASSERT_NO_FATAL_FAILURE(playCases(*server, cases));
  // One hire at 100 gold. The refused one has taken neither gold nor diamonds.
  EXPECT_EQ(player.getResource(3), 900);
  EXPECT_EQ(player.getResource(1), 50);
  transport.disconnect();
  PetTemplate::Destroy();
}

// A request the server does not play, one whose body does not hold its
// values and one the world has no data for each say so in one line; the
// server keeps serving.
TEST_F(PlayableWorldTest, UnplayedMalformedAndDatalessRequestsSaySo) {
  auto server = startServer();
  ASSERT_NO_FATAL_FAILURE(enterAsRex(*server));
  // Hides the fixture's Case: the whole log line is compared here, and there is no state to look
  // at.
  struct Case {
    std::function<void()> send;
    const char* line;
  };
  // Three kinds of refusal: a request type this server does not play, bodies too short for their
  // values, and well-formed requests about a formation or an air unit that the book does not have.
  // The first three are sent raw, the other two through the client's builders.
  const std::vector<Case> cases = {
      {[] { sendRaw(3753, std::string(4, '\0')); }, "3753 CG_GET_VIP_BONUS: not played by this server"},
      {[] { sendRaw(3754, std::string()); }, "3754 CG_VIP_PRIVILEGE: malformed body"},
      {[] { sendRaw(1356, std::string(3, '\x7f')); }, "1356 CG_SEND_MAIL: malformed body"},
      {[] { SoldierCGMessage::CG_ARRAY_CHECK(9); }, "3292 CG_ARRAY_CHECK: not played: no data for formation 9"},
      {[] { SoldierCGMessage::CG_AIR_FORCE_UPGRADE(77); }, "3302 CG_AIR_FORCE_UPGRADE: not played: no data for air unit 77"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    log.clear();
    c.send();
    ASSERT_TRUE(logged(*server, c.line));
    // One line, and a malformed body gets no reply.
    int lines = 0;
    // Compares whole lines, unlike the prefix match of the wait, and adds 1 for each equal one.
    for (const std::string& each : log) lines += each == c.line;
    EXPECT_EQ(lines, 1);
    if (std::string(c.line).find("malformed") != std::string::npos) {
      // The ping serves as a fence. Its reply is logged after anything the server might have sent
      // for the broken request, so once it is there, a 507 has to be the only kind of outgoing
      // line in the log.
      transport.cgPing();
      ASSERT_TRUE(logged(*server, "-> 507 ping"));
      for (const std::string& each : log) {
        if (each.compare(0, 3, "-> ") == 0) {
          EXPECT_EQ(each.compare(0, 11, "-> 507 ping"), 0) << each;
        }
      }
    }
  }
}

// The campaign's and the world map's state, one world of its own.
const char* const kCampaignBook = R"(<?xml version="1.0"?>
<gameServer>
  <account name="rex" password="">
    <role id="8193" name="Rex"/>
    <human playerId="8193" name="Rex" level="12">
      <resource amount="0"/><resource amount="500"/><resource amount="0"/><resource amount="1000"/>
      <resource amount="800"/><resource amount="600"/>
    </human>
    <building type="1" level="5" name="Headquarters"/>
    <city><queue queueType="4" slotIndex="0" opened="true" idle="true"/></city>
    <campaign expeditionScore="300" expeditionBonusScore="50" expeditionBonusGold="70" expeditionResets="1">
      <map mapId="1" open="true"/>
      <mapDetail mapId="1"><cities cityId="11" open="true"/><cities cityId="12"/></mapDetail>
      <enemies city="11"><npc npcId="1101" attemptsLeft="5" attackAllowed="true" attackLimit="5"/></enemies>
      <cityAward itemId="10001" count="2"/>
      <sweepBonus itemId="20001" count="1"/>
      <expeditionMission missionId="1" state="2"/>
      <expeditionMission missionId="2" state="0"/>
      <expeditionBonus itemId="30001" count="3"/>
      <expeditionShop id="5" itemId="40001" price="100" remaining="2" limit="2"/>
    </campaign>
    <battle id="13">
      <info>{"id":13,"type":1}</info>
      <reward res="3" amount="250"/>
    </battle>
    <quests>
      <growUp questId="1" name="Done" finished="true"><bonuses kind="1" id="3" count="100"/></growUp>
      <daily questId="101" name="Win one"><dests kind="3" value1="0" value2="1"/><bonuses kind="1" id="1" count="20"/></daily>
    </quests>
    <worldMap moveCoolDown="30">
      <self cityId="1" revengeCount="1"/>
      <city cityId="1"/>
      <city cityId="4" moveInFood="300" moveInOil="200">
        <resourcePoints pointId="1"><mineGroups groupId="1"/></resourcePoints>
      </city>
      <mineGroup key="1"><mine mineId="m-1" level="2"/></mineGroup>
      <revenge playerId="8196" name="Greta"/>
    </worldMap>
  </account>
</gameServer>)";

// The same scripted play over a world with a campaign, quests and a world map in place of the shop
// and the mail.
class PlayableCampaignTest : public PlayableWorldTest {
protected:
  void SetUp() override {
    PlayableWorldTest::SetUp();
    // The base has parsed its own book into the member by now; this drops it, so the campaign's
    // world starts from an empty book.
    book = AccountBook();
    std::string error;
    ASSERT_TRUE(loopback::parseAccountBook(kCampaignBook, book, error)) << error;
  }
  // Counts one stack in bag 1 and stops at the first match, which is narrower than heldOf(). The
  // bag does not exist until something is put in it, hence the check before at(), which throws on
  // a missing key.
  static int held(const PlayableServer& s, int templateId) {
    if (!s.world().items.bags.count(1)) return 0;
    for (const CommonItem& item : s.world().items.bags.at(1))
      if (item.templateId == templateId) return item.count;
    return 0;
  }
};

// A won mission passes its city and finishes the quest that counts wins;
// rewards, sweeps, the expedition's box and shop land in the bag, claimed
// quests and the box's gold in the resources; the move into a world city
// costs its food and oil and waits out its cool-down; a won mine is the
// player's until it is left.
TEST_F(PlayableCampaignTest, CampaignAndWorldMapStateCarriesFromOneReplyToTheNext) {
  // Each battle of this book has the id 13, so one report text ends all four of them.
  const std::string holds = R"({"id":13,"losses":[],"lossesD":[],"detail":{"atk_count":[],"def_count":[]}})";
  // Captures the text above by reference, so it must not be used beyond this scope. It is sent
  // after each attack; what the win changes depends on what was attacked.
  auto won = [&] { BattleCGMessage::CG_BATTLE_END(reportOf(13, holds)); };
  const std::vector<Case> cases = {
      {"attack", [] { MissionCGMessage::CG_MISSION_ATTACK(1101); }, "-> 4051", nullptr},
      {"the win passes the city", won, "-> 3170",
       [](const PlayableServer& s) {
         // The first entry is city 11, which was attacked, and the second city 12, closed in the
         // book. The win earns 3 stars, opens the next city and fills the daily quest, which asks
         // for a single win.
         const auto& city = s.world().missions.mapDetails.at(1).cities;
         EXPECT_TRUE(city[0].rewardReady);
         EXPECT_EQ(city[0].starsEarned, 3);
         EXPECT_TRUE(city[1].open) << "the next city opens";
         EXPECT_TRUE(s.world().quests.daily[0].finished) << "the quest that counts wins";
       }},
      {"city reward to the bag", [] { MissionCGMessage::CG_MISSION_CITY_AWARD(11); }, "-> 1251",
       [](const PlayableServer& s) {
         // Claiming clears the ready mark. The second claim that follows is logged as received
         // only; the sweep's check shows that the count stayed at 2.
         EXPECT_EQ(held(s, 10001), 2);
         EXPECT_FALSE(s.world().missions.mapDetails.at(1).cities[0].rewardReady);
       }},
      {"a reward taken is not given twice", [] { MissionCGMessage::CG_MISSION_CITY_AWARD(11); }, "<- 3159",
       nullptr},
      {"two sweeps", [] { MissionCGMessage::CG_MISSION_SWEEPING(1101, 2); }, "-> 3163",
       [](const PlayableServer& s) {
         // Two sweeps give one piece each and use two attempts. With the one the win used, 5 - 1 -
         // 2 leaves 2.
         EXPECT_EQ(held(s, 20001), 2);
         EXPECT_EQ(held(s, 10001), 2) << "the second claim gave nothing";
         EXPECT_EQ(s.world().missions.cityNpcs.at(11)[0].attemptsLeft, 2) << "one for the win, two swept";
       }},
      {"growth quest", [] { QuestCGMessage::CG_FINISH_QUEST(1); }, "-> 1454", nullptr},
      {"daily quest", [] { QuestCGMessage::CG_FINISH_DAILY_QUEST(101); }, "-> 1454", nullptr},
      {"expedition attack", [] { ExpeditionCGMessage::CG_EXPEDITION_ATTACK(1, {}, {}); }, "-> 4051", nullptr},
      {"the win leaves the box", won, "-> 4054 battle result: won",
       [](const PlayableServer& s) { EXPECT_EQ(s.world().missions.missions[0].state, 3); }},
      {"the box", [] { ExpeditionCGMessage::CG_EXPEDITION_TAKE_BONUS(1); }, "-> 1251",
       [](const PlayableServer& s) {
         // A mission's state runs from 2, open to fight, to 3 once won and 4 once its box is
         // taken. Taking the box opens the next mission, 0 to 2, and adds 50 to the score of 300.
         EXPECT_EQ(held(s, 30001), 3);
         EXPECT_EQ(s.world().missions.missions[0].state, 4);
         EXPECT_EQ(s.world().missions.missions[1].state, 2) << "the next mission to fight";
         EXPECT_EQ(s.world().missions.score, 350);
       }},
      {"the shop", [] { ExpeditionCGMessage::CG_EXPEDITION_SHOP_BUY(5, 1); }, "-> 1251",
       [](const PlayableServer& s) {
         // One item for 100 points, 350 - 100 = 250. The expedition's score is the purse here, not
         // a resource.
         EXPECT_EQ(held(s, 40001), 1);
         EXPECT_EQ(s.world().missions.score, 250);
       }},
      {"reset", [] { ExpeditionCGMessage::CG_EXPEDITION_RESET(); }, "-> 4152",
       [](const PlayableServer& s) {
         // Uses up the one reset and puts the missions back where the book had them: the first
         // open to fight, the second closed.
         EXPECT_EQ(s.world().missions.resetCount, 0);
         EXPECT_EQ(s.world().missions.missions[0].state, 2);
         EXPECT_EQ(s.world().missions.missions[1].state, 0);
       }},
      {"move", [] { SceneCGMessage::CG_CITY_MOVE_IN(4); }, "-> 1152",
       [](const PlayableServer& s) { EXPECT_EQ(s.world().world.scene.self.cityId, 4); }},
      {"the city's move queue shows the cool-down", [this] { transport.cgPing(); }, "-> 507 ping",
       [](const PlayableServer& s) {
         // The ping changes nothing; it gives the act a line to end on, so the queue can be looked
         // at. Of the 30 seconds more than 25 must remain, which leaves room for a slow run.
         EXPECT_FALSE(s.world().city.queues[0].idle);
         EXPECT_GT(s.world().city.queues[0].remaining, 25);
       }},
      {"a move in the cool-down is refused", [] { SceneCGMessage::CG_CITY_MOVE_IN(1); }, "-> 852",
       [](const PlayableServer& s) {
         // The refusal is proven by the city and by the list of moves, which still holds just the
         // first one.
         EXPECT_EQ(s.world().world.scene.self.cityId, 4);
         EXPECT_EQ(s.world().world.movedTo, std::vector<int>{4});
       }},
      {"the cool-down cleared", [] { CdCGMessage::CG_KILL_CD_TIME(4, 0); }, "-> 852", nullptr},
      {"then the move goes", [] { SceneCGMessage::CG_CITY_MOVE_IN(1); }, "-> 1152",
       [](const PlayableServer& s) { EXPECT_EQ(s.world().world.scene.self.cityId, 1); }},
      {"mine attack", [] { SceneCGMessage::CG_ATTACK_MINE_SPOT(true, 1, "m-1", 2); }, "-> 4051", nullptr},
      {"the win takes the mine", won, "-> 1174",
       [](const PlayableServer& s) {
         // The mine lies in city 4, although the player has moved back to city 1 by then; the
         // record keeps the mine's own city.
         EXPECT_EQ(s.world().world.groupMines.at(1)[0].occupierName, "Rex");
         ASSERT_EQ(s.world().world.scene.selfMines.size(), 1u);
         EXPECT_EQ(s.world().world.scene.selfMines[0].cityId, 4);
       }},
      {"left again", [] { SceneCGMessage::CG_DROP_MINE_SPOT("m-1"); }, "-> 1173",
       [](const PlayableServer& s) {
         // An occupier id of 0 means a free mine. It must be free on the map and gone from the
         // player's list.
         EXPECT_EQ(s.world().world.groupMines.at(1)[0].occupierId, 0);
         EXPECT_TRUE(s.world().world.scene.selfMines.empty());
       }},
      {"revenge", [] { SceneCGMessage::CG_REVENGE_ATTACK(8196); }, "-> 4051", nullptr},
      {"the win takes the row off", won, "-> 4054 battle result: won",
       [](const PlayableServer& s) {
         // The won battle uses up both the row and the counter, which the book starts at 1.
         EXPECT_TRUE(s.world().world.revenge.empty());
         EXPECT_EQ(s.world().world.scene.self.revengeCount, 0);
       }},
  };
  auto server = startServer();
  ASSERT_NO_FATAL_FAILURE(enterAsRex(*server));
  ASSERT_NO_FATAL_FAILURE(playCases(*server, cases));
  // Gold and oil change in different replies, so the wait needs both before the single values are
  // compared below.
  ASSERT_TRUE(play(*server, [&] { return player.getResource(5) == 400 && player.getResource(3) == 2170; }));
  // Gold: 1,000, four wins of 250, the quest's 100 and the box's 70; the
  // daily quest's 20 diamonds; the moves' food and oil (the second move's
  // city costs nothing).
  EXPECT_EQ(player.getResource(3), 2170);
  // 500 and the daily quest's 20. The food below is 800 - 300 = 500 and the oil 600 - 200 = 400,
  // both paid for the move into city 4.
  EXPECT_EQ(player.getResource(1), 520);
  EXPECT_EQ(player.getResource(4), 500);
  EXPECT_EQ(player.getResource(5), 400);
  transport.disconnect();
}

// Checks the accounts file in the assets, not a book written in this source, so an edit of that
// file can fail this test without any change in code.
TEST(ServerAccountsFile, HoldsAReturningAndANewPlayer) {
  AccountBook shipped;
  std::string error;
  ASSERT_TRUE(loopback::loadAccountBook(std::string(ZARN_ASSETS_DIR) + "/ServerAccounts.xml", shipped, error)) << error;
  // Guards the indexing below. The order of the accounts is part of what is checked: the returning
  // player first, the new one second.
  ASSERT_GE(shipped.accounts.size(), 2u);
  EXPECT_EQ(shipped.accounts[0].name, "tester");  // GameConfig.xml's defaultName
  EXPECT_FALSE(shipped.accounts[0].roles.empty());
  EXPECT_FALSE(shipped.accounts[0].buildings.empty());
  EXPECT_EQ(shipped.accounts[1].name, "newbie");
  EXPECT_TRUE(shipped.accounts[1].roles.empty());

  // The returning player's world holds a row for every window's list.
  const loopback::PlayerWorld& w = shipped.accounts[0].world;
  const std::pair<const char*, std::size_t> lists[] = {
      {"time queues", w.city.queues.size()},
      {"formations", w.army.arrays.size()},
      {"technologies", w.army.techs.size()},
      {"air units", w.army.airForce.units.size()},
      {"main bag", w.items.bags.count(1) ? w.items.bags.at(1).size() : 0},
      {"fragments", w.items.bags.count(3) ? w.items.bags.at(3).size() : 0},
      {"mall", w.store.mall.size()},
      {"mystical shop", w.store.mystical.size()},
      {"gacha offers", w.store.gacha.size()},
      {"VIP shop", w.vip.shop.size()},
      {"VIP privileges", w.vip.privileges.size()},
      {"mail tabs", w.chat.mailLists.size()},
      {"address book", w.chat.friends.size()},
      {"black list", w.chat.blacklist.size()},
      {"guilds", w.guild.guilds.size()},
      {"guild members", w.guild.members.size()},
      {"guild applicants", w.guild.applicants.size()},
      {"guild log", w.guild.events.size()},
      {"guild flags", w.guild.flags.size()},
      {"guild positions", w.guild.own.positions.size()},
      {"guild shop", w.guild.store.size()},
      {"guild technologies", w.guild.techs.size()},
      {"mail attachments", w.chat.mails.count("mail-1") ? w.chat.mails.at("mail-1").attachments.size() : 0},
      {"mission maps", w.missions.maps.size()},
      {"enemy cities", w.missions.cityNpcs.size()},
      {"world cities", w.world.scene.cities.size()},
      {"mines", w.world.groupMines.size()},
      {"revenge rows", w.world.revenge.size()},
      {"world war ranks", w.world.warHumanRanking.size()},
      {"quests", w.quests.growUp.size()},
      {"rank rows", w.ranks.human.size()},
      {"activities", w.activities.activities.size()},
      {"battle rewards", w.battleRewards.size()},
  };
  // The label names the empty list; with EXPECT all empty ones are reported in one run.
  for (const auto& [what, size] : lists) EXPECT_GT(size, 0u) << what;
  EXPECT_EQ(w.chat.mailLists.size(), 4u) << "a tab of each kind";
  // The mail window's tabs: 4 system, 8 battle reports, 2 guild, 1 private.
  for (const short type : {1, 2, 4, 8}) EXPECT_EQ(w.chat.mailLists.count(type), 1u) << "mail type " << type;
  EXPECT_FALSE(w.chat.mails.at("mail-3").text9.empty()) << "the battle report's data";
  // The guild id is written in two places of the file, at the player and at the guild's own
  // record, and they have to agree.
  EXPECT_EQ(shipped.accounts[0].human.guildId, w.guild.own.guildId) << "the player is in the guild it leads";
  EXPECT_EQ(w.store.gacha.size(), 6u) << "three draws of soldiers and of officers";
  // The other players answer.
  int answering = 0;
  // Counts accounts that have both a mail and a chat answer; one with only half of the pair adds
  // nothing.
  for (const loopback::Account& a : shipped.accounts) answering += !a.mailAnswer.empty() && !a.chatAnswer.empty();
  EXPECT_EQ(answering, 2);

  // An element left open, a root without accounts and a text that is not XML: each must be refused
  // by the return value.
  const char* const broken[] = {"<gameServer>", "<gameServer/>", "plain text"};
  for (const char* text : broken) {
    // A fresh book for each text, so nothing parsed earlier can influence the result.
    AccountBook book;
    EXPECT_FALSE(loopback::parseAccountBook(text, book, error)) << text;
  }
}

}  // namespace
}  // namespace zarn
