/*
 * Checks the player model's queues, notice counters, resources, discount, scenes and reset. The
 * tests feed it records as if they had arrived from the server, then read back the stored state,
 * the events raised, the toasts shown and the requests sent. Queue slots are grouped by type, and
 * busy and opened counters are kept beside them, so the tests compare both after a full save or an
 * update. Time comes from the fixture's clock, which a test advances when it needs to tell stamps
 * apart. One test leaves the fixture and buys a queue slot over a real loopback connection.
 */
#include "data/PlayerModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PlayerFaction.h"
#include "data/GameFuncModel.h"
#include "data/ModelFixture.h"
#include "data/StoredTime.h"
#include "data/template/RoleTemplates.h"
#include "net/MsgManager.h"
#include "support/RecordingSdkHost.h"
#include "tools/loopback/BuildingReplies.h"
#include "tools/loopback/LoopbackGameServer.h"

namespace zarn {
namespace {

// Both texts are built from the slot index, so slot 2 carries "a2" and "b2" and a test can see
// whether an update replaced them.
CdQueueInfoData slot(int type, int index, int remaining, bool opened, bool idle) {
  CdQueueInfoData data;
  data.queueType = type;
  data.slotIndex = index;
  data.text1 = "a" + std::to_string(index);
  data.text2 = "b" + std::to_string(index);
  data.remaining = remaining;
  data.opened = opened;
  data.idle = idle;
  return data;
}

class PlayerModelTest : public test::ModelTest {
protected:
  // A type without counters yields -1 for both, which cannot be mistaken for a real count of 0.
  SCdQueueCount counts(short type) const {
    const SCdQueueCount* found = m_player.getCdCountsByType(type);
    return found ? *found : SCdQueueCount{-1, -1};
  }
  // The position is the place in the stored list, not the slot index: a single slot with index 2
  // is found at position 0. The type must be held, because the pointer is used unchecked.
  const CdQueueInfoData& storedSlot(short type, std::size_t position) const {
    return m_player.getCdDatasByType(type)->at(position);
  }

  PlayerModel m_player;
  GameFuncModel m_funcs;
};

TEST_F(PlayerModelTest, SavedQueuesCountBusyAndOpenedSlotsPerType) {
  m_clock.advanceMs(500);
  m_player.saveCdDatas({slot(1, 0, 30, true, false), slot(1, 1, 0, true, true), slot(2, 0, 5, false, false),
                        slot(0x10001, 3, 0, false, false)});
  // Busy follows the remaining time and opened follows its own flag. The slot of type 2 is
  // therefore busy without being opened, and a slot with 0 remaining is not busy even when its
  // idle flag is false.
  EXPECT_EQ(counts(1).busy, 1);
  EXPECT_EQ(counts(1).opened, 2);
  EXPECT_EQ(counts(2).busy, 1);
  EXPECT_EQ(counts(2).opened, 0);
  // The key is the type's 16-bit value.
  ASSERT_NE(m_player.getCdDatasByType(1), nullptr);
  // 0x10001 cut to 16 bits is 1, so that slot joins the two of type 1 and makes three.
  EXPECT_EQ(m_player.getCdDatasByType(1)->size(), 3u);
  EXPECT_EQ(storedSlot(1, 0).storedTime, 500);
  EXPECT_EQ(m_player.getCdDatasByType(3), nullptr);
  EXPECT_EQ(m_player.getCdCountsByType(3), nullptr);

  // A local countdown ends the running slot.
  m_clock.advanceMs(250);
  // The arguments are type, slot index and new remaining time. Reaching 0 lowers the busy count,
  // sets idle and stamps the slot anew, at 500 + 250 = 750.
  m_player.updateCdData(1, 0, 0);
  EXPECT_EQ(counts(1).busy, 0);
  EXPECT_TRUE(storedSlot(1, 0).idle);
  EXPECT_EQ(storedSlot(1, 0).remaining, 0);
  EXPECT_EQ(storedSlot(1, 0).storedTime, 750);

  // Unknown type or slot: nothing changes, nothing is added.
  m_player.updateCdData(7, 0, 10);
  m_player.updateCdData(1, 9, 10);
  EXPECT_EQ(m_player.getCdDatasByType(7), nullptr);
  EXPECT_EQ(m_player.getCdDatasByType(1)->size(), 3u);

  // A full save starts over.
  m_player.saveCdDatas({});
  EXPECT_TRUE(m_player.getCdDatas().empty());
  EXPECT_TRUE(m_player.getCdCounts().empty());
}

TEST_F(PlayerModelTest, QueueUpdatesMoveTheCountersOnlyOnATransition) {
  struct Case {
    int oldRemaining;
    bool oldOpened;
    int newRemaining;
    bool newOpened;
    int busy;  // counters after the update, from {old busy, old opened}
    int opened;
  };
  // A slot counts as busy while its remaining time is above 0. Going from 10 to 20 leaves the
  // count alone, from -3 to 5 raises it to 1, and from 5 to -1 lowers it to 0. The opened counter
  // moves independently, and down as well as up.
  const Case cases[] = {
      {0, false, 10, false, 1, 0}, {10, false, 0, false, 0, 0}, {10, false, 20, false, 1, 0},
      {0, false, -3, false, 0, 0}, {-3, true, 5, true, 1, 1},   {0, false, 0, true, 0, 1},
      {0, true, 0, false, 0, 0},   {0, true, 0, true, 0, 1},    {5, false, -1, true, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.oldRemaining << "/" << c.oldOpened << " -> " << c.newRemaining << "/"
                                    << c.newOpened);
    // The full save rebuilds the counters, so no case inherits the result of the one before.
    m_player.saveCdDatas({slot(4, 2, c.oldRemaining, c.oldOpened, false)});
    CdQueueInfoData update = slot(4, 2, c.newRemaining, c.newOpened, true);
    update.text1 = "new";
    // Moving the clock makes the stamp of the update differ from the one the save has just set.
    m_clock.advanceMs(10);
    const int32_t now = storedTimeNow();
    // The last two entries name a slot and a type that are not held. They are ignored: neither is
    // added, and neither changes the counters of type 4.
    m_player.updateCdDatas({update, slot(4, 8, 99, true, true), slot(6, 2, 99, true, true)});
    EXPECT_EQ(counts(4).busy, c.busy);
    EXPECT_EQ(counts(4).opened, c.opened);
    EXPECT_EQ(storedSlot(4, 0).remaining, c.newRemaining);
    EXPECT_EQ(storedSlot(4, 0).opened, c.newOpened);
    // A server update copies the idle flag as it comes, even when time remains. This differs from
    // the local countdown, which works the flag out itself.
    EXPECT_TRUE(storedSlot(4, 0).idle);
    EXPECT_EQ(storedSlot(4, 0).text1, "a2") << "the texts are not copied";
    EXPECT_EQ(storedSlot(4, 0).storedTime, now);
    EXPECT_EQ(m_player.getCdDatasByType(4)->size(), 1u);
    EXPECT_EQ(m_player.getCdDatasByType(6), nullptr);
  }
}

TEST_F(PlayerModelTest, IdleIsSetByALocalCountdownOnlyWhenItEnds) {
  m_player.saveCdDatas({slot(1, 0, 30, true, false)});
  // Going from 30 to 12 leaves the slot running, so idle stays false. The step to -1 ends it just
  // as 0 would. A type that is not held is not reported as free.
  m_player.updateCdData(1, 0, 12);
  EXPECT_FALSE(storedSlot(1, 0).idle);
  EXPECT_EQ(counts(1).busy, 1);
  EXPECT_FALSE(m_player.isCdFree(1));
  m_player.updateCdData(1, 0, -1);
  EXPECT_TRUE(storedSlot(1, 0).idle);
  EXPECT_TRUE(m_player.isCdFree(1));
  EXPECT_FALSE(m_player.isCdFree(2));
}

TEST_F(PlayerModelTest, BuyingAQueueSlotAsksForTheFirstUnopenedOne) {
  struct Case {
    const char* name;
    std::vector<CdQueueInfoData> slots;
    short type;
    bool bought;
    std::vector<std::pair<int, int>> sent;
    std::vector<std::string> toasts;
  };
  // The search stops at the first unopened slot. In the third case that slot has index -1, so the
  // purchase is refused although slot 4 behind it is unopened too. An unknown type fails without a
  // toast.
  const Case cases[] = {
      {"first unopened",
       {slot(1, 0, 0, true, true), slot(1, 2, 0, false, false), slot(1, 3, 0, false, false)},
       1,
       true,
       {{1, 2}},
       {}},
      {"all opened", {slot(1, 0, 0, true, true), slot(1, 1, 5, true, false)}, 1, false, {}, {"queue full"}},
      {"first unopened not for sale",
       {slot(1, 0, 0, true, true), slot(1, -1, 0, false, false), slot(1, 4, 0, false, false)},
       1,
       false,
       {},
       {"queue full"}},
      {"unknown type", {slot(1, 0, 0, true, true)}, 9, false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The result is dropped on purpose: requests left over from an earlier case must not count for
    // this one.
    sentAddCds();
    m_toasts.clear();
    m_player.saveCdDatas(c.slots);
    EXPECT_EQ(m_player.buyCdQueue(c.type), c.bought);
    EXPECT_EQ(sentAddCds(c.sent.size()), c.sent);
    EXPECT_EQ(m_toasts, c.toasts);
  }
}

// The model sends through the request builder itself: with no reply family
// registered, the game server still hears 854 and opens the slot.
TEST(PlayerModelWireTest, ABoughtQueueSlotReachesTheGameServerWithNoReplyFamilyRegistered) {
  // The server's replies work on this object, as the last check shows, so it is declared before
  // the server and outlives it.
  loopback::BuildingServerState state;
  state.queues = {slot(1, 0, 0, true, true), slot(1, 2, 0, false, false)};
  loopback::LoopbackGameServer server;
  loopback::installBuildingReplies(server, state);
  ASSERT_TRUE(server.listen());
  MsgManager transport;
  transport.setIP("127.0.0.1");
  transport.setPort(server.port());
  // Connecting succeeds before accept is called because the listening socket queues the
  // connection. The transport becomes non-blocking only after that, so connect can finish in one
  // call.
  ASSERT_TRUE(transport.connect());
  transport.setNonBlocking(true);
  ASSERT_TRUE(server.accept(3000));

  PlayerModel player;
  player.saveCdDatas(state.queues);
  ASSERT_TRUE(player.buyCdQueue(1));
  // Delivery over the socket takes an unknown time, so the server is pumped until an id has
  // arrived, for at most 100 rounds.
  for (int i = 0; i < 100 && server.receivedIds().empty(); ++i) server.pump(30);
  EXPECT_FALSE(transport.isRegistered());
  EXPECT_EQ(server.receivedIds(), std::vector<short>{854});
  EXPECT_TRUE(state.queues[1].opened) << "the server read slot (1, 2) from the request";
}

TEST_F(PlayerModelTest, NoticeSettersStoreThenRaiseTheirEvent) {
  using test::SEvent;
  // These two values are seeded and their events cleared, so that the totals below contain parts
  // that were set earlier.
  m_player.addG2QuestNum(1);
  m_player.addDayQuestNum(3);
  m_events.events.clear();

  m_player.addG1QuestNum(2);
  m_player.addDayQuestNum(3);  // growth is 0
  m_player.addGrowQuestNum(4);
  m_player.addMailNum(5);
  m_player.addMailNum(2);  // set, not added
  m_player.setUndrawActivityBonus(true);
  m_player.setSoldierFreeGacha(1);
  m_player.setPetFreeGacha(2);
  m_player.setFreeCloginbox(3);
  m_player.setLimitChargeReward(7);
  // After the G1 call the event carries 2 + 1 + 3 = 6, that is G1, G2 and daily. Daily and growth
  // calls send only daily plus growth: 3 + 0 = 3, then 3 + 4 = 7. The gacha, login box and charge
  // events carry 0 whatever was stored.
  const std::vector<SEvent> expected{{110001, 6}, {110001, 3}, {110001, 7}, {110002, 5}, {110002, 2},
                                     {110003, 1}, {110005, 0}, {110006, 0}, {110007, 0}, {110008, 0}};
  EXPECT_EQ(m_events.events, expected);
  // This total is daily plus growth, 3 + 4, without the G1 and G2 numbers.
  EXPECT_EQ(m_player.getQuestNoticeNum(), 7);
  EXPECT_EQ(m_player.getG1QuestNoticeNum(), 2);
  EXPECT_EQ(m_player.getG2QuestNoticeNum(), 1);
  EXPECT_EQ(m_player.getDailyQuestNoticeNum(), 3);
  EXPECT_EQ(m_player.getMailNoticeNum(), 2);
  EXPECT_TRUE(m_player.getUndrawActivityBonus());
  EXPECT_TRUE(m_player.getLimitChargeReward());

  m_events.events.clear();
  m_player.resetMailNum();
  m_player.resetQuestNum();
  EXPECT_EQ(m_events.events, (std::vector<SEvent>{{110002, 0}, {110001, 0}}));
  EXPECT_EQ(m_player.getQuestNoticeNum(), 0);
  m_player.setLimitChargeReward(0);
  EXPECT_FALSE(m_player.getLimitChargeReward());
}

TEST_F(PlayerModelTest, ResourcesOutsideTheVectorCountAsEnoughAndAreNotWritten) {
  HumanInfoData human;
  human.resources.assign(15, 0);
  human.resources[3] = 500;
  m_player.setHuman(human);
  struct Case {
    int resId;
    int amount;
    bool enough;
  };
  // With 15 resources the last valid index is 14. Inside the range the amount is compared, and
  // holding exactly 500 is enough for 500. From 15 up and below 0 the answer is yes for any amount
  // tried.
  const Case cases[] = {{3, 500, true}, {3, 501, false}, {4, 1, false}, {4, 0, true},
                        {14, 1, false}, {15, 1, true},   {99, 1, true}, {-1, 1000000, true}};
  for (const Case& c : cases) EXPECT_EQ(m_player.isResEnough(c.resId, c.amount), c.enough) << c.resId;

  EXPECT_TRUE(m_player.setResource(4, 70));
  EXPECT_EQ(m_player.getResource(4), 70);
  // A write outside the range returns false and logs a line instead of growing the list. Reading
  // such an index gives 0, although isResEnough accepts it.
  EXPECT_FALSE(m_player.setResource(15, 70));
  EXPECT_FALSE(m_player.setResource(-2, 70));
  EXPECT_EQ(m_player.getHuman().resources.size(), 15u);
  EXPECT_EQ(m_player.getResource(15), 0);
  EXPECT_TRUE(
      m_log.contains("[PlayerModel] resource 15 is beyond the player's 15 resources; change skipped"));
}

TEST_F(PlayerModelTest, AccessoryDiscountNeedsTheServerSwitch) {
  struct Case {
    bool switchOn;
    int percent;
    float discount;
  };
  // The result is the factor left to pay: 20 percent gives 0.8 and 99 gives 0.01. At 0, at 100 and
  // above 100 the full price of 1.0 applies, so 100 percent does not mean free.
  const Case cases[] = {{false, 20, 1.0f}, {true, 20, 0.8f},  {true, 0, 1.0f},
                        {true, 100, 1.0f}, {true, 130, 1.0f}, {true, 99, 0.01f}};
  for (const Case& c : cases) {
    KeyValuePairIntBoolData on;
    on.key = 1006;
    on.value = c.switchOn;
    m_funcs.saveServerFuncIds({on});
    HumanInfoData human;
    human.discountPercent = c.percent;
    m_player.setHuman(human);
    EXPECT_FLOAT_EQ(m_player.getAccessorieUpgradeDiscount(), c.discount) << c.switchOn << " " << c.percent;
  }
}

TEST_F(PlayerModelTest, StoringThePlayerSetsTheAliasAndTheFaction) {
  test::RecordingSdkHost host;
  EXPECT_EQ(PlayerFaction::get(), PlayerFaction::kDefault);
  HumanInfoData human;
  // The smallest 64-bit value is written as a subtraction because 9223372036854775808 does not fit
  // a signed literal. It shows that the alias keeps the sign and all digits.
  human.playerId = -9223372036854775807LL - 1;
  human.name = "Rex";
  human.allianceId = 4;
  human.storedTime = 77;
  human.resources = {1, 2, 3};
  EXPECT_FALSE(m_player.isHumanDataReady());
  m_player.setHuman(human);
  EXPECT_TRUE(m_player.isHumanDataReady());
  EXPECT_EQ(host.calls, std::vector<std::string>{"setAlias(-9223372036854775808)"});
  EXPECT_EQ(m_player.getHuman().name, "Rex");
  EXPECT_EQ(m_player.getHuman().storedTime, 77);
  EXPECT_EQ(m_player.getHuman().resources, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(PlayerFaction::get(), 4);

  human.allianceId = 2;
  m_player.setHuman(human);
  EXPECT_EQ(PlayerFaction::get(), 2);
  m_player.reset();
  EXPECT_EQ(PlayerFaction::get(), PlayerFaction::kDefault);
}

TEST_F(PlayerModelTest, ScenesFirstOfAnIdWinsInASaveAndAnUpdateReplacesOrInserts) {
  SceneInfoData a;
  a.sceneId = 3;
  a.valueA = 1;
  a.functions.resize(2);
  SceneInfoData b = a;
  b.valueA = 2;
  m_player.saveSceneInfos({a, b});
  ASSERT_NE(m_player.getSceneData(3), nullptr);
  // In a full save the first of two records with id 3 stays, so valueA is 1. The update then
  // replaces the whole record, including its function list, which becomes empty.
  EXPECT_EQ(m_player.getSceneData(3)->valueA, 1);
  EXPECT_EQ(m_player.getSceneData(3)->functions.size(), 2u);
  b.functions.clear();
  m_player.updateSceneInfo(b);
  EXPECT_EQ(m_player.getSceneData(3)->valueA, 2);
  EXPECT_TRUE(m_player.getSceneData(3)->functions.empty());
  b.sceneId = 5;
  m_player.updateSceneInfo(b);
  EXPECT_EQ(m_player.getSceneDatas().size(), 2u);
  EXPECT_EQ(m_player.getSceneData(4), nullptr);
  // Neither saving nor updating scenes marks the scene data as ready.
  EXPECT_FALSE(m_player.isSceneDataReady());
}

TEST_F(PlayerModelTest, ResetForgetsThePlayersStateButKeepsWhatTheNextLoginReplaces) {
  HumanInfoData human;
  human.name = "Rex";
  m_player.setHuman(human);
  m_player.saveSceneInfos({SceneInfoData()});
  m_player.saveCdDatas({slot(1, 0, 3, true, false)});
  m_player.saveResInfoDatas({ResourceOverallInfoData()});
  m_player.addGrowQuestNum(1);
  m_player.addDayQuestNum(2);
  m_player.addG1QuestNum(3);
  m_player.addG2QuestNum(4);
  m_player.addMailNum(5);
  m_player.setUndrawActivityBonus(true);
  m_player.setSoldierFreeGacha(1);
  m_player.setPetFreeGacha(1);
  m_player.setFreeCloginbox(1);
  m_player.setLimitChargeReward(1);
  // Mostly distinct numbers are used, so a field that took over another's value would show up in
  // the checks after the reset.
  m_player.power = 150;
  m_player.openedTrainSlots = 156;
  m_player.maxTrainSlots = 157;
  m_player.value159 = 159;
  m_player.unreadNoticeNum = 164;
  m_player.helpAvailable = true;
  m_player.privateMailUnread = 168;
  m_player.combatMailUnread = 171;

  m_player.reset();
  EXPECT_FALSE(m_player.isHumanDataReady());
  EXPECT_FALSE(m_player.isSceneDataReady());
  EXPECT_TRUE(m_player.getSceneDatas().empty());
  EXPECT_TRUE(m_player.getCdDatas().empty());
  EXPECT_TRUE(m_player.getCdCounts().empty());
  EXPECT_TRUE(m_player.getResInfoDatas().empty());
  EXPECT_EQ(m_player.getGrowQuestNoticeNum(), 0);
  EXPECT_EQ(m_player.getDailyQuestNoticeNum(), 0);
  EXPECT_EQ(m_player.getMailNoticeNum(), 0);
  EXPECT_FALSE(m_player.getUndrawActivityBonus());
  EXPECT_EQ(m_player.getSoldierFreeGacha(), 0);
  EXPECT_EQ(m_player.getPetFreeGacha(), 0);
  EXPECT_EQ(m_player.getFreeCloginbox(), 0);
  EXPECT_EQ(m_player.openedTrainSlots, 0);
  EXPECT_EQ(m_player.maxTrainSlots, 0);
  EXPECT_EQ(m_player.unreadNoticeNum, 0);
  // Kept until the next login's values replace them.
  EXPECT_EQ(m_player.getG1QuestNoticeNum(), 3);
  EXPECT_EQ(m_player.getG2QuestNoticeNum(), 4);
  EXPECT_TRUE(m_player.getLimitChargeReward());
  EXPECT_EQ(m_player.power, 150);
  EXPECT_EQ(m_player.value159, 159);
  EXPECT_TRUE(m_player.helpAvailable);
  EXPECT_EQ(m_player.privateMailUnread, 168);
  EXPECT_EQ(m_player.combatMailUnread, 171);
  // The old record can still be read after the reset. Callers have to ask isHumanDataReady() to
  // know whether it belongs to a current login.
  EXPECT_EQ(m_player.getHuman().name, "Rex");
}

TEST_F(PlayerModelTest, CountriesOfAFactionInTableOrder) {
  loadTables<CreateTemplate>({test::table<CreateTemplate>({
      test::row<CreateTemplate>({{"id", "7"}, {"allianceId", "2"}}),
      test::row<CreateTemplate>({{"id", "3"}, {"allianceId", "2"}}),
      test::row<CreateTemplate>({{"id", "5"}, {"allianceId", "1"}}),
  })});
  // The rows were given as 7, 3, 5, but the table is walked by ascending id, so faction 2 starts
  // with 3. A faction without a row gives 0.
  EXPECT_EQ(PlayerModel::getCountryId(2), 3);
  EXPECT_EQ(PlayerModel::getCountryId(4), 0);
  // The leftover 99 shows that the output list is cleared before it is filled, also when nothing
  // matches.
  std::vector<int> ids{99};
  PlayerModel::getCountryIds(2, ids);
  EXPECT_EQ(ids, (std::vector<int>{3, 7}));
  PlayerModel::getCountryIds(4, ids);
  EXPECT_TRUE(ids.empty());
}

}  // namespace
}  // namespace zarn
