// The human family: request bytes, what each reply reads, the player record
// and the property changes with their change masks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameConfig.h"
#include "data/GuideModel.h"
#include "data/PlayerModel.h"
#include "data/SettingModel.h"
#include "net/protocol/CGMessage.h"
#include "net/protocol/GCMessageFamilies.h"
#include "net/protocol/HumanCGMessage.h"
#include "net/protocol/HumanGCMessage.h"
#include "net/protocol/HumanHandler.h"
#include "net/protocol/HumanWire.h"
#include "net/protocol/ProtocolFixture.h"
#include "support/RecordingSdkHost.h"
#include "ui/shell/GuideManager.h"
#include "ui/shell/GuidePanels.h"

namespace zarn {
namespace {

using test::EventRecorder;

// Each test encodes a reply body, hands it to the client with deliver, then checks what the
// handler left in the models, which events it raised and in what order. Record 701 comes first for
// number changes (707), which are dropped until it is stored, while a text change (708) works
// without it. Every applied 707 ends in one property event whose mask combines the bits of the
// changes it held. Requests go the other way: they need connect first and are compared byte for
// byte as hex frames. This helper renders the mask, the event's int argument, as text.
std::string intArgument(int, va_list args) { return std::to_string(va_arg(args, int)); }

class HumanFamilyTest : public test::ProtocolTest {
protected:
  // A ready record holding resources 0..10.
  void makeReady() {
    HumanInfoData human;
    human.name = "Rex";
    human.level = 12;
    // Eleven entries give indexes 0 to 10. Property 119 writes index 10, so a shorter list would
    // make its row in the property table fail, because a resource outside the list is skipped.
    human.resources.assign(11, 0);
    ByteArray body;
    writeWire(body, human);
    deliver(701, body);
  }
  // Encodes reply 707 in wire order: a short kind, an eight-byte number, then the list of key and
  // value pairs. The kind defaults to 1, the one the handler applies; a test passes 2 to see the
  // whole reply ignored.
  void deliverNumbers(const std::vector<std::pair<int, int>>& changes, short kind = 1) {
    std::vector<KeyValuePairIntData> pairs;
    for (const auto& change : changes) {
      pairs.emplace_back();
      pairs.back().key = change.first;
      pairs.back().value = change.second;
    }
    ByteArray body;
    writeWire(body, kind);
    // Fills the eight-byte slot between kind and list. No assertion depends on the 99, but leaving
    // it out would shift the list and break the decoding.
    writeWire(body, 99LL);
    writeWire(body, pairs);
    deliver(707, body);
  }

  // The replies are never given these objects, yet their effects show up in them, so the handlers
  // find the live instances themselves. They have to exist before a reply is delivered.
  GameConfig config;
  PlayerModel player;
  SettingModel settings;
  test::RecordingSdkHost sdk;
};

TEST_F(HumanFamilyTest, RequestBytes) {
  connect();
  struct Case {
    void (*send)();
    const char* frame;
  };
  // A frame is a four-byte length that counts itself, a two-byte id and the arguments, low byte
  // first. For CG_CHECK_FUNC_ID(-2) that is 4 + 2 + 2 = 8, then C9 02 for 0x02C9 = 713, then FE FF
  // for the short -2. Strings carry a two-byte length, so "{}" becomes 02 00 7B 7D.
  const Case cases[] = {
      {[] { HumanCGMessage::CG_QUERY_HUMAN_INFO(); }, "06 00 00 00 BF 02"},
      {[] { HumanCGMessage::CG_CHECK_FUNC_ID(-2); }, "08 00 00 00 C9 02 FE FF"},
      {[] { HumanCGMessage::CG_QUERY_OTHER_ROLE_INFO(0x0102030405060708LL); },
       "0E 00 00 00 CD 02 08 07 06 05 04 03 02 01"},
      {[] { HumanCGMessage::CG_COLLECT_SALARY(); }, "06 00 00 00 CF 02"},
      {[] { HumanCGMessage::CG_LOAD_NEWBIE_GUIDE_DATA(); }, "06 00 00 00 D1 02"},
      {[] { HumanCGMessage::CG_SAVE_NEWBIE_GUIDE_DATA("{}"); }, "0A 00 00 00 D3 02 02 00 7B 7D"},
      {[] { HumanCGMessage::CG_BUY_TOKEN(); }, "06 00 00 00 D7 02"},
      {[] { HumanCGMessage::CG_BUY_ATOKEN(); }, "06 00 00 00 D8 02"},
      {[] { HumanCGMessage::CG_SET_CONSUME_CONFIRM(true); }, "07 00 00 00 D9 02 01"},
      {[] { HumanCGMessage::CG_RESOURCE_OVERALL_INFO(); }, "06 00 00 00 DA 02"},
  };
  for (const Case& c : cases) {
    c.send();
    EXPECT_EQ(sentFrames(1), std::vector<std::string>{c.frame});
  }
}

TEST_F(HumanFamilyTest, WhatEachReplyReads) {
  struct Case {
    short id;
    const char* body;
    const char* read;
  };
  // Lists start with a four-byte count and strings with a two-byte length. The 707 body splits
  // into kind 01 00, eight bytes holding 2, count 1, key 0x65 = 101 and value 3. Field widths
  // differ: in 731 resId takes a single byte, and the amounts after it take four each.
  const Case cases[] = {
      {707, "01 00 02 00 00 00 00 00 00 00 01 00 00 00 65 00 00 00 03 00 00 00",
       "(1, 2, [{key=101, value=3}])"},
      {708, "01 00 00 00 00 00 00 00 00 00 01 00 00 00 C9 00 00 00 02 00 31 61",
       "(1, 0, [{key=201, value=\"1a\"}])"},
      {712, "02 00 00 00 01 00 02 00", "([1, 2])"},
      {718,
       "05 00 00 00 00 00 00 00 01 00 61 03 00 00 00 00 00 00 00 09 00 00 00 00 00 00 00 00 00 00 00 00 00 "
       "00 00 "
       "00 00 00 00 00 00",
       "({playerId=5, name=\"a\", level=3, value4=0, power=9, value6=0, guildId=0, guildName=\"\", "
       "text9=\"\"})"},
      {720, "01 00 00 00 02 00 00 00", "(1, 2)"},
      {722, "02 00 7B 7D", "(\"{}\")"},
      {724, "", "()"},
      {731,
       "01 00 00 00 03 64 00 00 00 C8 00 00 00 0A 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
       "00 00 "
       "00 00 00 00 00",
       "([{resId=3, amount=100, capacity=200, outputPerHour=10, value5=0, value6=0, value7=0, value8=0, "
       "value9=0, "
       "value10=0, value11=0, value12=0}])"},
      {732, "2A 00 00 00", "(42)"},
  };
  // Ties the table to the registered replies: nine rows plus 701 make ten. Registering another
  // reply without adding a row here fails the test.
  ASSERT_EQ(HumanGCMessage::messages().size(), std::size(cases) + 1);  // 701 below
  for (const Case& c : cases) EXPECT_EQ(test::readReply(c.id, c.body), c.read) << c.id;
}

TEST_F(HumanFamilyTest, PlayerRecordRoundTripsEveryField) {
  // Fields not set here keep their defaults but are still written, so they count towards the size
  // as well.
  HumanInfoData human;
  human.playerId = -7;
  human.name = "n";
  human.level = 3;
  human.resources = {1, 2};
  human.guildId = 0x10;
  human.discountPercent = 15;
  ByteArray body;
  writeWire(body, human);
  // 30 fields: the ints and shorts add up with the two strings and the list.
  EXPECT_EQ(body.size(), 8u + 3 + 2 + 2 + 1 + 4 * 3 + 2 + 4 * 2 + 2 + 4 * 4 + (4 + 8) + 4 + 8 + 2 + 4 * 4 +
                             2 * 2 + 4 + 1 + 4 + 4);
  // Decoding into a fresh record means that whatever matches afterwards came from the bytes.
  // Comparing the rendered text covers the rendered fields at once, including those left at their
  // defaults.
  HumanInfoData back;
  WireReader reader(body);
  ASSERT_TRUE(reader.read(back));
  EXPECT_EQ(renderWire(back), renderWire(human));
}

TEST_F(HumanFamilyTest, PlayerRecordIsStoredRaisedAndHandedToTheSdk) {
  EventRecorder events({kEventHumanDetailInfo});
  // Login and server details must be in place before the record arrives, because the handler
  // combines them with it for the SDK call. "U7" is the account id that opens the expected text,
  // and the name and level at either end of the server details come from the record.
  config.saveSDKLoginInfo("tok", "nick", "U7", "ch", "p", "pu");
  config.setChosenServer("10.0.0.1", "S1");
  makeReady();
  EXPECT_TRUE(player.isHumanDataReady());
  EXPECT_EQ(player.getHuman().name, "Rex");
  EXPECT_EQ(events.seen, std::vector<std::string>{"701"});
  EXPECT_EQ(sdk.calls.back(), "updateGameUserInfo(U7|Rex|10.0.0.1|S1|12)");
  EXPECT_TRUE(log.contains("HumanInfoData 0"));

  // The new-role flag alone changes the SDK call from update to bind; the record delivered is the
  // same one.
  config.setNewRole(true);
  makeReady();
  EXPECT_EQ(sdk.calls.back(), "bindGameUserInfo(U7|Rex|10.0.0.1|S1|12)");
}

TEST_F(HumanFamilyTest, NumberChangesAreIgnoredBeforeTheRecordAndForOtherKinds) {
  EventRecorder events({kEventPropertyChanged});
  // No record is stored yet, so the change is dropped and level keeps its default 0 instead of
  // becoming 5.
  deliverNumbers({{101, 5}});
  EXPECT_EQ(player.getHuman().level, 0);
  makeReady();
  // The record is ready now, but kind 2 is not applied: level stays at the 12 from makeReady, and
  // no property event has been raised by either attempt.
  deliverNumbers({{101, 5}}, 2);
  EXPECT_EQ(player.getHuman().level, 12);
  EXPECT_TRUE(events.seen.empty());
}

TEST_F(HumanFamilyTest, EachNumberPropertyWritesItsValueAndMaskBit) {
  makeReady();
  EventRecorder events({kEventPropertyChanged}, intArgument);
  // Bound once and read after every delivery. This works only because getHuman gives access to the
  // stored record; a copy would keep showing the values from makeReady.
  const HumanInfoData& h = player.getHuman();
  struct Case {
    int code;
    int value;
    int mask;
    std::function<long long()> stored;
  };
  // Resource codes map to index code - 109, so 110 writes index 1 and 119 writes index 10. Several
  // codes share a bit, such as 106 and 107 on 0x2 or the mail counters 168 to 171 on 0x40000000,
  // so a listener cannot tell from the mask alone which one changed. A mask of 0 still raises the
  // event. Rows whose lambda returns a constant 1 check only the event and the mask.
  const Case cases[] = {
      {101, 7, 0x1, [&] { return h.level; }},
      {103, 8, 0x8, [&] { return h.value103; }},
      {105, 9, 0x400000, [&] { return h.flagId; }},
      {106, 10, 0x2, [&] { return h.value106; }},
      {107, 11, 0x2, [&] { return h.value107; }},
      {108, 1, 0, [&] { return settings.getConsumeConfirm() ? 1 : 0; }},
      {109, 12, 0x10, [&] { return h.value109; }},
      {110, 500, 0x200, [&] { return player.getResource(1); }},
      {112, 20, 0x400, [&] { return player.getResource(3); }},
      {113, 21, 0x800, [&] { return player.getResource(4); }},
      {114, 22, 0x1000, [&] { return player.getResource(5); }},
      {115, 23, 0x2000, [&] { return player.getResource(6); }},
      {116, 24, 0x800000, [&] { return player.getResource(7); }},
      {119, 25, 0x10000, [&] { return player.getResource(10); }},
      {120, 1, 0x2000000, [] { return 1; }},
      {121, 1, 0x4000000, [] { return 1; }},
      {122, 13, 0x20, [&] { return h.tokens; }},
      {123, 14, 0x40, [&] { return h.attackTokens; }},
      {126, 15, 0x20000, [&] { return h.expPool; }},
      {136, 16, 0, [&] { return h.value136; }},
      {138, 1, 0x200000, [&] { return h.vipFlag ? 1 : 0; }},
      {139, 4, 0x400000, [&] { return h.vipLevel; }},
      {145, 1, 0x8000000, [&] { return h.firstChargeDone ? 1 : 0; }},
      {150, 800, 0x4, [&] { return player.power; }},
      {151, 17, 0x80, [&] { return h.value151; }},
      {155, 18, 0x8000, [&] { return h.armyCapacity; }},
      {156, 19, 0x40000, [&] { return player.openedTrainSlots; }},
      {157, 26, 0x80000, [&] { return player.maxTrainSlots; }},
      {158, 27, 0x4000, [&] { return h.armyInUse; }},
      {159, 28, 0x4, [&] { return player.value159; }},
      {164, 29, 0x10000000, [&] { return player.unreadNoticeNum; }},
      {167, 1, 0x20000000, [&] { return player.helpAvailable ? 1 : 0; }},
      {168, 30, 0x40000000, [&] { return player.privateMailUnread; }},
      {169, 31, 0x40000000, [&] { return player.guildMailUnread; }},
      {170, 32, 0x40000000, [&] { return player.systemMailUnread; }},
      {171, 33, 0x40000000, [&] { return player.combatMailUnread; }},
      {401, 34, 0x20, [&] { return h.tokenMax; }},
      {402, 35, 0x40, [&] { return h.attackTokenMax; }},
      {102, 1, 0, [] { return 1; }},
      {173, 1, 0, [] { return 1; }},
  };
  for (const Case& c : cases) {
    // Cleared per row so that the comparison below proves exactly one event for this change, not
    // one among those of earlier rows.
    events.seen.clear();
    deliverNumbers({{c.code, c.value}});
    EXPECT_EQ(c.stored(), c.value) << c.code;
    EXPECT_EQ(events.seen, std::vector<std::string>{"110000|" + std::to_string(c.mask)}) << c.code;
    // The lookup must agree with the mask actually raised, so a bit changed in only one of the two
    // places is caught.
    EXPECT_EQ(HumanHandler::propertyMaskBit(c.code), c.mask) << c.code;
  }
}

TEST_F(HumanFamilyTest, SeveralChangesOrTheirMasksTogether) {
  makeReady();
  EventRecorder events({kEventPropertyChanged}, intArgument);
  deliverNumbers({{110, 500}, {112, 20}});
  EXPECT_EQ(player.getResource(1), 500);
  EXPECT_EQ(player.getResource(3), 20);
  deliverNumbers({{122, 1}, {122, 2}});  // applied twice, in order
  EXPECT_EQ(player.getHuman().tokens, 2);
  // Each delivery raises one event, however many changes it holds. The first mask is 0x200 | 0x400
  // = 512 + 1024 = 1536. The second joins 0x20 with itself and stays 32; adding instead of or-ing
  // would give 64.
  EXPECT_EQ(events.seen, (std::vector<std::string>{"110000|1536", "110000|32"}));
}

// Property 149 always overwrites the power in the record, but the model's own power moves only
// when the new value is higher: 900 replaces 800, while 950 leaves 1000 alone.
TEST_F(HumanFamilyTest, RecordPowerRaisesTheModelPowerOnlyUpwards) {
  makeReady();
  player.power = 800;
  deliverNumbers({{149, 900}});
  EXPECT_EQ(player.getHuman().power, 900);
  EXPECT_EQ(player.power, 900);
  player.power = 1000;
  deliverNumbers({{149, 950}});
  EXPECT_EQ(player.getHuman().power, 950);
  EXPECT_EQ(player.power, 1000);
}

TEST_F(HumanFamilyTest, CounterSettersRaiseTheirEventBeforeTheMask) {
  makeReady();
  EventRecorder events({kEventMailNotice, kEventPropertyChanged});
  deliverNumbers({{140, 3}});
  EXPECT_EQ(player.getMailNoticeNum(), 3);
  // The setter raises its own event, 110002, while the change is being applied; the property event
  // 110000 follows once the list is done. Listeners to the first therefore run before the mask is
  // announced.
  EXPECT_EQ(events.seen, (std::vector<std::string>{"110002", "110000"}));
}

TEST_F(HumanFamilyTest, AResourceBeyondTheListIsSkippedButItsBitSet) {
  HumanInfoData human;
  // Two entries leave only indexes 0 and 1, while code 119 aims at index 10. The list must not
  // grow to fit it, yet the mask 0x10000 = 65536 is still raised.
  human.resources.assign(2, 0);
  ByteArray body;
  writeWire(body, human);
  deliver(701, body);
  EventRecorder events({kEventPropertyChanged}, intArgument);
  deliverNumbers({{119, 5}});
  EXPECT_EQ(player.getHuman().resources.size(), 2u);
  EXPECT_EQ(events.seen, std::vector<std::string>{"110000|65536"});
}

TEST_F(HumanFamilyTest, TextPropertyIsTheGuildIdInHexEvenBeforeTheRecord) {
  struct Case {
    short kind;
    int key;
    const char* text;
    long long guildId;
  };
  // The rows share one model, so their order matters. "1a" sets 16 + 10 = 26; the next two carry
  // "ff" under another key or kind and must leave 26 in place; "0" then clears it.
  const Case cases[] = {{1, 201, "1a", 26}, {1, 202, "ff", 26}, {2, 201, "ff", 26}, {1, 201, "0", 0}};
  for (const Case& c : cases) {
    std::vector<KeyValuePairStringData> pairs(1);
    pairs[0].key = c.key;
    pairs[0].value = c.text;
    ByteArray body;
    writeWire(body, c.kind);
    writeWire(body, 0LL);
    writeWire(body, pairs);
    deliver(708, body);
    EXPECT_EQ(player.getHuman().guildId, c.guildId) << c.text;
  }
  EXPECT_FALSE(player.isHumanDataReady());
}

TEST_F(HumanFamilyTest, OtherPlayersCardIsPassedOnNotStored) {
  std::string seen;
  EventRecorder events({kEventOtherRoleInfo}, [&seen](int, va_list args) {
    // The name is copied out while the event is being raised, so the test does not rely on the
    // card outliving the callback.
    seen = va_arg(args, QueryHumanInfoData*)->name;
    return std::string();
  });
  QueryHumanInfoData card;
  card.name = "Ann";
  ByteArray body;
  writeWire(body, card);
  deliver(718, body);
  EXPECT_EQ(seen, "Ann");
}

TEST_F(HumanFamilyTest, ResourceOverviewIsStoredAndRaised) {
  EventRecorder events({kEventResourceOverallInfo});
  std::vector<ResourceOverallInfoData> lines(2);
  // Only the second line is marked, so finding 4 at index 1 shows that both lines were stored in
  // the order sent.
  lines[1].resId = 4;
  ByteArray body;
  writeWire(body, lines);
  deliver(731, body);
  ASSERT_EQ(player.getResInfoDatas().size(), 2u);
  EXPECT_EQ(player.getResInfoDatas()[1].resId, 4);
  EXPECT_EQ(events.seen, std::vector<std::string>{"731"});
}

TEST_F(HumanFamilyTest, TutorialProgressLoadsAndSavesThroughTheFamily) {
  // The model must exist before 722 arrives, since the reply's text is loaded into it.
  GuideModel guides;
  EventRecorder events({kEventLoadNewbieGuideData});
  ByteArray body;
  writeWire(body, std::string("{\"ids\":[5,6]}"));
  deliver(722, body);
  EXPECT_TRUE(guides.isGuideFinished(5));
  EXPECT_EQ(events.seen, std::vector<std::string>{"722"});

  connect();
  guides.saveData();
  ByteArray expected;
  // Builds the expected frame from the model's own save text, so the test fixes the id 723 and the
  // single string argument without depending on how the progress is formatted.
  buildRequest(expected, 723, guides.getSaveText());
  EXPECT_EQ(sentFrames(1), std::vector<std::string>{test::hexOf(expected)});
}

TEST_F(HumanFamilyTest, ServerTriggeredSpecialHelpOpensItsRow) {
  test::SpGuidePanels spPanels;
  deliver(732, test::HexBody("2A 00 00 00"));  // no tutorial manager: nothing happens
  GuideManager guide;
  deliver(732, test::HexBody("2A 00 00 00"));
  // 0x2A is 42. Exactly one entry shows that the first delivery was dropped, not kept until a
  // GuideManager existed.
  EXPECT_EQ(spPanels.ids(), std::vector<int>{42});
}

}  // namespace
}  // namespace zarn
