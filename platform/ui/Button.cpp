/*
 * Keeps three sprites and a title label and picks the sprite that stands for the button's current
 * state. The load methods store each picture's name and type beside its sprite; those names then
 * decide which sprite getCurrentRenderer() picks and let a clone load the same pictures. Changes
 * of state or zoom go through onStateChanged(), which sets the scales again, while onSizeChanged()
 * sets the positions. init() must succeed before other methods are used, since they dereference
 * the sprites and the label unchecked.
 */
#include "platform/ui/Button.h"

#include "platform/Label.h"
#include "platform/Sprite.h"

namespace plat {
namespace ui {

Button* Button::create() { return createAndInit<Button>(); }

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type) {
  return createAndInit<Button>(normal, pressed, disabled, type);
}

Button::Button() = default;

Button::~Button() {
  // Balances the retains made in init(). The pointers are still null if init() never got that far.
  for (Ref* r : {static_cast<Ref*>(m_normal), static_cast<Ref*>(m_pressed), static_cast<Ref*>(m_disabled),
                 static_cast<Ref*>(m_title)})
    if (r) r->release();
}

bool Button::init() {
  if (!Widget::init()) return false;
  m_normal = Sprite::create();
  m_pressed = Sprite::create();
  m_disabled = Sprite::create();
  m_title = Label::create();
  for (Ref* r : {static_cast<Ref*>(m_normal), static_cast<Ref*>(m_pressed), static_cast<Ref*>(m_disabled),
                 static_cast<Ref*>(m_title)})
    r->retain();
  m_ignoreSize = true;
  setTouchEnabled(true);
  return true;
}

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled,
                  TextureResType type) {
  // Creates the sprites that loadTextures() fills, so it has to come first.
  if (!init()) return false;
  loadTextures(normal, pressed, disabled, type);
  return true;
}

void Button::loadInto(Sprite* sprite, std::string& file, TextureResType& fileType, const std::string& name,
                      TextureResType type) {
  // The name is stored whatever the load gives, so the getters and clones still see it.
  file = name;
  fileType = type;
  loadIntoSprite(sprite, name, type);
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
  loadTextureNormal(normal, type);
  loadTexturePressed(pressed, type);
  loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) {
  loadInto(m_normal, m_normalFile, m_normalType, name, type);
  // Only the normal picture feeds the button's size; the pressed and disabled ones leave it alone.
  updateSizeFromRenderer(m_normal->getContentSize());
}

void Button::loadTexturePressed(const std::string& name, TextureResType type) {
  loadInto(m_pressed, m_pressedFile, m_pressedType, name, type);
  // A new name can change which sprite is current, so the zoom has to be applied again.
  onStateChanged();
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type) {
  loadInto(m_disabled, m_disabledFile, m_disabledType, name, type);
  onStateChanged();
}

Sprite* Button::getCurrentRenderer() const {
  // Brightness is tested first, so a disabled button never shows the pressed picture even while
  // highlighted. An empty name falls back to the normal sprite.
  if (!isBright()) return m_disabledFile.empty() ? m_normal : m_disabled;
  if (isHighlighted() && !m_pressedFile.empty()) return m_pressed;
  return m_normal;
}

Size Button::getVirtualRendererSize() const { return m_normal->getContentSize(); }

void Button::setPressedActionEnabled(bool enabled) {
  m_pressedAction = enabled;
  onStateChanged();
}

void Button::setZoomScale(float scale) {
  m_zoomScale = scale;
  onStateChanged();
}

void Button::onStateChanged() {
  float pressedScale = isBright() && isHighlighted() && m_pressedAction ? 1 + m_zoomScale : 1;
  // The current sprite may have just changed, so all three go back to 1 first; otherwise the one
  // shown before would keep its zoom. With a zoom scale of 0.1 the pressed sprite and the title
  // then get 1.1.
  for (Sprite* sprite : {m_normal, m_pressed, m_disabled}) sprite->setScale(1);
  getCurrentRenderer()->setScale(pressedScale);
  m_title->setScale(pressedScale);
}

void Button::onSizeChanged() {
  // The title sits in the middle.
  const Size& size = getContentSize();
  m_title->setPosition(size.width / 2, size.height / 2);
  // All three share one centre, so switching pictures does not shift the image. A size of 200 by
  // 80 puts them at 100, 40.
  for (Sprite* sprite : {m_normal, m_pressed, m_disabled})
    sprite->setPosition(size.width / 2, size.height / 2);
}

void Button::setTitleText(const std::string& text) { m_title->setString(text); }
const std::string& Button::getTitleText() const { return m_title->getString(); }

void Button::setTitleColor(const Color3B& color) {
  const Color4B& old = m_title->getTextColor();
  // The given colour has no alpha, so the title's present alpha is carried over.
  m_title->setTextColor(Color4B(color.r, color.g, color.b, old.a));
}

Color3B Button::getTitleColor() const {
  const Color4B& c = m_title->getTextColor();
  return Color3B(c.r, c.g, c.b);
}

void Button::setTitleFontSize(float size) { m_title->setSystemFontSize(size); }
float Button::getTitleFontSize() const { return m_title->getSystemFontSize(); }
void Button::setTitleFontName(const std::string& font) { m_title->setSystemFontName(font); }
const std::string& Button::getTitleFontName() const { return m_title->getSystemFontName(); }

// Gives a bare button; copySpecialProperties() brings over the pictures, settings and title.
Widget* Button::createCloneInstance() const { return Button::create(); }

void Button::copySpecialProperties(const Widget* model) {
  auto* button = dynamic_cast<const Button*>(model);
  // A model of another widget type changes nothing.
  if (!button) return;
  loadTextureNormal(button->m_normalFile, button->m_normalType);
  loadTexturePressed(button->m_pressedFile, button->m_pressedType);
  loadTextureDisabled(button->m_disabledFile, button->m_disabledType);
  m_scale9 = button->m_scale9;
  m_capInsets = button->m_capInsets;
  m_pressedAction = button->m_pressedAction;
  m_zoomScale = button->m_zoomScale;
  setTitleText(button->getTitleText());
  setTitleFontName(button->getTitleFontName());
  setTitleFontSize(button->getTitleFontSize());
  // Copied from label to label because getTitleColor() and setTitleColor() would leave the alpha
  // behind.
  m_title->setTextColor(button->m_title->getTextColor());
}

}  // namespace ui
}  // namespace plat
