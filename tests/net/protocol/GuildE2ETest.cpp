// The client's transport, guild and store handlers and models against the
// loopback game server on 127.0.0.1: after logging in, the player finds
// and joins a guild, buys in the shop mall and runs a top-up through to the
// payment call of the SDK.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameConfig.h"
#include "data/ChargeModel.h"
#include "data/GuildModel.h"
#include "data/PlayerModel.h"
#include "data/ShopModel.h"
#include "net/protocol/ChargeCGMessage.h"
#include "net/protocol/GameServerFixture.h"
#include "net/protocol/GuildCGMessage.h"
#include "net/protocol/ShopmallCGMessage.h"
#include "support/RecordingSdkHost.h"
#include "tools/loopback/GuildReplies.h"
#include "tools/loopback/StoreReplies.h"

namespace zarn {
namespace {

using test::EventRecorder;

// Runs three player journeys against the loopback server: joining a guild, buying from the mall
// and paying for a top-up. SetUp fills the guilds and store members and installs the replies that
// work on them, so a test can read there what the server noted, such as applications or lastCount.
// Each test logs in first, then sends a request, waits with runUntil for the matching event and
// checks the client's model. The models are members because the replies are stored in them
// throughout the test.
class GuildE2ETest : public test::GameServerTest {
protected:
  void SetUp() override {
    GameServerTest::SetUp();
    // One role lets the login road select it at once, without the creation step of a new account.
    peer.config().roles.resize(1);
    peer.config().human.playerId = 0x1001;
    peer.config().human.name = "Rex";
    GuildData iron;
    iron.guildId = 0x501;
    iron.guildName = "Iron";
    iron.leaderName = "Ann";
    iron.level = 3;
    // A copy of the first guild with another id and name, so the leader stays "Ann" and the level
    // 3.
    GuildData steel = iron;
    steel.guildId = 0x502;
    steel.guildName = "Steel";
    guilds.guilds = {iron, steel};
    guilds.own.rightsMask = 0x6;
    guilds.privileges.resize(2);
    loopback::installGuildReplies(peer, guilds);

    ShopMallItemListData crate;
    crate.id = 31;
    crate.itemId = 10001;
    // The text lists the tabs that show the item, which is why asking for tab "2" finds this
    // crate.
    crate.tabs = "1,2";
    crate.price = 50;
    crate.remainingStock = 10;
    crate.purchaseLimit = 10;
    store.mall = {crate};
    ChargeGradeInfoData small;
    small.productId = "com.game.d60";
    small.title = "60 Diamonds";
    small.diamonds = 60;
    small.price = 0.99f;
    store.grades = {small};
    loopback::installStoreReplies(peer, store);
  }

  // The login road without the handshake.
  void logIn() {
    // A fatal assertion returns from just the function it stands in. The macro checks for one
    // after the call and leaves this helper too, instead of going on without a connection.
    ASSERT_NO_FATAL_FAILURE(connectToGame());
    ASSERT_NO_FATAL_FAILURE(enterGame());
    ASSERT_EQ(player.getHuman().playerId, 0x1001);
  }

  GameConfig config;
  PlayerModel player;
  GuildModel guild;
  ShopModel shop;
  ChargeModel charge;
  test::RecordingSdkHost sdk;
  loopback::GuildServerState guilds;
  loopback::StoreServerState store;
};

TEST_F(GuildE2ETest, ThePlayerFindsAndJoinsAGuild) {
  logIn();
  EventRecorder events(
      {kEventGuildListChanged, kEventGuildApplyJoin, kEventOpenGuildPanel, kEventGuildMemberPrivilege});
  GuildCGMessage::CG_GUILD_LIST(0);
  ASSERT_TRUE(runUntil([&] { return events.seen.size() == 1; }));
  ASSERT_EQ(guild.getGuildList().size(), 2u);
  EXPECT_EQ(guild.getPageCount(), 1);
  // A copy rather than a reference, so the id and name remain usable when later replies change the
  // guild list.
  const GuildData chosen = guild.getGuildList()[1];

  GuildCGMessage::CG_GUILD_APPLY_JOIN(chosen.guildId, chosen.guildName);
  // The application is noted, then the accepting panel arrives.
  ASSERT_TRUE(runUntil([&] { return player.getHuman().guildId == 0x502; }));
  EXPECT_EQ(player.getHuman().guildName, "Steel");
  EXPECT_EQ(guild.leaderName, "Ann");
  // The server's mask 0x6 has the bits 0x4 and 0x2, so the check for 0x4 holds.
  EXPECT_TRUE(guild.selfPurviewMarkCheck(0x4));
  EXPECT_FALSE(guild.isInApplyList("Steel"));  // the panel empties the list

  // The guild window the accepting panel opened is closed again.
  testWorld.modules->removeAllModules();
  test::TestWorld::endFrame();
  guild.openGuildRequest();
  ASSERT_TRUE(runUntil([&] { return events.seen.size() == 3; }));
  // The guild window was closed, so the panel raised nothing.
  EXPECT_EQ(events.seen, (std::vector<std::string>{"200009", "1891", "1909"}));
  EXPECT_EQ(guild.getMemberPrivilegeList().size(), 2u);
  // The panel reply lifted the limit, so the second request went out.
  const std::vector<short> ids = peer.receivedIds();
  // The login road without a handshake takes the first four requests, 601, 604, 608 and 612, so
  // the guild requests start at offset 4.
  EXPECT_EQ(std::vector<short>(ids.begin() + 4, ids.end()), (std::vector<short>{1857, 1890, 1865, 1908}));
  EXPECT_EQ(guilds.applications, std::vector<long long>{0x502});
  EXPECT_TRUE(peer.sendsOk());
}

TEST_F(GuildE2ETest, ThePlayerBuysInTheShopMall) {
  logIn();
  EventRecorder events({kEventShowShopmallList, kEventBuyShopmallItem});
  ShopmallCGMessage::CG_SHOW_SHOPMALL_LIST();
  ASSERT_TRUE(runUntil([&] { return events.seen.size() == 1; }));
  std::vector<ShopMallItemListData> tab;
  shop.getShopItemsByIndex("2", tab);
  ASSERT_EQ(tab.size(), 1u);

  ShopmallCGMessage::CG_BUY_SHOPMALL_ITEM(tab[0].id, 3);
  ASSERT_TRUE(runUntil([&] { return events.seen.size() == 2; }));
  EXPECT_EQ(store.lastCount, 3);
  const ShopMallItemListData* bought = shop.getShopItem(31);
  ASSERT_NE(bought, nullptr);
  // Three of the ten were bought: the stock falls to 7 and the bought count rises to 3.
  EXPECT_EQ(bought->remainingStock, 7);
  EXPECT_EQ(bought->boughtCount, 3);
}

TEST_F(GuildE2ETest, ATopUpReachesThePaymentCallOfTheSdk) {
  logIn();
  config.saveSDKLoginInfo("tok", "nick", "U-42", "ch", "p", "pu");
  EventRecorder events({kEventChargeGrade});
  ChargeCGMessage::sendChargeGrade();
  ASSERT_TRUE(runUntil([&] { return events.seen.size() == 1; }));
  EXPECT_EQ(store.gradeRequest, "{\"app_id\":\"" + config.appId() + "\"}");
  ChargeGradeInfoData cheapest;
  ASSERT_TRUE(charge.getMinChargeMoney(cheapest));
  EXPECT_EQ(charge.firstChargeState, 2);

  // Drops the lines of login and price list, so the scan at the end covers just what the charge
  // itself logged.
  log.clear();
  ASSERT_TRUE(charge.requestCharge(cheapest.productId));
  // The SDK may record other calls before the payment, so the wait looks for a last call that
  // begins with "pay(".
  ASSERT_TRUE(runUntil([&] { return !sdk.calls.empty() && sdk.calls.back().rfind("pay(", 0) == 0; }));
  EXPECT_EQ(sdk.calls.back(), "pay(order-com.game.d60|60 Diamonds|sig|0.99|60|notify|com.game.d60|U-42)");
  // The order id and the user id are handed to the SDK, but neither may appear in a log line.
  for (const std::string& line : log.lines()) {
    EXPECT_EQ(line.find("order-com"), std::string::npos) << line;
    EXPECT_EQ(line.find("U-42"), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace zarn
