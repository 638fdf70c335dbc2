/*
 * Shows one picture through a retained sprite that init creates, so init must succeed before a
 * texture is loaded or the renderer size is asked for. loadTexture records the name, fills the
 * sprite and passes its size on to the widget.
 */
#include "platform/ui/ImageView.h"

#include "platform/Sprite.h"

namespace plat {
namespace ui {

ImageView* ImageView::create() { return createAndInit<ImageView>(); }

ImageView* ImageView::create(const std::string& name, TextureResType type) {
  return createAndInit<ImageView>(name, type);
}

ImageView::ImageView() = default;

ImageView::~ImageView() {
  if (m_sprite) m_sprite->release();
}

bool ImageView::init() {
  if (!Widget::init()) return false;
  m_sprite = Sprite::create();
  m_sprite->retain();
  // Set before the first loadTexture, so that the view's size can follow the picture.
  m_ignoreSize = true;
  return true;
}

bool ImageView::init(const std::string& name, TextureResType type) {
  if (!init()) return false;
  loadTexture(name, type);
  return true;
}

void ImageView::loadTexture(const std::string& name, TextureResType type) {
  m_file = name;
  m_type = type;
  loadIntoSprite(m_sprite, name, type);
  updateSizeFromRenderer(m_sprite->getContentSize());
}

Node* ImageView::getVirtualRenderer() { return m_sprite; }

Size ImageView::getVirtualRendererSize() const { return m_sprite->getContentSize(); }

void ImageView::onSizeChanged() {
  // Keeps the picture centred: a view of 100 by 40 puts the sprite at (50, 20).
  m_sprite->setPosition(getContentSize().width / 2, getContentSize().height / 2);
}

Widget* ImageView::createCloneInstance() const { return ImageView::create(); }

void ImageView::copySpecialProperties(const Widget* model) {
  auto* view = dynamic_cast<const ImageView*>(model);
  if (!view) return;
  m_scale9 = view->m_scale9;
  m_capInsets = view->m_capInsets;
  // Loads by name into this view's own sprite; the two views never share one.
  loadTexture(view->m_file, view->m_type);
}

}  // namespace ui
}  // namespace plat
