/*
 * Fits a design area into a frame and reports the scales and the visible part. Changes to the
 * frame size or the design resolution are stored and then passed to applyPolicy(), which
 * recomputes the effective design size and both scales. The visible size and origin are derived
 * from those results on request.
 */
#include "platform/GLView.h"

#include <algorithm>

#include "platform/Log.h"

namespace plat {
namespace {

// One set of attributes shared by all views, not tied to any instance.
GLContextAttrs g_contextAttrs;

// A window with no size given gets a phone-like portrait frame.
constexpr float kDefaultFrameWidth = 480;
constexpr float kDefaultFrameHeight = 852;

}  // namespace

GLView* GLView::createWithRect(const std::string& viewName, const Rect& rect, float frameZoomFactor) {
  return createAndInit<GLView>(viewName, rect, frameZoomFactor);
}

GLView* GLView::create(const std::string& viewName) {
  return createWithRect(viewName, Rect(0, 0, kDefaultFrameWidth, kDefaultFrameHeight), 1.0f);
}

bool GLView::init(const std::string& viewName, const Rect& rect, float frameZoomFactor) {
  if (rect.size.width <= 0 || rect.size.height <= 0 || frameZoomFactor <= 0) {
    logTag("plat", "[GLView] refused frame %gx%g zoom %g", rect.size.width, rect.size.height,
           frameZoomFactor);
    return false;
  }
  m_viewName = viewName;
  m_zoom = frameZoomFactor;
  // The zoom is multiplied in here once: a 480x852 rect at zoom 0.5 gives a 240x426 frame. Later
  // setFrameSize() calls take their size as final.
  setFrameSize(rect.size.width * frameZoomFactor, rect.size.height * frameZoomFactor);
  return true;
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) { g_contextAttrs = attrs; }

GLContextAttrs GLView::getGLContextAttrs() { return g_contextAttrs; }

void GLView::setFrameSize(float width, float height) {
  m_frameSize = Size(width, height);
  // Until a design resolution is set, the design follows the frame, so the scales stay at 1.
  if (!m_hasDesign) m_requestedDesign = m_frameSize;
  applyPolicy();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
  if (width <= 0 || height <= 0) {
    logTag("plat", "[GLView] refused design resolution %gx%g", width, height);
    return;
  }
  m_requestedDesign = Size(width, height);
  m_policy = policy;
  m_hasDesign = true;
  applyPolicy();
}

void GLView::applyPolicy() {
  // Starts again from the requested size, because the FIXED_* cases overwrite one side. Reusing
  // the adjusted size would carry one frame's shape into the next.
  m_designSize = m_requestedDesign;
  if (m_frameSize.width <= 0 || m_frameSize.height <= 0 || m_designSize.width <= 0 ||
      m_designSize.height <= 0) {
    // Avoids dividing by zero here and keeps the scales usable as divisors in getVisibleSize().
    m_scaleX = m_scaleY = 1;
    return;
  }
  float sx = m_frameSize.width / m_designSize.width;
  float sy = m_frameSize.height / m_designSize.height;
  // For a 640x960 design in a 480x852 frame, sx is 0.75 and sy 0.8875. NO_BORDER uses 0.8875 and
  // SHOW_ALL 0.75; FIXED_HEIGHT makes the width about 541, and FIXED_WIDTH makes the height 1136.
  switch (m_policy) {
    case ResolutionPolicy::EXACT_FIT:
      break;
    case ResolutionPolicy::NO_BORDER:
      sx = sy = std::max(sx, sy);
      break;
    case ResolutionPolicy::SHOW_ALL:
      sx = sy = std::min(sx, sy);
      break;
    case ResolutionPolicy::FIXED_HEIGHT:
      sx = sy;
      m_designSize.width = m_frameSize.width / sx;
      break;
    case ResolutionPolicy::FIXED_WIDTH:
      sy = sx;
      m_designSize.height = m_frameSize.height / sy;
      break;
  }
  m_scaleX = sx;
  m_scaleY = sy;
}

Size GLView::getVisibleSize() const {
  if (m_policy == ResolutionPolicy::NO_BORDER)
    return Size(m_frameSize.width / m_scaleX, m_frameSize.height / m_scaleY);
  return m_designSize;
}

Vec2 GLView::getVisibleOrigin() const {
  if (m_policy == ResolutionPolicy::NO_BORDER) {
    Size visible = getVisibleSize();
    // Centres the visible part. In that example NO_BORDER shows about 541 of 640 units across, so
    // the origin is near (49.6, 0).
    return Vec2((m_designSize.width - visible.width) / 2, (m_designSize.height - visible.height) / 2);
  }
  return Vec2();
}

}  // namespace plat
