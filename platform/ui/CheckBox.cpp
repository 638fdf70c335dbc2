/*
 * Flips a selected flag on each completed tap and reports the new state to one listener. Five
 * picture names are kept by slot in m_files; the background is the one loaded into a sprite, and
 * it also gives the widget its size. init() must run before any load, because it creates that
 * sprite.
 */
#include "platform/ui/CheckBox.h"

#include "platform/Sprite.h"

namespace plat {
namespace ui {

CheckBox* CheckBox::create() { return createAndInit<CheckBox>(); }

CheckBox* CheckBox::create(const std::string& background, const std::string& cross, TextureResType type) {
  return createAndInit<CheckBox>(background, cross, type);
}

CheckBox::CheckBox() = default;

CheckBox::~CheckBox() {
  // Null when init() failed before creating the sprite.
  if (m_background) m_background->release();
}

bool CheckBox::init() {
  if (!Widget::init()) return false;
  m_background = Sprite::create();
  m_background->retain();
  m_ignoreSize = true;
  setTouchEnabled(true);
  return true;
}

bool CheckBox::init(const std::string& background, const std::string& cross, TextureResType type) {
  if (!init()) return false;
  // The selected background and both disabled pictures start with empty names.
  loadTextures(background, "", cross, "", "", type);
  return true;
}

void CheckBox::loadTextures(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled, TextureResType type) {
  loadTextureBackGround(background, type);
  m_files[1] = backgroundSelected;
  m_files[2] = cross;
  m_files[3] = backgroundDisabled;
  m_files[4] = crossDisabled;
}

void CheckBox::loadTextureBackGround(const std::string& name, TextureResType type) {
  m_files[0] = name;
  m_type = type;
  loadIntoSprite(m_background, name, type);
  updateSizeFromRenderer(m_background->getContentSize());
}

void CheckBox::loadTextureFrontCross(const std::string& name, TextureResType type) {
  m_files[2] = name;
  m_type = type;
}

void CheckBox::releaseUpEvent() {
  // Keeps the box alive to the end of this method, even if a handler drops the last other
  // reference to it.
  RefGuard self(this);
  Widget::releaseUpEvent();
  // Flipped before the listener runs, so isSelected() agrees with the event it receives.
  m_selected = !m_selected;
  if (m_callback) {
    // Called through a copy, because the listener may replace m_callback while it is still
    // running.
    auto callback = m_callback;
    callback(this, m_selected ? EventType::SELECTED : EventType::UNSELECTED);
  }
}

Node* CheckBox::getVirtualRenderer() { return m_background; }

Size CheckBox::getVirtualRendererSize() const { return m_background->getContentSize(); }

Widget* CheckBox::createCloneInstance() const { return CheckBox::create(); }

void CheckBox::copySpecialProperties(const Widget* model) {
  auto* box = dynamic_cast<const CheckBox*>(model);
  if (!box) return;
  loadTextures(box->m_files[0], box->m_files[1], box->m_files[2], box->m_files[3], box->m_files[4],
               box->m_type);
  m_selected = box->m_selected;
  // The clone reports to the same listener, with itself as the sender.
  m_callback = box->m_callback;
}

}  // namespace ui
}  // namespace plat
