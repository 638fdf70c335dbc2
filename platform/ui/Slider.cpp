/*
 * Turns touches on a bar into an integer percent and reports it to one listener. A touch point is
 * taken into the slider's own space, scaled by the content width to 0..max, stored and then
 * reported, while the percent setters store without reporting. Only the bar file is loaded into
 * the sprite; the progress and ball names are kept for the getters and for clones. The sprite
 * exists from init() on, so the loading and renderer methods need init() to have succeeded.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/Sprite.h"

namespace plat {
namespace ui {

Slider* Slider::create() { return createAndInit<Slider>(); }

Slider::Slider() = default;

Slider::~Slider() {
  // Still null when init() stopped at Widget::init().
  if (m_bar) m_bar->release();
}

bool Slider::init() {
  if (!Widget::init()) return false;
  m_bar = Sprite::create();
  m_bar->retain();
  m_ignoreSize = true;
  setTouchEnabled(true);
  return true;
}

void Slider::loadBarTexture(const std::string& name, TextureResType type) {
  m_barFile = name;
  m_barType = type;
  loadIntoSprite(m_bar, name, type);
  // Has to follow the load, since it passes on the content size the new texture gave the sprite.
  updateSizeFromRenderer(m_bar->getContentSize());
}

void Slider::loadProgressBarTexture(const std::string& name, TextureResType type) {
  m_progressFile = name;
  m_progressType = type;
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed,
                                  const std::string& disabled, TextureResType type) {
  m_ballFiles[0] = normal;
  m_ballFiles[1] = pressed;
  m_ballFiles[2] = disabled;
  m_ballType = type;
}

void Slider::setPercent(int percent) { m_percent = std::min(m_maxPercent, std::max(0, percent)); }

void Slider::setMaxPercent(int max) {
  m_maxPercent = std::max(1, max);
  // Lowering the maximum cuts the percent (80 with a new maximum of 50 becomes 50); raising it
  // leaves the number as it is, without rescaling.
  setPercent(m_percent);
}

int Slider::percentAt(const Vec2& worldPoint) const {
  float width = getContentSize().width;
  // Also keeps the division below from running on a zero width.
  if (width <= 0) return 0;
  float x = convertToNodeSpace(worldPoint).x;
  // Rounds to the nearest step: x 75 on a width of 200 with maximum 10 gives 3.75, so 4.
  int percent = static_cast<int>(std::lround(x / width * static_cast<float>(m_maxPercent)));
  return std::min(m_maxPercent, std::max(0, percent));
}

void Slider::fire(EventType type) {
  if (!m_callback) return;
  // Runs a copy, because the listener may call addEventListener() and so replace the function that
  // is still executing.
  auto callback = m_callback;
  callback(this, type);
}

bool Slider::onTouchBegan(Touch* touch, Event* event) {
  if (!Widget::onTouchBegan(touch, event)) return false;
  RefGuard self(this);
  fire(EventType::ON_SLIDEBALL_DOWN);
  setPercent(percentAt(touch->getLocation()));
  // Raised on every accepted press, even when the percent stays the same; moves report only a
  // difference.
  fire(EventType::ON_PERCENTAGE_CHANGED);
  return true;
}

void Slider::onTouchMoved(Touch* touch, Event* event) {
  RefGuard self(this);
  Widget::onTouchMoved(touch, event);
  int percent = percentAt(touch->getLocation());
  if (percent == m_percent) return;
  // Needs no limiting, as percentAt() already returns a value within 0..max.
  m_percent = percent;
  fire(EventType::ON_PERCENTAGE_CHANGED);
}

void Slider::onTouchEnded(Touch* touch, Event* event) {
  RefGuard self(this);
  Widget::onTouchEnded(touch, event);
  fire(EventType::ON_SLIDEBALL_UP);
}

void Slider::onTouchCancelled(Touch* touch, Event* event) {
  RefGuard self(this);
  Widget::onTouchCancelled(touch, event);
  fire(EventType::ON_SLIDEBALL_CANCEL);
}

Node* Slider::getVirtualRenderer() { return m_bar; }

Size Slider::getVirtualRendererSize() const { return m_bar->getContentSize(); }

Widget* Slider::createCloneInstance() const { return Slider::create(); }

void Slider::copySpecialProperties(const Widget* model) {
  auto* slider = dynamic_cast<const Slider*>(model);
  if (!slider) return;
  loadBarTexture(slider->m_barFile, slider->m_barType);
  loadProgressBarTexture(slider->m_progressFile, slider->m_progressType);
  loadSlidBallTextures(slider->m_ballFiles[0], slider->m_ballFiles[1], slider->m_ballFiles[2],
                       slider->m_ballType);
  // Assigned directly rather than through setPercent(), which would limit against this slider's
  // own maximum: 150 of 200 would become 100 on a new clone.
  m_maxPercent = slider->m_maxPercent;
  m_percent = slider->m_percent;
  m_callback = slider->m_callback;
}

}  // namespace ui
}  // namespace plat
