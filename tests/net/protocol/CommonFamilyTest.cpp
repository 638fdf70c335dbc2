// The common family: request bytes, what each reply reads, and what its
// handler shows, stores and raises.
#include <gtest/gtest.h>

#include <cstdarg>
#include <limits>
#include <string>
#include <vector>

#include "data/CommonModel.h"
#include "data/PlayerModel.h"
#include "net/protocol/CommonCGMessage.h"
#include "net/protocol/CommonGCMessage.h"
#include "net/protocol/CommonHandler.h"
#include "net/protocol/CommonWire.h"
#include "net/protocol/GCMessageFamilies.h"
#include "net/protocol/ProtocolFixture.h"
#include "net/protocol/SampleCGMessage.h"
#include "platform/Log.h"

namespace zarn {
namespace {

using test::EventRecorder;

// Takes the common messages through three stages: request functions against their bytes, reply
// bodies against the fields read from them, and delivered replies against what they set off. The
// last stage is observed through ui.calls, EventRecorder, the log, the CommonModel and the frames
// sent back. deliver() hands a body to the client directly, so connect() is needed just where
// frames go out; the handshake test uses the socket both ways. Dialog answers are played by
// calling the recorded onYes and onNo.
class CommonFamilyTest : public test::ProtocolTest {
protected:
  void SetUp() override {
    ProtocolTest::SetUp();
    ui.install({module::kMainCity});
  }
  // The notice window opens from now on: the main city is shown and the
  // player has reached level 5.
  void acceptNotices() {
    player.getMutableHuman().level = 5;
    ASSERT_NE(testWorld.modules->showModule(module::kMainCity), nullptr);
  }

  PlayerModel player;
  CommonModel common;
};

TEST_F(CommonFamilyTest, RequestBytes) {
  connect();
  struct Case {
    void (*send)();
    const char* frame;
  };
  // CG_SELECT_OPTION("k1", "ok") is 6 for the header and 4 for each string, 14 or 0E in all. An
  // empty string still costs its two length bytes, so CG_GAME_SETTINGS("") is 8. The -2 goes out
  // as FE FF FF FF, a four-byte two's complement number.
  const Case cases[] = {
      {[] { SampleCGMessage::CG_HANDSHAKE(); }, "06 00 00 00 FD 01"},
      {[] { CommonCGMessage::CG_SELECT_OPTION("k1", "ok"); }, "0E 00 00 00 00 02 02 00 6B 31 02 00 6F 6B"},
      {[] { CommonCGMessage::CG_SELECT_OPTION("k1", "cancel"); },
       "12 00 00 00 00 02 02 00 6B 31 06 00 63 61 6E 63 65 6C"},
      {[] { CommonCGMessage::CG_GAME_SETTINGS(""); }, "08 00 00 00 02 02 00 00"},
      {[] { CommonCGMessage::CG_GAME_NOTICE(); }, "06 00 00 00 06 02"},
      {[] { CommonCGMessage::CG_CLIENT_CRASH_INFO("a", "", "b", "c"); },
       "11 00 00 00 08 02 01 00 61 00 00 01 00 62 01 00 63"},
      {[] { CommonCGMessage::CG_CLIENT_STATUS_TRACE("1", "2", "3", "4", "5", "6", -2, "7"); },
       "1F 00 00 00 0A 02 01 00 31 01 00 32 01 00 33 01 00 34 01 00 35 01 00 36 FE FF FF FF 01 00 37"},
      {[] { CommonCGMessage::CG_CONTACT_INFO(); }, "06 00 00 00 10 02"},
  };
  for (const Case& c : cases) {
    c.send();
    EXPECT_EQ(sentFrames(1), std::vector<std::string>{c.frame});
  }
  // The keep-alive's ping, which the recorder leaves out, read off the wire.
  MsgManager::Instance()->cgPing();
  ASSERT_TRUE(server.waitForFrames(1, kWaitMs));
  // Just one frame is held by the server, so sentFrames() has already taken those of the cases
  // above.
  ASSERT_EQ(server.received().size(), 1u);
  EXPECT_EQ(server.received()[0].id, 508);
  EXPECT_EQ(server.received()[0].length, 6);
  EXPECT_TRUE(server.received()[0].body.empty());
  server.clearReceived();
}

TEST_F(CommonFamilyTest, HandshakeOverARealSocket) {
  EventRecorder events({kEventHandshake});
  connect();
  transport.handshake();
  EXPECT_EQ(sentFrames(1), std::vector<std::string>{"06 00 00 00 FD 01"});
  ASSERT_TRUE(server.sendFrame(510));
  ASSERT_TRUE(pollUntil([&] { return !events.seen.empty(); }));
  EXPECT_TRUE(transport.isHandshakeDone());
  transport.disconnect();
  // A finished handshake belongs to one connection; a flag left true here would carry over to the
  // next.
  EXPECT_FALSE(transport.isHandshakeDone());
}

TEST_F(CommonFamilyTest, WhatEachReplyReads) {
  struct Case {
    short id;
    const char* body;
    const char* read;
  };
  // The bytes show each width: 502 ends in a two-byte number, 507 is a single eight-byte one
  // (0x05F5E100 is 100000000), and 526 starts with one unsigned byte, C8 or 200, before the
  // four-byte 10000. A 527 record is a four-byte key and one byte for true or false.
  const Case cases[] = {
      {502, "02 00 68 69 09 00 00 00 04 00", "(\"hi\", 9, 4)"},
      {503, "01 00 00 00 02 00 00 00 01 00 61 00 00", "(1, 2, \"a\", \"\")"},
      {504, "01 00 00 00 02 00 00 00", "(1, 2)"},
      {507, "00 E1 F5 05 00 00 00 00", "(100000000)"},
      {510, "", "()"},
      {511, "03 00 00 00 02 00 7B 7D 01 00 6B 01 00 79 01 00 6E", "(3, \"{}\", \"k\", \"y\", \"n\")"},
      {515, "01 00 73", "(\"s\")"},
      {516, "01 00 61 05 00 00 00 01 00 62", "(\"a\", 5, \"b\")"},
      {517, "01 00 00 00 02 00 00 00 00 00", "(1, 2, \"\")"},
      {519, "01 00 00 00 01 00 6B 01 00 74 01 00 63 E8 03 00 00 00 00 00 00",
       "([{key=\"k\", title=\"t\", content=\"c\", time=1000}])"},
      {521, "FF FF FF FF", "(-1)"},
      {525, "01 00 78 06 00 00 00", "(\"x\", 6)"},
      {526, "C8 10 27 00 00", "(200, 10000)"},
      {527, "02 00 00 00 03 00 00 00 01 04 00 00 00 00", "([{key=3, value=true}, {key=4, value=false}])"},
      {529, "02 00 71 71", "(\"qq\")"},
  };
  ASSERT_EQ(CommonGCMessage::messages().size(), std::size(cases));
  for (const Case& c : cases) EXPECT_EQ(test::readReply(c.id, c.body), c.read) << c.id;
}

TEST_F(CommonFamilyTest, SystemMessageOfKindFourIsANoticeAndAnyOtherKindAToast) {
  deliver(502, "02 00 68 69 00 00 00 00 04 00");  // kind 4, the notice window refuses
  EXPECT_TRUE(ui.calls.empty()) << "no city yet: the notice waits";
  EXPECT_EQ(common.queuedNoticeCount(), 1u);

  ui.calls.clear();
  // A toast needs no city and leaves the waiting notice where it is.
  deliver(502, "02 00 68 6F 00 00 00 00 00 00");  // kind 0
  EXPECT_EQ(ui.calls, std::vector<std::string>{"notice|ho"});
  EXPECT_EQ(common.queuedNoticeCount(), 1u);

  ui.calls.clear();
  // The calls were cleared before the city appears, so the check below also shows that its
  // appearance does not open the notice that waited. Just the new "z" opens, and the queue still
  // counts 1.
  acceptNotices();
  deliver(502, "01 00 7A 00 00 00 00 04 00");
  EXPECT_EQ(ui.calls, std::vector<std::string>{"noticeDetail||z|1"});
  EXPECT_EQ(common.queuedNoticeCount(), 1u);
}

TEST_F(CommonFamilyTest, InformationAndAskDialogsByType) {
  connect();
  struct Case {
    int type;
    const char* dialog;
    const char* onYes;  // what pressing yes did, or null for no yes button
  };
  // Types 3 to 6 do not map in order: 4 leads to queue 3 and 5 to queue 2. Type 1 replaces the
  // server's text with "goto_charge", while 0, 2 and 7 only inform and leave nothing to decide.
  const Case cases[] = {
      {1, "ask|tip_title|goto_charge|tip_title|confirm|cancel", "charge"},
      {2, "info|tip_title|server text|confirm", nullptr},
      {3, "ask|tip_title|server text|tip_title|confirm|cancel", "queue|1"},
      {4, "ask|tip_title|server text|tip_title|confirm|cancel", "queue|3"},
      {5, "ask|tip_title|server text|tip_title|confirm|cancel", "queue|2"},
      {6, "ask|tip_title|server text|tip_title|confirm|cancel", "queue|4"},
      {7, "info|tip_title|server text|confirm", nullptr},
      {0, "info|tip_title|server text|confirm", nullptr},
  };
  for (const Case& c : cases) {
    ui.calls.clear();
    // The callbacks outlive a case. Without the reset, a dialog that set none could pass by
    // running those of the one before.
    ui.onYes = nullptr;
    ui.onNo = nullptr;
    ByteArray body;
    writeWire(body, std::string("server text"));
    writeWire(body, c.type);
    deliver(525, body);
    ASSERT_EQ(ui.calls, std::vector<std::string>{c.dialog}) << c.type;
    if (!c.onYes) continue;
    ASSERT_TRUE(ui.onNo) << c.type;
    ui.onNo();  // "no" does nothing
    EXPECT_EQ(ui.calls.size(), 1u) << c.type;
    ui.onYes();
    EXPECT_EQ(ui.calls.back(), c.onYes) << c.type;
  }
  // None of these answers talks to the server, unlike the answers to 511.
  EXPECT_TRUE(sentFrames(0).empty());
}

// Read without recursion: a recursive parse of these overflows the stack.
TEST(CommonHandlerOptionText, TooDeepOrOutOfRangeTextsGiveZerosAndAtMostOneLine) {
  struct Case {
    const char* name;
    std::string json;
    int interval;
    std::size_t lines;
  };
  // The first text is not even closed and the second is well-formed JSON; both are refused for
  // their depth. A number out of range is no error: 99999999999 is held at the int maximum,
  // 2147483647, and its negative at the minimum, with nothing logged.
  const Case cases[] = {
      {"two million open arrays", std::string(2000000, '['), 0, 1},
      {"deep arrays as a member", R"({"interval":)" + std::string(100000, '[') + std::string(100000, ']') + "}", 0, 1},
      {"beyond the int range", R"({"interval":99999999999})", std::numeric_limits<int>::max(), 0},
      {"below the int range", R"({"interval":-99999999999})", std::numeric_limits<int>::min(), 0},
  };
  for (const Case& c : cases) {
    plat::LogCapture log;
    const CommonHandler::OptionDialogText text = CommonHandler::parseOptionDialogText(c.json);
    EXPECT_EQ(text.interval, c.interval) << c.name;
    EXPECT_EQ(text.tokenget, 0) << c.name;
    EXPECT_TRUE(text.content.empty()) << c.name;
    ASSERT_EQ(log.lines().size(), c.lines) << c.name;
    if (c.lines) {
      EXPECT_TRUE(log.contains("[CommonHandler] option dialog text is not a JSON object: nested too deep")) << c.name;
    }
  }
}

TEST_F(CommonFamilyTest, OptionDialogs) {
  connect();
  struct Case {
    const char* name;
    int type;
    const char* json;
    const char* dialog;
  };
  // A buyToken call lists a number, 1 for type 3 and 2 for type 4, then the key, interval,
  // tokenget, needcost, buyTimes and buyTimesMax. A member that is missing or of another type
  // gives 0, so "60" in quotes and 2.5 are not converted. Text that is not JSON still opens the
  // window, with zeros. The other types use content alone and ask an empty question when it is not
  // a string.
  const Case cases[] = {
      {"type 3, every member", 3,
       R"({"content":"c","interval":60,"tokenget":5,"needcost":20,"buyTimes":1,"buyTimesMax":9})",
       "buyToken|1|key1|60|5|20|1|9"},
      {"type 4 without buyTimes", 4, R"({"interval":1,"tokenget":2,"needcost":3,"buyTimesMax":4})",
       "buyToken|2|key1|1|2|3|0|4"},
      {"type 4 from text that is not JSON", 4, "buy tokens now", "buyToken|2|key1|0|0|0|0|0"},
      {"type 3, members of another type", 3, R"({"interval":"60","tokenget":2.5,"needcost":null})",
       "buyToken|1|key1|0|0|0|0|0"},
      {"type 5 with content", 5, R"({"content":"Sure?"})", "ask|tip_title|Sure?|tip_title|Yes!|Nope"},
      {"type 5 without content", 5, R"({"interval":3})", "ask|tip_title||tip_title|Yes!|Nope"},
      {"type 0 from text that is not JSON", 0, "plain words", "ask|tip_title||tip_title|Yes!|Nope"},
      {"a JSON array", 1, R"(["content"])", "ask|tip_title||tip_title|Yes!|Nope"},
      {"content of another type", 2, R"({"content":7})", "ask|tip_title||tip_title|Yes!|Nope"},
  };
  for (const Case& c : cases) {
    ui.calls.clear();
    ui.onYes = nullptr;
    ui.onNo = nullptr;
    ByteArray body;
    writeWire(body, c.type);
    writeWire(body, std::string(c.json));
    writeWire(body, std::string("key1"));
    writeWire(body, std::string("Yes!"));
    writeWire(body, std::string("Nope"));
    deliver(511, body);
    ASSERT_EQ(ui.calls, std::vector<std::string>{c.dialog}) << c.name;
    // These two end in the token purchase call and not in a yes/no dialog, so there is no answer
    // to press.
    if (c.type == 3 || c.type == 4) continue;
    // Each answer is 512 with the key as received.
    ASSERT_TRUE(ui.onYes && ui.onNo) << c.name;
    ui.onYes();
    ui.onNo();
    // The key takes 6 bytes with its length, so "ok" makes 6 + 6 + 4 = 16, or 10 in hex, and
    // "cancel" makes 6 + 6 + 8 = 20, or 14.
    EXPECT_EQ(sentFrames(2),
              (std::vector<std::string>{"10 00 00 00 00 02 04 00 6B 65 79 31 02 00 6F 6B",
                                        "14 00 00 00 00 02 04 00 6B 65 79 31 06 00 63 61 6E 63 "
                                        "65 6C"}))
        << c.name;
  }
}

TEST_F(CommonFamilyTest, EventsCarryWhatWasRead) {
  EventRecorder events(
      {kEventHandshake, kEventGameNotice, kEventCurrencyGotInfo, kEventContactInfo, kEventServerFuncsStored},
      [](int id, va_list args) {
        // Each event passes its own arguments, and va_arg has to name matching types in the order
        // they were passed; a mismatch is undefined behaviour and not a reported error. An event
        // that adds nothing here is recorded as its bare id.
        switch (id) {
          case kEventGameNotice: {
            auto* notices = va_arg(args, std::vector<GameNoticeData>*);
            return renderWire(*notices);
          }
          case kEventCurrencyGotInfo: {
            // Two statements, because the operands of + may be evaluated in either order and the
            // resource has to be read first. It is one byte on the wire, but a small integer
            // passed through variable arguments is promoted to int.
            const int resource = va_arg(args, int);
            const int amount = va_arg(args, int);
            return std::to_string(resource) + "|" + std::to_string(amount);
          }
          case kEventContactInfo:
            return std::string(va_arg(args, const char*));
          default:
            return std::string();
        }
      });
  EXPECT_FALSE(transport.isHandshakeDone());
  deliver(510);
  EXPECT_TRUE(transport.isHandshakeDone());
  deliver(510);  // twice is raised twice
  std::vector<GameNoticeData> two(2);
  two[0].key = "k";
  two[0].title = "t";
  two[0].time = 5;
  ByteArray notices;
  writeWire(notices, two);
  deliver(519, notices);
  deliver(519, "00 00 00 00");
  deliver(526, "C8 10 27 00 00");
  deliver(527, "00 00 00 00");  // an empty list is still stored and raised
  deliver(529, "04 00 6D 61 69 6C");
  // 527 comes out under a separate event id, 200031, and not under its reply id.
  EXPECT_EQ(events.seen,
            (std::vector<std::string>{
                "510",
                "510",
                R"(519|[{key="k", title="t", content="", time=5}, {key="", title="", content="", time=0}])",
                "519|[]",
                "526|200|10000",
                "200031",
                "529|mail",
            }));
  EXPECT_EQ(ui.calls, std::vector<std::string>{"res|200|10000"});
}

TEST_F(CommonFamilyTest, PingTrumpetAndSwitchList) {
  deliver(507, "40 42 0F 00 00 00 00 00");
  EXPECT_EQ(common.getServerTime(), 1000000);

  deliver(516, "03 00 62 6F 62 00 00 00 00 05 00 68 65 6C 6C 6F");
  // Name and text are joined with a colon; the four-byte number between them is not shown.
  EXPECT_EQ(ui.calls, std::vector<std::string>{"notice|bob:hello"});

  EventRecorder stored({kEventServerFuncsStored});
  log.clear();
  deliver(527, "02 00 00 00 03 00 00 00 01 04 00 00 00 00");
  EXPECT_EQ(stored.seen, std::vector<std::string>{"200031"});
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"[CommonHandler::GC_OFFON_LIST] 3 : 1",
                                                   "[CommonHandler::GC_OFFON_LIST] 4 : 0"}));
}

TEST_F(CommonFamilyTest, ReadAndDroppedRepliesDoNothing) {
  // Listens on the bare reply ids, so forwarding one of these replies as an event would be caught.
  EventRecorder events({503, 504, 515, 517, 521});
  deliver(503, "01 00 00 00 02 00 00 00 01 00 61 00 00");
  deliver(504, "01 00 00 00 02 00 00 00");
  deliver(515, "01 00 73");
  deliver(517, "01 00 00 00 02 00 00 00 00 00");
  deliver(521, "FF FF FF FF");
  EXPECT_TRUE(events.seen.empty());
  EXPECT_TRUE(ui.calls.empty());
}

TEST_F(CommonFamilyTest, MalformedRepliesReachNoHandler) {
  EventRecorder events({kEventHandshake, kEventGameNotice, kEventCurrencyGotInfo, 527, kEventContactInfo,
                        kEventServerFuncsStored});
  struct Case {
    short id;
    const char* body;
  };
  // Among the faults are a number cut short, such as 507 with four of its eight bytes; a string
  // that claims more than is there, such as 529 with 4 promised and 2 sent; and a list count the
  // body cannot fill, or one below zero.
  const Case cases[] = {
      {502, "02 00 68 69 00 00 00 00 04"},  // the kind cut in half
      {507, "40 42 0F 00"},
      {511, "03 00 00 00 02 00 7B 7D 01 00 6B 01 00 79"},  // no "no" text
      {516, "03 00 62 6F 62"},
      {519, "05 00 00 00 00 00"},
      {519, "FF FF FF FF"},
      {525, "01 00 78 06 00"},
      {526, "C8"},
      {527, "01 00 00 00 03 00 00 00"},
      {529, "04 00 6D 61"},
  };
  std::vector<std::string> lines;
  for (const Case& c : cases) {
    log.clear();
    deliver(c.id, c.body);
    EXPECT_EQ(log.count("malformed body of " + std::to_string(c.id) + " dropped"), 1u)
        << c.id << " " << c.body;
    // Saved before the next clear(). The check at the end takes index 5, the sixth case, which
    // holds only while each case before it logs exactly one line.
    for (const std::string& line : log.lines()) lines.push_back(line);
  }
  EXPECT_TRUE(events.seen.empty());
  EXPECT_TRUE(ui.calls.empty());
  // The time and the queue are still at their starting values, so neither the short 507 nor the
  // short 502 was applied in part.
  EXPECT_EQ(common.getServerTime(), 0);
  EXPECT_EQ(common.queuedNoticeCount(), 0u);
  EXPECT_EQ(
      lines[5],
      "[CommonGCMessage::GC_GAME_NOTICE] malformed body of 519 dropped: negative list count -1, at byte 0 "
      "of 4 (field 1, list)");
}

TEST_F(CommonFamilyTest, WithoutTheWindowsTheHandlersShowNothing) {
  // Each pointer is set to null after its delete; left dangling, it could be followed while the
  // replies below are handled.
  delete testWorld.layers;
  testWorld.layers = nullptr;
  delete testWorld.modules;
  testWorld.modules = nullptr;
  log.clear();
  deliver(502, "01 00 61 00 00 00 00 00 00");
  deliver(525, "01 00 78 02 00 00 00");
  deliver(511, "03 00 00 00 00 00 00 00 00 00 00 00");
  // Both lines come from the toast of 502. The dialogs of 525 and 511 give up without logging.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"[TipsPopupNotice::ShowNotice] pupups count = 0",
                                                   "[TipsPopupNotice] no top layer"}));
  EXPECT_TRUE(ui.calls.empty());
}

}  // namespace
}  // namespace zarn
