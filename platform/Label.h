// A system-font text. Nothing is rendered: the content size is estimated
// from the text (half the font size per narrow character, the full size per
// wide one, one font size per line), or is the given dimensions.
#pragma once

#include <string>

#include "platform/Node.h"

namespace plat {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

class Label : public Node {
public:
  static Label* create();
  static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                     const Size& dimensions = Size(),
                                     TextHAlignment hAlignment = TextHAlignment::LEFT,
                                     TextVAlignment vAlignment = TextVAlignment::TOP);
  // Measured like a system font; the font file is kept by name only.
  static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                              const Size& dimensions = Size(), TextHAlignment hAlignment = TextHAlignment::LEFT,
                              TextVAlignment vAlignment = TextVAlignment::TOP);
  bool init() override;
  bool init(const std::string& text, const std::string& font, float fontSize, const Size& dimensions,
            TextHAlignment hAlignment, TextVAlignment vAlignment);

  void setString(const std::string& text);
  const std::string& getString() const { return m_text; }
  // Characters (UTF-8 code points), not bytes.
  std::size_t getStringLength() const;
  void setSystemFontName(const std::string& font) { m_fontName = font; }
  const std::string& getSystemFontName() const { return m_fontName; }
  bool isTTF() const { return !m_ttfFile.empty(); }
  const std::string& getTTFFontFile() const { return m_ttfFile; }
  // Ignored for sizes not above 0.
  void setSystemFontSize(float size);
  float getSystemFontSize() const { return m_fontSize; }
  // A side of 0 follows the text.
  void setDimensions(float width, float height);
  const Size& getDimensions() const { return m_dimensions; }
  void setAlignment(TextHAlignment h, TextVAlignment v);
  TextHAlignment getHorizontalAlignment() const { return m_hAlignment; }
  TextVAlignment getVerticalAlignment() const { return m_vAlignment; }

  void setTextColor(const Color4B& color) { m_textColor = color; }
  const Color4B& getTextColor() const { return m_textColor; }
  void enableOutline(const Color4B& color, int width);
  void enableShadow(const Color4B& color, const Size& offset, int blurRadius);
  void disableEffects();
  bool isOutlineEnabled() const { return m_outlineWidth > 0; }
  int getOutlineWidth() const { return m_outlineWidth; }
  const Color4B& getOutlineColor() const { return m_outlineColor; }
  bool isShadowEnabled() const { return m_shadowEnabled; }
  const Color4B& getShadowColor() const { return m_shadowColor; }
  const Size& getShadowOffset() const { return m_shadowOffset; }
  int getShadowBlurRadius() const { return m_shadowBlur; }

private:
  void updateContentSize();

  std::string m_text;
  std::string m_fontName;
  std::string m_ttfFile;
  float m_fontSize = 12;
  Size m_dimensions;
  TextHAlignment m_hAlignment = TextHAlignment::LEFT;
  TextVAlignment m_vAlignment = TextVAlignment::TOP;
  Color4B m_textColor;
  Color4B m_outlineColor;
  int m_outlineWidth = 0;
  bool m_shadowEnabled = false;
  Color4B m_shadowColor;
  Size m_shadowOffset;
  int m_shadowBlur = 0;
};

}  // namespace plat
