// The Box, Prize and Clogin families: request bytes, what the replies read,
// and what the handlers store and raise.
#include <gtest/gtest.h>

#include <array>
#include <cstdarg>
#include <string>
#include <vector>

#include "data/CLoginModel.h"
#include "data/CommonModel.h"
#include "net/protocol/BoxCGMessage.h"
#include "net/protocol/BoxGCMessage.h"
#include "net/protocol/BoxWire.h"
#include "net/protocol/CloginCGMessage.h"
#include "net/protocol/CloginGCMessage.h"
#include "net/protocol/CloginWire.h"
#include "net/protocol/GCMessageFamilies.h"
#include "net/protocol/PrizeCGMessage.h"
#include "net/protocol/PrizeGCMessage.h"
#include "net/protocol/PrizeWire.h"
#include "net/protocol/ProtocolFixture.h"

namespace zarn {
namespace {

using test::EventRecorder;

// Checks three small message families from the bytes on the wire to the state of the models. Two
// table-driven tests compare each request with its exact frame and each reply body with the text
// of the values read from it. The others deliver typed values by reply id, then look at
// CLoginModel or CommonModel and at the events an EventRecorder saw. Each recorder is created
// before the first delivery, so it sees the events of the whole sequence. The fixture's clock is
// moved by hand, which makes stored times exact.
CLoginBoxData box(int slot, int item) {
  CLoginBoxData data;
  data.slot = slot;
  data.itemId = item;
  return data;
}

// googletest builds a new fixture object for each test, so no panel, prize or offer carries over.
// The models are built after the ProtocolTest base and destroyed before it, so the base outlives
// them.
class RewardFamiliesTest : public test::ProtocolTest {
protected:
  CommonModel common;
  CLoginModel clogin;
};

TEST_F(RewardFamiliesTest, RequestBytes) {
  connect();
  struct Case {
    // A plain function pointer, which only a lambda without captures can convert to. The arguments
    // must therefore be written inside each lambda.
    void (*send)();
    const char* frame;
  };
  // A frame starts with a four-byte length that counts itself, followed by a two-byte id and the
  // body, low byte first. CG_GACHA(1, 2) has 4 + 2 + 8 = 14 bytes, hence 0E, and 71 0F is 0x0F71,
  // or 3953. Its reply is the next number, 3954.
  const Case cases[] = {
      {[] { BoxCGMessage::CG_GACHA_INFO(); }, "06 00 00 00 6F 0F"},
      {[] { BoxCGMessage::CG_GACHA(1, 2); }, "0E 00 00 00 71 0F 01 00 00 00 02 00 00 00"},
      {[] { PrizeCGMessage::CG_USER_PRIZE_LIST(); }, "06 00 00 00 67 08"},
      {[] { PrizeCGMessage::CG_USER_PRIZE_GET(9); }, "0A 00 00 00 69 08 09 00 00 00"},
      {[] { CloginCGMessage::CG_SHOW_CLOGIN_PANEL(); }, "06 00 00 00 CB 08"},
      {[] { CloginCGMessage::CG_OPEN_CLOGIN_BOX(); }, "06 00 00 00 CD 08"},
      {[] { CloginCGMessage::CG_REFRESH_CLOGIN_BOX(); }, "06 00 00 00 CF 08"},
  };
  for (const Case& c : cases) {
    c.send();
    EXPECT_EQ(sentFrames(1), std::vector<std::string>{c.frame});
  }
}

TEST_F(RewardFamiliesTest, WhatEachReplyReads) {
  struct Case {
    short id;
    const char* body;
    const char* read;
  };
  // Bodies leave out the length and id. A list starts with a four-byte count, a string with a
  // two-byte length, and a flag takes one byte. The seven panel values in 2252 and the four in
  // 2254 are shorts with no count in front, so a parser must know how many to read.
  const Case cases[] = {
      {3952,
       "01 00 00 00 01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00 01 05 00 00 00 06 00 00 00 07 00 00 00",
       "([{key1=1, key2=2, showcaseItemId=3, showcaseCount=4, cardFlag=true, price=5, firstDrawMark=6, "
       "freeSeconds=7}])"},
      {3954,
       "01 00 00 00 0B 00 00 00 02 00 00 00 "
       "01 00 00 00 02 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
       "([{key=11, value=2}], {key1=1, key2=2, showcaseItemId=0, showcaseCount=0, cardFlag=false, price=0, "
       "firstDrawMark=0, freeSeconds=0})"},
      {2152, "01 00 00 00 03 00 00 00 01 00 6E 01 00 64 01 00 00 00 05 00 00 00 01 00 00 00 00 00 00 00",
       "([{prizeId=3, name=\"n\", description=\"d\", items=[{key=5, value=1}], extraItems=[]}])"},
      {2154, "03 00 00 00", "(3)"},
      {2155, "02 00 01", "(2, true)"},
      {2252,
       "01 00 00 00 01 00 00 00 0A 00 00 00 02 00 "
       "01 00 02 00 03 00 04 00 05 00 06 00 07 00 01 00 00 00 01 00 78",
       "([{slot=1, itemId=10, count=2}], [1, 2, 3, 4, 5, 6, 7], [\"x\"])"},
      {2254, "09 00 00 00 00 00 00 00 01 00 02 00 03 00 04 00", "(9, [], [1, 2, 3, 4])"},
      {2256, "01 00 79", "(\"y\")"},
  };
  // Ties the table to the registry: 2 + 3 + 3 parsers against 8 rows. A parser added to one of
  // these families without a row here fails.
  EXPECT_EQ(BoxGCMessage::messages().size() + PrizeGCMessage::messages().size() +
                CloginGCMessage::messages().size(),
            std::size(cases));
  for (const Case& c : cases) EXPECT_EQ(test::readReply(c.id, c.body), c.read) << c.id;
}

TEST_F(RewardFamiliesTest, OpeningABoxReplacesPanelValuesTwoToFiveOnly) {
  EventRecorder events({kEventShowCloginPanel, kEventOpenCloginBox});
  deliverValues(2252, std::vector<CLoginBoxData>{box(1, 10), box(2, 20)},
                std::array<short, 7>{1, 2, 3, 4, 5, 6, 7}, std::vector<std::string>{"a", "b"});
  EXPECT_EQ(clogin.getCLoginBoxDatas().size(), 2u);
  EXPECT_EQ(clogin.getCLoginBoxLogs(), (std::vector<std::string>{"a", "b"}));

  // Carries four shorts where the panel reply has seven. They are chosen as 12 to 15 so that each
  // one can be told from the value it replaces.
  deliverValues(2254, 42, std::vector<CLoginBoxData>{box(2, 20)}, std::array<short, 4>{12, 13, 14, 15});
  EXPECT_EQ(clogin.openResult, 42);
  EXPECT_NE(clogin.getOpenBoxData(2), nullptr);
  // Gathered in the order of the panel reply, so the position in the array is the position on the
  // wire.
  const std::array<short, 7> panel{clogin.value1, clogin.freeOpens, clogin.value3,     clogin.value4,
                                   clogin.value5, clogin.openCost,  clogin.refreshCost};
  // The 1, 6 and 7 are left from the panel reply. The second value, freeOpens, went from 2 to 12.
  EXPECT_EQ(panel, (std::array<short, 7>{1, 12, 13, 14, 15, 6, 7}));
  EXPECT_EQ(events.seen, (std::vector<std::string>{"2252", "2254"}));
}

TEST_F(RewardFamiliesTest, ALogLineIsAppendedAndRaisedWithItsText) {
  // The formatter must read the argument as the type that was raised, here a C string, because
  // va_arg does no conversion. The recorder puts its result after the id and a bar.
  EventRecorder events({kEventRefreshCloginLog},
                       [](int, va_list args) { return std::string(va_arg(args, const char*)); });
  deliverValues(2252, std::vector<CLoginBoxData>(), std::array<short, 7>{}, std::vector<std::string>{"a"});
  deliverValues(2256, std::string("won 5 gold"));
  EXPECT_EQ(clogin.getCLoginBoxLogs(), (std::vector<std::string>{"a", "won 5 gold"}));
  EXPECT_EQ(events.seen, std::vector<std::string>{"2256|won 5 gold"});
}

TEST_F(RewardFamiliesTest, CollectingAPrizeTheListLacksChangesNothingButIsRaised) {
  EventRecorder events({kEventUserPrizeList, kEventUserPrizeGet});
  std::vector<HumanPrizeHolderData> prizes(3);
  for (int i = 0; i < 3; ++i) prizes[i].prizeId = i + 1;
  deliverValues(2152, prizes);
  // No prize has id 9, so the list keeps its three entries, yet the event is still recorded.
  deliverValues(2154, 9);
  EXPECT_EQ(common.getPrizeInfos().size(), 3u);
  deliverValues(2154, 2);
  ASSERT_EQ(common.getPrizeInfos().size(), 2u);
  // Prize 2 was taken out of the middle, so prize 3 moved up to index 1.
  EXPECT_EQ(common.getPrizeInfos()[1].prizeId, 3);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"2152", "2154", "2154"}));
}

TEST_F(RewardFamiliesTest, GachaOffersAreStampedAndADrawUpdatesItsOffer) {
  EventRecorder events({kEventGachaInfo, kEventGachaResult});
  // Time passes only through calls like this one, so both deliveries get a known time.
  clock.advanceMs(2000);
  std::vector<GachaInfoData> offers(2);
  offers[0].key1 = 1;
  // Both offers have key1 = 1 and differ only in key2, so a match on key1 alone would update the
  // wrong offer.
  offers[0].key2 = 1;
  offers[1].key1 = 1;
  offers[1].key2 = 2;
  deliverValues(3952, offers);
  const int32_t stored = clogin.getGachaInfoDatas()[0].storedTime;
  // storedTime is compared as a signed 32-bit number, so the clock value is cast to that type
  // first.
  EXPECT_EQ(stored, static_cast<int32_t>(time.getMilliseconds()));

  clock.advanceMs(700);
  // A copy keeps the keys 1 and 2, which is how the draw finds the second offer.
  GachaInfoData drawn = offers[1];
  drawn.freeSeconds = 86400;
  KeyValuePairIntData item;
  item.key = 301;
  item.value = 10;
  deliverValues(3954, std::vector<KeyValuePairIntData>{item}, drawn);
  // The offer that was not drawn keeps its first stamp; only the drawn one moves on by the 700 ms.
  EXPECT_EQ(clogin.getGachaInfoDatas()[0].storedTime, stored);
  EXPECT_EQ(clogin.getGachaInfoDatas()[1].storedTime, stored + 700);
  EXPECT_EQ(clogin.getGachaInfoDatas()[1].freeSeconds, 86400);
  ASSERT_EQ(clogin.getGachaItemListDatas().size(), 1u);
  EXPECT_EQ(clogin.getGachaItemListDatas()[0].key, 301);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"3952", "3954"}));
}

}  // namespace
}  // namespace zarn
