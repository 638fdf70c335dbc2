/*
 * Implements the larger pieces of the affine maths: composing and inverting transforms, and boxing
 * a transformed rectangle.
 */
#include "platform/Geometry.h"

#include <algorithm>
#include <cmath>

namespace plat {

float Vec2::length() const { return std::sqrt(x * x + y * y); }

AffineTransform AffineTransform::concat(const AffineTransform& o) const {
  AffineTransform r;
  r.a = a * o.a + c * o.b;
  r.b = b * o.a + d * o.b;
  r.c = a * o.c + c * o.d;
  r.d = b * o.c + d * o.d;
  // The other translation passes through this linear part first: scale 2 with tx 5, applied after
  // a shift of 3, gives 2*3 + 5 = 11.
  r.tx = a * o.tx + c * o.ty + tx;
  r.ty = b * o.tx + d * o.ty + ty;
  return r;
}

AffineTransform AffineTransform::invert() const {
  float det = a * d - b * c;
  // Exactly zero is the one value treated as singular; the caller gets identity, not a division by
  // zero.
  if (det == 0) return identity();
  float inv = 1.0f / det;
  AffineTransform r;
  r.a = d * inv;
  r.b = -b * inv;
  r.c = -c * inv;
  r.d = a * inv;
  r.tx = (c * ty - d * tx) * inv;
  r.ty = (b * tx - a * ty) * inv;
  return r;
}

Rect AffineTransform::applyToRect(const Rect& rect) const {
  // Rotation or a negative scale can make any corner the extreme one, so all four are mapped.
  Vec2 corners[4] = {apply({rect.getMinX(), rect.getMinY()}), apply({rect.getMaxX(), rect.getMinY()}),
                     apply({rect.getMinX(), rect.getMaxY()}), apply({rect.getMaxX(), rect.getMaxY()})};
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Vec2& p : corners) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace plat
