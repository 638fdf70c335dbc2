// The quest family: request bytes, what the replies read, and what the
// handlers store and raise.
#include <gtest/gtest.h>

#include <cstdarg>
#include <string>
#include <vector>

#include "data/QuestModel.h"
#include "data/RecordBuilders.h"
#include "net/protocol/GCMessageFamilies.h"
#include "net/protocol/ProtocolFixture.h"
#include "net/protocol/QuestCGMessage.h"
#include "net/protocol/QuestGCMessage.h"
#include "net/protocol/QuestHandler.h"
#include "net/protocol/QuestWire.h"

namespace zarn {
namespace {

using test::EventRecorder;
using test::growUp;
using test::idsOf;
using test::withId;

// Requests are checked as raw frames and replies twice: once through the parser alone, as rendered
// text, and once through the handlers, as lists in the quest model plus the events raised. Growth,
// daily and activity quests have their own lists, and growth quests are split by type over two
// tabs. Full lists also raise the data arrived event, while single updates do not. The handlers
// reach the model without being passed it, so it has to exist before a reply is delivered.
class QuestFamilyTest : public test::ProtocolTest {
protected:
  QuestModel quests;
};

// Ids are two bytes, low byte first: AF 05 is 1455. A request with a quest id is 4 + 2 + 4 = 10
// bytes, or 0A. The id is signed, so -2 goes out as FE FF FF FF.
TEST_F(QuestFamilyTest, RequestBytes) {
  connect();
  struct Case {
    void (*send)();
    const char* frame;
  };
  const Case cases[] = {
      {[] { QuestCGMessage::CG_GROWUP_QUEST_LIST(); }, "06 00 00 00 AB 05"},
      {[] { QuestCGMessage::CG_FINISH_QUEST(7); }, "0A 00 00 00 AF 05 07 00 00 00"},
      {[] { QuestCGMessage::CG_QUEST_LOOK(-2); }, "0A 00 00 00 B0 05 FE FF FF FF"},
      {[] { QuestCGMessage::CG_DAILY_QUEST_LIST(); }, "06 00 00 00 B1 05"},
      {[] { QuestCGMessage::CG_FINISH_DAILY_QUEST(0x0102); }, "0A 00 00 00 B4 05 02 01 00 00"},
      {[] { QuestCGMessage::CG_ACTIVITY_QUEST_LIST(); }, "06 00 00 00 B5 05"},
      {[] { QuestCGMessage::CG_FINISH_ACTIVITY_QUEST(9); }, "0A 00 00 00 B8 05 09 00 00 00"},
  };
  for (const Case& c : cases) {
    c.send();
    EXPECT_EQ(sentFrames(1), std::vector<std::string>{c.frame});
  }
}

TEST_F(QuestFamilyTest, WhatEachReplyReads) {
  // Widths differ between alike fields: the kind of a dest takes two bytes (02 00), the kind of a
  // bonus one (01). The type and sort order take two bytes each, and the final 01 is the finished
  // flag.
  const char* growUpQuest =
      "05 00 00 00 01 00 61 0A 00 01 00 62 03 00 01 00 63 01 00 64 01 00 65 "
      "01 00 00 00 02 00 01 00 66 03 00 00 00 04 00 00 00 "
      "01 00 00 00 01 02 00 00 00 09 00 00 00 01";
  const char* growUpRead =
      "{questId=5, iconKey=\"a\", questType=10, groupTitle=\"b\", sortOrder=3, jump=\"c\", arrow=\"d\", "
      "name=\"e\", dests=[{kind=2, text=\"f\", value1=3, value2=4}], bonuses=[{kind=1, id=2, count=9}], "
      "finished=true}";
  // A daily quest has no type, group title or arrow. The nine zeros at the end are two empty lists
  // of four bytes each and the finished flag.
  const char* dailyQuest = "06 00 00 00 01 00 61 02 00 01 00 62 01 00 65 00 00 00 00 00 00 00 00 00";
  const char* dailyRead =
      "{questId=6, iconKey=\"a\", sortOrder=2, jump=\"b\", name=\"e\", dests=[], bonuses=[], finished=false}";
  // The last two values are single unsigned bytes, so FF reads as 255 and not -1.
  const char* activityQuest =
      "07 00 00 00 01 00 31 01 00 32 01 00 33 01 00 34 01 00 35 01 00 36 00 00 00 00 FF 02";
  const char* activityRead =
      "{questId=7, text1=\"1\", text2=\"2\", text3=\"3\", text4=\"4\", text5=\"5\", text6=\"6\", bonuses=[], "
      "value1=255, value2=2}";
  // Strings rather than pointers, because the list rows are joined at run time and a pointer into
  // such a temporary would dangle.
  struct Case {
    short id;
    std::string body;
    std::string read;
  };
  // The list rows put a count of 1 before the same record that the update rows use alone, so one
  // sample checks both forms.
  const Case cases[] = {
      {1452, std::string("01 00 00 00 ") + growUpQuest, std::string("([") + growUpRead + "])"},
      {1453, growUpQuest, std::string("(") + growUpRead + ")"},
      {1454, "03 00 00 00 07 00 00 00", "(3, 7)"},
      {1458, std::string("01 00 00 00 ") + dailyQuest, std::string("([") + dailyRead + "])"},
      {1459, dailyQuest, std::string("(") + dailyRead + ")"},
      {1462, std::string("01 00 00 00 ") + activityQuest, std::string("([") + activityRead + "])"},
      {1463, activityQuest, std::string("(") + activityRead + ")"},
  };
  // Fails when a message joins the family without getting a row here.
  ASSERT_EQ(QuestGCMessage::messages().size(), std::size(cases));
  for (const Case& c : cases) EXPECT_EQ(test::readReply(c.id, c.body), c.read) << c.id;
}

TEST_F(QuestFamilyTest, FullListsFillTheModelAndTellTheWaitingWindow) {
  EventRecorder events(
      {kEventGrowupQuestList, kEventDailyQuestList, kEventActivityQuestList, kEventDataArrived});
  // Types 1, 10 and 13 go to the first tab's list and 14 to the second. Both lists keep the order
  // of arrival.
  deliverValues(1452,
                std::vector<GrowUpQuestData>{growUp(1, 1), growUp(2, 10), growUp(3, 13), growUp(4, 14)});
  EXPECT_EQ(idsOf(quests.getGrowUpQuestList()), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(idsOf(quests.getTab2GrowUpQuestList()), std::vector<int>{4});

  deliverValues(1458, std::vector<DailyQuestData>{withId<DailyQuestData>(5)});
  deliverValues(1462, std::vector<ActivityQuestData>{withId<ActivityQuestData>(6)});
  EXPECT_EQ(idsOf(quests.getDailyQuestList()), std::vector<int>{5});
  EXPECT_EQ(idsOf(quests.getActivityQuestList()), std::vector<int>{6});
  // Each full list raises its own event first and then 100020, when the model is already filled.
  EXPECT_EQ(events.seen, (std::vector<std::string>{"1452", "100020", "1458", "100020", "1462", "100020"}));
}

TEST_F(QuestFamilyTest, UpdatesInsertOrOverwriteAndAFinishedFirstTabQuestShowsTheBanner) {
  test::ShownLines banners{ui, "questFinish|"};
  EventRecorder events(
      {kEventGrowupQuestUpdate, kEventDailyQuestUpdate, kEventActivityQuestUpdate, kEventDataArrived});
  // Stores quest 1 directly, with no reply and so no event, to have a quest that the first update
  // overwrites.
  quests.saveGrowUpQuestList({growUp(1, 1)});
  deliverValues(1453, growUp(1, 1, true));
  // The same finished quest again: the event is raised a second time, but the banner is not
  // repeated.
  deliverValues(1453, growUp(1, 1, true));
  // Type 3 belongs to the second tab, so this quest is stored and raises its event but shows no
  // banner.
  deliverValues(1453, growUp(2, 3, true));
  EXPECT_EQ(banners, std::vector<std::string>{"Q1|0"});  // no texts: the name alone
  EXPECT_TRUE(quests.getGrowUpQuestByid(1)->finished);
  EXPECT_EQ(idsOf(quests.getTab2GrowUpQuestList()), std::vector<int>{2});

  deliverValues(1459, withId<DailyQuestData>(3));
  deliverValues(1463, withId<ActivityQuestData>(4));
  EXPECT_NE(quests.getDailyQuestByid(3), nullptr);
  EXPECT_NE(quests.getActivityQuestByid(4), nullptr);
  // 100020 is being recorded too, and its absence shows that updates do not signal it.
  EXPECT_EQ(events.seen, (std::vector<std::string>{"1453", "1453", "1453", "1459", "1463"}));
}

// The wire says 1 growth, 3 daily, anything else activity; the model's
// activity family is 4, and its own family 2 means nothing.
TEST_F(QuestFamilyTest, RemovalMapsTheWireFamilyToTheModels) {
  struct Case {
    int wireFamily;
    int id;
    // The ids that should be left in each list after the removal.
    std::vector<int> growUp, daily, activity;
  };
  // Wire family 2 clears the activity list just as 4, 0 and -1 do.
  const Case cases[] = {
      {1, 8, {}, {8}, {8}}, {3, 8, {8}, {}, {8}},  {2, 8, {8}, {8}, {}},   {4, 8, {8}, {8}, {}},
      {0, 8, {8}, {8}, {}}, {-1, 8, {8}, {8}, {}}, {3, 99, {8}, {8}, {8}},  // an id not held changes nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wireFamily);
    // The lists are refilled for each row, because the row before may have emptied one. Id 8 is in
    // all three, so removing from the wrong list would show.
    quests.saveGrowUpQuestList({growUp(8, 1)});
    quests.saveDailyQuestList({withId<DailyQuestData>(8)});
    quests.saveActivityQuestList({withId<ActivityQuestData>(8)});
    EventRecorder events({kEventRemoveQuest}, [](int, va_list args) {
      // Two separate statements keep the order fixed. In a single expression the two va_arg calls
      // could run in either order and swap family and id.
      const int family = va_arg(args, int);
      const int id = va_arg(args, int);
      return std::to_string(family) + "|" + std::to_string(id);
    });
    deliverValues(1454, c.wireFamily, c.id);
    EXPECT_EQ(idsOf(quests.getGrowUpQuestList()), c.growUp);
    EXPECT_EQ(idsOf(quests.getDailyQuestList()), c.daily);
    EXPECT_EQ(idsOf(quests.getActivityQuestList()), c.activity);
    // The event carries the family as it came on the wire, not the one mapped for the model: row
    // {2, 8} gives 1454|2|8. It is also raised for id 99, which no list holds.
    EXPECT_EQ(events.seen,
              std::vector<std::string>{"1454|" + std::to_string(c.wireFamily) + "|" + std::to_string(c.id)});
  }
  // The model itself takes only 1, 3 and 4.
  quests.saveActivityQuestList({withId<ActivityQuestData>(8)});
  // Called directly, past the handler's mapping, so family 2 reaches the model as it is and quest
  // 8 stays.
  quests.removeQuestData(2, 8);
  EXPECT_EQ(idsOf(quests.getActivityQuestList()), std::vector<int>{8});
}

}  // namespace
}  // namespace zarn
