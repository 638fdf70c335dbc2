// The expedition family: request bytes (the attack from the model's own
// formation among them), what each reply reads, and what the replies do to
// the expedition model and the windows' events.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "data/ExpeditionModel.h"
#include "net/protocol/ExpeditionCGMessage.h"
#include "net/protocol/ExpeditionGCMessage.h"
#include "net/protocol/ExpeditionWire.h"
#include "net/protocol/GCMessageFamilies.h"
#include "net/protocol/ProtocolFixture.h"

namespace zarn {
namespace {

using test::EventRecorder;
using test::HexBody;

// Drives expedition messages in both directions: requests are compared as whole hex frames, and
// replies are written as bodies, delivered by id and judged by the model's getters and the strings
// in events.seen. This function supplies the part of such a string after the event id, so a bonus
// event reads 4158|3/250/2, while an event that falls to the default leaves the bare id. Tests
// that look at sent frames call connect() first; the others work without it. The shop tests clear
// events.seen after their setup replies, so that later comparisons start from an empty list.
std::string expeditionArguments(int id, va_list args) {
  switch (id) {
    case kEventExpeditionTakeBonus: {
      // Each va_arg call advances the list, and the operands of + may be evaluated in any order.
      // Reading into locals, one statement at a time, keeps the two ints from swapping.
      const int first = va_arg(args, int);
      const int second = va_arg(args, int);
      const auto* bonuses = va_arg(args, const std::vector<ItemBonusTemplateData>*);
      return std::to_string(first) + "/" + std::to_string(second) + "/" + std::to_string(bonuses->size());
    }
    case kEventExpeditionShopBuy:
      return std::to_string(va_arg(args, int));
    default:
      return std::string();
  }
}

// Gives each item an itemId that follows from its id, so shopItem(2) carries 502. The remaining
// count keeps its default, which the buy test later expects to read as 0 on an untouched item.
ExpeditionShopItemInfoData shopItem(int id) {
  ExpeditionShopItemInfoData item;
  item.id = id;
  item.itemId = 500 + id;
  return item;
}

class ExpeditionFamilyTest : public test::ProtocolTest {
protected:
  // The fold writes the arguments from left to right, and the C++ type of each one selects its
  // wire form. Callers must therefore pass the reply's fields in order and with their exact types.
  template <typename... Values>
  void deliverValues(short id, const Values&... values) {
    ByteArray body;
    (writeWire(body, values), ...);
    deliver(id, body);
  }
  // Fills in just the parts of a 4152 reply that the attack and shop tests need: the mission is
  // the second int and the score the fourth. The other numbers go out as 0 and the three lists as
  // empty.
  void deliverState(int currentMission, int score, const ExpeditionArrayInfoData& array) {
    deliverValues(4152, 0, currentMission, 0, score, std::vector<ExpeditionMissionInfoData>{},
                  std::vector<ExpeditionCrewInfoData>{}, std::vector<ExpeditionSoldierInfoData>{}, array);
  }

  ExpeditionModel expedition;
  // 4154 is listed by its reply number so that an event raised under it would show in seen; the
  // bonus and reset test expects none.
  EventRecorder events{{kEventExpeditionInfo, 4154, kEventExpeditionTakeBonus, kEventExpeditionShowShop,
                        kEventExpeditionShopBuy, kEventScoreChanged},
                       expeditionArguments};
};

// A frame starts with its total length as a little-endian int32 that counts itself, then the id as
// an int16. "06 00 00 00 37 10" is thus 4 + 2 bytes with id 0x1037 = 4151 and no body.
TEST_F(ExpeditionFamilyTest, RequestBytes) {
  connect();
  struct Case {
    void (*send)();
    const char* frame;
  };
  const Case cases[] = {
      {[] { ExpeditionCGMessage::CG_EXPEDITION_INFO(); }, "06 00 00 00 37 10"},
      {[] { ExpeditionCGMessage::CG_EXPEDITION_RESET(); }, "06 00 00 00 39 10"},
      {[] {
         ExpeditionCrewInfoData crew;
         // Eight different bytes make the order visible: the id must appear as 08 07 down to 01.
         // The whole attack takes 6 + 4 + (4 + 8) + (4 + 20) = 46 bytes, the 2E at the front of
         // its frame.
         crew.crewId = 0x0102030405060708LL;
         ExpeditionSoldierInfoData soldier;
         soldier.soldierId = 9;
         soldier.arrayIndex = 2;
         soldier.strength = 3;
         soldier.totalStrength = 4;
         ExpeditionCGMessage::CG_EXPEDITION_ATTACK(1, {crew}, {soldier});
       },
       "2E 00 00 00 3B 10 01 00 00 00 01 00 00 00 08 07 06 05 04 03 02 01 01 00 00 00 09 00 00 00 00 00 00 "
       "00 02 "
       "00 00 00 03 00 00 00 04 00 00 00"},
      {[] { ExpeditionCGMessage::CG_EXPEDITION_TAKE_BONUS(2); }, "0A 00 00 00 3D 10 02 00 00 00"},
      {[] { ExpeditionCGMessage::CG_EXPEDITION_SHOW_SHOP(); }, "06 00 00 00 3F 10"},
      {[] { ExpeditionCGMessage::CG_EXPEDITION_SHOP_BUY(7, 1); },
       "0E 00 00 00 41 10 07 00 00 00 01 00 00 00"},
  };
  for (const Case& c : cases) {
    c.send();
    EXPECT_EQ(sentFrames(1), std::vector<std::string>{c.frame});
  }
}

// The model sends the mission after the current one, so state 2 yields an attack on 3 and state 0
// an attack on 1.
TEST_F(ExpeditionFamilyTest, TheModelAttacksTheNextMissionWithItsFormation) {
  connect();
  // An empty formation: two zero counts after the mission number.
  deliverState(2, 0, ExpeditionArrayInfoData());
  expedition.attack();
  EXPECT_EQ(sentFrames(1), std::vector<std::string>{"12 00 00 00 3B 10 03 00 00 00 00 00 00 00 00 00 00 00"});

  ExpeditionArrayInfoData array;
  array.crews.resize(1);
  array.crews[0].crewId = 5;
  // A new state replaces the formation used by the next attack. The one crew adds 8 bytes, which
  // takes the length from 0x12 = 18 to 0x1A = 26; the soldier count stays 0.
  deliverState(0, 0, array);
  expedition.attack();
  EXPECT_EQ(sentFrames(1),
            std::vector<std::string>{
                "1A 00 00 00 3B 10 01 00 00 00 01 00 00 00 05 00 00 00 00 00 00 00 00 00 00 00"});
}

TEST_F(ExpeditionFamilyTest, NoAttackPastTheLastMissionNumber) {
  connect();
  // Adding one to the largest int would overflow, which is undefined for signed numbers, so the
  // model has to refuse before it computes the next mission.
  deliverState(std::numeric_limits<int>::max(), 0, ExpeditionArrayInfoData());
  expedition.attack();
  EXPECT_TRUE(log.contains("[ExpeditionModel] no mission follows 2147483647, attack not sent"));
  // The one frame on the wire is the attack that fits.
  deliverState(std::numeric_limits<int>::max() - 1, 0, ExpeditionArrayInfoData());
  expedition.attack();
  EXPECT_EQ(sentFrames(1), std::vector<std::string>{"12 00 00 00 3B 10 FF FF FF 7F 00 00 00 00 00 00 00 00"});
}

TEST_F(ExpeditionFamilyTest, WhatEachReplyReads) {
  struct Case {
    short id;
    const char* body;
    const char* read;
  };
  // The rows follow the registration order, because the loop compares them with the message table
  // by index. Strings carry an int16 length and lists an int32 count, so "01 00 78" reads as "x";
  // 28 is 40, 32 is 50 and F4 01 is 500.
  const Case cases[] = {
      {4152,
       "01 00 00 00 02 00 00 00 03 00 00 00 28 00 00 00 "
       "01 00 00 00 05 00 00 00 06 00 00 00 01 00 78 07 00 00 00 01 00 00 00 01 00 00 00 02 00 00 00 03 00 "
       "00 00 "
       "04 00 00 00 "
       "01 00 00 00 09 00 00 00 00 00 00 00 "
       "01 00 00 00 0A 00 00 00 00 00 00 00 00 00 00 00 32 00 00 00 01 00 00 00 "
       "08 00 00 00 00 00 00 00 00 00 00 00",
       "(1, 2, 3, 40, [{missionId=5, state=6, name=\"x\", power=7, armies=[{templateId=1, position=2, strength=3, "
       "maxStrength=4}]}], [{crewId=9}], [{soldierId=10, arrayIndex=0, strength=50, totalStrength=1}], "
       "{openCrewSlots=8, crews=[], soldiers=[]})"},
      {4154, "", "()"},
      {4158, "01 00 00 00 02 00 00 00 01 00 00 00 F4 01 00 00 03 00 00 00",
       "(1, 2, [{itemId=500, count=3}])"},
      {4160, "64 00 00 00 01 00 00 00 07 00 00 00 F4 01 00 00 0A 00 00 00 00 00 00 00 01 00 00 00",
       "(100, [{id=7, itemId=500, price=10, remaining=0, limit=1}])"},
      {4162, "07 00 00 00 01 00 00 00 02 00 00 00 5A 00 00 00", "(7, 1, 2, 90)"},
  };
  // A fatal check, since the loop below indexes the table with the row number and would run past
  // its end if the table were shorter.
  ASSERT_EQ(ExpeditionGCMessage::messages().size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(ExpeditionGCMessage::messages()[i].id, c.id);
    const GCMessageInfo* info = findGCMessageInfo(c.id);
    ASSERT_NE(info, nullptr) << c.id;
    HexBody body(c.body);
    EXPECT_EQ(info->render(body), c.read) << c.id;
  }
}

TEST_F(ExpeditionFamilyTest, StateIsStoredWithoutAScoreEvent) {
  ExpeditionSoldierInfoData alive;
  alive.soldierId = 10;
  alive.strength = 5;
  // Differs from the first soldier in id and in strength 0. That strength keeps it out of the
  // alive count, so two delivered soldiers count as one.
  ExpeditionSoldierInfoData dead = alive;
  dead.soldierId = 11;
  dead.strength = 0;
  ExpeditionArrayInfoData array;
  array.soldiers = {alive};
  deliverValues(4152, 1, 4, 3, 60, std::vector<ExpeditionMissionInfoData>(2),
                std::vector<ExpeditionCrewInfoData>(1), std::vector<ExpeditionSoldierInfoData>{alive, dead},
                array);
  EXPECT_EQ(expedition.getCurrentMission(), 4);
  EXPECT_EQ(expedition.getScore(), 60);
  EXPECT_EQ(expedition.getMissionDatas().size(), 2u);
  EXPECT_EQ(expedition.getAliveSoldiersCount(), 1);
  EXPECT_EQ(expedition.getArrayData().soldiers.size(), 1u);
  // The score arrived with the state, yet no 162000 appears: a 4152 reply stores the score without
  // raising the score event.
  EXPECT_EQ(events.seen, std::vector<std::string>{"4152"});
}

TEST_F(ExpeditionFamilyTest, ShopWithTheSameScoreRaisesNoScoreEvent) {
  deliverState(0, 100, ExpeditionArrayInfoData());
  events.seen.clear();
  deliverValues(4160, 100, std::vector<ExpeditionShopItemInfoData>{shopItem(1), shopItem(2)});
  EXPECT_EQ(expedition.getShopDatas().size(), 2u);
  EXPECT_EQ(events.seen, std::vector<std::string>{"4160"});
  // The new list replaces the old one instead of extending it, so two items become one. The score
  // moves from 100 to 120, which this time does raise the score event.
  deliverValues(4160, 120, std::vector<ExpeditionShopItemInfoData>{shopItem(1)});
  EXPECT_EQ(expedition.getShopDatas().size(), 1u);
  // The score event precedes the shop event of the same reply. The outer parentheses keep the
  // commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(events.seen, (std::vector<std::string>{"4160", "162000", "4160"}));
}

TEST_F(ExpeditionFamilyTest, ABuyUpdatesTheItemAndTheScore) {
  deliverValues(4160, 100, std::vector<ExpeditionShopItemInfoData>{shopItem(1), shopItem(2)});
  events.seen.clear();
  // The fields are item id, remaining, limit and score, so item 2, at index 1, gets 7 and 8 and
  // the score drops to 90.
  deliverValues(4162, 2, 7, 8, 90);
  EXPECT_EQ(expedition.getShopDatas()[1].remaining, 7);
  EXPECT_EQ(expedition.getShopDatas()[1].limit, 8);
  EXPECT_EQ(expedition.getScore(), 90);
  // An id the shop does not list changes only the score.
  deliverValues(4162, 9, 5, 5, 80);
  EXPECT_EQ(expedition.getShopDatas()[0].remaining, 0);
  EXPECT_EQ(expedition.getShopDatas()[1].remaining, 7);
  EXPECT_EQ(expedition.getScore(), 80);
  // Both buys changed the score, 100 to 90 to 80, so each one puts 162000 before its own event.
  // The unlisted id 9 is still announced to the windows.
  EXPECT_EQ(events.seen, (std::vector<std::string>{"162000", "4162|2", "162000", "4162|9"}));
}

TEST_F(ExpeditionFamilyTest, BonusAndResetReachOnlyTheWindows) {
  deliverValues(4158, 3, 250, std::vector<ItemBonusTemplateData>(2));
  deliver(4154);
  EXPECT_EQ(events.seen, std::vector<std::string>{"4158|3/250/2"});
}

}  // namespace
}  // namespace zarn
