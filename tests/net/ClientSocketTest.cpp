// The socket's bounded waits and its address helpers, against a loopback
// server on 127.0.0.1.
#include "net/ClientSocket.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "tools/loopback/LoopbackServer.h"

namespace zarn {
namespace {

using Clock = std::chrono::steady_clock;

long long msSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Gives back an opened socket with its address set but not yet connected. The checks are EXPECT
// because a gtest ASSERT cannot be used in a function that returns a value.
std::unique_ptr<ClientSocket> socketTo(unsigned port, bool nonBlocking) {
  auto socket = std::make_unique<ClientSocket>();
  EXPECT_TRUE(socket->open());
  EXPECT_TRUE(socket->setAddress("127.0.0.1", port));
  if (nonBlocking) {
    EXPECT_TRUE(socket->setNonBlocking(true));
  }
  return socket;
}

class ClientSocketTest : public ::testing::Test {
protected:
  loopback::LoopbackServer server;
  plat::LogCapture log;
};

TEST_F(ClientSocketTest, ConnectInProgressStandsOnceWritable) {
  ASSERT_TRUE(server.listen());
  auto socket = socketTo(server.port(), true);
  EXPECT_TRUE(socket->connectSocket());
  // 115 is EINPROGRESS on Linux: the connect had to go through the waiting path and did not
  // succeed at once.
  EXPECT_TRUE(log.contains("connectSocket errorcode*********************[115]"));
  EXPECT_TRUE(server.accept(1000));
}

TEST_F(ClientSocketTest, ConnectInProgressToAClosedPortFails) {
  ASSERT_TRUE(server.listen());
  // The port was real a moment ago and now has no listener, so the handshake is refused with 111,
  // ECONNREFUSED.
  server.closeListener();
  auto socket = socketTo(server.port(), true);
  EXPECT_FALSE(socket->connectSocket());
  EXPECT_TRUE(log.contains("[ClientSocket] connect failed while in progress: 111"));
}

TEST_F(ClientSocketTest, ConnectInProgressThatNeverFinishesFailsAfterTheBound) {
  // A backlog of one that nobody accepts: the next handshake never finishes.
  ASSERT_TRUE(server.listen(0));
  auto first = socketTo(server.port(), true);
  ASSERT_TRUE(first->connectSocket());
  auto second = socketTo(server.port(), true);
  second->setConnectWaitMs(100);
  const auto start = Clock::now();
  EXPECT_FALSE(second->connectSocket());
  // The lower bound shows that the wait took place, the generous upper one that it ended without
  // the kernel's much longer connect timeout.
  EXPECT_GE(msSince(start), 100);
  EXPECT_LT(msSince(start), 2000);
  EXPECT_TRUE(log.contains("[ClientSocket] connect not finished within 100 ms"));
}

// Blocking or not, a send into a full socket waits for room in poll (not in
// a spin, not in the kernel without end) and gives up after the bound.
TEST_F(ClientSocketTest, SendIntoAFullSocketFailsAfterTheBound) {
  for (bool nonBlocking : {true, false}) {
    SCOPED_TRACE(nonBlocking ? "non-blocking" : "blocking");
    ASSERT_TRUE(server.listen(8, 4096));
    // Both rounds connect in blocking mode and switch afterwards, so the send is the one thing
    // that differs between them.
    auto socket = socketTo(server.port(), false);
    ASSERT_TRUE(socket->connectSocket());
    ASSERT_TRUE(server.accept(1000));  // and never reads
    if (nonBlocking) {
      ASSERT_TRUE(socket->setNonBlocking(true));
    }
    int actual = 0;
    EXPECT_TRUE(socket->setSendBufferSize(4096, actual));
    // The kernel may grant more than was asked, and Linux doubles the value, so an exact
    // comparison would fail.
    EXPECT_GE(actual, 4096);
    socket->setSendWaitMs(200);

    // 8 << 20 is 8388608 bytes, far beyond what the small buffers hold, so the send must run out
    // of room.
    const std::string lots(8 << 20, 'x');
    int sent = 0;
    // std::clock measures processor time and the steady clock real time. Comparing the two tells a
    // sleeping wait from a spinning one: a 200 ms wait has to use less than 100 ms of processor
    // time.
    const std::clock_t cpuStart = std::clock();
    const auto start = Clock::now();
    EXPECT_FALSE(socket->sendBytes(lots.data(), static_cast<int>(lots.size()), sent));
    const long long wallMs = msSince(start);
    const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    // Even a failed send reports how many bytes went out, so the count lies strictly between
    // nothing and the whole.
    EXPECT_GT(sent, 0);
    EXPECT_LT(sent, static_cast<int>(lots.size()));
    EXPECT_GE(wallMs, 200);
    EXPECT_LT(wallMs, 3000);
    EXPECT_LT(cpuMs, wallMs / 2.0) << "spun while waiting";
    EXPECT_TRUE(log.contains("[ClientSocket] send blocked for 200 ms"));
    // Without this the second round could pass on the message logged by the first.
    log.clear();
  }
}

TEST_F(ClientSocketTest, PendingDataIsCountedWithoutWaiting) {
  ASSERT_TRUE(server.listen());
  auto socket = socketTo(server.port(), false);
  ASSERT_TRUE(socket->connectSocket());
  ASSERT_TRUE(server.accept(1000));
  // Starts at a value that cannot be right, so the zero below proves that the call wrote it.
  unsigned n = 99;
  EXPECT_FALSE(socket->hasPendingData(n));
  EXPECT_EQ(n, 0u);

  ASSERT_TRUE(server.sendRaw("0123456789"));
  // hasPendingData does not wait, so the test itself waits up to a second for the bytes to cross
  // the loopback.
  pollfd p{socket->descriptor(), POLLIN, 0};
  ASSERT_EQ(::poll(&p, 1, 1000), 1);
  EXPECT_TRUE(socket->hasPendingData(n));
  EXPECT_EQ(n, 10u);
  char buf[16];
  int got = 0;
  EXPECT_TRUE(socket->recvBytes(buf, 4, got));
  EXPECT_EQ(std::string(buf, 4), "0123");
  EXPECT_TRUE(socket->hasPendingData(n));
  // Reading 4 of the 10 bytes leaves 6, so the count follows what is still unread.
  EXPECT_EQ(n, 6u);
}

TEST(ClientSocketAddress, TextFormsAreCheckedAndPrinted) {
  plat::LogCapture log;
  struct Case {
    const char* text;
    bool ok;
    const char* printed;
  };
  // Port 0 is accepted. Refused are a host name, since nothing is resolved, a missing, doubled or
  // empty port, 99999 because it exceeds 65535, and a port with the letter o in it.
  const std::vector<Case> cases = {
      {"127.0.0.1:8080", true, "127.0.0.1:8080"},
      {"10.1.2.3:0", true, "10.1.2.3:0"},
      {"localhost:80", false, ""},
      {"1.2.3.4", false, ""},
      {"1.2.3.4:80:1", false, ""},
      {"1.2.3.4:", false, ""},
      {"1.2.3.4:99999", false, ""},
      {"1.2.3.4:8o", false, ""},
  };
  for (const Case& c : cases) {
    ClientSocket socket;
    EXPECT_EQ(socket.setIP(std::string(c.text)), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(socket.getIpString(true), c.printed);
    }
  }
  ClientSocket socket;
  socket.setIP(0x7f000001u, 9000u);
  // The numeric form holds the first octet in the highest byte: 0x7f000001 reads as 127.0.0.1.
  EXPECT_EQ(socket.getIp(), 0x7f000001u);
  EXPECT_EQ(socket.getPort(), 9000u);
  EXPECT_EQ(socket.getIpString(false), "127.0.0.1");
}

TEST(ClientSocketClosed, EveryOperationFailsQuietlyWithoutADescriptor) {
  ClientSocket socket;
  unsigned n = 0;
  int count = 0;
  char buf[4];
  EXPECT_FALSE(socket.hasPendingData(n));
  EXPECT_FALSE(socket.sendBytes("abc", 3, count));
  EXPECT_FALSE(socket.recvBytes(buf, 4, count));
  EXPECT_FALSE(socket.setNonBlocking(true));
  EXPECT_FALSE(socket.connectSocket());
  // Closing a socket that was never opened has to be harmless, and so does the destructor that
  // follows.
  socket.closeSocket();
}

}  // namespace
}  // namespace zarn
