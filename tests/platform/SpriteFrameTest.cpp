// Sprites and frame animations through the texture and sprite-frame caches.

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/ActionInstant.h"
#include "platform/ActionInterval.h"
#include "platform/Animation.h"
#include "platform/Log.h"
#include "platform/Sprite.h"
#include "platform/SpriteFrameCache.h"
#include "platform/TextureCache.h"

namespace {

using enginetest::EngineTest;
using namespace plat;

// Gives each test three frames of 10 by 20 cut side by side from one bare texture, at x = 0, 10
// and 20, named frame0.png to frame2.png. No image file is needed.
class SpriteFrameTest : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    texture = new Texture2D();
    // Passes the creating reference to the autorelease pool; afterwards the frames keep the
    // texture alive.
    texture->autorelease();
    for (int i = 0; i < 3; ++i) {
      std::string name = "frame" + std::to_string(i) + ".png";
      SpriteFrameCache::getInstance()->addSpriteFrame(
          SpriteFrame::create(texture, Rect(10.0f * i, 0, 10, 20), false), name);
      frames_.push_back(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
    }
  }

  Texture2D* texture = nullptr;
  // Plain pointers without a reference of their own: the frame cache keeps these alive, so they
  // are good only while it does.
  std::vector<SpriteFrame*> frames_;
};

TEST_F(SpriteFrameTest, SpriteFromAFrameNameKeepsTheNameAndSwapsFrames) {
  Sprite* sprite = Sprite::createWithSpriteFrameName("frame1.png");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getSpriteFrameName(), "frame1.png");
  EXPECT_TRUE(sprite->isFrameDisplayed(frames_[1]));
  EXPECT_EQ(sprite->getTexture(), texture);
  EXPECT_EQ(sprite->getTextureRect(), Rect(10, 0, 10, 20));
  EXPECT_EQ(sprite->getContentSize(), Size(10, 20));

  EXPECT_TRUE(sprite->setSpriteFrame("frame2.png"));
  EXPECT_TRUE(sprite->isFrameDisplayed(frames_[2]));
  EXPECT_EQ(sprite->getSpriteFrameName(), "frame2.png");

  // The capture starts after the successful swaps, so the line it finds comes from the failed one.
  LogCapture log;
  EXPECT_FALSE(sprite->setSpriteFrame("nope.png"));
  EXPECT_TRUE(sprite->isFrameDisplayed(frames_[2])) << "a missing frame leaves the sprite as it was";
  EXPECT_TRUE(log.contains("[Sprite] no sprite frame named \"nope.png\""));
}

TEST_F(SpriteFrameTest, MissingFrameOrFileGivesNull) {
  LogCapture log;
  EXPECT_EQ(Sprite::createWithSpriteFrameName("nope.png"), nullptr);
  EXPECT_EQ(Sprite::create("no/such/image.png"), nullptr);
  // An empty file name is a failure, unlike create() with no argument, which gives an empty
  // sprite.
  EXPECT_EQ(Sprite::create(""), nullptr);
  EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
  EXPECT_TRUE(log.contains("[Sprite] no sprite frame given"));
}

TEST_F(SpriteFrameTest, AnimateShowsEachFrameForItsDelayThenCallsBack) {
  // Starts on the last frame, so seeing frame 0 in the first step proves that the animation set
  // it.
  Sprite* sprite = Sprite::createWithSpriteFrame(frames_[2]);
  runScene()->addChild(sprite);
  Animation* animation = Animation::create(frames_, 0.1f, 2);
  ASSERT_NE(animation, nullptr);
  int done = 0;
  sprite->runAction(Sequence::create(Animate::create(animation), CallFunc::create([&] { ++done; })));
  // Six frames of 1/60 s per animation frame, two loops.
  const int expected[] = {0, 1, 2, 0, 1, 2};
  for (int step = 0; step < 6; ++step) {
    // The samples fall after frames 1, 7, 13, 19, 25 and 31, each one frame past a change.
    // Sampling right on a change, at 6 or 12, would hang on float rounding.
    this->frames(step == 0 ? 1 : 6);
    EXPECT_TRUE(sprite->isFrameDisplayed(frames_[static_cast<std::size_t>(expected[step])]))
        << "step " << step;
  }
  EXPECT_EQ(done, 0);
  // This brings the total to 36 frames, 0.6 s, which is three frames of 0.1 s played twice. The
  // callback runs in the same frame in which the animation ends.
  this->frames(5);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(sprite->isFrameDisplayed(frames_[2]));
}

TEST_F(SpriteFrameTest, AnimateCanRestoreTheOriginalFrame) {
  Sprite* sprite = Sprite::createWithSpriteFrame(frames_[0]);
  runScene()->addChild(sprite);
  // Two frames of 0.05 s last three steps each. Step 2 is still in the first, and step 6 ends the
  // animation, when frame 0 comes back instead of frame 2 staying.
  Animation* animation = Animation::create({frames_[1], frames_[2]}, 0.05f);
  animation->setRestoreOriginalFrame(true);
  sprite->runAction(Animate::create(animation));
  this->frames(2);
  EXPECT_TRUE(sprite->isFrameDisplayed(frames_[1]));
  this->frames(4);
  EXPECT_TRUE(sprite->isFrameDisplayed(frames_[0]));
}

TEST_F(SpriteFrameTest, ResetEmptiesTheFrameCache) {
  director()->reset();
  EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("frame0.png"), nullptr);
}

}  // namespace
