// The battle constants: defaults, the sample file, partial files and the
// target score.
#include <gtest/gtest.h>

#include <string>

#include "battle/FightConfig.h"
#include "core/ResManager.h"
#include "platform/FileUtils.h"
#include "support/TestWorld.h"

namespace zarn {
namespace {

class FightConfigTest : public test::WorldTest {
protected:
  FightConfigTest() : WorldTest(test::TestWorld::kResources) {}
  void writeConfig(const std::string& text) {
    // Must be written before init is called, which is when the file is read.
    ASSERT_TRUE(plat::FileUtils::getInstance()->writeStringToWritable("fight/fightConfig.xml", text));
  }
  FightConfig config;
};

TEST_F(FightConfigTest, TheSampleFileHoldsTheDefaults) {
  const FightConfig defaults;
  // Spoiled on purpose, so the checks pass only if init really reads these values and not because
  // the constructor set them.
  config.BULLET_SPEED = 1;
  config.inRange = {0, 0};
  config.init();
  EXPECT_FLOAT_EQ(config.BULLET_SPEED, 1000);
  EXPECT_FLOAT_EQ(config.FIGHT_DEFENSE_FIRST_MOVE_DIS, defaults.FIGHT_DEFENSE_FIRST_MOVE_DIS);
  EXPECT_FLOAT_EQ(config.MIN_SPEED_RATE, 0.25f);
  EXPECT_FLOAT_EQ(config.inRange.arg1, 1000);
  EXPECT_FLOAT_EQ(config.forward.arg2, 500);
}

TEST_F(FightConfigTest, APartialFileKeepsTheDefaultsOfWhatItLacks) {
  struct Case {
    const char* name;
    const char* text;
    float bulletSpeed;
    float recheck;
    float inRange1;
  };
  // An element that is present but lacks its value reads as 0, while a missing element leaves the
  // default. The weights behave alike: an inRange with only arg2 sets arg1 to 0.
  const Case cases[] = {
      {"element without value", "<c><DataConfig><BULLET_SPEED/></DataConfig></c>", 0, 5, 1000},
      {"element missing", "<c><DataConfig><RECHECK_TIME value=\"2\"/></DataConfig></c>", 1000, 2, 1000},
      {"no sections", "<c/>", 1000, 5, 1000},
      {"not xml", "<c><DataConfig>", 1000, 5, 1000},
      {"weights only", "<c><EvaluteConfig><inRange arg2=\"9\"/></EvaluteConfig></c>", 1000, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeConfig(c.text);
    // A new object per case, because init keeps what the file lacks and a reused one would carry
    // the 0 of the first case along.
    FightConfig fresh;
    fresh.init();
    EXPECT_FLOAT_EQ(fresh.BULLET_SPEED, c.bulletSpeed);
    EXPECT_FLOAT_EQ(fresh.RECHECK_TIME, c.recheck);
    EXPECT_FLOAT_EQ(fresh.inRange.arg1, c.inRange1);
  }
}

TEST_F(FightConfigTest, ScoresOfCandidates) {
  struct Case {
    SAttackTargetEstimate e;
    float score;
  };
  // The first two rows differ only in the first flag, and their scores by 1000, which is
  // inRange.arg1.
  const Case cases[] = {
      {{100, 400, true, false, false}, 2000},
      {{100, 400, false, false, false}, 1000},
      {{0, 0, true, true, true}, 2700},
      {{-50, 10, false, true, false}, 1640},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(config.evaluteNormal(c.e), c.score);
  // A flag's constant term is read and not used.
  config.inRange.arg2 = 12345;
  // The first case has that flag set, so a constant term that entered the score would change the
  // 2000.
  EXPECT_FLOAT_EQ(config.evaluteNormal(cases[0].e), 2000);
}

}  // namespace
}  // namespace zarn
