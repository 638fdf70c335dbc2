// The mission family: request bytes, what each reply reads, and what the
// replies do to the mission model and the windows' events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/MissionModel.h"
#include "net/protocol/GCMessageFamilies.h"
#include "net/protocol/MissionCGMessage.h"
#include "net/protocol/MissionGCMessage.h"
#include "net/protocol/MissionWire.h"
#include "net/protocol/ProtocolFixture.h"

namespace zarn {
namespace {

using test::EventRecorder;
using test::HexBody;

// The arguments each mission event carries, as text.
std::string missionArguments(int id, va_list args) {
  // The three events in the first group carry a single int. Events that fall to the default are
  // recorded by id alone, so no argument is read for them.
  switch (id) {
    case kEventMissionMapInfo:
    case kEventMissionNpcList:
    case kEventMissionCityPass:
      return std::to_string(va_arg(args, int));
    case kEventMissionNpc: {
      // The record is passed by pointer; turning it into text at once means that the recorder
      // keeps no pointer to it.
      const auto* npc = va_arg(args, const NpcInfoData*);
      return std::to_string(npc->npcId) + "/" + std::to_string(npc->stars);
    }
    case kEventMissionSweeping: {
      const auto* result = va_arg(args, const MissionSweepResultData*);
      return std::to_string(result->texts.size()) + "/" + std::to_string(result->bonuses.size());
    }
    case kEventMissionState: {
      // Two separate statements keep the order of the reads fixed, which two va_arg calls inside
      // one + expression would not.
      const int first = va_arg(args, int);
      const int second = va_arg(args, int);
      return std::to_string(first) + "/" + std::to_string(second);
    }
    default:
      return std::string();
  }
}

CityInfoData city(int cityId, int stars) {
  CityInfoData c;
  c.cityId = cityId;
  c.starsEarned = stars;
  return c;
}

NpcInfoData npc(int npcId, int stars) {
  NpcInfoData n;
  n.npcId = npcId;
  n.stars = stars;
  return n;
}

class MissionFamilyTest : public test::ProtocolTest {
protected:
  // Writes the values as one body, left to right, since a fold over the comma operator runs in
  // that order. The argument types decide the widths: 1 takes four bytes and true takes one, so a
  // call must spell out the exact wire types.
  template <typename... Values>
  void deliverValues(short id, const Values&... values) {
    ByteArray body;
    (writeWire(body, values), ...);
    deliver(id, body);
  }

  MissionModel missions;
  // 3158, 3162 and 3166 are reply ids listed as plain numbers. They are watched so that an event
  // raised under one of them would show up in a test that expects silence.
  EventRecorder events{
      {kEventMissionMapList, kEventMissionMapInfo, kEventMissionNpcList, kEventMissionNpc, 3158,
       kEventMissionSweeping, kEventMissionCityAward, 3162, 3166, kEventMissionCityPass, kEventMissionState},
      missionArguments};
};

TEST_F(MissionFamilyTest, RequestBytes) {
  connect();
  struct Case {
    void (*send)();
    const char* frame;
  };
  // The length counts itself and the id: a single int gives 4 + 2 + 4 = 10 (0A), two ints 14 (0E),
  // three ints 18 (12). 0x01020304 goes out as 04 03 02 01, which pins the byte order, and -1 as
  // four FF bytes.
  const Case cases[] = {
      {[] { MissionCGMessage::CG_MISSION_MAP_LIST(); }, "06 00 00 00 4F 0C"},
      {[] { MissionCGMessage::CG_MISSION_MAP_INFO(7); }, "0A 00 00 00 51 0C 07 00 00 00"},
      {[] { MissionCGMessage::CG_MISSION_NPC_LIST(-1); }, "0A 00 00 00 53 0C FF FF FF FF"},
      {[] { MissionCGMessage::CG_MISSION_ATTACK(0x01020304); }, "0A 00 00 00 55 0C 04 03 02 01"},
      {[] { MissionCGMessage::CG_MISSION_CITY_AWARD(12); }, "0A 00 00 00 57 0C 0C 00 00 00"},
      {[] { MissionCGMessage::CG_MISSION_MAP_AWARD(3); }, "0A 00 00 00 58 0C 03 00 00 00"},
      {[] { MissionCGMessage::CG_MISSION_BUY_CHALLENGE_TIME(5); }, "0A 00 00 00 5F 0C 05 00 00 00"},
      {[] { MissionCGMessage::CG_MISSION_SWEEPING(5, 10); }, "0E 00 00 00 60 0C 05 00 00 00 0A 00 00 00"},
      {[] { MissionCGMessage::CG_MISSION_STATE(1, 2, 3); },
       "12 00 00 00 63 0C 01 00 00 00 02 00 00 00 03 00 00 00"},
  };
  for (const Case& c : cases) {
    c.send();
    EXPECT_EQ(sentFrames(1), std::vector<std::string>{c.frame});
  }
}

TEST_F(MissionFamilyTest, WhatEachReplyReads) {
  struct Case {
    short id;
    const char* body;
    const char* read;
  };
  // Bools take one byte, ints and list counts four. In 3158, 07 00 00 00 is 7, 01 is true, the
  // count is 1, and F4 01 00 00 with 02 00 00 00 is item 500 twice. An empty list is just its zero
  // count, as in 3164.
  const Case cases[] = {
      {3152, "01 00 00 00 03 00 00 00 01 00 01 00 02 00 00 00",
       "([{mapId=3, open=true, flag2=false, passed=true, flag4=false, difficulty=2}])"},
      {3154, "01 00 00 00 01 00 01 09 00 00 00 01 00 00 00 0B 00 00 00 01 00 01 03 00 00 00 02 00 00 00",
       "({mapId=1, flag1=true, flag2=false, flag3=true, value4=9, cities=[{cityId=11, open=true, "
       "smoke=false, "
       "rewardReady=true, starsPossible=3, starsEarned=2}]})"},
      {3156,
       "0B 00 00 00 01 01 00 03 00 00 00 01 00 00 00 01 00 00 00 65 00 00 00 02 00 00 00 03 00 00 00 04 00 "
       "00 "
       "00 05 00 00 00 01 00 08 00 00 00 09 00 00 00 0A 00 00 00",
       "({cityId=11, open=true, smoke=true, rewardReady=false, starsPossible=3, starsEarned=1}, [{npcId=101, "
       "value2=2, stars=3, attemptsLeft=4, value5=5, attackAllowed=true, passedBefore=false, attackLimit=8, "
       "value9=9, "
       "tokenCost=10}])"},
      {3163,
       "65 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00 05 00 00 00 00 01 08 00 00 00 09 00 00 00 0A 00 00 "
       "00",
       "({npcId=101, value2=2, stars=3, attemptsLeft=4, value5=5, attackAllowed=false, passedBefore=true, "
       "attackLimit=8, "
       "value9=9, tokenCost=10})"},
      {3158, "07 00 00 00 01 01 00 00 00 F4 01 00 00 02 00 00 00", "(7, true, [{itemId=500, count=2}])"},
      {3169, "01 00 00 00 01 00 61 00 00 00 00", "({texts=[\"a\"], bonuses=[]})"},
      {3164, "00 00 00 00 00", "(false, [])"},
      {3162, "01 00 00 00 00", "(true, [])"},
      {3166, "01", "(true)"},
      {3170, "04 00 00 00 0B 00 00 00", "(4, 11)"},
      {3172, "01 00", "(true, false)"},
  };
  // The loop indexes the registered messages by the size of cases, so the sizes must agree before
  // it starts.
  ASSERT_EQ(MissionGCMessage::messages().size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    // Registered in the order of the table.
    EXPECT_EQ(MissionGCMessage::messages()[i].id, c.id);
    // Looked up by id across the families as well, so a reply must be reachable there and not only
    // in its own table.
    const GCMessageInfo* info = findGCMessageInfo(c.id);
    ASSERT_NE(info, nullptr) << c.id;
    // A fresh named body for each row, because render reads from it and moves its read position.
    HexBody body(c.body);
    EXPECT_EQ(info->render(body), c.read) << c.id;
  }
}

TEST_F(MissionFamilyTest, MapListAndDetailsFillTheModel) {
  MapSimpleInfoData closed;
  closed.mapId = 3;
  closed.difficulty = 1;
  deliverValues(3152, std::vector<MapSimpleInfoData>{closed});
  // A copy that differs only in open, so the change from closed to open is all that the second
  // list brings.
  MapSimpleInfoData opened = closed;
  opened.open = true;
  deliverValues(3152, std::vector<MapSimpleInfoData>{opened});
  // The map was known as closed and is now open, which makes it the newly opened one.
  EXPECT_EQ(missions.getNewOpenMapId(), 3);
  // One entry after two lists: the second list replaced the first instead of adding to it.
  ASSERT_EQ(missions.getMapSimpleInfoDatasByKind(1).size(), 1u);

  MapInfoData map;
  map.mapId = 3;
  map.cities = {city(31, 1), city(32, 0)};
  deliverValues(3154, map);
  // Receiving the details of map 3 clears the mark; 0 means that no newly opened map is waiting.
  EXPECT_EQ(missions.getNewOpenMapId(), 0);
  // The same map again replaces the record, cities and all.
  map.cities = {city(33, 2)};
  deliverValues(3154, map);
  ASSERT_NE(missions.getMapInfoData(3), nullptr);
  ASSERT_EQ(missions.getMapInfoData(3)->cities.size(), 1u);
  EXPECT_EQ(missions.getMapInfoData(3)->cities[0].cityId, 33);
  // City 31 belonged to the replaced record, so the lookup by city must no longer find a map for
  // it.
  EXPECT_EQ(missions.getMapDataByCityId(31), nullptr);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"3152", "3152", "3154|3", "3154|3"}));
}

TEST_F(MissionFamilyTest, AnEmptyEnemyListChangesNothingAndRaisesNothing) {
  deliverValues(3156, city(31, 1), std::vector<NpcInfoData>{npc(301, 1)});
  // The city arrives with 3 stars but without enemies, so the whole reply is ignored and city 31
  // keeps its 1 star and its enemy.
  deliverValues(3156, city(31, 3), std::vector<NpcInfoData>{});
  // City 32 was never held, and an empty enemy list must not create it either.
  deliverValues(3156, city(32, 3), std::vector<NpcInfoData>{});
  EXPECT_EQ(missions.getCityInfoData(31)->starsEarned, 1);
  EXPECT_EQ(missions.getNpcInfos(31).size(), 1u);
  EXPECT_EQ(missions.getCityInfoData(32), nullptr);
  EXPECT_EQ(events.seen, std::vector<std::string>{"3156|31"});
}

TEST_F(MissionFamilyTest, OneEnemyIsOverwrittenWhereHeldAndAlwaysRaised) {
  deliverValues(3156, city(31, 1), std::vector<NpcInfoData>{npc(301, 1), npc(302, 0)});
  events.seen.clear();
  deliverValues(3163, npc(302, 3));
  // No city holds enemy 999: the event still goes out with the received record, but the model
  // doesn't take it in.
  deliverValues(3163, npc(999, 2));
  // 302 was second in the list and is still at index 1, so the update is made in place.
  EXPECT_EQ(missions.getNpcInfos(31)[1].stars, 3);
  EXPECT_EQ(missions.getNpcData(999), nullptr);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"3163|302/3", "3163|999/2"}));
}

TEST_F(MissionFamilyTest, RepliesForTheWindowsOnly) {
  std::vector<ItemBonusTemplateData> bonuses(2);
  MissionSweepResultData sweep;
  sweep.texts = {"1", "2", "3"};
  sweep.bonuses = bonuses;
  // The first int, the flag and the bonuses follow the order of the 3158 row in the table of
  // replies.
  deliverValues(3158, 1, true, bonuses);
  deliverValues(3169, sweep);
  deliverValues(3164, false, bonuses);  // raised whatever the flag
  deliverValues(3162, true, bonuses);
  deliverValues(3166, true);
  deliverValues(3170, 4, 11);
  deliverValues(3172, false, true);
  // 3158, 3162 and 3166 leave no entry although they are watched. Of the two ints in 3170 only the
  // second, 11, is passed on, while 3172 passes both flags.
  EXPECT_EQ(events.seen, (std::vector<std::string>{"3169|3/2", "3164", "3170|11", "3172|0/1"}));
  EXPECT_TRUE(missions.getMapSimpleInfoDatas().empty());
}

TEST_F(MissionFamilyTest, AShortBodyIsDroppedBeforeTheModel) {
  ByteArray full;
  writeWire(full, city(31, 1));
  writeWire(full, std::vector<NpcInfoData>{npc(301, 1)});
  // Cuts the last byte of the enemy. The city before it is complete, so a handler that stored the
  // city while still reading would be caught here.
  deliver(3156, HexBody(full, full.size() - 1));
  EXPECT_EQ(missions.getCityInfoData(31), nullptr);
  EXPECT_TRUE(events.seen.empty());
}

}  // namespace
}  // namespace zarn
