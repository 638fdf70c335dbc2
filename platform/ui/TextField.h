// A one-field text input. A tap attaches it to the (headless) keyboard;
// typing comes through insertText / deleteBackward, from tests or the host.
#pragma once

#include <functional>
#include <string>

#include "platform/Label.h"
#include "platform/ui/Widget.h"

namespace plat {
namespace ui {

class TextField : public Widget {
public:
  enum class EventType { ATTACH_WITH_IME, DETACH_WITH_IME, INSERT_TEXT, DELETE_BACKWARD };
  using Callback = std::function<void(Ref* sender, EventType type)>;

  static TextField* create();
  static TextField* create(const std::string& placeholder, const std::string& fontName, float fontSize);
  TextField();
  ~TextField() override;
  bool init() override;
  bool init(const std::string& placeholder, const std::string& fontName, float fontSize);
  std::string getDescription() const override { return "TextField"; }

  // Cut to the maximum length when one is on.
  void setString(const std::string& text);
  const std::string& getString() const { return m_text; }
  std::size_t getStringLength() const;
  void setPlaceHolder(const std::string& text);
  const std::string& getPlaceHolder() const { return m_placeholder; }
  void setPlaceHolderColor(const Color4B& color) { m_placeholderColor = color; }
  const Color4B& getPlaceHolderColor() const { return m_placeholderColor; }
  void setTextColor(const Color4B& color) { m_label->setTextColor(color); }
  const Color4B& getTextColor() const { return m_label->getTextColor(); }
  void setFontName(const std::string& name) { m_label->setSystemFontName(name); }
  const std::string& getFontName() const { return m_label->getSystemFontName(); }
  void setFontSize(float size);
  float getFontSize() const { return m_label->getSystemFontSize(); }

  // In characters (UTF-8 code points).
  void setMaxLengthEnabled(bool enabled);
  bool isMaxLengthEnabled() const { return m_maxLengthEnabled; }
  void setMaxLength(int length);
  int getMaxLength() const { return m_maxLength; }
  void setPasswordEnabled(bool enabled) { m_password = enabled; }
  bool isPasswordEnabled() const { return m_password; }

  void addEventListener(Callback callback) { m_callback = std::move(callback); }

  // The keyboard. Insert keeps within the maximum length (what does not fit
  // is dropped).
  void attachWithIME();
  void detachWithIME();
  bool isAttached() const { return m_attached; }
  void insertText(const std::string& text);
  void deleteBackward();

  Label* getLabelRenderer() const { return m_label; }
  Node* getVirtualRenderer() override { return m_label; }
  Size getVirtualRendererSize() const override { return m_label->getContentSize(); }

protected:
  Widget* createCloneInstance() const override;
  void copySpecialProperties(const Widget* model) override;
  void releaseUpEvent() override;

private:
  void showText();
  void fire(EventType type);

  Label* m_label = nullptr;  // retained; shows the text or the placeholder
  std::string m_text;
  std::string m_placeholder;
  Color4B m_placeholderColor = Color4B(127, 127, 127, 255);
  bool m_maxLengthEnabled = false;
  int m_maxLength = 10;
  bool m_password = false;
  bool m_attached = false;
  Callback m_callback;
};

}  // namespace ui
}  // namespace plat
