/*
 * Keeps a progress value and the picture it applies to, in a retained sprite made by init. Loading
 * a picture passes its size on to the widget, and the filled width is worked out on request from
 * that width and the percent, so a new percent touches no sprite.
 */
#include "platform/ui/LoadingBar.h"

#include <algorithm>
#include <cmath>

#include "platform/Sprite.h"

namespace plat {
namespace ui {

LoadingBar* LoadingBar::create() { return createAndInit<LoadingBar>(); }

LoadingBar* LoadingBar::create(const std::string& name, TextureResType type, float percent) {
  return createAndInit<LoadingBar>(name, type, percent);
}

LoadingBar::LoadingBar() = default;

LoadingBar::~LoadingBar() {
  if (m_sprite) m_sprite->release();
}

bool LoadingBar::init() {
  if (!Widget::init()) return false;
  m_sprite = Sprite::create();
  m_sprite->retain();
  // Set before a texture is loaded, so that the bar's size can follow the picture.
  m_ignoreSize = true;
  return true;
}

bool LoadingBar::init(const std::string& name, TextureResType type, float percent) {
  if (!init()) return false;
  loadTexture(name, type);
  setPercent(percent);
  return true;
}

void LoadingBar::loadTexture(const std::string& name, TextureResType type) {
  m_file = name;
  m_type = type;
  loadIntoSprite(m_sprite, name, type);
  updateSizeFromRenderer(m_sprite->getContentSize());
}

void LoadingBar::setPercent(float percent) {
  // NaN would pass both limits.
  if (std::isnan(percent)) percent = 0;
  // Out-of-range values go to the nearest end: 150 becomes 100 and -5 becomes 0.
  m_percent = std::min(100.0f, std::max(0.0f, percent));
}

Node* LoadingBar::getVirtualRenderer() { return m_sprite; }

Size LoadingBar::getVirtualRendererSize() const { return m_sprite->getContentSize(); }

Widget* LoadingBar::createCloneInstance() const { return LoadingBar::create(); }

void LoadingBar::copySpecialProperties(const Widget* model) {
  auto* bar = dynamic_cast<const LoadingBar*>(model);
  if (!bar) return;
  loadTexture(bar->m_file, bar->m_type);
  // Copied directly, since setPercent has already limited the model's value.
  m_percent = bar->m_percent;
  m_direction = bar->m_direction;
  m_scale9 = bar->m_scale9;
}

}  // namespace ui
}  // namespace plat
