// The function-open pop-up on its layout: its icon and scale, the HUD
// opened for a function with a button, the flight and the removal a second
// later, the queue shown one after another, and the current pop-up when two
// are stacked.
#include "ui/shell/GameFuncOpenModule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../framework/UiFixture.h"
#include "../framework/WindowFixture.h"
#include "data/BuildingModel.h"
#include "data/GameFuncModel.h"
#include "platform/SpriteFrameCache.h"
#include "platform/Texture.h"
#include "platform/TouchInjector.h"
#include "platform/ui/ImageView.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/shell/MainFaceModule.h"

namespace zarn {
namespace {

// Builds a function-open row tied to building type 7 and level 5, the pair queueThree() later
// reports. The tests vary param3, where "0" means no HUD button and "189" leads to one, and the
// icon, which may carry a scale after a semicolon.
GameFuncOpenTemplate row(int id, const std::string& param3, const std::string& icon = "icon_func.png") {
  GameFuncOpenTemplate r;
  r.id = id;
  r.conditionId = 2;
  r.param1 = "7";
  r.param2 = "5";
  r.param3 = param3;
  r.iconId = icon;
  r.desc = "func " + std::to_string(id);
  return r;
}

class GameFuncOpenModuleTest : public test::UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    // The rows live in a table shared by the whole process, so it is rebuilt for each test;
    // otherwise rows added by queueThree() would still be there for the next one.
    GameFuncOpenTemplate::Destroy();
    GameFuncOpenTemplate::Init();
    auto* texture = new plat::Texture2D();
    texture->autorelease();
    // Registers an 8 by 8 frame under the name the rows use, so the icon can be looked up without
    // an image file.
    plat::SpriteFrameCache::getInstance()->addSpriteFrame(plat::SpriteFrame::create(texture, plat::Rect(0, 0, 8, 8)),
                                                          "icon_func.png");
    // The academy starts at level 1, below the 5 the rows ask for, so reporting level 5 in
    // queueThree() is a real crossing of the threshold.
    BuildingInfoData academy;
    academy.buildingType = 7;
    academy.level = 1;
    buildings.saveBuildingDatas({academy});
  }
  void TearDown() override {
    UiTest::TearDown();
    GameFuncOpenTemplate::Destroy();
  }

  // Shows a pop-up directly, without going through the queue. It is added to the layer before its
  // data is set, and the layer keeps it alive, so a test that looks at it after removal must hold
  // a RefGuard. Callers pass temporary rows, so the address given to setData() is good only until
  // the calling statement ends.
  GameFuncOpenModule* popup(const GameFuncOpenTemplate& data) {
    auto* made = plat::createAndInit<GameFuncOpenModule>();
    LayerManager::PanelLv3Layer()->addChild(made);
    made->setData(&data);
    made->show();
    return made;
  }
  // Three rows opening at academy level 5, queued as a level-up queues them.
  void queueThree() {
    for (int id : {1, 2, 3}) GameFuncOpenTemplate::Instance()->add(row(id, "0"));
    // The order matters: the model is set up from the table first, so the rows have to be added
    // before this call and the level reported after it.
    funcs.initFuncOpenData();
    funcs.updateCurFuncOpenData(7, 5, true);
  }
  plat::Node* icon(GameFuncOpenModule* p) {
    return DisplayUtil::GetChildByName(p->getContentRoot(), "node_bg.img_title");
  }

  BuildingModel buildings;
  GameFuncModel funcs;
};

TEST_F(GameFuncOpenModuleTest, TheIconNamesItsImageAndScale) {
  // The text after the semicolon becomes the scale and the part before it the image name:
  // "icon_func.png;0.8" gives icon_func.png at 0.8. Without a semicolon the scale stays 1.
  GameFuncOpenModule* scaled = popup(row(1, "0", "icon_func.png;0.8"));
  EXPECT_FLOAT_EQ(icon(scaled)->getScale(), 0.8f);
  auto* image = dynamic_cast<plat::ui::ImageView*>(icon(scaled));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->getTextureFile(), "icon_func.png");
  GameFuncOpenModule* plain = popup(row(2, "0", "icon_func.png"));
  EXPECT_FLOAT_EQ(icon(plain)->getScale(), 1.0f);
  EXPECT_EQ(DisplayUtil::GetChildAs<plat::ui::Text>(plain->getContentRoot(), "node_bg.txt_title")->getString(),
            "func 2");
}

TEST_F(GameFuncOpenModuleTest, AFunctionWithAHudButtonFliesToItAndGoesASecondLater) {
  test::UiRecorder ui({module::kBag});
  m_modules->showModule(module::kBag);
  auto* face = dynamic_cast<MainFaceModule*>(m_modules->showMainFace());
  ASSERT_NE(face, nullptr);
  // Folds the activity buttons away first, so finding them open below proves that the pop-up
  // unfolded them.
  face->setActivityNodeState(false);
  GameFuncOpenModule* shown = popup(row(9, "189"));
  EXPECT_TRUE(face->isActivityOpen());
  EXPECT_EQ(m_modules->getModule(module::kBag), nullptr) << "every window closed";

  shown->onClose();
  EXPECT_NE(shown->getParent(), nullptr) << "a tap during the opening animation is ignored";
  // At 60 frames a second this is about 0.67 s, enough for the opening animation to end; until
  // then onClose() does nothing.
  frames(40);
  ASSERT_TRUE(shown->isAniOver());
  test::EventCounter closed(kEventFuncOpenClosed);
  ResponderManager::add(&closed);
  // Removal drops the parent's reference, and the guard keeps the pop-up valid for the getParent()
  // check after it.
  plat::RefGuard keep(shown);
  EXPECT_TRUE(plat::ui::tapWidget(shown->getContentRoot(), "panel_stop"));
  frames(45);  // 0.75 s: flown, not yet removed
  plat::Node* button = DisplayUtil::GetChildByName(face->getTopNode(), "node_activity.btn_officer");
  // Icon and button have different parents, so both positions are turned into world coordinates
  // before they are compared.
  const plat::Vec2 at = icon(shown)->getParent()->convertToWorldSpace(icon(shown)->getPosition());
  const plat::Vec2 goal = button->getParent()->convertToWorldSpace(button->getPosition());
  EXPECT_NEAR(at.x, goal.x, 1);
  EXPECT_NEAR(at.y, goal.y, 1);
  EXPECT_NE(shown->getParent(), nullptr);
  EXPECT_EQ(closed.count, 0);
  // 65 frames since the tap make about 1.08 s, just past the one-second removal, and the closed
  // event is sent once.
  frames(20);
  EXPECT_EQ(shown->getParent(), nullptr);
  EXPECT_EQ(closed.count, 1);
  ResponderManager::remove(&closed);
  ui.reset();
}

TEST_F(GameFuncOpenModuleTest, AFunctionWithoutAButtonClosesAtOnceAndTheQueueFollows) {
  queueThree();
  std::vector<int> seen;
  for (int i = 0; i < 3; ++i) {
    // Only the first pop-up is asked for. Closing it brings up the next queued one, which is then
    // found through pInstance.
    BaseUIModule* opened = i == 0 ? ModuleManager::showGameFuncOpenModule() : GameFuncOpenModule::pInstance;
    auto* current = dynamic_cast<GameFuncOpenModule*>(opened);
    ASSERT_NE(current, nullptr) << i;
    seen.push_back(current->getData().id);
    frames(40);
    plat::RefGuard keep(current);
    current->onClose();
    // With param3 "0" there is no flight, so the pop-up has left its parent as soon as onClose()
    // returns.
    EXPECT_EQ(current->getParent(), nullptr);
    test::TestWorld::endFrame();
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(GameFuncOpenModule::pInstance, nullptr);
}

// pInstance is followed through both orders of removal. With 1 and 2 open it is 2, and removing 2
// hands it back to 1. Once 3 opens it is 3, and removing 1, which is not current, must not change
// it. Removing 3 leaves null.
TEST_F(GameFuncOpenModuleTest, ClosingOneOfTwoStackedLeavesTheOtherCurrent) {
  GameFuncOpenModule* older = popup(row(1, "0"));
  GameFuncOpenModule* newer = popup(row(2, "0"));
  plat::RefGuard keepOlder(older);
  plat::RefGuard keepNewer(newer);
  EXPECT_EQ(GameFuncOpenModule::pInstance, newer);
  newer->remove();
  EXPECT_EQ(GameFuncOpenModule::pInstance, older);
  GameFuncOpenModule* third = popup(row(3, "0"));
  plat::RefGuard keepThird(third);
  older->remove();
  EXPECT_EQ(GameFuncOpenModule::pInstance, third) << "the newer one stays current";
  third->remove();
  EXPECT_EQ(GameFuncOpenModule::pInstance, nullptr);
}

}  // namespace
}  // namespace zarn
