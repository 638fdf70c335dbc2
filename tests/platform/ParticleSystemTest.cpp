// Particle systems from property dictionaries: what is refused, how they
// fill, move, end and leave.

#include <gtest/gtest.h>

#include <cmath>

#include "EngineFixture.h"
#include "platform/FileUtils.h"
#include "platform/ParticleSystem.h"
#include "platform/SpriteFrameCache.h"
#include "platform/Texture.h"

namespace {

using enginetest::EngineTest;
using namespace plat;

// Base dictionary that the tests take a fresh copy of and then change key by key. With no lifespan
// variance a particle lives one second, and without an emission rate 10 particles over 1 second
// make 10 a second. Thrown straight up at 60 against a gravity of -30, a particle stands at 60 -
// 15 = 45 when that second is over.
ValueMap smoke() {
  return ValueMap{{"maxParticles", Value(10)},
                  {"duration", Value(-1.0)},
                  {"particleLifespan", Value(1.0)},
                  {"particleLifespanVariance", Value(0.0)},
                  {"angle", Value(90.0)},
                  {"speed", Value(60.0)},
                  {"gravityx", Value(0.0)},
                  {"gravityy", Value(-30.0)},
                  {"startParticleSize", Value(10.0)},
                  {"finishParticleSize", Value(30.0)},
                  {"startColorAlpha", Value(1.0)},
                  {"textureFileName", Value(std::string("fx.png"))}};
}

class ParticleSystemTest : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    scene = runScene();
  }
  Scene* scene = nullptr;
};

TEST_F(ParticleSystemTest, RefusesADictionaryWithoutParticlesOrWithoutALife) {
  struct Case {
    const char* what;
    const char* key;
    Value value;
  };
  const Case cases[] = {
      {"no particles", "maxParticles", Value(0)},
      {"negative particles", "maxParticles", Value(-4)},
      {"no life", "particleLifespan", Value(0.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ValueMap dictionary = smoke();
    // One key is overridden in an otherwise good dictionary, so a refusal can only come from that
    // key.
    dictionary[c.key] = c.value;
    EXPECT_EQ(ParticleSystemQuad::create(dictionary), nullptr);
  }
  EXPECT_EQ(ParticleSystemQuad::create(ValueMap()), nullptr);
  ParticleSystemQuad* made = ParticleSystemQuad::create(smoke());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->getTotalParticles(), 10);
  // The derived rate is the maximum divided by the lifespan: 10 / 1 = 10 a second.
  EXPECT_FLOAT_EQ(made->getEmissionRate(), 10) << "without a rate it keeps itself full";
  EXPECT_EQ(made->getTextureFileName(), "fx.png");
  EXPECT_EQ(made->getEmitterMode(), ParticleSystem::Mode::GRAVITY);
}

TEST_F(ParticleSystemTest, FillsUpToItsMaximumAndMovesItsParticlesOnlyWhileRunning) {
  ValueMap dictionary = smoke();
  // Longer than the 2.5 seconds the system runs in the scene, so no particle dies and the count
  // can only grow up to the maximum.
  dictionary["particleLifespan"] = Value(5.0);
  dictionary["emissionRate"] = Value(10.0);
  ParticleSystemQuad* system = ParticleSystemQuad::create(dictionary);
  ASSERT_NE(system, nullptr);
  // The system has no parent during the first frames, so the test holds its own reference until
  // the scene has it.
  system->retain();
  frames(30);
  EXPECT_EQ(system->getParticleCount(), 0u) << "not in the scene yet";
  scene->addChild(system, 0);
  system->release();
  frames(30);  // half a second at 10 a second
  EXPECT_NEAR(static_cast<double>(system->getParticleCount()), 5, 1);
  frames(120);
  // 150 frames are 2.5 seconds, enough to emit 25 at this rate, so the maximum of 10 is what stops
  // it.
  EXPECT_EQ(system->getParticleCount(), 10u) << "one a tenth of a second, never more than the maximum";
  for (const ParticleSystem::Particle& p : system->getParticles()) {
    // The height at age t is 60t - 15t², which is back at zero only after 4 seconds. The youngest
    // particle here is about 1.5 seconds old and stands near 56.
    EXPECT_GT(p.position.y, 0) << "thrown upwards";
    EXPECT_NEAR(p.position.x, 0, 1e-3);
    EXPECT_GE(p.size, 10);
    EXPECT_LE(p.size, 30);
  }
}

TEST_F(ParticleSystemTest, AFiniteSystemStopsAndOnAutoRemoveLeavesOnceItsParticlesAreGone) {
  ValueMap dictionary = smoke();
  // Emission ends after about 30 frames and the last particle dies one second later, near frame
  // 90. The checks at frames 40 and 110 fall on either side of that.
  dictionary["duration"] = Value(0.5);
  ParticleSystemQuad* system = ParticleSystemQuad::create(dictionary);
  ASSERT_NE(system, nullptr);
  system->setAutoRemoveOnFinish(true);
  // Auto-remove takes the system out of the scene, and the test still reads and resets it
  // afterwards, so it needs a reference of its own.
  system->retain();
  scene->addChild(system, 0);
  frames(40);
  EXPECT_FALSE(system->isActive());
  const std::size_t left = system->getParticleCount();
  EXPECT_GT(left, 0u);
  EXPECT_EQ(system->getParent(), scene) << "its particles still live";
  frames(70);
  EXPECT_EQ(system->getParticleCount(), 0u);
  EXPECT_EQ(system->getParent(), nullptr);

  // Reset: emitting again from the start.
  system->resetSystem();
  EXPECT_TRUE(system->isActive());
  EXPECT_FLOAT_EQ(system->getElapsed(), 0);
  system->release();
}

TEST_F(ParticleSystemTest, StoppingEndsTheEmissionAndTheSameDictionaryGivesTheSameParticles) {
  ValueMap dictionary = smoke();
  // The variances bring random values into play; without them equal positions would prove nothing
  // about the random sequence.
  dictionary["angleVariance"] = Value(45.0);
  dictionary["speedVariance"] = Value(20.0);
  ParticleSystemQuad* first = ParticleSystemQuad::create(dictionary);
  ParticleSystemQuad* second = ParticleSystemQuad::create(dictionary);
  scene->addChild(first, 0);
  scene->addChild(second, 0);
  frames(20);
  // Fatal, because the loop below indexes both lists by the first one's count.
  ASSERT_EQ(first->getParticleCount(), second->getParticleCount());
  for (std::size_t i = 0; i < first->getParticleCount(); ++i)
    EXPECT_EQ(first->getParticles()[i].position, second->getParticles()[i].position) << i;
  first->stopSystem();
  const std::size_t before = first->getParticleCount();
  frames(10);
  // After 30 frames no particle has reached its one second yet, so this shows that none is added;
  // the next 60 frames outlast them all.
  EXPECT_LE(first->getParticleCount(), before);
  frames(60);
  EXPECT_EQ(first->getParticleCount(), 0u);
  EXPECT_EQ(first->getParent(), scene) << "not removed without auto-remove";
}

TEST_F(ParticleSystemTest, ARadiusSystemTurnsItsParticlesAroundTheEmitter) {
  ValueMap dictionary = smoke();
  dictionary["emitterType"] = Value(1);
  dictionary["maxRadius"] = Value(100.0);
  dictionary["minRadius"] = Value(0.0);
  dictionary["rotatePerSecond"] = Value(90.0);
  ParticleSystemQuad* system = ParticleSystemQuad::create(dictionary);
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->getEmitterMode(), ParticleSystem::Mode::RADIUS);
  scene->addChild(system, 0);
  // About 0.117 seconds, just past the 0.1 second between two emissions, so a first particle
  // exists.
  frames(7);
  ASSERT_GT(system->getParticleCount(), 0u);
  const ParticleSystem::Particle& p = system->getParticles().front();
  EXPECT_LT(p.radius, 100);
  // The radius shrinks from 100 to 0 over the one-second life. Even a particle as old as the whole
  // run would still be at about 88.
  EXPECT_GT(p.radius, 80);
  // The distance from the emitter must equal the radius, whatever angle the turning has reached.
  EXPECT_NEAR(std::hypot(p.position.x, p.position.y), p.radius, 1e-3);
}

TEST_F(ParticleSystemTest, AQuadShowsAFramesPartOfItsTexture) {
  ParticleSystemQuad* system = ParticleSystemQuad::create(smoke());
  ASSERT_NE(system, nullptr);
  auto* texture = new Texture2D();
  SpriteFrame* frame = SpriteFrame::create(texture, Rect(4, 0, 4, 4));
  // Gives up the reference that came with new; from here on the texture is reached through the
  // frame.
  texture->release();
  system->setDisplayFrame(frame);
  EXPECT_EQ(system->getTexture(), frame->getTexture());
  EXPECT_EQ(system->getTextureRect(), Rect(4, 0, 4, 4));
  system->setDisplayFrame(nullptr);
  EXPECT_EQ(system->getTexture(), frame->getTexture()) << "a null frame changes nothing";
}

}  // namespace
