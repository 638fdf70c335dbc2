/*
 * Covers the ways of playing a csb timeline under a parent node: playAniOnce, whose player can
 * take itself off after the last frame, the loop player, and the separate players CSBAnimation and
 * CSBAnimation2. Time moves only through frames(n); the tests then read the parent's child count
 * and the player's node to see what is still attached. Once and loop players are nodes kept by
 * their parent, while the tests delete CSBAnimation and CSBAnimation2 objects themselves.
 * CSBAnimation drops its node when a play ends; CSBAnimation2 keeps it on the last frame and calls
 * an end callback.
 */
#include "ui/framework/CSBAnimation.h"

#include <gtest/gtest.h>

#include "DisplayFixture.h"
#include "platform/ActionTimeline.h"
#include "platform/Log.h"
#include "platform/Node.h"

namespace zarn {
namespace {

// csd/anim/pulse.csb runs ten frames (1/6 s at 60 per second).
const char* const kPulse = "csd/anim/pulse.csb";
constexpr int kPulseFrames = 10;

// The parent is in the scene before a test begins, so whatever is played under it is stepped by
// frames().
class CSBAnimationTest : public test::DisplayFixture {
protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    parent = plat::Node::create();
    scene->addChild(parent);
  }
  plat::Node* parent = nullptr;
  plat::LogCapture log;
};

TEST_F(CSBAnimationTest, EveryOnceEffectHasItsFile) {
  useAssets();
  const CSBAnimationUtil::EOnceEffect effects[] = {CSBAnimationUtil::SKILL_UP, CSBAnimationUtil::BUILD_UP,
                                                   CSBAnimationUtil::BOOM_UP, CSBAnimationUtil::QUALITY_UP,
                                                   CSBAnimationUtil::LEVEL_UP_SUCCESS};
  const char* const files[] = {"skillup", "buildup", "boomup", "qualityup", "lvupsuccess"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(CSBAnimationUtil::getEffectPath(effects[i]),
              std::string("csd/effect/uiEffect/") + files[i] + ".csb");
    CSBOnceAnimation* animation = CSBAnimationUtil::playAniOnce(effects[i], parent, true, 1);
    ASSERT_NE(animation, nullptr) << files[i];
    EXPECT_EQ(animation->getParent(), parent);
  }
  // All five plays began in the same frame, so this waits for the longest; an effect file that ran
  // past these forty frames would still be attached and fail the count.
  frames(40);
  EXPECT_EQ(parent->getChildrenCount(), 0u) << "each removed itself";
}

TEST_F(CSBAnimationTest, AnUnknownEffectAMissingFileOrNoParentGivesNullAndAddsNothing) {
  EXPECT_EQ(CSBAnimationUtil::playAniOnce(static_cast<CSBAnimationUtil::EOnceEffect>(6), parent), nullptr);
  EXPECT_EQ(CSBAnimationUtil::getEffectPath(static_cast<CSBAnimationUtil::EOnceEffect>(0)), "");
  // The caller gets only null back, so a failed play has to leave the parent untouched: there
  // would be no pointer with which to remove a leftover child.
  EXPECT_EQ(CSBAnimationUtil::playAniOnce("csd/anim/missing.csb", parent), nullptr);
  EXPECT_EQ(CSBAnimationUtil::playAniOnce("csd/anim/broken.csb", parent), nullptr);
  EXPECT_EQ(CSBAnimationUtil::playAniOnce(kPulse, nullptr), nullptr);
  EXPECT_EQ(parent->getChildrenCount(), 0u);
  EXPECT_TRUE(log.contains("[CSBAnimationUtil] unknown effect 6"));
  frames(1);  // the dropped players go with the pool
}

TEST_F(CSBAnimationTest, AOncePlayerDetachesItselfOnItsLastFrame) {
  CSBOnceAnimation* animation = CSBAnimationUtil::playAniOnce(kPulse, parent, true, 1);
  ASSERT_NE(animation, nullptr);
  EXPECT_EQ(animation->getAnchorPoint(), plat::Vec2(0, 0));
  EXPECT_EQ(animation->getContentSize(), plat::Size(0, 0));
  ASSERT_NE(animation->getAniNode(), nullptr);
  EXPECT_NE(animation->getAniNode()->getChildByName("txt"), nullptr) << "callers fill its texts";
  EXPECT_TRUE(animation->getTimeline()->isPlaying());
  // Stops at 8 of 10 frames, where the player must still be attached. The next three make 11, one
  // past the end.
  frames(kPulseFrames - 2);
  EXPECT_EQ(parent->getChildrenCount(), 1u);
  frames(3);
  EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(CSBAnimationTest, WithoutRemovalTheLastFrameStaysAndSpeedShortensThePlay) {
  CSBOnceAnimation* kept = CSBAnimationUtil::playAniOnce(kPulse, parent, false, 1);
  CSBOnceAnimation* fast = CSBAnimationUtil::playAniOnce(kPulse, parent, true, 2);
  ASSERT_NE(kept, nullptr);
  ASSERT_NE(fast, nullptr);
  // At speed 2 the ten frames take five, so 10 / 2 + 1 = 6 frames finish the fast player while the
  // kept one is little more than halfway.
  frames(kPulseFrames / 2 + 1);
  EXPECT_EQ(parent->getChildrenCount(), 1u) << "the fast one is done";
  // Thirty more frames run far past the end, so a kept player that wrapped round or detached late
  // would be caught.
  frames(kPulseFrames * 3);
  ASSERT_EQ(parent->getChildrenCount(), 1u);
  EXPECT_EQ(parent->getChildren()[0], kept);
  EXPECT_FALSE(kept->getTimeline()->isPlaying());
  EXPECT_EQ(kept->getTimeline()->getCurrentFrame(), kPulseFrames);
}

TEST_F(CSBAnimationTest, AOncePlayerWhoseParentGoesFirstIsSafe) {
  ASSERT_NE(CSBAnimationUtil::playAniOnce(kPulse, parent, true, 1), nullptr);
  frames(2);
  // After two frames the scene is what keeps the parent, so this frees it and the player in
  // mid-play. The later frames would show a timeline still being stepped on a freed node; parent
  // must not be used again here.
  parent->removeFromParent();
  frames(kPulseFrames * 2);
}

TEST_F(CSBAnimationTest, LoopPlayerKeepsPlaying) {
  auto* loop = plat::createAndInit<CSBLoopAnimation>();
  ASSERT_TRUE(loop->play(kPulse));
  parent->addChild(loop);
  // Fifty frames are five full passes, so a timeline that stopped after its first would fail.
  frames(kPulseFrames * 5);
  EXPECT_TRUE(loop->getTimeline()->isPlaying());
  EXPECT_TRUE(loop->getTimeline()->isLoop());
  auto* missing = plat::createAndInit<CSBLoopAnimation>();
  EXPECT_FALSE(missing->play("csd/anim/missing.csb"));
}

// --- CSBAnimation ---

TEST_F(CSBAnimationTest, ReplayingWhilePlayingDoesNothingAndAfterTheEndBuildsANewNode) {
  CSBAnimation* player = CSBAnimation::create(kPulse);
  player->play(0, false, parent);
  ASSERT_TRUE(player->isPlaying());
  plat::Node* first = player->getAniNode();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getParent(), parent);
  first->retain();  // so a new node cannot take its address

  // A play during a play is dropped whole: same node, no second child.
  player->play(0, false, parent);
  EXPECT_EQ(parent->getChildrenCount(), 1u);
  EXPECT_EQ(player->getAniNode(), first);

  // One frame past the end the player has let go of its node. Only the retain above keeps first
  // readable here.
  frames(kPulseFrames + 1);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(player->getAniNode(), nullptr);
  EXPECT_EQ(parent->getChildrenCount(), 0u);
  EXPECT_EQ(first->getParent(), nullptr);

  // Starting at frame 5 leaves five of the ten, so the 10 / 2 + 1 = 6 frames below reach the end.
  player->play(5, false, parent);
  ASSERT_TRUE(player->isPlaying());
  EXPECT_NE(player->getAniNode(), first);
  EXPECT_EQ(parent->getChildrenCount(), 1u);
  frames(kPulseFrames / 2 + 1);
  EXPECT_FALSE(player->isPlaying()) << "started at frame 5";
  first->release();
  delete player;
}

TEST_F(CSBAnimationTest, ALoopingPlayerRunsUntilStoppedOrDeleted) {
  CSBAnimation* player = CSBAnimation::create(kPulse);
  player->play(0, true, parent);
  frames(kPulseFrames * 3);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_TRUE(player->isLoop());
  EXPECT_EQ(parent->getChildrenCount(), 1u);
  player->stop();
  EXPECT_FALSE(player->isPlaying());
  EXPECT_FALSE(player->isLoop());
  EXPECT_EQ(parent->getChildrenCount(), 0u);
  // A second stop finds no node and must do no harm.
  player->stop();

  player->play(0, true, parent);
  EXPECT_EQ(parent->getChildrenCount(), 1u);
  delete player;
  EXPECT_EQ(parent->getChildrenCount(), 0u) << "deleting a playing player takes its node off";
  frames(2);
}

TEST_F(CSBAnimationTest, APlayerWithoutFileOrParentStaysIdle) {
  CSBAnimation* missing = CSBAnimation::create("csd/anim/missing.csb");
  missing->play(0, false, parent);
  EXPECT_FALSE(missing->isPlaying());
  CSBAnimation* noParent = CSBAnimation::create(kPulse);
  noParent->play(0, false, nullptr);
  EXPECT_FALSE(noParent->isPlaying());
  EXPECT_EQ(parent->getChildrenCount(), 0u);
  delete missing;
  delete noParent;
}

TEST_F(CSBAnimationTest, APlayerOutlivingItsParentIsSafe) {
  CSBAnimation* player = CSBAnimation::create(kPulse);
  player->play(0, true, parent);
  // The parent goes in mid-loop and the player is deleted only later, so its destructor has to
  // cope with a node whose parent is gone.
  parent->removeFromParent();
  frames(3);
  delete player;
  frames(1);
}

// --- CSBAnimation2 ---

TEST_F(CSBAnimationTest, AMissingFileCallsTheEndCallbackAtOnce) {
  // Without a file there is no last frame to wait for. The callback therefore runs inside play,
  // with no frame in between, or code waiting for the end would wait forever.
  CSBAnimation2* player = CSBAnimation2::create("csd/anim/missing.csb");
  int ends = 0;
  player->setEndCallback([&] { ++ends; });
  player->play(0, parent);
  EXPECT_EQ(ends, 1);
  player->play(0, parent);
  EXPECT_EQ(ends, 2) << "every play of it ends at once";
  EXPECT_EQ(parent->getChildrenCount(), 0u);
  delete player;
}

TEST_F(CSBAnimationTest, TheAttachedPlayerReportsTheEndAndKeepsItsNode) {
  CSBAnimation2* player = CSBAnimation2::create(kPulse);
  int ends = 0;
  player->setEndCallback([&] { ++ends; });
  player->play(0, parent);
  plat::Node* node = player->getAniNode();
  ASSERT_NE(node, nullptr);
  frames(kPulseFrames + 2);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(node->getParent(), parent) << "the last frame stays";

  // Again: the same node, where it is (another parent is not used).
  plat::Node* other = plat::Node::create();
  scene->addChild(other);
  // The node is still attached, so the new parent is ignored; the play restarts at frame 5 and
  // ends within six frames.
  player->play(5, other);
  EXPECT_EQ(player->getAniNode(), node);
  EXPECT_EQ(node->getParent(), parent);
  frames(kPulseFrames / 2 + 1);
  EXPECT_EQ(ends, 2);

  // Taken off by someone else: the next play attaches it to the given parent.
  node->removeFromParent();
  player->play(0, other);
  EXPECT_EQ(node->getParent(), other);
  frames(kPulseFrames + 1);
  EXPECT_EQ(ends, 3);

  // The player takes its node off whichever parent holds it now, here the second one.
  delete player;
  EXPECT_EQ(other->getChildrenCount(), 0u);
  frames(1);
}

TEST_F(CSBAnimationTest, TheEndCallbackMayDeleteThePlayer) {
  CSBAnimation2* player = CSBAnimation2::create(kPulse);
  bool ended = false;
  // The callback deletes the player that is calling it, so the player may not touch its own
  // members afterwards. The lambda still uses its captures after the delete, so the function being
  // run must outlive the player too.
  player->setEndCallback([&] {
    ended = true;
    delete player;
    player = nullptr;
  });
  player->play(0, parent);
  frames(kPulseFrames + 2);
  EXPECT_TRUE(ended);
  EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(CSBAnimationTest, AnEndWithoutCallbackDoesNothing) {
  CSBAnimation2* player = CSBAnimation2::create("csd/anim/missing.csb");
  player->play(0, parent);
  player->onEnd();
  delete player;
}

}  // namespace
}  // namespace zarn
