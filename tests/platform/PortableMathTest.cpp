// The battle's own arc tangent and turns: within a float's step of the
// maths library over the whole circle, and the library's answers at the
// zeros, the infinities and NaN.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/PortableMath.h"

namespace plat {
namespace {

TEST(PortableMathTest, ArcTangentFollowsTheLibraryEverywhere) {
  // Steps of 0.18 degrees from -648 to 648 degrees, so each quadrant and both sides of the jump at
  // 180 degrees are met more than once.
  for (int i = -3600; i <= 3600; ++i) {
    const float a = static_cast<float>(i) * 0.001f * 3.14159265f;
    // The angle does not depend on the length of the vector, so small and large inputs must give
    // equally close results.
    for (float len : {1e-3f, 1.0f, 37.5f, 1e6f}) {
      const float y = len * std::sin(a);
      const float x = len * std::cos(a);
      // Taken from the already rounded y and x, not from a, so rounding in the sine and cosine is
      // not counted as an error of the arc tangent.
      const float expected = std::atan2(y, x);
      EXPECT_NEAR(atan2Portable(y, x), expected, 2 * std::numeric_limits<float>::epsilon()) << y << "," << x;
    }
  }
  const float inf = std::numeric_limits<float>::infinity();
  const float cases[][2] = {{0.0f, 1.0f},  {-0.0f, 1.0f}, {0.0f, -1.0f}, {-0.0f, -1.0f}, {0.0f, 0.0f},
                            {-0.0f, 0.0f}, {0.0f, -0.0f}, {-0.0f, -0.0f}, {1.0f, 0.0f},  {-1.0f, -0.0f},
                            {inf, inf},    {-inf, inf},   {inf, -inf},   {2.0f, inf},   {2.0f, -inf},
                            {-2.0f, -inf}, {inf, 3.0f},   {-inf, -3.0f}};
  for (const auto& c : cases) {
    const float expected = std::atan2(c[0], c[1]);
    const float got = atan2Portable(c[0], c[1]);
    EXPECT_NEAR(got, expected, 1e-7f) << c[0] << "," << c[1];
    // Comparing values cannot tell -0 from 0, so the sign is checked apart: y = -0 with x = 1 must
    // give -0.
    EXPECT_EQ(std::signbit(got), std::signbit(expected)) << c[0] << "," << c[1];
  }
  EXPECT_TRUE(std::isnan(atan2Portable(std::nanf(""), 1.0f)));
}

TEST(PortableMathTest, TurnsFollowTheLibraryAndQuartersAreExact) {
  for (int i = -7200; i <= 7200; ++i) {
    const float degrees = static_cast<float>(i) * 0.37f;
    // Converted in double from the same float degrees, which keeps the reference more exact than
    // the tolerance.
    const double radians = static_cast<double>(degrees) * 3.14159265358979323846 / 180;
    float c = 0, s = 0;
    cosSinPortable(degrees, &c, &s);
    EXPECT_NEAR(c, std::cos(radians), 1e-7) << degrees;
    EXPECT_NEAR(s, std::sin(radians), 1e-7) << degrees;
  }
  const float quarters[][3] = {{0, 1, 0}, {90, 0, 1}, {180, -1, 0}, {270, 0, -1}, {-90, 0, -1}, {720, 1, 0}};
  for (const auto& q : quarters) {
    // 2 is no possible sine or cosine, so an output left unwritten fails the check.
    float c = 2, s = 2;
    cosSinPortable(q[0], &c, &s);
    EXPECT_EQ(c, q[1]) << q[0];
    EXPECT_EQ(s, q[2]) << q[0];
  }
  float c = 0, s = 0;
  cosSinPortable(std::numeric_limits<float>::infinity(), &c, &s);
  EXPECT_TRUE(std::isnan(c) && std::isnan(s));
}

}  // namespace
}  // namespace plat
