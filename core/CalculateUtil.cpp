#include "core/CalculateUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>

namespace zarn {
namespace {
constexpr float kPi = 3.14159265358979323846f;
}

float CalculateUtil::NormalizeRotation(float r) {
  if (!std::isfinite(r)) return 0.0f;
  // Most rotations are in range already: fmod would give them back as they are.
  if (r >= 0.0f && r < 360.0f) return r;
  // fmod instead of repeated steps: a huge value would never get there.
  r = std::fmod(r, 360.0f);
  if (r < 0.0f) r += 360.0f;
  // A tiny negative value plus 360 rounds up to 360.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

float CalculateUtil::AngleToRotation(float radians) { return NormalizeRotation(radians / kPi * -180.0f); }

void CalculateUtil::AngleToRotation(float radians, float& out) { out = radians / kPi * -180.0f; }

float CalculateUtil::RotationToAngle(float degrees) { return degrees / -180.0f * kPi; }

void CalculateUtil::RotationToAngle(float degrees, float& out) { out = degrees / -180.0f * kPi; }

float CalculateUtil::GetNextRotation(float current, float target, float step) {
  const float d = std::fabs(current - target);
  if (d < step) return target;
  const float forward = current + step;
  const float f = std::fabs(forward - target);
  if ((d > 180.0f && f > d) || (d < 180.0f && f < d)) return NormalizeRotation(forward);
  return NormalizeRotation(current - step);
}

float CalculateUtil::GetCollisionRadius(const plat::Size& size) {
  const float w = std::min(size.width, 100.0f);
  const float h = std::min(size.height, 50.0f);
  return 0.5f * std::sqrt(w * w + h * h);
}

void CalculateUtil::ResetRandomSeed() { srand48(static_cast<long>(std::time(nullptr))); }

float CalculateUtil::Random(float low, float high, unsigned seed) {
  if (seed != 0) srand48(static_cast<long>(seed));
  const double r = static_cast<double>(lrand48()) / 2147483648.0;
  float result = static_cast<float>(low + (static_cast<double>(high) - low) * r);
  // In float the top of the range can round onto high itself.
  if (high > low && result >= high) result = std::nextafter(high, low);
  return result;
}

int CalculateUtil::RandomInt(int low, int high) {
  if (high <= low) return low;
  const long long span = static_cast<long long>(high) - low;
  // lrand48 gives 31 bits: scaling keeps every value of the span reachable.
  const long long draw = (static_cast<long long>(lrand48()) * span) >> 31;
  return static_cast<int>(low + draw);
}

void CalculateUtil::SetRandomSeed(long seed) { srand48(seed); }

}  // namespace zarn
