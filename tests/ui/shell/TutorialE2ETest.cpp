// A new player's first tutorial line over the real socket, on the sample
// data: the city shows, the progress comes back empty from the loopback
// game server, and each step of the line waits for its target, lets only
// the right tap through and is saved on the server; after a reconnect the
// line resumes where the saved progress says.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PreloadManager.h"
#include "core/ResManager.h"
#include "core/ScriptManager.h"
#include "data/DataManager.h"
#include "data/GuideModel.h"
#include "net/protocol/GameServerFixture.h"
#include "platform/LuaEngine.h"
#include "platform/MainThread.h"
#include "platform/TouchInjector.h"
#include "tools/loopback/BuildingReplies.h"
#include "tools/loopback/CityReplies.h"
#include "tools/loopback/GuideReplies.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/shell/GuideManager.h"
#include "ui/shell/MainCityModule.h"
#include "ui/shell/MainFaceModule.h"
#include "ui/shell/NGuideModule.h"

namespace zarn {
namespace {

using test::EventRecorder;

constexpr long long kPlayer = 0x41;

class TutorialE2ETest : public test::GameServerTest {
protected:
  void SetUp() override {
    GameServerTest::SetUp();
    scripts.init(plat::LuaEngine::getInstance());
    data.init();
    peer.config().roles.resize(1);
    peer.config().roles[0].roleId = kPlayer;
    HumanInfoData& human = peer.config().human;
    human.playerId = kPlayer;
    human.name = "Rook";
    human.allianceId = 1;
    human.resources.assign(11, 500);
    BuildingInfoData headquarters;
    headquarters.buildingType = 1;
    headquarters.level = 1;
    headquarters.nodeKey = "silingbu";
    headquarters.name = "Headquarters";
    city.buildings = {headquarters};
    loopback::installBuildingReplies(peer, city);
    loopback::installCityReplies(peer, hud);
    loopback::installGuideReplies(peer, progress);
    manager.init();
  }
  void TearDown() override {
    manager.reset();
    ui.reset();
    testWorld.close();
    plat::LuaEngine::destroyInstance();
  }

  void enterCity() {
    ASSERT_NO_FATAL_FAILURE(GameServerTest::enterCity(city, preload));
    mainCity = testWorld.modules->getModule<MainCityModule>(module::kMainCity);
    face = testWorld.modules->getModule<MainFaceModule>(module::kMainFace);
    ASSERT_NE(mainCity, nullptr);
    ASSERT_NE(face, nullptr);
  }
  // As Game::onDisconnect, then a new login into the city.
  void reconnect() {
    manager.reset();
    transport.disconnect();
    testWorld.modules->removeAllModules();
    data.reset();
    testWorld.frames(2, 0.1f);
    ASSERT_NO_FATAL_FAILURE(enterCity());
  }
  NGuideModule* overlay() const { return manager.getNGuideModule(); }
  int step() const { return overlay() ? overlay()->getGuideConfig().id : 0; }
  // Frames (the overlay ticks every 0.2 s) and the server in turn until done.
  bool playUntil(const std::function<bool()>& done) {
    return runUntil([&] {
      testWorld.frame(0.1f);
      plat::drainMainThreadQueue();
      return done();
    });
  }
  bool shownStep(int id) {
    return playUntil([&] { return step() == id && overlay()->getGuideState() == NGuideModule::kShown; });
  }
  std::string saved() const {
    auto it = progress.progress.find(kPlayer);
    return it == progress.progress.end() ? std::string() : it->second;
  }
  static void tapAt(plat::Node* node) { plat::TouchInjector().tap(plat::ui::worldCentre(node)); }
  plat::Node* headquarters() const {
    return mainCity->getNodeLayer()->getChildByName("silingbu");
  }

  ResManager res;
  ScriptManager scripts;
  DataManager data;
  PreloadManager preload;
  GuideManager manager;
  loopback::BuildingServerState city;
  loopback::CityServerState hud;
  loopback::GuideServerState progress;
  MainCityModule* mainCity = nullptr;
  MainFaceModule* face = nullptr;
};

TEST_F(TutorialE2ETest, ANewPlayerIsLedThroughTheFirstLineAndResumesAfterAReconnect) {
  ASSERT_NO_FATAL_FAILURE(enterCity());
  ASSERT_TRUE(shownStep(1001)) << "an empty progress starts the line";
  EXPECT_EQ(progress.loads, 1);
  // Any tap ends the greeting; the HUD's world button under it is not pressed.
  tapAt(DisplayUtil::FindChildByName(face->getBottomNode(), "node_bottom.btn_world"));
  ASSERT_TRUE(shownStep(1002));
  EXPECT_EQ(testWorld.modules->getCureSceneModuleType(), module::kMainCity);
  ASSERT_TRUE(playUntil([&] { return saved() == R"({"ids":[1001],"ffs":false,"tfgf":false})"; }));

  // The headquarters: a tap beside it is swallowed, a tap on it opens it.
  plat::TouchInjector().tap(plat::Vec2(5, 5));
  tapAt(DisplayUtil::FindChildByName(face->getBottomNode(), "node_bottom.btn_mission"));
  testWorld.frames(3, 0.1f);
  EXPECT_EQ(overlay()->getTouchCount(), 2);
  EXPECT_EQ(step(), 1002);
  EXPECT_EQ(testWorld.modules->getCureSceneModuleType(), module::kMainCity) << "the campaign did not open";
  ASSERT_NE(headquarters(), nullptr);
  tapAt(headquarters());
  ASSERT_TRUE(shownStep(1003));
  ASSERT_NE(testWorld.modules->getModule(module::kSilingbu), nullptr);
  ASSERT_TRUE(playUntil([&] { return saved() == R"({"ids":[1001,1002],"ffs":false,"tfgf":false})"; }));

  // Cut off here: the next login resumes at the step the progress names.
  ASSERT_NO_FATAL_FAILURE(reconnect());
  ASSERT_TRUE(shownStep(1002)) << "step 1003 resumes at its resume step";
  EXPECT_EQ(progress.loads, 2);
  tapAt(headquarters());
  ASSERT_TRUE(shownStep(1003));
  // The popup's close button is the target; the overlay passes the tap to it.
  plat::Node* close = overlay()->getTarget();
  ASSERT_NE(close, nullptr);
  tapAt(close);
  ASSERT_TRUE(shownStep(1004));
  tapAt(DisplayUtil::FindChildByName(face->getBottomNode(), "node_bottom.btn_mission"));
  ASSERT_TRUE(playUntil([&] { return overlay() == nullptr && GuideModel::Instance()->isType1GuideFinished; }));
  ASSERT_TRUE(playUntil([&] { return saved() == R"({"ids":[1001,1002,1002,1003,1004],"ffs":false,"tfgf":true})"; }))
      << saved();
}

}  // namespace
}  // namespace zarn
