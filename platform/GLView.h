// The window stand-in: a frame size in pixels, the design resolution the game
// lays out in, and how one is fitted into the other. Nothing is drawn.
#pragma once

#include <string>

#include "platform/Geometry.h"
#include "platform/Ref.h"

namespace plat {

// Bits per channel the GL context is asked for; kept as given.
struct GLContextAttrs {
  int redBits = 8;
  int greenBits = 8;
  int blueBits = 8;
  int alphaBits = 8;
  int depthBits = 24;
  int stencilBits = 8;
};

enum class ResolutionPolicy {
  EXACT_FIT,     // the whole design area shown, stretched separately in x and y
  NO_BORDER,     // one scale filling the frame; part of the design area is cut off
  SHOW_ALL,      // one scale showing the whole design area; borders left over
  FIXED_HEIGHT,  // design height kept, width follows the frame's shape
  FIXED_WIDTH,   // design width kept, height follows the frame's shape
};

class GLView : public Ref {
public:
  // A frame of the rect's size times zoom; null for an empty rect.
  static GLView* createWithRect(const std::string& viewName, const Rect& rect, float frameZoomFactor = 1.0f);
  static GLView* create(const std::string& viewName);
  bool init(const std::string& viewName, const Rect& rect, float frameZoomFactor);

  static void setGLContextAttrs(const GLContextAttrs& attrs);
  static GLContextAttrs getGLContextAttrs();

  void setFrameSize(float width, float height);
  const Size& getFrameSize() const { return m_frameSize; }
  float getFrameZoomFactor() const { return m_zoom; }
  void setViewName(const std::string& name) { m_viewName = name; }
  const std::string& getViewName() const { return m_viewName; }

  // Ignored (logged) for a non-positive size.
  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  // The design size after the policy (FIXED_* change one side).
  const Size& getDesignResolutionSize() const { return m_designSize; }
  ResolutionPolicy getResolutionPolicy() const { return m_policy; }
  // The part of the design area that shows in the frame, and where it starts.
  Size getVisibleSize() const;
  Vec2 getVisibleOrigin() const;
  float getScaleX() const { return m_scaleX; }
  float getScaleY() const { return m_scaleY; }

private:
  void applyPolicy();

  std::string m_viewName;
  Size m_frameSize;
  float m_zoom = 1;
  Size m_requestedDesign;
  Size m_designSize;
  ResolutionPolicy m_policy = ResolutionPolicy::EXACT_FIT;
  bool m_hasDesign = false;
  float m_scaleX = 1;
  float m_scaleY = 1;
};

}  // namespace plat
