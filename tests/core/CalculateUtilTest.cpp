/*
 * Checks the rotation, angle, collision radius and random number helpers against fixed numbers.
 * Rotations are in degrees and normally lie from 0 up to but not including 360, while angles are
 * in radians and run the opposite way. The random generator keeps its state between calls, so the
 * order of the draws matters in its test.
 */
#include "core/CalculateUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zarn {
namespace {

constexpr float kPi = 3.14159265358979323846f;

TEST(CalculateUtilTest, NormalizeRotation) {
  struct Case {
    float in;
    float out;
  };
  // For example, -30 + 360 = 330 and 1085 - 3 * 360 = 5. The case -1e-6f is the delicate one:
  // adding 360 rounds to exactly 360 in float, which must come out as 0.
  const Case cases[] = {{-30, 330}, {720, 0},         {360, 0},
                        {0, 0},     {359.5f, 359.5f}, {-720, 0},
                        {1085, 5},  {-1e-6f, 0},      {1e30f, std::fmod(1e30f, 360.0f)},
                        {-360, 0},  {370.5f, 10.5f}};
  for (const Case& c : cases) {
    const float r = CalculateUtil::NormalizeRotation(c.in);
    EXPECT_NEAR(r, c.out, 1e-3f) << c.in;
    // The tolerance above could hide a result just outside the range, so both ends are checked
    // exactly.
    EXPECT_GE(r, 0.0f);
    EXPECT_LT(r, 360.0f);
  }
  // Infinity and NaN have no remainder, and they give 0 instead of spreading NaN to the caller.
  EXPECT_EQ(CalculateUtil::NormalizeRotation(std::numeric_limits<float>::infinity()), 0.0f);
  EXPECT_EQ(CalculateUtil::NormalizeRotation(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST(CalculateUtilTest, GetNextRotation) {
  struct Case {
    float current, target, step, expected;
  };
  // From 350 to 10 is 20 forward but 340 backward, so the step is added. From 0 to 180 both ways
  // are equal, so it is subtracted: 0 - 5 = -5, normalized to 355.
  const Case cases[] = {
      {350, 10, 5, 355},                                       // forward across 360 is shorter
      {10, 350, 5, 5},                                         // backward across 0
      {100, 102, 5, 102},                                      // snaps onto the target
      {100, 90, 5, 95},   {90, 100, 5, 95}, {0, 180, 5, 355},  // exactly opposite turns backward
      {5, 355, 5, 0},     {358, 2, 5, 3},                      // forward then normalized
      {400, 402, 5, 402},                                      // the snap is not normalized
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(CalculateUtil::GetNextRotation(c.current, c.target, c.step), c.expected)
        << c.current << " -> " << c.target;
  }
}

TEST(CalculateUtilTest, AnglesAndRotations) {
  // The sign flips between the two units: pi/2 is -90 degrees, normalized to 270.
  EXPECT_NEAR(CalculateUtil::AngleToRotation(kPi / 2), 270.0f, 1e-3f);
  EXPECT_NEAR(CalculateUtil::AngleToRotation(-kPi / 2), 90.0f, 1e-3f);
  float raw = 0;
  CalculateUtil::AngleToRotation(kPi / 2, raw);
  EXPECT_NEAR(raw, -90.0f, 1e-3f);  // not normalized
  EXPECT_NEAR(CalculateUtil::RotationToAngle(90.0f), -kPi / 2, 1e-6f);
  CalculateUtil::RotationToAngle(-180.0f, raw);
  EXPECT_NEAR(raw, kPi, 1e-6f);
}

TEST(CalculateUtilTest, GetCollisionRadius) {
  // The radius is half the diagonal after the width is capped at 100 and the height at 50. Here
  // 300 x 20 counts as 100 x 20, about 50.99, and below 60 x 80 counts as 60 x 50, about 39.05.
  EXPECT_FLOAT_EQ(CalculateUtil::GetCollisionRadius(plat::Size(300, 20)),
                  0.5f * std::sqrt(100.f * 100 + 20 * 20));
  EXPECT_FLOAT_EQ(CalculateUtil::GetCollisionRadius(plat::Size(60, 80)),
                  0.5f * std::sqrt(60.f * 60 + 50 * 50));
  EXPECT_FLOAT_EQ(CalculateUtil::GetCollisionRadius(plat::Size(0, 0)), 0.0f);
}

TEST(CalculateUtilTest, RandomStaysInRangeAndASeedReproducesItsSequence) {
  float first[5];
  // A draw under another seed comes first, so seed 77 has to replace existing state and not just
  // start a fresh generator.
  CalculateUtil::Random(0, 1, 1234);
  first[0] = CalculateUtil::Random(10, 20, 77);
  for (int i = 1; i < 5; ++i) first[i] = CalculateUtil::Random(10, 20);
  // Seeding again must replay the first value and also the four unseeded draws that follow it.
  EXPECT_FLOAT_EQ(CalculateUtil::Random(10, 20, 77), first[0]);
  for (int i = 1; i < 5; ++i) EXPECT_FLOAT_EQ(CalculateUtil::Random(10, 20), first[i]);
  for (int i = 0; i < 10000; ++i) {
    const float r = CalculateUtil::Random(-1, 1);
    ASSERT_GE(r, -1.0f);
    ASSERT_LT(r, 1.0f);
  }
  // The narrowest float range still keeps the top out.
  const float low = 1.0f;
  const float high = std::nextafter(1.0f, 2.0f);
  // No float lies between low and high, so a draw that rounded up would land on the excluded top.
  for (int i = 0; i < 1000; ++i) ASSERT_LT(CalculateUtil::Random(low, high), high);
  // An empty range gives its single bound, the one case where the top is returned.
  EXPECT_EQ(CalculateUtil::Random(3, 3), 3.0f);
  CalculateUtil::ResetRandomSeed();
}

}  // namespace
}  // namespace zarn
