// A text input box over a nine-slice background. There is no on-screen
// keyboard here: a tap opens editing (the delegate hears it began), and the
// typing comes through insertText / deleteBackward / pressReturn from tests
// or the desktop host, limited by the input mode and the maximum length.
#pragma once

#include <string>

#include "platform/Label.h"
#include "platform/ui/Widget.h"

namespace plat {
namespace ui {

class EditBox;

// The box does not own its delegate (usually the window holding the box);
// a delegate that goes away first must clear itself with setDelegate(null).
class EditBoxDelegate {
public:
  virtual ~EditBoxDelegate() = default;
  virtual void editBoxEditingDidBegin(EditBox* editBox) { (void)editBox; }
  virtual void editBoxEditingDidEnd(EditBox* editBox) { (void)editBox; }
  virtual void editBoxTextChanged(EditBox* editBox, const std::string& text) {
    (void)editBox;
    (void)text;
  }
  virtual void editBoxReturn(EditBox* editBox) = 0;
};

class EditBox : public Widget {
public:
  enum class InputMode { ANY, EMAIL_ADDRESS, NUMERIC, PHONE_NUMBER, URL, DECIMAL, SINGLE_LINE };
  enum class InputFlag {
    PASSWORD,
    SENSITIVE,
    INITIAL_CAPS_WORD,
    INITIAL_CAPS_SENTENCE,
    INITIAL_CAPS_ALL_CHARACTERS
  };
  enum class KeyboardReturnType { DEFAULT, DONE, SEND, SEARCH, GO, NEXT };

  // The background is a sprite-frame name (or a file with LOCAL); a missing
  // one is logged and kept by name, the box is made all the same.
  static EditBox* create(const Size& size, const std::string& background,
                         TextureResType type = TextureResType::PLIST);
  EditBox();
  ~EditBox() override;
  bool init(const Size& size, const std::string& background, TextureResType type);
  using Widget::init;
  std::string getDescription() const override { return "EditBox"; }

  const std::string& getBackgroundFile() const { return m_background; }
  TextureResType getBackgroundResType() const { return m_backgroundType; }
  Sprite* getBackgroundRenderer() const { return m_backgroundSprite; }

  // Set from code: not limited, no delegate calls.
  void setText(const std::string& text);
  const std::string& getText() const { return m_text; }
  void setFontName(const std::string& name) { m_fontName = name; }
  const std::string& getFontName() const { return m_fontName; }
  void setFontSize(int size) { m_fontSize = size; }
  int getFontSize() const { return m_fontSize; }
  void setFont(const std::string& name, int size) {
    m_fontName = name;
    m_fontSize = size;
  }
  void setFontColor(const Color3B& color) { m_fontColor = Color4B(color.r, color.g, color.b, 255); }
  void setFontColor(const Color4B& color) { m_fontColor = color; }
  const Color4B& getFontColor() const { return m_fontColor; }
  void setPlaceHolder(const std::string& text) { m_placeholder = text; }
  const std::string& getPlaceHolder() const { return m_placeholder; }
  void setPlaceholderFontColor(const Color3B& color) {
    m_placeholderColor = Color4B(color.r, color.g, color.b, 255);
  }
  void setPlaceholderFontColor(const Color4B& color) { m_placeholderColor = color; }
  const Color4B& getPlaceholderFontColor() const { return m_placeholderColor; }
  void setPlaceholderFontName(const std::string& name) { m_placeholderFontName = name; }
  const std::string& getPlaceholderFontName() const { return m_placeholderFontName; }
  void setPlaceholderFontSize(int size) { m_placeholderFontSize = size; }
  int getPlaceholderFontSize() const { return m_placeholderFontSize; }
  // In characters (UTF-8 code points); 0 or below: no limit.
  void setMaxLength(int length) { m_maxLength = length; }
  int getMaxLength() const { return m_maxLength; }
  void setInputMode(InputMode mode) { m_inputMode = mode; }
  InputMode getInputMode() const { return m_inputMode; }
  void setInputFlag(InputFlag flag) { m_inputFlag = flag; }
  InputFlag getInputFlag() const { return m_inputFlag; }
  void setReturnType(KeyboardReturnType type) { m_returnType = type; }
  KeyboardReturnType getReturnType() const { return m_returnType; }
  void setDelegate(EditBoxDelegate* delegate) { m_delegate = delegate; }
  EditBoxDelegate* getDelegate() const { return m_delegate; }

  // --- the headless keyboard ---
  // Began (delegate) unless already editing; nothing while disabled.
  void openKeyboard();
  // Ended (delegate) when editing.
  void closeKeyboard();
  bool isEditing() const { return m_editing; }
  // Types text while editing: characters the input mode refuses are
  // dropped, and what passes the maximum length; text changed (delegate)
  // when anything was added.
  void insertText(const std::string& text);
  void deleteBackward();
  // The return key: ended, then return (delegate). A new line is typed with
  // insertText("\n"), which only mode ANY takes.
  void pressReturn();

protected:
  Widget* createCloneInstance() const override;
  void copySpecialProperties(const Widget* model) override;
  void releaseUpEvent() override;

private:
  bool accepts(const std::string& character) const;
  void changed();

  Sprite* m_backgroundSprite = nullptr;  // retained
  std::string m_background;
  TextureResType m_backgroundType = TextureResType::PLIST;
  std::string m_text;
  std::string m_fontName;
  int m_fontSize = 20;
  Color4B m_fontColor;
  std::string m_placeholder;
  Color4B m_placeholderColor = Color4B(127, 127, 127, 255);
  std::string m_placeholderFontName;
  int m_placeholderFontSize = 20;
  int m_maxLength = 0;
  InputMode m_inputMode = InputMode::SINGLE_LINE;
  InputFlag m_inputFlag = InputFlag::INITIAL_CAPS_ALL_CHARACTERS;
  KeyboardReturnType m_returnType = KeyboardReturnType::DEFAULT;
  EditBoxDelegate* m_delegate = nullptr;
  bool m_editing = false;
};

}  // namespace ui
}  // namespace plat
