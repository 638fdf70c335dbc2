/*
 * Keeps the typed text apart from what the label shows: each change of text or placeholder is
 * stored first, and showText() then picks what to display and passes on the size. Lengths are
 * counted in UTF-8 code points. Keyboard edits raise an event after the display is up to date,
 * while setString() raises none. A finished tap attaches the field, but the edit methods do not
 * check that it is attached.
 */
#include "platform/ui/TextField.h"

#include <algorithm>

#include "platform/ui/Utf8.h"

namespace plat {
namespace ui {

TextField* TextField::create() { return createAndInit<TextField>(); }

TextField* TextField::create(const std::string& placeholder, const std::string& fontName, float fontSize) {
  return createAndInit<TextField>(placeholder, fontName, fontSize);
}

TextField::TextField() = default;

TextField::~TextField() {
  if (m_label) m_label->release();
}

bool TextField::init() { return init("", "", 20); }

bool TextField::init(const std::string& placeholder, const std::string& fontName, float fontSize) {
  if (!Widget::init()) return false;
  m_label = Label::createWithSystemFont("", fontName, fontSize > 0 ? fontSize : 20);
  m_label->retain();
  m_placeholder = placeholder;
  m_ignoreSize = true;
  setTouchEnabled(true);
  showText();
  return true;
}

void TextField::showText() {
  m_label->setString(m_text.empty() ? m_placeholder : m_text);
  updateSizeFromRenderer(m_label->getContentSize());
}

void TextField::setString(const std::string& text) {
  // With a maximum of 3, "héllo" is kept as "hél", though that takes 4 bytes.
  m_text = m_maxLengthEnabled ? utf8Prefix(text, static_cast<std::size_t>(m_maxLength)) : text;
  showText();
}

std::size_t TextField::getStringLength() const { return utf8Length(m_text); }

void TextField::setPlaceHolder(const std::string& text) {
  m_placeholder = text;
  showText();
}

void TextField::setFontSize(float size) {
  m_label->setSystemFontSize(size);
  showText();
}

void TextField::setMaxLengthEnabled(bool enabled) {
  m_maxLengthEnabled = enabled;
  // Cuts the present text to the limit; switching the limit off later does not bring the rest
  // back.
  if (enabled) setString(m_text);
}

void TextField::setMaxLength(int length) {
  // Never negative, so the conversions to size_t cannot turn it into a huge limit; 0 lets no text
  // in.
  m_maxLength = std::max(0, length);
  if (m_maxLengthEnabled) setString(m_text);
}

void TextField::fire(EventType type) {
  if (!m_callback) return;
  auto callback = m_callback;
  callback(this, type);
}

void TextField::attachWithIME() {
  if (m_attached) return;
  // Changed before the event, so a listener sees the new state and a repeated attach raises
  // nothing.
  m_attached = true;
  fire(EventType::ATTACH_WITH_IME);
}

void TextField::detachWithIME() {
  if (!m_attached) return;
  m_attached = false;
  fire(EventType::DETACH_WITH_IME);
}

void TextField::insertText(const std::string& text) {
  std::string added = text;
  if (m_maxLengthEnabled) {
    std::size_t have = utf8Length(m_text);
    // Tests before subtracting because the types are unsigned and would wrap. With a maximum of 10
    // and 8 present, room is 2, so only the first 2 of 5 new characters go in.
    std::size_t room = have >= static_cast<std::size_t>(m_maxLength) ? 0 : m_maxLength - have;
    added = utf8Prefix(text, room);
  }
  // No event when nothing fits; a partly fitting insert does raise one.
  if (added.empty()) return;
  m_text += added;
  showText();
  fire(EventType::INSERT_TEXT);
}

void TextField::deleteBackward() {
  if (m_text.empty()) return;
  m_text = utf8DropLast(m_text);
  showText();
  fire(EventType::DELETE_BACKWARD);
}

void TextField::releaseUpEvent() {
  RefGuard self(this);
  Widget::releaseUpEvent();
  attachWithIME();
}

Widget* TextField::createCloneInstance() const { return TextField::create(); }

void TextField::copySpecialProperties(const Widget* model) {
  auto* field = dynamic_cast<const TextField*>(model);
  if (!field) return;
  m_label->setSystemFontName(field->getFontName());
  m_label->setSystemFontSize(field->getFontSize());
  m_label->setTextColor(field->getTextColor());
  m_placeholder = field->m_placeholder;
  m_placeholderColor = field->m_placeholderColor;
  m_maxLengthEnabled = field->m_maxLengthEnabled;
  m_maxLength = field->m_maxLength;
  m_password = field->m_password;
  // Needs no cutting: the limit copied above is the one the model's text already keeps to.
  m_text = field->m_text;
  m_callback = field->m_callback;
  showText();
}

}  // namespace ui
}  // namespace plat
