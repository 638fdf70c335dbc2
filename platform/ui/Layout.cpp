/*
 * Holds a panel's background and layout settings, with a retained sprite for the picture. The
 * colours, the opacity and the layout type are stored here and not acted on, while a picture name
 * is loaded into the sprite at once.
 */
#include "platform/ui/Layout.h"

#include "platform/Sprite.h"

namespace plat {
namespace ui {

Layout* Layout::create() { return createAndInit<Layout>(); }

Layout::Layout() = default;

Layout::~Layout() {
  if (m_bgImage) m_bgImage->release();
}

bool Layout::init() {
  if (!Widget::init()) return false;
  setAnchorPoint(Vec2(0, 0));
  m_ignoreSize = false;
  m_bgImage = Sprite::create();
  m_bgImage->retain();
  return true;
}

void Layout::setBackGroundColor(const Color3B& color) {
  m_bgColor = color;
  // A type chosen earlier stays: under GRADIENT, this call replaces the start colour and leaves
  // the end colour alone.
  if (m_colorType == BackGroundColorType::NONE) m_colorType = BackGroundColorType::SOLID;
}

void Layout::setBackGroundColor(const Color3B& start, const Color3B& end) {
  m_bgColor = start;
  m_bgEndColor = end;
  if (m_colorType == BackGroundColorType::NONE) m_colorType = BackGroundColorType::GRADIENT;
}

void Layout::setBackGroundImage(const std::string& name, TextureResType type) {
  m_bgImageFile = name;
  m_bgImageType = type;
  loadIntoSprite(m_bgImage, name, type);
}

Node* Layout::getVirtualRenderer() { return m_bgImage; }

Widget* Layout::createCloneInstance() const { return Layout::create(); }

void Layout::copySpecialProperties(const Widget* model) {
  auto* layout = dynamic_cast<const Layout*>(model);
  if (!layout) return;
  m_colorType = layout->m_colorType;
  m_bgColor = layout->m_bgColor;
  m_bgEndColor = layout->m_bgEndColor;
  m_bgOpacity = layout->m_bgOpacity;
  m_bgScale9 = layout->m_bgScale9;
  // A fresh clone has no picture yet, so an empty name needs no load.
  if (!layout->m_bgImageFile.empty()) setBackGroundImage(layout->m_bgImageFile, layout->m_bgImageType);
  // Goes through the virtual setter, so a subclass that overrides it can react to the copied
  // value.
  setClippingEnabled(layout->m_clipping);
  m_layoutType = layout->m_layoutType;
}

}  // namespace ui
}  // namespace plat
