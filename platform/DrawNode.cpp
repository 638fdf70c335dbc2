/*
 * Records coloured segments and dots in two separate lists, in call order, until clear empties
 * both.
 */
#include "platform/DrawNode.h"

#include <algorithm>

namespace plat {

DrawNode* DrawNode::create() {
  auto* node = new DrawNode();
  node->init();
  node->autorelease();
  return node;
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
  // A negative radius is stored as 0.
  m_segments.push_back({from, to, std::max(radius, 0.0f), color});
}

// A line is a segment of radius 0, so both share one list.
void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) { drawSegment(from, to, 0, color); }

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color) {
  m_dots.push_back({position, std::max(radius, 0.0f), color});
}

void DrawNode::clear() {
  m_segments.clear();
  m_dots.clear();
}

}  // namespace plat
