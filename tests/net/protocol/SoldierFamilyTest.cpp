// The soldier and technology families: request bytes, what replies read,
// and what each reply does to the models, the events and the toasts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/SoldierModel.h"
#include "data/TechModel.h"
#include "data/UpCheckModel.h"
#include "data/upcheck/TechUpData.h"
#include "net/protocol/CGMessage.h"
#include "net/protocol/GCMessageFamilies.h"
#include "net/protocol/ProtocolFixture.h"
#include "net/protocol/SoldierCGMessage.h"
#include "net/protocol/SoldierGCMessage.h"
#include "net/protocol/SoldierWire.h"
#include "net/protocol/TechCGMessage.h"
#include "net/protocol/TechGCMessage.h"
#include "net/protocol/TechWire.h"

namespace zarn {
namespace {

using test::EventRecorder;
using test::HexBody;

// Events of this family: an int, then an int64 or an int where they carry two.
std::string decodeArgs(int id, va_list args) {
  // Each case must read the types the event was raised with, because va_arg with a wrong type is
  // undefined behaviour. An event without a case is recorded by its id alone, so its arguments go
  // unchecked.
  switch (id) {
    case kEventSoldierUpdate:
    case kEventSoldierNumUpdate: {
      // Both reads go through locals: two va_arg calls inside one expression could run in either
      // order and swap the values.
      const int first = va_arg(args, int);
      const long long second = va_arg(args, long long);
      return std::to_string(first) + "|" + std::to_string(second);
    }
    case kEventAirForceChanged: {
      const int first = va_arg(args, int);
      return std::to_string(first) + "|" + std::to_string(va_arg(args, int));
    }
    case kEventSoldierAdded:
    case kEventTechUpdate:
    case kEventArrayUpdate:
      return std::to_string(va_arg(args, int));
    default:
      return "";
  }
}

class SoldierFamilyTest : public test::ProtocolTest {
protected:
  // Builds a reply body from C++ values and delivers it. The comma fold writes them left to right,
  // so argument order is wire order, and each argument's type picks its encoding: a uuid has to be
  // passed as a long long, as in 55LL, to take eight bytes.
  template <typename... Values>
  void deliverValues(short id, const Values&... values) {
    ByteArray body;
    (writeWire(body, values), ...);
    deliver(id, body);
  }

  // Replies reach these models without being handed them, so a test only delivers a body and then
  // looks here.
  SoldierModel soldiers;
  TechModel techs;
};

TEST_F(SoldierFamilyTest, RequestBytes) {
  connect();
  struct Case {
    void (*send)();
    const char* frame;
  };
  // A frame is a four-byte length that counts itself, a two-byte message id and the body, all
  // little-endian. In the first case 0x12 is 18 = 4 + 2 + 8 + 4, and B6 0C is 0x0CB6, id 3254. A
  // flag takes one byte, as at the end of the auto-supply request.
  const Case cases[] = {
      {[] { SoldierCGMessage::CG_SOLDIER_UP_ACCESS(0x0102030405060708LL, 9); },
       "12 00 00 00 B6 0C 08 07 06 05 04 03 02 01 09 00 00 00"},
      {[] { SoldierCGMessage::CG_MAKE_SOLDER(100, 3); }, "0E 00 00 00 BA 0C 64 00 00 00 03 00 00 00"},
      {[] { SoldierCGMessage::CG_SOLDIER_MOVE_ARRAY(5, 2, 1, 4); },
       "1A 00 00 00 D3 0C 05 00 00 00 00 00 00 00 02 00 00 00 01 00 00 00 04 00 00 00"},
      {[] { SoldierCGMessage::CG_CREW_UP_ARRAY(5, 1, 0); },
       "1A 00 00 00 D5 0C 05 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00"},
      {[] { SoldierCGMessage::CG_ARRAY_SET_AUTO_SUPPLY(2, true); }, "0B 00 00 00 D9 0C 02 00 00 00 01"},
      {[] { SoldierCGMessage::CG_AIR_FORCE_SELECT(51, 0); }, "0E 00 00 00 E8 0C 33 00 00 00 00 00 00 00"},
      {[] { SoldierCGMessage::CG_REPAIR_ALL_SOLDIER(); }, "06 00 00 00 EB 0C"},
      {[] { TechCGMessage::CG_TECH_LIST(); }, "06 00 00 00 93 09"},
      {[] { TechCGMessage::CG_TECH_UPGRADE(201); }, "0A 00 00 00 96 09 C9 00 00 00"},
  };
  for (const Case& c : cases) {
    c.send();
    // Taking the frame inside the loop ties it to the request just sent, so a wrong encoding is
    // reported for its own case.
    EXPECT_EQ(sentFrames(1), std::vector<std::string>{c.frame});
  }
}

TEST_F(SoldierFamilyTest, NoUnitsAreNoRequest) {
  connect();
  SoldierCGMessage::CG_MAKE_SOLDER(100, 0);
  SoldierCGMessage::CG_SELL_SOLDIER(5, -1);
  SoldierCGMessage::CG_REPAIR_INJURY_SOLDIER(5, 0);
  SoldierCGMessage::CG_REPAIR_ALL_SOLDIER();  // a marker: only it arrives
  // Had one of the zero or negative counts been sent, its frame would have come before the marker
  // and the comparison would fail.
  EXPECT_EQ(sentFrames(1), std::vector<std::string>{"06 00 00 00 EB 0C"});
}

TEST_F(SoldierFamilyTest, TheModelsFormationSaveIsIndexCountAndSlotsInOrder) {
  connect();
  ArrayInfoData empty;
  empty.index = 2;
  ArrayInfoData full;
  full.index = 1;
  // Slot 3 is put ahead of slot 1 on purpose, to show that a save keeps the list's order and does
  // not sort by slot.
  for (auto [slot, uuid] : {std::pair<int, long long>{3, 7}, {1, 8}}) {
    full.armies.emplace_back();
    full.armies.back().slot = slot;
    full.armies.back().soldierUuid = uuid;
  }
  soldiers.saveArrayInfos({full, empty}, 2, -1, 0, -1, 2);
  soldiers.saveSoldierArraysToServer(2);
  // An empty formation is still sent, with a count of zero: 6 header bytes, the index and the
  // count make 14, or 0x0E.
  EXPECT_EQ(sentFrames(1), std::vector<std::string>{"0E 00 00 00 BE 0C 02 00 00 00 00 00 00 00"});
  soldiers.saveSoldierArraysToServer(1);
  // Each entry is the eight-byte uuid followed by the four-byte slot, so two entries give 6 + 4 +
  // 4 + 2 * 12 = 38, or 0x26. Uuid 7 with slot 3 comes first, as it was added.
  EXPECT_EQ(sentFrames(1),
            std::vector<std::string>{"26 00 00 00 BE 0C 01 00 00 00 02 00 00 00 07 00 00 00 00 00 "
                                     "00 00 03 00 00 00 08 00 00 00 00 00 00 00 01 00 00 00"});
}

TEST_F(SoldierFamilyTest, WhatRepliesRead) {
  struct Case {
    short id;
    const char* body;
    const char* read;
  };
  // Bodies are written by hand, not with writeWire, so a mistake shared by writer and reader
  // cannot hide. Lists start with a four-byte count and strings with a two-byte length: 01 00 61
  // reads as "a". Widths differ between messages: the technology type takes two bytes in reply
  // 2453 but four in the upgrade request.
  const Case cases[] = {
      {3255, "01", "(true)"},
      {3274, "07 00 00 00 00 00 00 00 01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00", "(7, 1, 2, 3, 4)"},
      {3275, "00 00 00 00 01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00 05 00 00 00 06 00 00 00",
       "([], 1, 2, 3, 4, 5, 6)"},
      {3276,
       "02 00 00 00 00 00 00 00 0A 00 00 00 01 00 00 00 05 00 00 00 00 00 00 00 01 00 00 00 01 00 00 00 07 "
       "00 "
       "00 00 00 00 00 00 03 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
       "00 "
       "00 00 00 00 2A 00 00 00 01 09 00 00 00",
       "({index=2, value2=0, capacity=10, crews=[{petId=5}], armies=[{slot=1, soldierUuid=7, count=3}], "
       "property={value1=0, value2=0, value3=0, value4=0, value5=0, value6=0, value7=0, value8=42}, "
       "autoSupply=true, value15=9})"},
      {3299,
       "01 00 00 00 0B 00 00 00 04 00 00 00 01 00 00 00 01 00 00 00 0B 00 00 00 02 00 00 00 01 00 00 00",
       "([{templateId=11, category=4, researched=1}], [11], 2, 1)"},
      {3300, "0B 00 00 00 0C 00 00 00 04 00 00 00 01 00 00 00",
       "(11, {templateId=12, category=4, researched=1})"},
      {3306, "01 00 00 00 64 00 00 00", "([{templateId=100}])"},
      {2453,
       "C9 00 01 00 61 00 00 00 00 02 00 03 00 04 00 00 00 01 00 00 00 07 0A 00 00 00 05 00 00 00 00 00 00 "
       "00 "
       "06 00 00 00",
       "({techType=201, name=\"a\", text=\"\", image=\"\", level=2, needLevel=3, value7=4, "
       "costs=[{resId=7, amount=10}], time=5, value10=6})"},
  };
  // Adding or removing a reply in either family means changing these totals as well.
  EXPECT_EQ(SoldierGCMessage::messages().size(), 27u);
  EXPECT_EQ(TechGCMessage::messages().size(), 2u);
  for (const Case& c : cases) {
    // The lookup goes by id alone and covers both families. A missing entry ends the test here,
    // before info is dereferenced.
    const GCMessageInfo* info = findGCMessageInfo(c.id);
    ASSERT_NE(info, nullptr) << c.id;
    HexBody body(c.body);
    EXPECT_EQ(info->render(body), c.read) << c.id;
  }
}

TEST_F(SoldierFamilyTest, SoldierRecordKeepsItsFieldOrder) {
  // Most fields get different values, so that two neighbours changing places would show in the
  // bytes. The two lists hold one element each to make their element sizes part of the total.
  SoldierDetailInfoData s;
  s.uuid = 1;
  s.templateId = 2;
  s.count = 3;
  s.injured = 4;
  s.level = 5;
  s.property.damage = 1.5f;
  s.property.hp = 6;
  s.accessoryProperty.value10 = 2.5f;
  s.accessories.emplace_back();
  s.accessories.back().accessoryId = 8;
  s.skills.emplace_back();
  s.skills.back().open = true;
  ByteArray body;
  writeWire(body, s);
  // int64, four ints, two ten-value properties, two lists of one.
  ASSERT_EQ(body.size(), 8u + 4 * 4 + 40 * 2 + (4 + 12) + (4 + 9));
  const std::string hex = test::hexOf(body);
  // Compares the first 28 bytes: the uuid (8), four ints (16) and the damage float (4), where 00
  // 00 C0 3F is 1.5. Each byte is two digits and a space, with no space after the last, hence 3 *
  // 28 - 1 characters.
  EXPECT_EQ(hex.substr(0, 3 * 28 - 1),
            "01 00 00 00 00 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00 05 00 00 00 00 00 C0 3F");
  // Reads the same bytes back. The skill list is written last, so finding its open flag set shows
  // that the fields before it were consumed at their right widths.
  HexBody again(hex);
  const GCMessageInfo* info = findGCMessageInfo(3273);
  ASSERT_NE(info, nullptr);
  EXPECT_NE(info->render(again).find("skills=[{skillId=0, openLevel=0, open=true}]"), std::string::npos);
}

TEST_F(SoldierFamilyTest, ResultFlagsRaiseOrToast) {
  EventRecorder events(
      {kEventSoldierUpAccess, kEventSoldierUpRank, kEventArraySetMain, kEventAirForceUpgrade});
  struct Case {
    short id;
    bool ok;
    std::vector<std::string> ui;
    std::vector<std::string> events;
  };
  // The outcome lists are exact: a row with both empty says the flag shows no toast and raises
  // none of the recorded events. Replies differ in which result they report, so a success toast
  // does not imply a failure toast, nor the reverse.
  const Case cases[] = {
      {3255, false, {}, {}},
      {3255, true, {}, {"3255"}},
      {3257, false, {"notice|soldier_up_rank_fail"}, {}},
      {3257, true, {}, {"3257"}},
      {3259, true, {"notice|build_army_success"}, {}},
      {3259, false, {"notice|build_army_fail"}, {}},
      {3261, false, {}, {}},
      {3263, false, {"notice|soldier_save_arrays_fail"}, {}},
      {3263, true, {}, {}},
      {3265, true, {"notice|soldier_skill_upgrade_success"}, {}},
      {3278, false, {"notice|soldier_up_array_fail"}, {}},
      {3280, false, {"notice|soldier_down_array_fail"}, {}},
      {3282, false, {"notice|soldier_change_array_fail"}, {}},
      {3284, false, {"notice|soldier_move_array_fail"}, {}},
      {3286, false, {"notice|crew_up_array_fail"}, {}},
      {3288, false, {"notice|crew_down_array_fail"}, {}},
      {3291, false, {"notice|array_set_main_fail"}, {}},
      {3291, true, {}, {"3291"}},
      {3294, false, {"notice|soldier_sell_fail"}, {}},
      {3296, true, {"notice|soldier_repair_success"}, {}},
      {3298, false, {"notice|soldier_destroy_fail"}, {}},
      {3303, false, {"notice|airforce_upgrade_fail"}, {}},
      {3303, true, {}, {"3303"}},
      {3305, true, {"notice|airforce_select_success"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << (c.ok ? " true" : " false"));
    // Both recordings start empty for each row, or the outcome of one reply would count against
    // the next.
    ui.calls.clear();
    events.seen.clear();
    deliver(c.id, c.ok ? "01" : "00");
    EXPECT_EQ(ui.calls, c.ui);
    EXPECT_EQ(events.seen, c.events);
  }
}

TEST_F(SoldierFamilyTest, SoldierListsAndUpdatesReachTheModel) {
  EventRecorder events({kEventSoldierAdded, kEventSoldierUpdate, kEventSoldierNumUpdate}, decodeArgs);
  SoldierDetailInfoData s;
  // Above 32 bits on purpose: it is 4294967297, and cutting it to an int anywhere on the way would
  // leave 1.
  s.uuid = 0x100000001LL;
  s.templateId = 100;
  s.count = 4;
  deliverValues(3272, std::vector<SoldierDetailInfoData>{s});
  EXPECT_TRUE(log.contains("[GC_SOLDIER_LIST]soldierList = 1"));
  EXPECT_TRUE(events.seen.empty());

  // The record now has a uuid the model does not hold, so the update inserts it and raises the
  // added event before the update event.
  s.uuid = 9;
  deliverValues(3273, s);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"200024|100", "3273|100|9"}));
  EXPECT_TRUE(log.contains("[GC_SOLDIER_UPDATE]soldierInfo"));

  events.seen.clear();
  // The values are uuid, template id, count, injured and a last int. The event repeats the
  // template id from the message, 77, although the stored record has 100.
  deliverValues(3274, 0x100000001LL, 77, 12, 3, 0);
  // With a uuid the model lacks, the event is raised all the same, so a listener cannot take it as
  // proof that the soldier exists.
  deliverValues(3274, 55LL, 78, 12, 3, 0);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"3274|77|4294967297", "3274|78|55"}));
  EXPECT_EQ(soldiers.getSoldierDetailInfoByUuid(0x100000001LL)->count, 12);
  EXPECT_EQ(soldiers.getSoldierDetailInfoByUuid(0x100000001LL)->injured, 3);
  EXPECT_EQ(soldiers.getSoldierDetailInfoByUuid(55), nullptr) << "an unknown uuid is not added";

  SoldierTmplInfoData research;
  research.templateId = 300;
  // The same template id twice leaves one research record, while the log line counts the two that
  // were received.
  deliverValues(3306, std::vector<SoldierTmplInfoData>{research, research});
  EXPECT_EQ(soldiers.getSoldierReInfos().size(), 1u);
  EXPECT_TRUE(log.contains("[GC_SOLDIER_TMPL_LIST]soldierList = 2"));
}

TEST_F(SoldierFamilyTest, ArrayListTakesItsCountersFromTheFirstFiveIntsAndTheMainIndexFromTheSixth) {
  EventRecorder events({kEventArrayList, kEventArrayUpdate}, decodeArgs);
  ArrayInfoData array;
  array.index = 3;
  // After the list come opened formations 2, next level 10, opened crew places 3, next level 15,
  // open army slots 4 and main index 3. The log line prints the fifth of them, 4.
  deliverValues(3275, std::vector<ArrayInfoData>{array}, 2, 10, 3, 15, 4, 3);
  EXPECT_EQ(soldiers.getMainArrayIndex(), 3);
  EXPECT_EQ(soldiers.getOpenedArrayCount(), 2);
  EXPECT_EQ(soldiers.getNextArrayOpenLevel(), 10);
  EXPECT_EQ(soldiers.getOpenedCrewCount(), 3);
  EXPECT_EQ(soldiers.getNextCrewOpenLevel(), 15);
  EXPECT_EQ(soldiers.getOpenArmySlotCount(), 4);
  EXPECT_TRUE(log.contains("[GC_ARRAY_LIST]4"));
  EXPECT_EQ(soldiers.getArrayInfos().size(), 1u);

  // The same index with another capacity: the update changes the formation held under index 3.
  array.capacity = 50;
  deliverValues(3276, array);
  EXPECT_EQ(soldiers.getArrayByIdx(3)->capacity, 50);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"3275", "3276|3"}));
  EXPECT_TRUE(log.contains("[GC_ARRAY_UPDATE]soldierInfo"));
}

TEST_F(SoldierFamilyTest, AirForceListSelectionAndUpdate) {
  EventRecorder events({kEventAirForceList, kEventAirForceSelectUpdate, kEventAirForceChanged}, decodeArgs);
  AirForceInfoData unit;
  unit.templateId = 11;
  // The fourth value is the plane count, so 2 is expected and not the 1 before it.
  deliverValues(3299, std::vector<AirForceInfoData>{unit}, std::vector<int>{11}, 1, 2);
  EXPECT_EQ(soldiers.getAirForceListDatas().size(), 1u);
  EXPECT_EQ(soldiers.getAirPlaneCount(), 2);
  // Brings a new selection, which takes the place of the {11} that came with the list.
  deliverValues(3301, std::vector<int>{11, 12}, 3, 4);
  EXPECT_EQ(soldiers.getAirForceSelected(), (std::vector<int>{11, 12}));
  unit.templateId = 12;
  // The first value names the template to replace and the record is its successor, so 11 becomes
  // 12. The second delivery names 99, which is not held: the first entry stays 12, yet the event
  // is raised with both ids.
  deliverValues(3300, 11, unit);
  deliverValues(3300, 99, unit);
  EXPECT_EQ(soldiers.getAirForceListDatas()[0].templateId, 12);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"3299", "3301", "160000|11|12", "160000|99|12"}));
}

TEST_F(SoldierFamilyTest, TechnologyListAndUpdate) {
  EventRecorder events({kEventTechList, kEventTechUpdate, kEventRecounted}, decodeArgs);
  // Seeds one record so that the empty list has something to clear. Calling the model directly
  // raises none of the recorded events; those come from the replies.
  techs.updateTechData(TechInfoData());
  deliverValues(2452, std::vector<TechInfoData>{});
  EXPECT_TRUE(techs.getTechDatas().empty());
  EXPECT_TRUE(log.contains("[GC_TECH_LIST] size: 0"));

  // A technology candidate of type 202 hears of its own type only.
  UpCheckModel checks;
  TechInfoData other;
  // The record has to be in the model first, since the candidate is built from the one looked up
  // under 202.
  other.techType = 202;
  techs.updateTechData(other);
  ASSERT_TRUE(checks.addUpData(std::make_unique<TechUpData>(techs.getPetDataById(202))));
  TechInfoData tech;
  tech.techType = 201;
  // Type 201 is new to the model, so the update adds it. The candidate is for 202, and no recount
  // follows.
  deliverValues(2453, tech);
  EXPECT_NE(techs.getPetDataById(201), nullptr);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"2452", "2453|201"}));
  deliverValues(2453, other);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"2452", "2453|201", "2453|202", "200033"}))
      << "the marks follow the event";
  EXPECT_TRUE(log.contains("[GC_TECH_UPDATE]techid = 201"));
}

}  // namespace
}  // namespace zarn
