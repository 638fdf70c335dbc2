// Points, sizes, rectangles, colours and the 2D affine transform.
#pragma once

#include <cstdint>

namespace plat {

struct Vec2 {
  float x = 0;
  float y = 0;
  Vec2() = default;
  Vec2(float ax, float ay) : x(ax), y(ay) {}
  Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
  Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
  Vec2 operator*(float s) const { return {x * s, y * s}; }
  // Exact float comparison with no tolerance, so results of different calculations may differ by
  // rounding alone.
  bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
  bool operator!=(const Vec2& o) const { return !(*this == o); }
  float length() const;
  float distance(const Vec2& o) const { return (*this - o).length(); }
};

struct Size {
  float width = 0;
  float height = 0;
  Size() = default;
  Size(float w, float h) : width(w), height(h) {}
  bool operator==(const Size& o) const { return width == o.width && height == o.height; }
  bool operator!=(const Size& o) const { return !(*this == o); }
};

// Sizes are stored as given. A negative width or height puts the maximum below the minimum, and
// containsPoint is then false for every point.
struct Rect {
  Vec2 origin;
  Size size;
  Rect() = default;
  Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  float getMinX() const { return origin.x; }
  float getMaxX() const { return origin.x + size.width; }
  float getMinY() const { return origin.y; }
  float getMaxY() const { return origin.y + size.height; }
  // All four edges count as inside: a 10 by 10 rectangle at the origin contains (10, 10), so
  // neighbours share the points on their common edge.
  bool containsPoint(const Vec2& p) const {
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
  }
  // Looks for a gap on either axis and negates the result. Touching is enough: x ranges 0..10 and
  // 10..20 intersect because 10 < 10 is false.
  bool intersectsRect(const Rect& r) const {
    return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
             r.getMaxY() < getMinY());
  }
  bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
};

struct Color3B {
  uint8_t r = 255, g = 255, b = 255;
  Color3B() = default;
  Color3B(uint8_t ar, uint8_t ag, uint8_t ab) : r(ar), g(ag), b(ab) {}
  bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
  bool operator!=(const Color3B& o) const { return !(*this == o); }
};

struct Color4B {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  Color4B() = default;
  Color4B(uint8_t ar, uint8_t ag, uint8_t ab, uint8_t aa) : r(ar), g(ag), b(ab), a(aa) {}
  bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// Row-major 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
  // The defaults form the identity, which is what the empty braces in identity() rely on.
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  static AffineTransform identity() { return {}; }
  Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // this after other: apply(other) then this.
  AffineTransform concat(const AffineTransform& other) const;
  // Returns identity when the transform has no inverse, so check for a collapsed axis before
  // relying on a round trip.
  AffineTransform invert() const;
  // Gives the upright bounding box, not the rotated shape: a unit square turned by 45 degrees
  // yields sides of about 1.41.
  Rect applyToRect(const Rect& r) const;
};

}  // namespace plat
