// Primitives drawn in the node's space. Nothing is rasterised: the node keeps
// what it was asked to draw, in order, for the game and tests to read back.
#pragma once

#include <vector>

#include "platform/Node.h"

namespace plat {

// Colour with float channels in [0, 1].
struct Color4F {
  float r = 1, g = 1, b = 1, a = 1;
  Color4F() = default;
  Color4F(float ar, float ag, float ab, float aa) : r(ar), g(ag), b(ab), a(aa) {}
  bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

class DrawNode : public Node {
public:
  struct Segment {
    Vec2 from;
    Vec2 to;
    float radius = 0;
    Color4F color;
  };
  struct Dot {
    Vec2 position;
    float radius = 0;
    Color4F color;
  };

  static DrawNode* create();

  // A segment of the given half-width; a radius below 0 counts as 0.
  void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
  // A hairline: a segment of radius 0.
  void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
  void drawDot(const Vec2& position, float radius, const Color4F& color);
  void clear();

  const std::vector<Segment>& getSegments() const { return m_segments; }
  const std::vector<Dot>& getDots() const { return m_dots; }

private:
  std::vector<Segment> m_segments;
  std::vector<Dot> m_dots;
};

}  // namespace plat
