#include "platform/PortableMath.h"

#include <cmath>
#include <limits>

namespace plat {

namespace {

constexpr double kPi = 3.14159265358979323846;

// atan(v) for |v| <= 0.21: the series to v^23, far below a float's step.
double atanSeries(double v) {
  const double v2 = v * v;
  double sum = 0;
  for (int k = 11; k >= 0; --k) sum = 1.0 / (2 * k + 1) - v2 * sum;
  return v * sum;
}

// atan(t) for 0 <= t <= 1: past tan(pi/8) it turns by pi/4 first, then
// halves the angle once so the series is short.
double atanUnit(double t) {
  double base = 0;
  if (t > 0.41421356237309503) {
    base = kPi / 4;
    t = (t - 1) / (t + 1);
  }
  const double half = t / (1 + std::sqrt(1 + t * t));
  return base + 2 * atanSeries(half);
}

}  // namespace

float atan2Portable(float y, float x) {
  if (std::isnan(x) || std::isnan(y)) return x + y;
  double a;
  if (std::isinf(x) || std::isinf(y)) {
    if (std::isinf(x) && std::isinf(y))
      a = x > 0 ? kPi / 4 : 3 * kPi / 4;
    else if (std::isinf(x))
      a = x > 0 ? 0 : kPi;
    else
      a = kPi / 2;
  } else if (y == 0) {
    a = std::signbit(x) ? kPi : 0;
  } else if (x == 0) {
    a = kPi / 2;
  } else {
    const double ax = std::fabs(static_cast<double>(x));
    const double ay = std::fabs(static_cast<double>(y));
    a = ay > ax ? kPi / 2 - atanUnit(ax / ay) : atanUnit(ay / ax);
    if (x < 0) a = kPi - a;
  }
  return static_cast<float>(std::signbit(y) ? -a : a);
}

void cosSinPortable(float degrees, float* c, float* s) {
  if (!std::isfinite(degrees)) {
    *c = *s = std::numeric_limits<float>::quiet_NaN();
    return;
  }
  // fmod is exact, and a float's degrees fit a double's sums exactly: the
  // turn to the nearest quarter leaves |r| <= 45 degrees.
  double d = std::fmod(static_cast<double>(degrees), 360.0);
  if (d < 0) d += 360;
  const int quarter = static_cast<int>(std::floor((d + 45) / 90));
  const double x = (d - 90.0 * quarter) * (kPi / 180);
  const double x2 = x * x;
  // Taylor series to x^19 and x^18: |x| <= pi/4 leaves them below 1e-17.
  double sn = 0;
  double cs = 0;
  for (int k = 9; k >= 1; --k) {
    sn = 1 - x2 * sn / ((2 * k) * (2 * k + 1));
    cs = 1 - x2 * cs / ((2 * k - 1) * (2 * k));
  }
  sn *= x;
  double rc;
  double rs;
  switch (quarter % 4) {
    case 1:
      rc = -sn, rs = cs;
      break;
    case 2:
      rc = -cs, rs = -sn;
      break;
    case 3:
      rc = sn, rs = -cs;
      break;
    default:
      rc = cs, rs = sn;
  }
  *c = static_cast<float>(rc);
  *s = static_cast<float>(rs);
}

}  // namespace plat
