/*
 * Asks the particle manager for emitters by file name and checks the picture, the particle count
 * and the caching, then the inputs that give no emitter. The fixture loads the fight sheet first,
 * because an emitter shows the sprite frame its file names. Where a test needs other file contents
 * it writes them under particle/ in the writable folder and asks for them by the bare name.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/ParticleManager.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/SpriteFrameCache.h"
#include "support/TestWorld.h"

namespace zarn {
namespace {

// Emitters from the particle folder of the sample assets, over the fight
// pictures.
class ParticleManagerTest : public test::WorldTest {
protected:
  ParticleManagerTest() : WorldTest(test::TestWorld::kResources) {}
  void SetUp() override {
    WorldTest::SetUp();
    // A fatal failure here keeps the test body from running, so no test sees a missing sheet.
    ASSERT_TRUE(plat::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("fight/fight_units.plist"));
  }

  ParticleManager m_particles;
  plat::LogCapture m_log;
};

TEST_F(ParticleManagerTest, AnEmitterShowsTheFrameItsFileNamesAndTheFileIsReadOnce) {
  ParticleEmitter* emitter = m_particles.getParticleEmitter("fight_smoke.plist");
  ASSERT_NE(emitter, nullptr);
  plat::SpriteFrame* frame = plat::SpriteFrameCache::getInstance()->getSpriteFrameByName("fight_fx0.png");
  EXPECT_EQ(emitter->getTexture(), frame->getTexture());
  EXPECT_EQ(emitter->getTextureRect(), frame->getRect());
  EXPECT_EQ(emitter->getTotalParticles(), 40);
  EXPECT_TRUE(m_particles.isCached("fight_smoke.plist"));

  // A change of the file after the first read is not seen: the copy is.
  ASSERT_TRUE(plat::FileUtils::getInstance()->writeStringToWritable("particle/fight_smoke.plist", "<plist/>"));
  ParticleEmitter* again = m_particles.getParticleEmitter("fight_smoke.plist");
  ASSERT_NE(again, nullptr);
  // Each call makes a new emitter; what is kept between calls is the file's values, not the
  // object.
  EXPECT_NE(again, emitter);
  EXPECT_EQ(again->getTotalParticles(), 40);

  // Cleared so that only destructions from here on count. Both emitters live until the frame ends,
  // which gives the two lines.
  m_log.clear();
  test::TestWorld::endFrame();
  EXPECT_EQ(m_log.count("~ParticleEmitter********************"), 2u);
}

TEST_F(ParticleManagerTest, NoEmitterWithoutItsFrameOrItsFileOrWithAnUnusableFile) {
  const std::string noFrame = R"(<plist><dict>
    <key>maxParticles</key><integer>5</integer>
    <key>particleLifespan</key><real>1</real>
    <key>textureFileName</key><string>no_such_frame.png</string>
  </dict></plist>)";
  // The frame exists here, so only the count of zero can refuse the file; above, the count is good
  // and the frame is missing.
  const std::string noParticles = R"(<plist><dict>
    <key>maxParticles</key><integer>0</integer>
    <key>particleLifespan</key><real>1</real>
    <key>textureFileName</key><string>fight_fx0.png</string>
  </dict></plist>)";
  ASSERT_TRUE(plat::FileUtils::getInstance()->writeStringToWritable("particle/no_frame.plist", noFrame));
  ASSERT_TRUE(plat::FileUtils::getInstance()->writeStringToWritable("particle/empty.plist", noParticles));
  for (const char* name : {"no_frame.plist", "empty.plist", "missing.plist"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(m_particles.getParticleEmitter(name), nullptr);
  }
  // Usable values with a null frame are refused too, without a file being involved.
  EXPECT_EQ(ParticleEmitter::Create(plat::ValueMap{{"maxParticles", plat::Value(5)},
                                                   {"particleLifespan", plat::Value(1.0)}},
                                    nullptr),
            nullptr);
}

}  // namespace
}  // namespace zarn
