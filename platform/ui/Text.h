// Text widgets: a system-font text with effects, and a bitmap-font text.
// Their content size follows the text (estimated as labels do) unless a
// text area is set.
#pragma once

#include <string>

#include "platform/Label.h"
#include "platform/ui/Widget.h"

namespace plat {
namespace ui {

class Text : public Widget {
public:
  static Text* create();
  static Text* create(const std::string& text, const std::string& fontName, float fontSize);
  Text();
  ~Text() override;
  bool init() override;
  bool init(const std::string& text, const std::string& fontName, float fontSize);
  std::string getDescription() const override { return "Text"; }

  void setString(const std::string& text);
  const std::string& getString() const;
  // Characters (UTF-8 code points).
  std::size_t getStringLength() const;
  void setFontName(const std::string& name);
  const std::string& getFontName() const;
  void setFontSize(float size);
  float getFontSize() const;

  // The colour of the glyphs (the node colour tints on top of it).
  void setTextColor(const Color4B& color);
  const Color4B& getTextColor() const;
  void setTextHorizontalAlignment(TextHAlignment alignment);
  TextHAlignment getTextHorizontalAlignment() const;
  void setTextVerticalAlignment(TextVAlignment alignment);
  TextVAlignment getTextVerticalAlignment() const;
  // The box the text wraps in (a side of 0 follows the text); the content
  // size follows the wrapped text. A size set with setContentSize is such a
  // box too; ignoreContentAdaptWithSize(true) drops it.
  void setTextAreaSize(const Size& size);
  const Size& getTextAreaSize() const;
  void ignoreContentAdaptWithSize(bool ignore) override;

  void enableOutline(const Color4B& color, int width = 1);
  void enableShadow(const Color4B& color = Color4B(0, 0, 0, 255), const Size& offset = Size(2, -2),
                    int blurRadius = 0);
  void enableGlow(const Color4B& color);
  // Outline, shadow and glow off.
  void disableEffect();
  bool isOutlineEnabled() const;
  const Color4B& getOutlineColor() const;
  int getOutlineSize() const;
  bool isShadowEnabled() const;
  const Color4B& getShadowColor() const;
  const Size& getShadowOffset() const;
  int getShadowBlurRadius() const;
  bool isGlowEnabled() const { return m_glow; }
  const Color4B& getGlowColor() const { return m_glowColor; }

  // The size the text takes as rendered (whatever the content size is).
  Size getAutoRenderSize() const;
  Label* getLabelRenderer() const { return m_label; }
  Node* getVirtualRenderer() override { return m_label; }
  Size getVirtualRendererSize() const override { return m_label->getContentSize(); }

protected:
  Widget* createCloneInstance() const override;
  void copySpecialProperties(const Widget* model) override;
  void onSizeChanged() override;

private:
  void textChanged();

  Label* m_label = nullptr;  // retained
  bool m_glow = false;
  Color4B m_glowColor;
};

// Text in a bitmap font; the font file is kept as named (it is not read).
class TextBMFont : public Widget {
public:
  static constexpr float DEFAULT_LINE_HEIGHT = 24;

  static TextBMFont* create();
  static TextBMFont* create(const std::string& text, const std::string& fntFile);
  TextBMFont();
  ~TextBMFont() override;
  bool init() override;
  bool init(const std::string& text, const std::string& fntFile);
  std::string getDescription() const override { return "TextBMFont"; }

  void setFntFile(const std::string& fntFile) { m_fntFile = fntFile; }
  const std::string& getFntFile() const { return m_fntFile; }
  void setString(const std::string& text);
  const std::string& getString() const;
  std::size_t getStringLength() const;
  // The line height the size estimate uses.
  void setLineHeight(float height);
  float getLineHeight() const;

  Label* getLabelRenderer() const { return m_label; }
  Node* getVirtualRenderer() override { return m_label; }
  Size getVirtualRendererSize() const override { return m_label->getContentSize(); }

protected:
  Widget* createCloneInstance() const override;
  void copySpecialProperties(const Widget* model) override;

private:
  Label* m_label = nullptr;  // retained
  std::string m_fntFile;
};

}  // namespace ui
}  // namespace plat
