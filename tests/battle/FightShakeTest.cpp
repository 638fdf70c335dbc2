// The screen shake of the open battle screen: its offsets by type, a light
// shake that does not cut a heavy one short, its end at the base position,
// and a drag during a shake moving the base it returns to.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "battle/FightScreenFixture.h"
#include "battle/HeadlessBattle.h"
#include "battle/actor/ScreenShakeAction.h"
#include "platform/TouchInjector.h"
#include "ui/framework/DragLayer.h"

namespace zarn {
namespace {

using test::army;
using test::troop;

TEST(ScreenShakeActionTest, OffsetsStayInsideTheAmplitudesOfTheirType) {
  struct Case {
    int type;
    float offset;
    float scale;
  };
  ScreenShakeAction shake;
  EXPECT_EQ(shake.getType(), kShakeLight);
  EXPECT_FLOAT_EQ(shake.getDuration(), 0.2f);
  for (const Case& c : {Case{kShakeHeavy, 5, 0.1f}, Case{kShakeLight, 2, 0.01f}, Case{9, 2, 0.01f}}) {
    SCOPED_TRACE(c.type);
    shake.reset(c.type);
    EXPECT_FALSE(shake.isDone());
    EXPECT_FLOAT_EQ(shake.getElapsed(), 0);
    float widest = 0;
    for (int i = 0; i < 400; ++i) {
      const float x = shake.getX();
      const float y = shake.getY();
      const float s = shake.getScale();
      EXPECT_TRUE(x >= -c.offset && x < c.offset) << x;
      EXPECT_TRUE(y >= -c.offset && y < c.offset) << y;
      EXPECT_TRUE(s >= -c.scale && s < c.scale) << s;
      widest = std::max(widest, std::fabs(x));
    }
    EXPECT_GT(widest, c.offset * 0.8f) << "the offsets use the whole range";
  }
}

class FightShakeTest : public test::FightScreenTest {
protected:
  FightModule* fight() {
    // No camera glide to disturb the map: the field is centred already.
    FightModule* screen = start(R"({"id":61,"type":3,"fld_type":1,"play_time":300})",
                                troop({army(1, 101, 10101, R"(,"dmg":0)")}), troop({army(1, 201, 40101, R"(,"dmg":0)")}));
    if (screen) screen->stopCamera();
    return screen;
  }
};

TEST_F(FightShakeTest, AHeavyShakeIsNotCutShortByALightOneAndEndsAtTheBasePosition) {
  FightModule* screen = fight();
  ASSERT_NE(screen, nullptr);
  const plat::Vec2 base = screen->getMapBasePos();
  screen->addScreenShake(kShakeHeavy);
  m_testWorld.frames(3);
  screen->addScreenShake(kShakeLight);
  EXPECT_EQ(screen->getScreenShake()->getType(), kShakeHeavy);
  EXPECT_GT(screen->getScreenShake()->getElapsed(), 0) << "not restarted";
  const plat::Vec2 off = screen->getMapLayer()->getPosition() - base;
  EXPECT_LE(std::fabs(off.x), 5);
  EXPECT_LE(std::fabs(off.y), 5);
  // A second death starts it again.
  screen->addScreenShake(kShakeHeavy);
  EXPECT_FLOAT_EQ(screen->getScreenShake()->getElapsed(), 0);
  // 0.2 s of fight time at the screen's speed factor.
  m_testWorld.frames(static_cast<int>(std::ceil(0.2f * 60 / screen->getSpeedFactor())) + 1);
  EXPECT_TRUE(screen->getScreenShake()->isDone());
  EXPECT_EQ(screen->getMapLayer()->getPosition(), base);
  // Once it has ended, a light shake runs.
  screen->addScreenShake(kShakeLight);
  EXPECT_EQ(screen->getScreenShake()->getType(), kShakeLight);
  EXPECT_FALSE(screen->getScreenShake()->isDone());
}

TEST_F(FightShakeTest, ADragDuringAShakeMovesTheBaseItReturnsTo) {
  FightModule* screen = fight();
  ASSERT_NE(screen, nullptr);
  screen->addScreenShake(kShakeHeavy);
  m_testWorld.frame();
  plat::TouchInjector finger;
  finger.press(plat::Vec2(300, 600));
  finger.moveTo(plat::Vec2(300, 640));
  const plat::Vec2 dragged = screen->getMapLayer()->getPosition();
  EXPECT_EQ(screen->getMapBasePos(), dragged);
  finger.release();
  m_testWorld.frames(30);
  EXPECT_TRUE(screen->getScreenShake()->isDone());
  EXPECT_EQ(screen->getMapLayer()->getPosition(), dragged);
}

}  // namespace
}  // namespace zarn
