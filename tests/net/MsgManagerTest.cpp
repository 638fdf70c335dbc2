// The transport against a loopback server through real sockets on
// 127.0.0.1. Bytes really cross the socket, so tests poll until they have
// arrived (bounded); the keep-alive runs on a driven clock, never on sleep.
#include "support/TransportPoll.h"
#include "net/MsgManager.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>
#include <climits>
#include <cstdarg>
#include <functional>
#include <string>
#include <vector>

#include "core/CountingNew.h"
#include "core/FakeClock.h"
#include "core/Game.h"
#include "core/ResponderManager.h"
#include "core/Time.h"
#include "net/ClientSocket.h"
#include "platform/Log.h"
#include "tools/loopback/LoopbackServer.h"

namespace zarn {
namespace {

using loopback::LoopbackServer;
using loopback::makeFrame;
using loopback::makeFrameWithLength;

// Real time, as the steady clock counts it. The fake clock does not move while a test waits for
// the socket.
constexpr int kWaitMs = 3000;

// Parsers are plain functions, so what they see goes here.
struct Seen {
  short id;
  std::string body;
};
// Outlives each test, so SetUp clears it.
std::vector<Seen> g_seen;

// A parser receives the body but not the id it was registered under, so the id is compiled into
// the function. Each id gets its own instance.
template <short Id>
void record(ByteArray& body) {
  // The parser must get a body with the header already taken off and reading at its start.
  EXPECT_EQ(body.readPosition(), 0u);
  g_seen.push_back({Id, std::string(body.getData(), body.size())});
}

// Allocation-free: counts bodies and sums their bytes.
int g_counted = 0;
// Stands in for comparing the bodies, since keeping copies of them would allocate. The unsigned
// cast matters where char is signed: 0xFF has to add 255 and not -1.
unsigned long long g_byteSum = 0;
void countOnly(ByteArray& body) {
  ++g_counted;
  for (unsigned i = 0; i < body.size(); ++i) g_byteSum += static_cast<unsigned char>(body.getData()[i]);
}

unsigned long long byteSum(const std::string& bytes) {
  unsigned long long sum = 0;
  for (char c : bytes) sum += static_cast<unsigned char>(c);
  return sum;
}

// Byte i is (31 * i + seed) modulo 256, so seed 7 gives 7, 38, 69 and so on. Neighbouring bytes
// differ, which makes a shifted, lost or repeated stretch show up, and the seed tells one body
// from another.
std::string patterned(std::size_t n, int seed) {
  std::string s(n, '\0');
  for (std::size_t i = 0; i < n; ++i)
    s[i] = static_cast<char>((i * 31 + static_cast<std::size_t>(seed)) & 0xff);
  return s;
}

// Builds a frame the way the game's senders have to: a placeholder length, the id, the body, then
// the length. The default body needs its explicit size of 4 because it contains zero bytes, and it
// gives a 10-byte frame.
void sendRequest(short id, const std::string& body = std::string("\x2a\0\0\0", 4)) {
  ByteArray frame;
  frame.writeInt(0);
  frame.writeShort(id);
  frame.writeData(body.data(), static_cast<unsigned>(body.size()));
  const int size = static_cast<int>(frame.size());
  // Overwrites the placeholder at offset 0 now that the size is known. The length counts the whole
  // frame, its own four bytes included.
  frame.writeDataAtIndex(&size, 4, 0);
  // Goes through the global instance, which is the fixture's transport.
  MsgManager::Instance()->sendMsg(frame);
}

class ConnectionEvents : public IResponder {
public:
  void listResponder() override { m_responderIds = {kEventConnected, kEventConnectFailed}; }
  // Just two ids are listed above, so whatever is not "connected" is a failed connect.
  void handleResponder(int id, ...) override { (id == kEventConnected ? connected : failed)++; }
  int connected = 0;
  int failed = 0;
};

class MsgManagerTest : public ::testing::Test {
protected:
  void SetUp() override {
    g_seen.clear();
    g_seen.reserve(16);
    g_counted = 0;
    g_byteSum = 0;
    ResponderManager::add(&events);
    ASSERT_TRUE(server.listen());
  }
  // Runs before the members are destroyed, while both the bus and the responder still exist.
  void TearDown() override { ResponderManager::remove(&events); }

  // As the login screens do it.
  void connect() {
    // The connect itself runs in blocking mode and the socket is switched afterwards. An ASSERT
    // that fails in here leaves this helper but not the test that called it.
    transport.setIP("127.0.0.1");
    transport.setPort(server.port());
    ASSERT_TRUE(transport.connect());
    transport.setNonBlocking(true);
    ASSERT_TRUE(server.accept(kWaitMs));
  }

  // Runs the per-frame poll until done() holds, waiting on the socket in
  // between; false after kWaitMs.
  bool pollUntil(const std::function<bool()>& done) {
    return test::pollTransportUntil(transport, done, kWaitMs);
  }
  bool pollUntilSeen(std::size_t n) {
    return pollUntil([&] { return g_seen.size() >= n; });
  }

  test::FakeClock clock;
  Time time;  // after the clock, so it starts from the clock's time
  ResponderManager bus;
  Game game;
  MsgManager transport;
  LoopbackServer server;
  ConnectionEvents events;
  // Declared last, so it starts capturing after the other members are built and stops before they
  // are destroyed.
  plat::LogCapture log;
};

TEST_F(MsgManagerTest, TwoFramesInOneReadAreDeliveredInOrderInOnePoll) {
  transport.addGCCallback(701, record<701>);
  transport.addGCCallback(702, record<702>);
  connect();
  ASSERT_TRUE(server.sendRaw(makeFrame(701, "first") + makeFrame(702, "second!")));
  ASSERT_TRUE(pollUntil([] { return !g_seen.empty(); }));
  // The wait above ends at the first delivery, so finding two frames here means that one poll
  // split and delivered both.
  ASSERT_EQ(g_seen.size(), 2u);
  EXPECT_EQ(g_seen[0].id, 701);
  EXPECT_EQ(g_seen[0].body, "first");
  EXPECT_EQ(g_seen[1].id, 702);
  EXPECT_EQ(g_seen[1].body, "second!");
  // Zero means that no bytes are left over in the receive buffer.
  EXPECT_EQ(transport.fill(), 0);
}

TEST_F(MsgManagerTest, FrameSentByteByByteIsDeliveredOnItsLastByte) {
  transport.addGCCallback(703, record<703>);
  connect();
  const std::string frame = makeFrame(703, "abcdefgh");
  // The callback runs after each single byte. For the 13 partial states of this 14-byte frame it
  // waits until the byte has been read and checks that nothing was delivered; the last byte is
  // left to the poll below.
  ASSERT_TRUE(server.sendInPieces(frame, 1, [&](std::size_t sent) {
    if (sent == frame.size()) return true;
    EXPECT_TRUE(pollUntil([&] { return transport.fill() == static_cast<int>(sent); })) << sent;
    EXPECT_TRUE(g_seen.empty()) << "delivered after " << sent << " bytes";
    return true;
  }));
  ASSERT_TRUE(pollUntilSeen(1));
  EXPECT_EQ(g_seen[0].body, "abcdefgh");
  EXPECT_EQ(transport.fill(), 0);
}

TEST_F(MsgManagerTest, LargestFrameAndManySmallOnesArriveWithoutAllocating) {
  transport.addGCCallback(704, countOnly);
  connect();
  // A frame that fills the receive buffer exactly: 65529 body bytes and the 6 of the header make
  // 65535.
  const std::string largest = patterned(MsgManager::kBufferSize - MsgManager::kHeaderSize, 7);
  const std::string largestFrame = makeFrame(704, largest);
  ASSERT_EQ(largestFrame.size(), 65535u);
  unsigned long long expectedSum = byteSum(largest);
  std::string smallFrames;
  // Body sizes run from 0 to 99, so a frame without a body is among them.
  for (int i = 0; i < 100; ++i) {
    const std::string body = patterned(static_cast<std::size_t>(i), i);
    smallFrames += makeFrame(704, body);
    expectedSum += byteSum(body);
  }
  log.clear();
  // Both conditions are built before counting starts, because making a std::function may allocate
  // and would be charged to the transport.
  const std::function<bool()> largestThere = [] { return g_counted == 1; };
  const std::function<bool()> allThere = [] { return g_counted == 101; };
  ASSERT_TRUE(server.sendRaw(largestFrame));
  {
    // Counts within this scope alone, from the read of the socket to the parser. The send stays
    // outside it, since the loopback server may allocate.
    test::CountAllocations allocations;
    ASSERT_TRUE(pollUntil(largestThere));
    EXPECT_EQ(allocations.count(), 0u);
  }
  ASSERT_TRUE(server.sendRaw(smallFrames));
  {
    test::CountAllocations allocations;
    ASSERT_TRUE(pollUntil(allThere));
    EXPECT_EQ(allocations.count(), 0u);
  }
  EXPECT_EQ(g_byteSum, expectedSum);
  // A read that fills the buffer to its last byte is normal and must not be logged as too much
  // data.
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(MsgManagerTest, HeaderOnlyFrameDeliversAnEmptyBody) {
  transport.addGCCallback(705, record<705>);
  connect();
  ASSERT_TRUE(server.sendRaw(makeFrame(705)));
  ASSERT_TRUE(pollUntilSeen(1));
  EXPECT_EQ(g_seen[0].body, "");
}

TEST_F(MsgManagerTest, LengthOutsideTheBoundsAsksForTheNetErrorWindow) {
  transport.addGCCallback(701, record<701>);
  transport.addGCCallback(702, record<702>);
  connect();
  // One above the 65535-byte buffer, one below the 6-byte header, and two negative values that
  // would look huge if taken as unsigned.
  for (int length : {65536, 5, -1, INT_MIN}) {
    SCOPED_TRACE(length);
    g_seen.clear();
    game.disconnectCode = Game::kNoDisconnect;
    // A good frame first: splitting stops at the bad one, not before.
    ASSERT_TRUE(server.sendRaw(makeFrame(701, "ok") + makeFrameWithLength(length, 702, "0123456789")));
    ASSERT_TRUE(pollUntil([&] { return game.disconnectCode == Game::kToNetError; }));
    // The frame ahead of the bad one is delivered, while the bad one never reaches the parser
    // registered for 702.
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0].id, 701);
    // What the game does on the next frame.
    transport.disconnect();
    EXPECT_EQ(transport.fill(), 0);
    // Each round needs a new connection: after a bad length there is no way to tell where the next
    // frame begins.
    connect();
  }
  EXPECT_EQ(log.count("[MsgManager] frame length"), 4u);
}

TEST_F(MsgManagerTest, FrameWithoutParserIsLoggedAndSkipped) {
  transport.addGCCallback(702, record<702>);
  connect();
  ASSERT_TRUE(server.sendRaw(makeFrame(799, "nobody") + makeFrame(702, "next")));
  ASSERT_TRUE(pollUntilSeen(1));
  // The unknown frame is skipped by its length, so the one behind it is still found at the right
  // place.
  EXPECT_EQ(g_seen[0].body, "next");
  EXPECT_TRUE(log.contains("MsgManager::checkMsg msg 799 does not have a callback!!!"));
}

TEST_F(MsgManagerTest, MorePendingThanRoomIsReadOverSeveralPolls) {
  transport.addGCCallback(710, record<710>);
  transport.addGCCallback(711, record<711>);
  connect();
  // Subtracting the 6 header bytes makes the whole frames 60000 and 30000 bytes, together more
  // than the buffer holds.
  const std::string first = makeFrame(710, patterned(60000 - 6, 1));
  const std::string second = makeFrame(711, patterned(30000 - 6, 2));
  ASSERT_TRUE(server.sendRaw(first.substr(0, 40000)));
  ASSERT_TRUE(pollUntil([&] { return transport.fill() == 40000; }));

  ASSERT_TRUE(server.sendRaw(first.substr(40000) + second));
  // Wait until the socket holds all of it, so one poll sees more than fits.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
  unsigned pending = 0;
  // The comma operator drops the call's result, and the loop is steered by the count it stores.
  // 50000 is the missing 20000 of the first frame and the 30000 of the second.
  while (transport.getSocket()->hasPendingData(pending), pending < 50000u)
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << pending;

  // With 40000 bytes buffered there is room for 25535 more. This poll therefore completes the
  // first frame and takes 5535 bytes of the second, which stay buffered until a later poll brings
  // the rest.
  transport.processMsg();
  EXPECT_TRUE(log.contains("MsgManager::checkMsg msg size is larger than buff size!!!"));
  ASSERT_EQ(g_seen.size(), 1u);
  EXPECT_EQ(g_seen[0].body, first.substr(6));
  ASSERT_TRUE(pollUntilSeen(2));
  EXPECT_EQ(g_seen[1].body, second.substr(6));
  EXPECT_EQ(transport.fill(), 0);
}

TEST_F(MsgManagerTest, SilenceSendsAPingThenAsksForTheNetErrorWindowWhetherOrNotTheClientSent) {
  for (bool sent : {true, false}) {
    SCOPED_TRACE(sent ? "after a request" : "idle client");
    game.disconnectCode = Game::kNoDisconnect;
    server.clearReceived();
    connect();
    if (sent) sendRequest(801);
    // The number of frames the server gets ahead of the ping, and so the index of the ping among
    // the received ones.
    const std::size_t before = sent ? 1 : 0;
    EXPECT_EQ(transport.keepAliveState(), MsgManager::kArmed);
    // The limit is exclusive: after exactly 6000 ms of silence nothing happens, and at 6001 the
    // ping goes out.
    clock.advanceMs(6000);
    transport.processMsg();
    EXPECT_EQ(transport.keepAliveState(), MsgManager::kArmed);
    clock.advanceMs(1);
    transport.processMsg();
    EXPECT_EQ(transport.keepAliveState(), MsgManager::kPingSent);
    ASSERT_TRUE(server.waitForFrames(before + 1, kWaitMs));
    EXPECT_EQ(server.received()[before].id, 508);
    EXPECT_EQ(server.received()[before].length, 6);

    // The second wait runs from the ping and is exclusive as well: 5000 ms are tolerated, and 5001
    // ask for the window.
    clock.advanceMs(5000);
    transport.processMsg();
    EXPECT_EQ(game.disconnectCode, Game::kNoDisconnect);
    clock.advanceMs(1);
    transport.processMsg();
    EXPECT_EQ(game.disconnectCode, Game::kToNetError);
    EXPECT_EQ(transport.keepAliveState(), MsgManager::kIdle);
    // The ping went out once.
    server.pump(50);
    // The pump gives a second ping time to arrive, so an unchanged count shows that there was
    // none.
    EXPECT_EQ(server.received().size(), before + 1);
    transport.disconnect();
  }
}

TEST_F(MsgManagerTest, LaterRequestDoesNotMoveThePing) {
  connect();
  sendRequest(801);
  clock.advanceMs(4000);
  sendRequest(802);
  // 4000 + 2001 puts this poll 6001 ms after the first request but only 2001 after the second. A
  // ping now proves that sending does not restart the wait.
  clock.advanceMs(2001);
  transport.processMsg();
  ASSERT_TRUE(server.waitForFrames(3, kWaitMs));
  EXPECT_EQ(server.received()[2].id, 508);
}

TEST_F(MsgManagerTest, BytesReceivedBeforeThePingRestartItsWait) {
  transport.addGCCallback(507, record<507>);
  connect();
  sendRequest(801);
  clock.advanceMs(3000);
  ASSERT_TRUE(server.sendFrame(507));
  ASSERT_TRUE(pollUntilSeen(1));
  EXPECT_EQ(transport.keepAliveState(), MsgManager::kArmed);
  // Six seconds from the reply, not from the request.
  clock.advanceMs(6000);
  transport.processMsg();
  // A marker: the next thing the server gets is it, not a ping.
  sendRequest(777);
  ASSERT_TRUE(server.waitForFrames(2, kWaitMs));
  EXPECT_EQ(server.received()[1].id, 777);
  // Now 6001 ms after the reply. The marker request sent in between has not put the ping off.
  clock.advanceMs(1);
  transport.processMsg();
  ASSERT_TRUE(server.waitForFrames(3, kWaitMs));
  EXPECT_EQ(server.received()[2].id, 508);
  EXPECT_EQ(game.disconnectCode, Game::kNoDisconnect);
}

TEST_F(MsgManagerTest, BytesReceivedAfterThePingCancelTheDisconnect) {
  transport.addGCCallback(507, record<507>);
  connect();
  sendRequest(801);
  clock.advanceMs(6001);
  transport.processMsg();
  ASSERT_EQ(transport.keepAliveState(), MsgManager::kPingSent);
  ASSERT_TRUE(server.sendFrame(507));
  ASSERT_TRUE(pollUntilSeen(1));
  // Any bytes would do; the reply puts the keep-alive back to waiting for silence.
  EXPECT_EQ(transport.keepAliveState(), MsgManager::kArmed);
  // This is beyond the 5000 ms that an outstanding ping allows, so a disconnect that had not been
  // cancelled would show here.
  clock.advanceMs(6000);
  transport.processMsg();
  EXPECT_EQ(transport.keepAliveState(), MsgManager::kArmed);
  EXPECT_EQ(game.disconnectCode, Game::kNoDisconnect);
}

TEST_F(MsgManagerTest, SecondParserForAnIdIsRefused) {
  transport.addGCCallback(705, record<705>);
  // The same id with a parser that records 706. Had it replaced the first one, the id seen below
  // would be 706.
  transport.addGCCallback(705, record<706>);
  EXPECT_TRUE(log.contains("MsgManager::addGCCallback 705 msg has been exist!!!"));
  connect();
  ASSERT_TRUE(server.sendFrame(705, "x"));
  ASSERT_TRUE(pollUntilSeen(1));
  EXPECT_EQ(g_seen[0].id, 705);
}

TEST_F(MsgManagerTest, ReconnectStartsCleanAndDoesNotRegisterAgain) {
  transport.addGCCallback(701, record<701>);
  connect();
  transport.registerGCMessages();
  EXPECT_TRUE(transport.isRegistered());
  transport.setHandshakeDone(true);
  // Half a frame in the buffer and a ping outstanding when the link drops.
  ASSERT_TRUE(server.sendRaw(makeFrame(701, "stale frame").substr(0, 10)));
  ASSERT_TRUE(pollUntil([&] { return transport.fill() == 10; }));
  sendRequest(801);
  clock.advanceMs(6001);
  transport.processMsg();
  ASSERT_EQ(transport.keepAliveState(), MsgManager::kPingSent);

  transport.disconnect();
  EXPECT_FALSE(transport.isConnected());
  EXPECT_FALSE(transport.isHandshakeDone());
  EXPECT_EQ(transport.getSocket(), nullptr);
  EXPECT_EQ(transport.fill(), 0);
  // disconnect has to drop the socket, the half frame, the handshake and the ping together;
  // whatever survived would leak into the next connection.
  EXPECT_EQ(transport.keepAliveState(), MsgManager::kIdle);

  // From here on, an "exist" line could only come from the second registration.
  log.clear();
  connect();
  transport.registerGCMessages();
  EXPECT_TRUE(transport.isRegistered());
  ASSERT_TRUE(server.sendFrame(701, "fresh"));
  ASSERT_TRUE(pollUntilSeen(1));
  EXPECT_EQ(g_seen[0].body, "fresh");
  // Long past both limits, but a single poll goes only from armed to ping sent. A ping state left
  // over from the old connection would have asked for the window here.
  clock.advanceMs(20000);
  transport.processMsg();
  EXPECT_EQ(game.disconnectCode, Game::kNoDisconnect);
  EXPECT_EQ(log.count("has been exist"), 0u);
}

TEST_F(MsgManagerTest, ConnectRaisesConnectedOnceAndLogs) {
  connect();
  EXPECT_TRUE(transport.isConnected());
  EXPECT_EQ(events.connected, 1);
  EXPECT_TRUE(log.contains("MsgManager::connect connectSocket() return true!!!"));
  // Connecting while connected succeeds without a new event, so listeners do not start their login
  // twice.
  EXPECT_TRUE(transport.connect());
  EXPECT_EQ(events.connected, 1);
  EXPECT_EQ(events.failed, 0);
}

TEST_F(MsgManagerTest, ConnectToAClosedPortRaisesConnectFailed) {
  // The port number stays readable after the listener is gone, and connecting to it is refused
  // with 111, ECONNREFUSED.
  server.closeListener();
  transport.setIP("127.0.0.1");
  transport.setPort(server.port());
  EXPECT_FALSE(transport.connect());
  EXPECT_FALSE(transport.isConnected());
  EXPECT_EQ(transport.getSocket(), nullptr);
  EXPECT_EQ(events.failed, 1);
  EXPECT_EQ(events.connected, 0);
  EXPECT_TRUE(log.contains("connectSocket errorcode*********************[111]"));
  EXPECT_TRUE(log.contains("MsgManager::connect connectSocket() return false!!!"));
}

TEST_F(MsgManagerTest, HostNameIsNotResolved) {
  transport.setIP("localhost");
  transport.setPort(server.port());
  EXPECT_FALSE(transport.connect());
  // A bad address is reported by the same event as a refused connection, so the login screens need
  // to handle just one.
  EXPECT_EQ(events.failed, 1);
}

TEST_F(MsgManagerTest, HandshakeAndPingAreHeaderOnlyFrames) {
  transport.handshake();  // no socket yet: nothing
  connect();
  transport.handshake();
  transport.cgPing();
  ASSERT_TRUE(server.waitForFrames(2, kWaitMs));
  // Were the early handshake kept and sent later, 509 would also be the second frame; that one has
  // to be the ping.
  EXPECT_EQ(server.received()[0].id, 509);
  EXPECT_EQ(server.received()[0].length, 6);
  EXPECT_EQ(server.received()[1].id, 508);
  EXPECT_EQ(server.received()[1].length, 6);
}

TEST_F(MsgManagerTest, SendWhileNotConnectedIsDroppedSilently) {
  sendRequest(801);
  EXPECT_EQ(transport.keepAliveState(), MsgManager::kIdle);
  EXPECT_EQ(game.disconnectCode, Game::kNoDisconnect);
  // A caller may send without checking the connection first: nothing is logged, no timer starts
  // and no window is asked for.
  EXPECT_TRUE(log.lines().empty());
}

// Without MSG_NOSIGNAL these sends would kill the test with SIGPIPE.
TEST_F(MsgManagerTest, SendToAPeerThatLeftFailsAndAsksForTheNetErrorWindow) {
  for (bool reset : {true, false}) {
    SCOPED_TRACE(reset ? "reset" : "closed");
    game.disconnectCode = Game::kNoDisconnect;
    log.clear();
    connect();
    reset ? server.resetClient() : server.closeClient();
    // A closed peer answers the first send with a reset; the next one fails.
    for (int i = 0; i < 50 && game.disconnectCode == Game::kNoDisconnect; ++i) {
      // Repeated up to 50 times with 2 ms between tries, because the peer's reset needs a moment
      // to arrive before a send can fail.
      sendRequest(801);
      ::poll(nullptr, 0, 2);
    }
    EXPECT_EQ(game.disconnectCode, Game::kToNetError);
    EXPECT_TRUE(log.contains("MsgManager::sendMsg send message [801] failed!!"));
    // The game closes it on the next frame, not the transport.
    EXPECT_TRUE(transport.isConnected());
    transport.disconnect();
  }
}

// Declared early because the table below uses it before its definition.
void disconnectFromParser(ByteArray&);

// A client that sends nothing learns of the close from its per-frame poll,
// after the frames that came before it, and only once.
TEST_F(MsgManagerTest, CloseOrResetByTheServerAsksForTheNetErrorWindowAfterTheFramesBeforeIt) {
  transport.addGCCallback(701, record<701>);
  transport.addGCCallback(722, disconnectFromParser);
  struct Case {
    const char* name;
    bool reset;
    std::string before;  // what the server sends first
    std::size_t seen;
    int code;
  };
  // Nine bytes: the full header and three of the seven letters, so its length is known but its
  // body never completes.
  const std::string half = makeFrame(701, "cut off").substr(0, 9);
  const Case cases[] = {
      {"close", false, "", 0, Game::kToNetError},
      {"reset", true, "", 0, Game::kToNetError},
      {"close after a frame", false, makeFrame(701, "last words"), 1, Game::kToNetError},
      {"close mid-frame", false, makeFrame(701, "whole") + half, 1, Game::kToNetError},
      {"reset mid-frame", true, half, 0, Game::kToNetError},
      // A refusal that ends the connection itself is all the player sees.
      {"close after a refusal", false, makeFrame(722), 1, Game::kNoDisconnect},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_seen.clear();
    game.disconnectCode = Game::kNoDisconnect;
    connect();
    log.clear();
    if (!c.before.empty()) {
      ASSERT_TRUE(server.sendRaw(c.before));
    }
    // An orderly close still delivers what was sent before it, so there is no need to wait for the
    // client to read first.
    if (!c.reset) server.closeClient();
    // A reset throws away what the client has not read yet.
    if (c.reset) {
      // Compares with the bytes left in the buffer, so a reset case may send nothing or part of a
      // frame. A whole frame would be delivered, and the count would fall back to 0.
      ASSERT_TRUE(pollUntil([&] { return transport.fill() == static_cast<int>(c.before.size()); }));
      server.resetClient();
    }
    // Two ways to end: the transport reports the close, or the parser for 722 has already
    // disconnected by itself.
    ASSERT_TRUE(pollUntil([&] { return game.disconnectCode != Game::kNoDisconnect || !transport.isConnected(); }));
    EXPECT_EQ(g_seen.size(), c.seen);
    // Further polls meet the same closed socket and must not report it again.
    for (int i = 0; i < 10; ++i) transport.processMsg();
    EXPECT_EQ(game.disconnectCode, c.code);
    // After a refusal the connection was ended from this side, so the close by the server is no
    // longer news and is not logged.
    EXPECT_EQ(log.count("[MsgManager] the server closed the connection"), c.code == Game::kToNetError ? 1u : 0u);
    if (c.code == Game::kToNetError) {
      EXPECT_TRUE(transport.isBroken());
      // The game closes it on the next frame, not the transport.
      EXPECT_TRUE(transport.isConnected());
    }
    transport.disconnect();
  }
}

void sendFromParser(ByteArray&) {
  sendRequest(721);
  g_seen.push_back({720, ""});
}
void disconnectFromParser(ByteArray&) {
  // Tears the connection down while processMsg is still on the stack, in the middle of splitting
  // the buffer.
  MsgManager::Instance()->disconnect();
  g_seen.push_back({722, ""});
}

TEST_F(MsgManagerTest, ParserMaySendAndMayDisconnect) {
  transport.addGCCallback(720, sendFromParser);
  transport.addGCCallback(722, disconnectFromParser);
  transport.addGCCallback(701, record<701>);
  connect();
  // All three frames may sit in the buffer together. Once the second one's parser has
  // disconnected, the third must be dropped although it is complete.
  ASSERT_TRUE(server.sendRaw(makeFrame(720) + makeFrame(722) + makeFrame(701, "never")));
  ASSERT_TRUE(pollUntilSeen(2));
  ASSERT_EQ(g_seen.size(), 2u);
  EXPECT_EQ(g_seen[1].id, 722);
  EXPECT_FALSE(transport.isConnected());
  EXPECT_EQ(transport.fill(), 0);
  ASSERT_TRUE(server.waitForFrames(1, kWaitMs));
  // The request sent from inside the first parser still arrives, although the next parser closes
  // the connection right after it.
  EXPECT_EQ(server.received()[0].id, 721);
}

using Clock = std::chrono::steady_clock;

long long msSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

std::string failedLine(int id) { return "MsgManager::sendMsg send message [" + std::to_string(id) + "] failed!!"; }

// The peer stops reading: the socket and the send buffer fill up. All the
// sends of one frame wait once in all; the first frame that no longer fits
// fails and breaks the connection, later ones fail at once, and the peer,
// reading again, gets the accepted frames whole and in order, nothing else.
TEST_F(MsgManagerTest, SendsToAPeerThatStopsReadingWaitOnceAndLeaveOnlyWholeFrames) {
  constexpr int kSendWaitMs = 300;
  constexpr int kSends = 12;
  // Replaces the listener from SetUp. connect() reads the port afterwards, so it uses the new one.
  ASSERT_TRUE(server.listen(8, 4096));
  transport.setSocketWaits(ClientSocket::kConnectWaitMs, kSendWaitMs);
  connect();
  int actual = 0;
  ASSERT_TRUE(transport.getSocket()->setSendBufferSize(4096, actual));
  std::vector<std::string> bodies;
  // A different seed for each body, so that swapped or mixed frames can be told apart. Twelve
  // frames of 60006 bytes are 720072 in all.
  for (int i = 0; i < kSends; ++i) bodies.push_back(patterned(60000, i));

  const Clock::time_point start = Clock::now();
  for (int i = 0; i < kSends; ++i) sendRequest(static_cast<short>(900 + i), bodies[static_cast<std::size_t>(i)]);
  const long long frameMs = msSince(start);
  // At least one full wait of 300 ms but less than two: the sends share one wait and do not pay
  // for it one by one.
  EXPECT_GE(frameMs, kSendWaitMs) << "the sends never had to wait";
  EXPECT_LT(frameMs, 2 * kSendWaitMs);
  EXPECT_EQ(log.count("stayed full"), 1u);
  EXPECT_TRUE(transport.isBroken());
  EXPECT_EQ(game.disconnectCode, Game::kToNetError);
  // Finds the first send that was logged as failed. The ones before it were accepted, and the
  // bounds below make sure that both kinds occurred.
  int accepted = 0;
  while (accepted < kSends && !log.contains(failedLine(900 + accepted))) ++accepted;
  ASSERT_GT(accepted, 0);
  ASSERT_LT(accepted, kSends);
  // Once one frame has failed, a later one must not slip through, or the server would see a gap in
  // the sequence.
  for (int i = accepted; i < kSends; ++i) EXPECT_TRUE(log.contains(failedLine(900 + i))) << i;

  const Clock::time_point later = Clock::now();
  sendRequest(801);
  // A broken connection refuses at once, well below the 300 ms that a new wait would take.
  EXPECT_LT(msSince(later), 50);
  EXPECT_TRUE(log.contains(failedLine(801)));

  // Reading again, over the frames that follow.
  const auto acceptedFrames = static_cast<std::size_t>(accepted);
  ASSERT_TRUE(pollUntil([&] {
    // The server has to read inside the condition, since the transport can flush its queued bytes
    // only as room appears. The connection counts as broken by now, yet accepted frames still go
    // out.
    server.pump(5);
    return transport.queuedSendBytes() == 0 && server.received().size() >= acceptedFrames;
  }));
  // Gives anything beyond the accepted frames, such as a piece of a refused one, time to show up.
  server.pump(50);
  EXPECT_FALSE(server.sawBadLength());
  // No bytes are left waiting for the rest of a frame, so the stream ends on a frame boundary.
  EXPECT_EQ(server.unsplitBytes(), 0u);
  ASSERT_EQ(server.received().size(), acceptedFrames);
  for (std::size_t i = 0; i < acceptedFrames; ++i) {
    EXPECT_EQ(server.received()[i].id, 900 + static_cast<int>(i));
    // Compared inside EXPECT_TRUE so that a mismatch does not print two bodies of 60000 bytes.
    EXPECT_TRUE(server.received()[i].body == bodies[i]) << "frame " << i;
  }
}

TEST_F(MsgManagerTest, ConnectToAListenerThatDropsSynsFailsWithinItsBound) {
  constexpr int kConnectWaitMs = 300;
  // Backlog 0 and never accepted: once one connection fills its queue the
  // listener drops every later SYN, as a filtered address does.
  LoopbackServer full;
  ASSERT_TRUE(full.listen(0));
  ClientSocket first;
  ASSERT_TRUE(first.open());
  ASSERT_TRUE(first.setAddress("127.0.0.1", full.port()));
  // Takes the one place in the queue and must stay open until the end, or the next connect could
  // get through.
  ASSERT_TRUE(first.connectSocket());

  transport.setSocketWaits(kConnectWaitMs, ClientSocket::kSendWaitMs);
  transport.setIP("127.0.0.1");
  transport.setPort(full.port());
  const Clock::time_point start = Clock::now();
  EXPECT_FALSE(transport.connect());
  const long long ms = msSince(start);
  EXPECT_GE(ms, kConnectWaitMs);
  // The 2000 ms of slack allow for a busy machine and still catch a connect left to the kernel's
  // own timeout.
  EXPECT_LT(ms, kConnectWaitMs + 2000);
  EXPECT_FALSE(transport.isConnected());
  EXPECT_EQ(transport.getSocket(), nullptr);
  EXPECT_EQ(events.failed, 1);
  // Only a connect that stands counts, so a failed one leaves the generation at 0.
  EXPECT_EQ(transport.connectionGeneration(), 0u);
  EXPECT_TRUE(log.contains("[ClientSocket] connect not finished within 300 ms"));
  // 110 is ETIMEDOUT on Linux: giving up after the bound is reported like a timeout of the kernel.
  EXPECT_TRUE(log.contains("connectSocket errorcode*********************[110]"));
  EXPECT_TRUE(log.contains("MsgManager::connect connectSocket() return false!!!"));
}

TEST_F(MsgManagerTest, EveryConnectThatStandsStartsANewGeneration) {
  EXPECT_EQ(transport.connectionGeneration(), 0u);
  connect();
  EXPECT_EQ(transport.connectionGeneration(), 1u);
  EXPECT_TRUE(transport.connect());  // already connected: the same one
  EXPECT_EQ(transport.connectionGeneration(), 1u);
  transport.disconnect();
  // The number stays after a disconnect, so it names the latest connection and does not tell
  // whether one is open.
  EXPECT_EQ(transport.connectionGeneration(), 1u);
  connect();
  EXPECT_EQ(transport.connectionGeneration(), 2u);
}

// Lets a parser, which is a plain function, reach the fixture's server. The test sets it before
// the first frame is sent.
LoopbackServer* g_server = nullptr;

// Reads its body only after polling again, with more bytes on their way
// than fit behind it.
void pollAgainThenRead(ByteArray& body) {
  // A copy from before the nested poll, to compare the body with afterwards.
  const std::string atEntry(body.getData(), body.size());
  EXPECT_TRUE(g_server->sendRaw(makeFrame(731, patterned(50000, 31))));
  pollfd p{MsgManager::Instance()->getSocket()->descriptor(), POLLIN, 0};
  // Waits until some of the new bytes have arrived, so that the nested poll has something to read.
  EXPECT_EQ(::poll(&p, 1, kWaitMs), 1);
  // Polls again from within a parser. The frame being parsed takes 30006 bytes and the new one
  // 50006, together 80012 and more than 65535, so a body that pointed into reused buffer space
  // would be overwritten here.
  MsgManager::Instance()->processMsg();
  EXPECT_GT(MsgManager::Instance()->fill(), 0) << "the nested poll read nothing";
  EXPECT_TRUE(std::string(body.getData(), body.size()) == atEntry);
  // Recorded after the nested poll, so the test finding 730 first shows that the nested poll did
  // not deliver 731 ahead of it.
  g_seen.push_back({730, atEntry});
}

void disconnectThenRead(ByteArray& body) {
  const std::string atEntry(body.getData(), body.size());
  MsgManager::Instance()->disconnect();
  // disconnect empties the receive buffer, but the body handed to the running parser must keep its
  // bytes until that parser returns.
  EXPECT_TRUE(std::string(body.getData(), body.size()) == atEntry);
  g_seen.push_back({733, atEntry});
}

TEST_F(MsgManagerTest, ParserThatPollsAgainOrDisconnectsStillReadsItsBody) {
  transport.addGCCallback(730, pollAgainThenRead);
  transport.addGCCallback(731, record<731>);
  transport.addGCCallback(733, disconnectThenRead);
  g_server = &server;
  connect();
  ASSERT_TRUE(server.sendRaw(makeFrame(730, patterned(30000, 30))));
  ASSERT_TRUE(pollUntilSeen(2));
  EXPECT_TRUE(g_seen[0].body == patterned(30000, 30));
  EXPECT_EQ(g_seen[1].id, 731);
  EXPECT_TRUE(g_seen[1].body == patterned(50000, 31));
  // The frame begun in the nested poll was completed by later ones, with nothing lost or left
  // over.
  EXPECT_EQ(transport.fill(), 0);

  ASSERT_TRUE(server.sendRaw(makeFrame(733, patterned(20000, 33)) + makeFrame(731, "dropped")));
  ASSERT_TRUE(pollUntilSeen(3));
  EXPECT_TRUE(g_seen[2].body == patterned(20000, 33));
  // The frame behind 733 was dropped by the disconnect, so the count stays at three.
  EXPECT_EQ(g_seen.size(), 3u);
  EXPECT_FALSE(transport.isConnected());
  EXPECT_EQ(transport.fill(), 0);
}

}  // namespace
}  // namespace zarn
