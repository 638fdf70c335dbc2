/*
 * Runs a text field without a system keyboard: a release or a direct call opens editing, and while
 * it is open, typed text is filtered, appended and reported to the delegate. Typing enters at
 * insertText, where accepts judges one character at a time and changed sends out the new text.
 * m_editing gates the typing calls, so they do nothing before openKeyboard or after closeKeyboard.
 * Delegate calls run under a guard on the box, since a delegate may drop it.
 */
#include "platform/ui/EditBox.h"

#include <cstring>

#include "platform/Sprite.h"
#include "platform/ui/Utf8.h"

namespace plat {
namespace ui {

EditBox* EditBox::create(const Size& size, const std::string& background, TextureResType type) {
  return createAndInit<EditBox>(size, background, type);
}

EditBox::EditBox() = default;

EditBox::~EditBox() {
  if (m_backgroundSprite) m_backgroundSprite->release();
}

bool EditBox::init(const Size& size, const std::string& background, TextureResType type) {
  if (!Widget::init()) return false;
  m_backgroundSprite = Sprite::create();
  m_backgroundSprite->retain();
  m_background = background;
  m_backgroundType = type;
  loadIntoSprite(m_backgroundSprite, background, type);
  setContentSize(size);
  setTouchEnabled(true);
  return true;
}

void EditBox::setText(const std::string& text) { m_text = text; }

bool EditBox::accepts(const std::string& character) const {
  // More than one byte means a character outside ASCII, such as a two-byte "é": NUMERIC refuses
  // it, SINGLE_LINE takes it.
  if (character.size() != 1) {
    // Letters of other scripts: free-text modes only.
    return m_inputMode == InputMode::ANY || m_inputMode == InputMode::SINGLE_LINE ||
           m_inputMode == InputMode::EMAIL_ADDRESS || m_inputMode == InputMode::URL;
  }
  char c = character[0];
  bool digit = c >= '0' && c <= '9';
  switch (m_inputMode) {
    case InputMode::ANY:
      return true;
    case InputMode::NUMERIC:
      return digit;
    case InputMode::DECIMAL:
      return digit || c == '.' || c == '-';
    case InputMode::PHONE_NUMBER:
      return digit || std::strchr("+-*#() ", c) != nullptr;
    case InputMode::EMAIL_ADDRESS:
    case InputMode::URL:
    case InputMode::SINGLE_LINE:
      return c != '\n' && c != '\r';
  }
  return false;
}

void EditBox::openKeyboard() {
  if (m_editing || !isEnabled()) return;
  // Changed before the delegate is called, so a nested openKeyboard from the callback returns at
  // once instead of reporting twice.
  m_editing = true;
  RefGuard self(this);
  if (m_delegate) m_delegate->editBoxEditingDidBegin(this);
}

void EditBox::closeKeyboard() {
  if (!m_editing) return;
  m_editing = false;
  RefGuard self(this);
  if (m_delegate) m_delegate->editBoxEditingDidEnd(this);
}

void EditBox::changed() {
  RefGuard self(this);
  if (m_delegate) m_delegate->editBoxTextChanged(this, m_text);
}

void EditBox::insertText(const std::string& text) {
  if (!m_editing) return;
  std::size_t have = utf8Length(m_text);
  std::string added;
  for (const std::string& character : utf8Split(text)) {
    // Tested against the running count: with a limit of 5 and 4 characters held, "abc" adds "a"
    // and stops. Refused characters use up no room, and text already over the limit from setText
    // is left whole.
    if (m_maxLength > 0 && have >= static_cast<std::size_t>(m_maxLength)) break;
    if (!accepts(character)) continue;
    added += character;
    ++have;
  }
  if (added.empty()) return;
  m_text += added;
  changed();
}

void EditBox::deleteBackward() {
  if (!m_editing || m_text.empty()) return;
  m_text = utf8DropLast(m_text);
  changed();
}

void EditBox::pressReturn() {
  if (!m_editing) return;
  // The guard inside closeKeyboard ends with that call, so this one keeps the box alive until
  // m_delegate is read again.
  RefGuard self(this);
  closeKeyboard();
  if (m_delegate) m_delegate->editBoxReturn(this);
}

void EditBox::releaseUpEvent() {
  RefGuard self(this);
  Widget::releaseUpEvent();
  openKeyboard();
}

Widget* EditBox::createCloneInstance() const {
  return EditBox::create(getContentSize(), m_background, m_backgroundType);
}

void EditBox::copySpecialProperties(const Widget* model) {
  auto* box = dynamic_cast<const EditBox*>(model);
  if (!box) return;
  m_text = box->m_text;
  m_fontName = box->m_fontName;
  m_fontSize = box->m_fontSize;
  m_fontColor = box->m_fontColor;
  m_placeholder = box->m_placeholder;
  m_placeholderColor = box->m_placeholderColor;
  m_placeholderFontName = box->m_placeholderFontName;
  m_placeholderFontSize = box->m_placeholderFontSize;
  m_maxLength = box->m_maxLength;
  m_inputMode = box->m_inputMode;
  m_inputFlag = box->m_inputFlag;
  m_returnType = box->m_returnType;
  // The delegate is shared with the model, while m_editing is left out, so a clone starts closed.
  m_delegate = box->m_delegate;
}

}  // namespace ui
}  // namespace plat
