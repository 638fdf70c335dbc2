// The client's transport, quest and activity handlers and models against
// the loopback game server on 127.0.0.1: a finished quest is claimed and
// the next one arrives; an activity reward step is claimed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/ActivityModel.h"
#include "data/QuestModel.h"
#include "data/RecordBuilders.h"
#include "net/protocol/ActivityCGMessage.h"
#include "net/protocol/GameServerFixture.h"
#include "net/protocol/QuestCGMessage.h"
#include "tools/loopback/ActivityReplies.h"
#include "tools/loopback/QuestReplies.h"

namespace zarn {
namespace {

using test::EventRecorder;

// With a gold bonus, as the server sends them.
GrowUpQuestData growUp(int id, int type, bool finished) {
  // The test:: prefix is needed: inside this function the plain name finds this three-argument
  // version, which does not take a name.
  GrowUpQuestData quest = test::growUp(id, type, finished, "Quest " + std::to_string(id));
  QuestBonusData gold;
  gold.kind = 1;
  gold.id = 3;
  gold.count = 500;
  quest.bonuses.push_back(gold);
  return quest;
}

// destState keeps its default here. A test that wants a claimable step sets it to 1 itself.
RewardDestInfoData step(int id) {
  RewardDestInfoData data;
  data.destId = id;
  data.bonusList.resize(1);
  data.bonusList[0].kind = 1;
  return data;
}

// The base fixture supplies the server peer, the transport and the connection. A test fills the
// server state, connects, sends requests and runs until the expected number of events has come,
// then compares the models with the state.
class QuestE2ETest : public test::GameServerTest {
protected:
  void SetUp() override {
    GameServerTest::SetUp();
    // The base SetUp runs first. The tests fill state after this call, so the replies work on this
    // same object and not on a copy made here.
    loopback::installQuestReplies(peer, state);
  }

  QuestModel quests;
  ActivityModel activities;
  loopback::QuestServerState state;
};

TEST_F(QuestE2ETest, ClaimingAFinishedQuestRemovesItAndTheNextOneArrives) {
  // Type 1 lands in the first list and type 5 in the second, so 201 is the single entry of the
  // second list.
  state.growUp = {growUp(101, 1, true), growUp(201, 5, false)};
  // The key is the finished quest: claiming 101 makes the server send 102.
  state.nextGrowUp[101] = growUp(102, 1, false);
  EventRecorder events(
      {kEventGrowupQuestList, kEventGrowupQuestUpdate, kEventRemoveQuest, kEventDataArrived});
  connectToGame();

  QuestCGMessage::CG_GROWUP_QUEST_LIST();
  // The list reply raises two events, 1452 and then 100020.
  ASSERT_TRUE(runUntil([&] { return events.seen.size() == 2; }));
  ASSERT_NE(quests.getGrowUpQuestByid(101), nullptr);
  EXPECT_TRUE(quests.getGrowUpQuestByid(101)->finished);
  ASSERT_EQ(quests.getTab2GrowUpQuestList().size(), 1u);
  EXPECT_EQ(quests.getGrowUpQuestByid(101)->bonuses[0].count, 500);

  QuestCGMessage::CG_FINISH_QUEST(101);
  // The claim brings two more: 1454 removes quest 101, then 1453 delivers 102.
  ASSERT_TRUE(runUntil([&] { return events.seen.size() == 4; }));
  EXPECT_EQ(events.seen, (std::vector<std::string>{"1452", "100020", "1454", "1453"}));
  EXPECT_EQ(quests.getGrowUpQuestByid(101), nullptr);
  ASSERT_NE(quests.getGrowUpQuestByid(102), nullptr);
  EXPECT_FALSE(quests.getGrowUpQuestByid(102)->finished);
  EXPECT_EQ(state.finishedQuests, std::vector<int>{101});

  // An unfinished quest cannot be claimed: the server answers nothing.
  QuestCGMessage::CG_FINISH_QUEST(201);
  // Since no event will come, the wait is on the server's side: list request plus two claims make
  // three. One more round of message handling then shows that the event count stays at 4.
  ASSERT_TRUE(runUntil([&] { return peer.receivedIds().size() == 3; }));
  transport.processMsg();
  EXPECT_EQ(events.seen.size(), 4u);
  EXPECT_EQ(quests.getTab2GrowUpQuestList().size(), 1u);
  EXPECT_EQ(peer.receivedIds(), (std::vector<short>{1451, 1455, 1455}));
  EXPECT_TRUE(peer.sendsOk());
}

TEST_F(QuestE2ETest, ClaimingAnActivityRewardStepUpdatesTheStepsAndTheFlag) {
  // The activity family has its own replies on the same server.
  loopback::ActivityServerState activityState;
  loopback::installActivityReplies(peer, activityState);
  ActivityInfoData signIn;
  signIn.activityId = 5;
  signIn.badge = true;
  activityState.activities = {signIn};
  RewardDestInfoData claimable = step(12);
  // State 1 lets the server accept the claim, which later sets it to 0.
  claimable.destState = 1;
  activityState.goals[5] = {claimable};
  EventRecorder events({kEventActivityList, kEventActivityUpdate, kEventActivityInfo});
  connectToGame();

  ActivityCGMessage::CG_ACTIVITY_LIST();
  ActivityCGMessage::CG_ACTIVITY_INFO(5);
  // One event per request: 3852 for the list and 3859 for the steps of activity 5.
  ASSERT_TRUE(runUntil([&] { return events.seen.size() == 2; }));
  ASSERT_EQ(activities.getRewardDestList().size(), 1u);
  EXPECT_EQ(activities.getRewardDestList()[0].destId, 12);
  // This text comes from the installed replies, not from the state set above.
  EXPECT_EQ(activities.openActivity.startText, "from");
  ASSERT_NE(activities.getActivityInfoData(5), nullptr);
  EXPECT_TRUE(activities.getActivityInfoData(5)->badge);

  ActivityCGMessage::CG_GET_ACTIVITY_REWARD(5, 12);
  // The claim sends the steps again (3859) and then the activity (3853), whose badge is now off.
  ASSERT_TRUE(runUntil([&] { return events.seen.size() == 4; }));
  EXPECT_EQ(events.seen, (std::vector<std::string>{"3852", "3859", "3859", "3853"}));
  // The claimed step stays in the list, marked claimed.
  ASSERT_EQ(activities.getRewardDestList().size(), 1u);
  EXPECT_EQ(activities.getRewardDestList()[0].destState, 0);
  EXPECT_FALSE(activities.getActivityInfoData(5)->badge);
  EXPECT_EQ(activityState.claims, (std::vector<std::pair<int, int>>{{5, 12}}));
  EXPECT_TRUE(peer.sendsOk());
}

}  // namespace
}  // namespace zarn
