// The building and time-queue families: request bytes, what each reply
// reads, and what the replies do to the models and the event bus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/BuildingModel.h"
#include "data/PlayerModel.h"
#include "data/UpCheckModel.h"
#include "data/UpCheckProbe.h"
#include "net/protocol/BuildingCGMessage.h"
#include "net/protocol/BuildingGCMessage.h"
#include "net/protocol/BuildingHandler.h"
#include "net/protocol/BuildingWire.h"
#include "net/protocol/CdCGMessage.h"
#include "net/protocol/CdGCMessage.h"
#include "net/protocol/CdHandler.h"
#include "net/protocol/CdWire.h"
#include "net/protocol/GCMessageFamilies.h"
#include "net/protocol/ProtocolFixture.h"

namespace zarn {
namespace {

using test::EventRecorder;

// Takes ints so that the calls stay short, and narrows them to the 16-bit fields. The fields not
// set here keep their defaults.
BuildingInfoData building(int type, int level) {
  BuildingInfoData data;
  data.buildingType = static_cast<int16_t>(type);
  data.level = static_cast<int16_t>(level);
  data.name = "B" + std::to_string(type);
  return data;
}

// A remaining time above zero makes the slot count as busy in the tests below; opened is separate
// from that.
CdQueueInfoData slot(int type, int index, int remaining, bool opened) {
  CdQueueInfoData data;
  data.queueType = type;
  data.slotIndex = index;
  data.remaining = remaining;
  data.opened = opened;
  return data;
}

// Event arguments as the receivers read them.
std::string decode(int id, va_list args) {
  switch (id) {
    case kEventBuildingChanged:
    case kEventBuildingUpdate:
      return std::to_string(va_arg(args, int));
    case kEventBuildingLevel: {
      // The type is taken before the expression is built, so the two arguments cannot be read in
      // the wrong order.
      const int type = va_arg(args, int);
      return std::to_string(type) + "|" + std::to_string(va_arg(args, int));
    }
    case kEventLevyResourceInfo: {
      // A bool passed through variable arguments is promoted to int, so it must be read as int;
      // true prints as 1.
      const int flag = va_arg(args, int);
      // The list travels as a pointer and is read while the event is being raised. An empty one
      // prints 0 for the percentage instead of touching front().
      auto* list = va_arg(args, std::vector<LevyResourceInfoData>*);
      return std::to_string(flag) + "|" + std::to_string(list->size()) + "|" +
             std::to_string(list->empty() ? 0 : list->front().bonusPercent);
    }
    case kEventLevyResource: {
      // All four arguments are taken in order before any text is built. For resource 4 with values
      // 7, 8 and false the result is "7|8|0|4".
      const int first = va_arg(args, int);
      const int second = va_arg(args, int);
      const int flag = va_arg(args, int);
      auto* levy = va_arg(args, LevyResourceInfoData*);
      return std::to_string(first) + "|" + std::to_string(second) + "|" + std::to_string(flag) + "|" +
             std::to_string(levy->resId);
    }
    default:
      return std::string();
  }
}

class BuildingFamilyTest : public test::ProtocolTest {
protected:
  // The marks are reset while the base fixture is still up, so candidates registered by one test
  // do not carry over into the next.
  void TearDown() override {
    checks.reset();
    ProtocolTest::TearDown();
  }

  BuildingModel buildings;
  PlayerModel player;
  UpCheckModel checks;
};

// Each frame is a 4-byte length, a 2-byte id and the parameters, low byte first. The length counts
// itself and the id, so a request without parameters is 6 bytes long.
TEST_F(BuildingFamilyTest, RequestBytes) {
  connect();
  struct Case {
    void (*send)();
    const char* frame;
  };
  // The widths differ by request: CG_REPAIR_DEFENSE(20, 300) writes a 2-byte 14 00 and a 4-byte 2C
  // 01 00 00, which with the 6 header bytes gives 0C. The -1 case pins the sign: a short goes out
  // as FF FF.
  const Case cases[] = {
      {[] { BuildingCGMessage::CG_SHOW_BUILDING_LIST(); }, "06 00 00 00 21 03"},
      {[] { BuildingCGMessage::CG_LEVELUP_BUILDING(5); }, "08 00 00 00 24 03 05 00"},
      {[] { BuildingCGMessage::CG_BUY_BUILDING(-1); }, "08 00 00 00 25 03 FF FF"},
      {[] { BuildingCGMessage::CG_CLICK_BUILDING_FUNC(1, 2); }, "0A 00 00 00 26 03 01 00 02 00"},
      {[] { BuildingCGMessage::CG_RESOURCE_BUILDING_BOOST(14); }, "08 00 00 00 27 03 0E 00"},
      {[] { BuildingCGMessage::CG_REPAIR_DEFENSE(20, 300); }, "0C 00 00 00 28 03 14 00 2C 01 00 00"},
      {[] { BuildingCGMessage::CG_REPAIR_CITY_DURATION(7); }, "0A 00 00 00 2A 03 07 00 00 00"},
      {[] { BuildingCGMessage::CG_LEVY_RESOURCE_INFO(); }, "06 00 00 00 2D 03"},
      {[] { BuildingCGMessage::CG_LEVY_RESOURCE(4); }, "0A 00 00 00 2F 03 04 00 00 00"},
      {[] { CdCGMessage::CG_KILL_CD_TIME(4, 0); }, "0A 00 00 00 55 03 04 00 00 00"},
      {[] { CdCGMessage::CG_ADD_CD(1, 2); }, "0A 00 00 00 56 03 01 00 02 00"},
  };
  for (const Case& c : cases) {
    c.send();
    // The frame is taken right after its own send, so a mismatch points at one row.
    EXPECT_EQ(sentFrames(1), std::vector<std::string>{c.frame});
  }
}

TEST_F(BuildingFamilyTest, BuyingAQueueSlotGoesOutThroughTheTimeQueueFamily) {
  connect();
  // The closed slot has index 3 although it is second in the list, so the frame shows that the
  // slot index is sent and not the position.
  player.saveCdDatas({slot(1, 0, 0, true), slot(1, 3, 0, false)});
  EXPECT_TRUE(player.buyCdQueue(1));
  EXPECT_EQ(sentFrames(1), std::vector<std::string>{"0A 00 00 00 56 03 01 00 03 00"});
}

TEST_F(BuildingFamilyTest, WhatEachReplyReads) {
  struct Case {
    short id;
    const char* body;
    const char* read;
  };
  // Strings carry a 2-byte length and lists a 4-byte count. Field widths belong to each record:
  // resId is one byte in the costs of 803 but four bytes in 814 and 816, and the timers of 803 and
  // 812 take eight. Distinct values in neighbouring fields make a swapped read visible.
  const Case cases[] = {
      {803,
       "01 00 02 00 03 00 04 00 01 00 61 01 00 62 01 00 63 01 00 00 00 0A 00 05 00 00 00 01 00 00 00 03 64 "
       "00 "
       "00 00 01 00 00 00 09 00 00 00 00 00 00 00 10 00 00 00 00 00 00 00 01 07 00 02 00 7B 7D",
       "({buildingType=1, groupCode=2, value3=3, level=4, name=\"a\", text6=\"b\", nodeKey=\"c\", "
       "preBuildings=[{buildingType=10, level=5}], costs=[{resId=3, amount=100}], funcs=[{funcId=9, "
       "text1=\"\", text2=\"\"}], timer=16, flag=true, value13=7, featureStr=\"{}\"})"},
      {809, "00", "(false)"},
      {811, "01", "(true)"},
      {812, "01 00 00 00 05 00 2A 00 00 00 00 00 00 00", "([{buildingType=5, timer=42}])"},
      {814, "01 01 00 00 00 03 00 00 00 0A 00 00 00 14 00 00 00 05 00 00 00",
       "(true, [{resId=3, amount1=10, amount2=20, bonusPercent=5}])"},
      {816, "01 00 00 00 02 00 00 00 00 04 00 00 00 01 00 00 00 02 00 00 00 03 00 00 00",
       "(1, 2, false, {resId=4, amount1=1, amount2=2, bonusPercent=3})"},
      {851, "01 00 00 00 04 00 00 00 FE FF FF FF 01 00 78 00 00 1E 00 00 00 01 00",
       "([{queueType=4, slotIndex=-2, text1=\"x\", text2=\"\", remaining=30, opened=true, idle=false}])"},
  };
  // The counts make a reply added to either family fail here until it is looked at. 802 and 852
  // have no row in the table; the tests below deliver them.
  EXPECT_EQ(BuildingGCMessage::messages().size(), 7u);
  EXPECT_EQ(CdGCMessage::messages().size(), 2u);
  for (const Case& c : cases) EXPECT_EQ(test::readReply(c.id, c.body), c.read) << c.id;
}

TEST_F(BuildingFamilyTest, TheListIsStoredBeforeItIsAnnounced) {
  EventRecorder events({kEventHeadquarters, kEventShowBuildingList});
  deliverValues(802, std::vector<BuildingInfoData>{building(1, 3), building(7, 2)});
  // 150001 comes from storing the list, so its place before 802 shows that a listener to 802 finds
  // the model already filled.
  EXPECT_EQ(events.seen, (std::vector<std::string>{"150001", "802"}));
  EXPECT_TRUE(buildings.isDataReady());
  EXPECT_EQ(buildings.getBuildingLevel(7), 2);
}

TEST_F(BuildingFamilyTest, AnUpdateRaisesTheModelsEventsThenItsOwnThenTheUpgradeMarks) {
  // Stored before the recorder exists, so the events of this first save are not counted.
  buildings.saveBuildingDatas({building(5, 3)});
  EventRecorder events({kEventBuildingChanged, kEventHeadquarters, kEventBuildingUpdate, kEventBuildingLevel}, decode);
  // A candidate waiting for building 5 is re-tested once the model has it.
  test::UpCheckProbe waiting;
  // The probe writes into the recorder's own list, which puts the re-test in one sequence with the
  // events. It reads the level from the model, so "marks|5|4" also proves that the new level was
  // stored by then.
  waiting.onLevel = [&] {
    events.seen.push_back("marks|5|" + std::to_string(buildings.getBuildingLevel(5)));
  };
  // Registered by address, so the probe has to stay alive until the update has been delivered.
  checks.addBuildingLevelEvent(5, &waiting);
  deliverValues(803, building(5, 4));
  // The headquarters event is listened for but must not appear, since the update concerns building
  // 5.
  EXPECT_EQ(events.seen, (std::vector<std::string>{"150000|5", "803|5", "200021|5|4", "marks|5|4"}));
  EXPECT_EQ(ui.calls, std::vector<std::string>{"notice|jianzao_building_level_up_tip"});
  EXPECT_EQ(buildings.getBuildingLevel(5), 4);
}

TEST_F(BuildingFamilyTest, ARepairToastSaysWhatTheFlagSays) {
  const std::pair<const char*, const char*> cases[] = {
      {"01", "notice|defense_repair_success"},
      {"00", "notice|defense_repair_fail"},
  };
  for (const auto& [body, toast] : cases) {
    // Calls pile up in the ui recorder; without clearing, the second case would also see the first
    // toast.
    ui.calls.clear();
    deliver(809, body);
    EXPECT_EQ(ui.calls, std::vector<std::string>{toast}) << body;
  }
}

TEST_F(BuildingFamilyTest, TimersReachOnlyTheBuildingsTheModelHolds) {
  BuildingInfoData held = building(5, 3);
  // Timer and flag get values that differ from the defaults. A timer reply carries a type and a
  // timer only, so the flag has to survive it.
  held.timer = 1;
  held.flag = true;
  buildings.saveBuildingDatas({held});
  EventRecorder events({kEventBuildingCdUpdate, kEventBuildingChanged});
  BuildingCdInfoData known;
  known.buildingType = 5;
  known.timer = 900;
  BuildingCdInfoData unknown;
  unknown.buildingType = 9;
  unknown.timer = 50;
  // The unknown building comes first on purpose: skipping it must not end the loop before building
  // 5 gets its 900.
  deliverValues(812, std::vector<BuildingCdInfoData>{unknown, known});
  // The changed event is recorded too, and its absence shows that a timer reply does not count as
  // a change of the building.
  EXPECT_EQ(events.seen, std::vector<std::string>{"812"});
  EXPECT_EQ(buildings.getBuildingData(5)->timer, 900);
  EXPECT_TRUE(buildings.getBuildingData(5)->flag);
  EXPECT_EQ(buildings.getBuildingData(9), nullptr);

  deliverValues(812, std::vector<BuildingCdInfoData>{unknown});
  // The reply is announced even when none of its buildings is held.
  EXPECT_EQ(events.seen.size(), 2u);
}

TEST_F(BuildingFamilyTest, LevyRepliesHandTheirValuesToTheWindow) {
  EventRecorder events({kEventLevyResourceInfo, kEventLevyResource}, decode);
  LevyResourceInfoData levy;
  levy.resId = 4;
  levy.bonusPercent = 15;
  deliverValues(814, true, std::vector<LevyResourceInfoData>{levy});
  deliverValues(816, 7, 8, false, levy);
  // The second field of the first entry is the list's size, the last its front percentage. In the
  // second entry false prints as 0.
  EXPECT_EQ(events.seen, (std::vector<std::string>{"814|1|1|15", "816|7|8|0|4"}));
}

TEST_F(BuildingFamilyTest, QueueListsAreStoredAndWorldQueueUpdatesAnnouncedPerSlot) {
  EventRecorder events({kEventCdQueueInfo, kEventCdQueueUpdate, kEventWorldQueueChanged});
  // This list holds two slots of type 4, yet no world queue event is expected for it; those belong
  // to the update reply 852.
  deliverValues(851,
                std::vector<CdQueueInfoData>{slot(1, 0, 30, true), slot(4, 0, 0, true), slot(4, 1, 0, true)});
  ASSERT_NE(player.getCdCountsByType(4), nullptr);
  EXPECT_EQ(player.getCdCountsByType(1)->busy, 1);

  deliverValues(
      852, std::vector<CdQueueInfoData>{slot(4, 0, 20, true), slot(1, 0, 0, true), slot(4, 1, 10, true)});
  // Two slots of type 4 give two 121001 events after 852, and the type 1 slot between them gives
  // none.
  EXPECT_EQ(events.seen, (std::vector<std::string>{"851", "852", "121001", "121001"}));
  // Both type 4 slots now have time left, while slot 0 of type 1 went from 30 to 0 and is no
  // longer busy.
  EXPECT_EQ(player.getCdCountsByType(4)->busy, 2);
  EXPECT_EQ(player.getCdCountsByType(1)->busy, 0);
}

}  // namespace
}  // namespace zarn
