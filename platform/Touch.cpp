/*
 * Tracks a finger's start, previous and current points, and gives them with y flipped for callers
 * that count down from the top.
 */
#include "platform/Touch.h"

#include "platform/Director.h"

namespace plat {
namespace {

// With a design height of 320, a y of 300 becomes 20.
Vec2 toView(const Vec2& p) { return Vec2(p.x, Director::getInstance()->getWinSize().height - p.y); }

}  // namespace

Vec2 Touch::getLocationInView() const { return toView(m_point); }
Vec2 Touch::getPreviousLocationInView() const { return toView(m_previous); }
Vec2 Touch::getStartLocationInView() const { return toView(m_start); }

void Touch::setTouchInfo(int id, const Vec2& point) {
  m_id = id;
  if (!m_started) {
    m_started = true;
    m_start = m_previous = m_point = point;
    return;
  }
  // Must come before the overwrite, or getDelta would give zero.
  m_previous = m_point;
  m_point = point;
}

}  // namespace plat
