/*
 * Checks HTTP messaging from a single frame up to a whole exchange with a loopback server. A
 * message is built by reset, then writes, then addSizeInfo, which fills in the total length at the
 * front; the client completes that length itself when a message is queued. A request joins the
 * queued messages behind a head of texts, sequence number and counts, and success empties the
 * queue and moves the sequence on. Answers come back while frames run, so a test that needs one
 * drives frames until it shows up.
 */
#include "net/ClientHttp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "net/HttpMsg.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "support/HttpFrameTest.h"
#include "support/LoopbackHttpServer.h"

namespace zarn {
namespace {

using testsupport::LoopbackHttpServer;

std::string bytesOf(const ByteArray& buffer) { return std::string(buffer.getData(), buffer.size()); }

// Little-endian pieces of an expected wire image.
std::string le16(unsigned v) {
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF)};
}
std::string le32(unsigned v) { return le16(v & 0xFFFF) + le16(v >> 16); }
std::string str(const std::string& s) { return le16(static_cast<unsigned>(s.size())) + s; }

void buildMsg(HttpMsg& msg, int id, int value) {
  msg.reset(id);
  msg.writeInt(value);
}

TEST(HttpMsg, ResetStartsAFrameAndAddSizeInfoCompletesIt) {
  HttpMsg msg;
  EXPECT_EQ(msg.capacity(), 256u);
  msg.reset(1234);
  msg.writeString("hi");
  msg.writeByte(7);
  ASSERT_TRUE(msg.addSizeInfo());
  // The size counts itself: 2 for the size, 2 for the id, 4 for "hi" with its length prefix and 1
  // for the byte make 9.
  EXPECT_EQ(bytesOf(msg), le16(9) + le16(1234) + str("hi") + std::string(1, '\7'));
  EXPECT_EQ(msg.getId(), 1234);

  msg.reset(5);  // a second reset starts over
  ASSERT_TRUE(msg.addSizeInfo());
  EXPECT_EQ(bytesOf(msg), le16(4) + le16(5));
}

TEST(HttpMsg, SizeInfoRefusesFramesItCannotDescribe) {
  plat::LogCapture log;
  HttpMsg headerless;
  EXPECT_FALSE(headerless.addSizeInfo());
  EXPECT_EQ(headerless.size(), 0u);

  HttpMsg tooLong(70000);
  tooLong.reset(9);
  const std::string fill(HttpMsg::kMaxFrameSize, 'x');
  // The fill alone is already kMaxFrameSize bytes, so with the header in front the total no longer
  // fits the 16-bit size field. The 70000-byte capacity keeps the buffer itself from being the
  // limit.
  tooLong.writeData(fill.data(), static_cast<unsigned>(fill.size()));
  EXPECT_FALSE(tooLong.addSizeInfo());
  EXPECT_EQ(log.count("[HttpMsg]"), 2u);

  HttpMsg largest(70000);
  largest.reset(9);
  largest.writeData(fill.data(), HttpMsg::kMaxFrameSize - HttpMsg::kHeaderSize);
  ASSERT_TRUE(largest.addSizeInfo());
  EXPECT_EQ(bytesOf(largest).substr(0, 2), le16(0xFFFF));
}

class ClientHttpTest : public testsupport::HttpFrameTest {
protected:
  void SetUp() override { client.init(); }

  ClientHttp client;
};

TEST_F(ClientHttpTest, DuplicateMessageIsShielded) {
  HttpMsg first;
  buildMsg(first, 601, 42);
  ASSERT_TRUE(client.sendMessage(&first));
  EXPECT_EQ(bytesOf(first).substr(0, 2), le16(8));  // the caller's size field is completed

  plat::LogCapture log;
  HttpMsg same;
  buildMsg(same, 601, 42);
  EXPECT_FALSE(client.sendMessage(&same));
  EXPECT_TRUE(log.contains("MsgManager::sendMessage same msg [601] is shielded!"));

  HttpMsg other;
  buildMsg(other, 601, 43);
  EXPECT_TRUE(client.sendMessage(&other));
  EXPECT_EQ(client.queuedCount(), 2u);
  // Two frames of 8 bytes each: size, id and one 32-bit int. The shielded duplicate adds nothing.
  EXPECT_EQ(client.queuedSize(), 16u);

  // The queue keeps its own copy: the caller may reuse its message.
  first.reset(700);
  EXPECT_TRUE(client.sendMessage(&first));
  EXPECT_EQ(client.queuedCount(), 3u);
  EXPECT_FALSE(client.sendMessage(nullptr));
}

TEST_F(ClientHttpTest, RequestCarriesHeadTextsSequenceAndQueuedMessages) {
  LoopbackHttpServer server;
  client.setAddress(server.url("/gate"));
  client.setHeader("X-Session: s1");
  client.setHeadTexts("acct", "tok", "");
  HttpMsg a, b;
  buildMsg(a, 601, 1);
  a.writeString("x");
  buildMsg(b, 702, -1);
  ASSERT_TRUE(client.sendMessage(&a));
  ASSERT_TRUE(client.sendMessage(&b));
  // Taken after sendMessage, because queueing is what completes the size fields in a and b.
  const std::string messages = bytesOf(a) + bytesOf(b);

  ASSERT_TRUE(client.sendRequest());
  EXPECT_EQ(client.queuedCount(), 0u);
  EXPECT_EQ(client.queuedSize(), 0u);
  // The first request carries -2 (0xFFFFFFFE below), and the sequence advances once it has gone
  // out.
  EXPECT_EQ(client.getSequence(), -1);
  EXPECT_FALSE(client.sendRequest());  // nothing left to send

  HttpMsg c;
  buildMsg(c, 801, 5);
  ASSERT_TRUE(client.sendMessage(&c));
  ASSERT_TRUE(client.sendRequest());

  ASSERT_TRUE(server.waitForRequests(2));
  const auto got = server.requests();
  EXPECT_EQ(got[0].method, "POST");
  EXPECT_EQ(got[0].path, "/gate");
  EXPECT_NE(got[0].headers.find("X-Session: s1"), std::string::npos);
  const std::string head = le16(0) + str("acct") + str("tok") + str("");
  // After the head come the sequence, the message count and the byte total of the messages. Here a
  // is 8 + 3 = 11 bytes and b is 8, so the total is 19.
  EXPECT_EQ(got[0].body,
            head + le32(0xFFFFFFFEu) + le16(2) + le32(static_cast<unsigned>(messages.size())) + messages);
  EXPECT_EQ(got[1].body, head + le32(0xFFFFFFFFu) + le16(1) + le32(8) + bytesOf(c));
}

TEST_F(ClientHttpTest, UnsendableRequestKeepsQueueAndSequence) {
  plat::LogCapture log;
  HttpMsg msg;
  buildMsg(msg, 601, 1);
  ASSERT_TRUE(client.sendMessage(&msg));
  EXPECT_FALSE(client.sendRequest());  // no address after init
  client.setAddress("ftp://127.0.0.1/");
  EXPECT_FALSE(client.sendRequest());  // refused by the HTTP client
  client.setAddress("http://127.0.0.1:1/");
  client.setRequestKind(0);
  EXPECT_FALSE(client.sendRequest());  // a GET would drop the body
  EXPECT_EQ(client.queuedCount(), 1u);
  // None of the three refusals may use up a sequence number or drop the message, so a later
  // request can still carry it.
  EXPECT_EQ(client.getSequence(), -2);
  EXPECT_EQ(log.lines().size(), 3u);
}

TEST_F(ClientHttpTest, AnswerKeepsItsFirstRecord) {
  // Length 10 covers the 4 header bytes and the 6 letters. The second record in the answer is well
  // formed too, yet must not reach the incoming buffer.
  const std::string record = le16(10) + le16(1500) + "abcdef";
  LoopbackHttpServer server(record + le16(6) + le16(9) + "zz");
  client.setAddress(server.url());
  HttpMsg msg;
  buildMsg(msg, 601, 1);
  ASSERT_TRUE(client.sendMessage(&msg));
  ASSERT_TRUE(client.sendRequest());
  ASSERT_TRUE(runFramesUntil([&] { return client.getIncoming().size() > 0; }));
  EXPECT_EQ(bytesOf(client.getIncoming()), record);
  EXPECT_EQ(client.getIncoming().getId(), 1500);
}

TEST_F(ClientHttpTest, BadAnswersLeaveTheIncomingBufferAlone) {
  struct Case {
    bool succeeded;
    std::string body;
    const char* logged;
  };
  // In order: a failed transfer, an empty body, three bytes where a header needs four, a length of
  // 3 that is below the header size, and a length of 20 with 9 bytes present.
  const Case cases[] = {
      {false, "", "error buffer: Connection refused"},
      {true, "", "[ClientHttp]"},
      {true, le16(4) + "\1", "[ClientHttp]"},
      {true, le16(3) + le16(1), "[ClientHttp]"},
      {true, le16(20) + le16(1) + "short", "[ClientHttp]"},
  };
  for (const Case& c : cases) {
    plat::LogCapture log;
    plat::HttpResponse response;
    response.succeeded = c.succeeded;
    response.body = c.body;
    if (!c.succeeded) response.errorText = "Connection refused";
    // Called directly, without a server, so that each malformed answer is exact and no frames have
    // to run.
    client.handleRespond(response);
    EXPECT_EQ(client.getIncoming().size(), 0u) << c.logged;
    EXPECT_TRUE(log.contains(c.logged)) << c.logged;
  }
}

TEST_F(ClientHttpTest, AnswerAfterTheClientIsGoneIsDropped) {
  LoopbackHttpServer server(le16(4) + le16(1));
  {
    ClientHttp gone;
    gone.setAddress(server.url());
    HttpMsg msg;
    buildMsg(msg, 601, 1);
    ASSERT_TRUE(gone.sendMessage(&msg));
    ASSERT_TRUE(gone.sendRequest());
    // The request must have reached the server before the client is destroyed; otherwise there
    // might be no answer under way to drop.
    ASSERT_TRUE(server.waitForRequests(1));
  }
  // Runs frames until the HTTP client has finished the request, which now happens with no
  // ClientHttp left to receive it.
  ASSERT_TRUE(runFramesUntil([] { return plat::HttpClient::getInstance()->pendingCount() == 0; }));
}

}  // namespace
}  // namespace zarn
