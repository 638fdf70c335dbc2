// The city and its HUD over the real socket: after the login road the game
// enters the city; a resource change, a token purchase, a building upgrade
// and a notice arriving from the loopback game server show on the HUD, the
// city and the notice window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/LangManager.h"
#include "core/PreloadManager.h"
#include "core/ScriptManager.h"
#include "data/ActivityModel.h"
#include "data/BuildingModel.h"
#include "data/CommonModel.h"
#include "data/GameFuncModel.h"
#include "data/GuideModel.h"
#include "data/PlayerModel.h"
#include "data/SettingModel.h"
#include "data/UpCheckModel.h"
#include "net/protocol/ActivityCGMessage.h"
#include "net/protocol/BuildingCGMessage.h"
#include "net/protocol/GameServerFixture.h"
#include "net/protocol/PrizeCGMessage.h"
#include "platform/LuaEngine.h"
#include "platform/ui/Text.h"
#include "tools/loopback/BuildingReplies.h"
#include "tools/loopback/CityReplies.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/shell/GameNoticeModule.h"
#include "ui/shell/MainCityModule.h"
#include "ui/shell/MainFaceModule.h"

namespace zarn {
namespace {

using test::EventRecorder;

std::string textAt(plat::Node* root, const std::string& path) {
  auto* text = DisplayUtil::GetChildAs<plat::ui::Text>(root, path);
  return text ? text->getString() : "<none>";
}

// The key also names the building's node: "silingbu" is later looked up as "node_silingbu.level"
// in the city layer.
BuildingInfoData building(short type, short level, const std::string& key) {
  BuildingInfoData b;
  b.buildingType = type;
  b.level = level;
  b.nodeKey = key;
  b.name = key;
  return b;
}

class CityE2ETest : public test::GameServerTest {
protected:
  void SetUp() override {
    GameServerTest::SetUp();
    peer.config().roles.resize(1);
    peer.config().roles[0].roleId = 0x41;
    HumanInfoData& human = peer.config().human;
    human.playerId = 0x41;
    human.name = "Rook";
    human.allianceId = 1;
    human.tokens = 2;
    human.tokenMax = 20;
    human.resources = {0, 30, 0, 500, 0, 0, 0, 0, 0, 0, 0};
    city.buildings = {building(1, 5, "silingbu"), building(10, 2, "bingying")};
    loopback::installBuildingReplies(peer, city);
    // Repeats the amounts given to the login data above. The purchase is worked out from this
    // state, 30 - 10 diamonds and 2 + 5 tokens, so the two copies have to start equal.
    hud.diamonds = 30;
    hud.tokens = 2;
    GameNoticeData notice;
    notice.title = "Maintenance";
    notice.content = "at noon";
    hud.notices = {notice};
    loopback::installCityReplies(peer, hud);
    guide.isType1GuideFinished = true;
  }
  // Runs before the fixture is destroyed. The models below belong to this class and are destroyed
  // before the base's members, so ui is reset here while they still exist.
  void TearDown() override { ui.reset(); }

  void enterCity() {
    // A fatal assertion leaves only the function it stands in, so the wrapper is needed to stop
    // here when the base login fails, before the modules are looked up.
    ASSERT_NO_FATAL_FAILURE(GameServerTest::enterCity(city, preload));
    face = testWorld.modules->getModule<MainFaceModule>(module::kMainFace);
    mainCity = testWorld.modules->getModule<MainCityModule>(module::kMainCity);
    ASSERT_NE(face, nullptr);
    ASSERT_NE(mainCity, nullptr);
  }
  void frames(int n) { testWorld.frames(n, 0.1f); }

  PreloadManager preload;
  PlayerModel player;
  BuildingModel buildings;
  GameFuncModel funcs;
  ActivityModel activity;
  CommonModel common;
  SettingModel settings;
  GuideModel guide;
  UpCheckModel checks;
  loopback::BuildingServerState city;
  // The replies change this state as requests come in, so a test can read back what the server
  // did.
  loopback::CityServerState hud;
  // Borrowed from the module manager, and null until enterCity() has run.
  MainFaceModule* face = nullptr;
  MainCityModule* mainCity = nullptr;
};

TEST_F(CityE2ETest, TheHudFollowsResourceChangesAndATokenPurchase) {
  enterCity();
  plat::Node* top = face->getTopNode();
  EXPECT_EQ(textAt(top, "node_top.txt_gold"), "500");
  EXPECT_EQ(textAt(top, "node_top.txt_token"), "2/20");
  EXPECT_TRUE(face->getTopNode()->isVisible()) << "the city's layout";

  // Created after the login, so that only later property changes count. The count runs on through
  // the test: 1 for the push, 2 for the purchase.
  EventRecorder changed({kEventPropertyChanged});
  KeyValuePairIntData gold;
  gold.key = 112;
  // Large enough to be shortened: 123456 turns into "123k", while the 500 above is shown in full.
  gold.value = 123456;
  loopback::pushProperties(peer, {gold});
  ASSERT_TRUE(runUntil([&] { return changed.seen.size() == 1; }));
  frames(25);  // the blink ends on the new text
  EXPECT_EQ(textAt(top, "node_top.txt_gold"), "123k");

  EXPECT_TRUE(plat::ui::tapWidget(top, "node_top.btn_token"));
  ASSERT_TRUE(runUntil([&] { return changed.seen.size() == 2; }));
  frames(25);
  EXPECT_EQ(textAt(top, "node_top.txt_token"), "7/20");
  EXPECT_EQ(textAt(top, "node_top.txt_diamond"), "20");
  EXPECT_EQ(hud.diamonds, 20);
}

TEST_F(CityE2ETest, ABuildingUpgradeShowsItsNewLevelInTheCity) {
  enterCity();
  EXPECT_EQ(textAt(mainCity->getNodeLayer(), "node_silingbu.level"), "5");
  EventRecorder updated({kEventBuildingUpdate});
  BuildingCGMessage::CG_LEVELUP_BUILDING(1);
  ASSERT_TRUE(runUntil([&] { return updated.seen.size() == 1; }));
  EXPECT_EQ(textAt(mainCity->getNodeLayer(), "node_silingbu.level"), "6");
  // A pushed update of another building lands the same way.
  loopback::pushBuilding(peer, building(10, 4, "bingying"));
  // The level goes from 2 to 4 in one push, so the label has to follow the record's value and not
  // just count up by one.
  ASSERT_TRUE(runUntil([&] { return updated.seen.size() == 2; }));
  EXPECT_EQ(textAt(mainCity->getNodeLayer(), "node_bingying.level"), "4");
}

TEST_F(CityE2ETest, ANoticeArrivesOnTheBadgeAndInTheNoticeWindow) {
  enterCity();
  plat::Node* top = face->getTopNode();
  EventRecorder changed({kEventPropertyChanged});
  KeyValuePairIntData unread;
  unread.key = 164;
  unread.value = 1;
  loopback::pushProperties(peer, {unread});
  ASSERT_TRUE(runUntil([&] { return changed.seen.size() == 1; }));
  EXPECT_TRUE(DisplayUtil::GetChildByName(top, "node_activity.btn_notice.node_notice")->isVisible());
  EXPECT_EQ(textAt(top, "node_activity.btn_notice.node_notice.txt_num"), "1");

  EXPECT_TRUE(plat::ui::tapWidget(top, "node_activity.btn_notice"));
  auto* notices = testWorld.modules->getModule<GameNoticeModule>(module::kGameNotice);
  ASSERT_NE(notices, nullptr);
  // The row and the last request travel separately, so both are awaited. Checking the row alone
  // could read the ids before 2151 has arrived.
  ASSERT_TRUE(runUntil([&] {
    return notices->getNoticeGrid()->getChildrenCount() == 1 && peer.receivedIds().back() == 2151;
  }));
  auto* row = dynamic_cast<GameNoticeItem*>(notices->getNoticeGrid()->getChildren()[0]);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(textAt(row->getLayoutNode(), "txt_title"), "Maintenance");
  const std::vector<short> ids = peer.receivedIds();
  EXPECT_EQ(std::vector<short>(ids.end() - 2, ids.end()), (std::vector<short>{518, 2151}));
}

// The switch, a prize and the online box, each answered by the server.
TEST_F(CityE2ETest, TheSpendSwitchAPrizeAndTheOnlineBoxComeBackFromTheServer) {
  HumanPrizeHolderData crate;
  crate.prizeId = 9;
  crate.name = "Crate";
  // Set after SetUp() installed the replies, which still see it because they work on hud itself
  // and not on a copy.
  hud.prizes = {crate};
  hud.nextBoxId = 3;
  hud.nextBoxSeconds = 60;
  enterCity();

  EventRecorder answers({kEventPropertyChanged, kEventUserPrizeList, kEventUserPrizeGet, kEventDailyOnlineBoxInfo});
  settings.switchConsumeConfirm();
  ASSERT_TRUE(runUntil([&] { return hud.consumeChanges == 1 && answers.seen.size() == 1; }));
  EXPECT_TRUE(hud.consumeConfirm);
  EXPECT_TRUE(settings.getConsumeConfirm());

  PrizeCGMessage::CG_USER_PRIZE_LIST();
  // This wait has to come before the next request: the list starts out empty, so the later wait
  // for an empty list would otherwise pass at once.
  ASSERT_TRUE(runUntil([&] { return common.getPrizeInfos().size() == 1; }));
  PrizeCGMessage::CG_USER_PRIZE_GET(9);
  ASSERT_TRUE(runUntil([&] { return common.getPrizeInfos().empty(); }));
  EXPECT_TRUE(hud.prizes.empty());

  // The 60 seconds set above come back as the label 00:01:00.
  ActivityCGMessage::CG_DRAW_ONLINE_BOX_BONUS();
  ASSERT_TRUE(runUntil([&] { return activity.onlineGift.available; }));
  EXPECT_TRUE(DisplayUtil::GetChildByName(face->getTopNode(), "btn_2")->isVisible());
  EXPECT_EQ(textAt(face->getTopNode(), "btn_2.txt_time"), "00:01:00");
}

}  // namespace
}  // namespace zarn
