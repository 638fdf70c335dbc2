/*
 * Stores text and style settings and estimates the space the text takes, without font metrics.
 * Creation checks the font size, and changes to text, font size or dimensions lead to
 * updateContentSize. That walks the text by UTF-8 code point, adds up estimated widths and wraps
 * where a fixed width demands it. Alignment and effects are stored without affecting the size.
 */
#include "platform/Label.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace plat {
namespace {

// Width of one code point in font sizes: CJK and other wide scripts take a
// full square, everything else half of one.
float glyphWidth(uint32_t codePoint) { return codePoint >= 0x1100 ? 1.0f : 0.5f; }

// Decodes one UTF-8 code point at text[i], advancing i; a broken sequence
// counts as one narrow character per byte.
uint32_t nextCodePoint(const std::string& text, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char lead = byte(i);
  // The leading bits give the sequence length; 0 marks a byte that cannot start one, such as a
  // stray continuation byte.
  std::size_t length = lead < 0x80           ? 1
                       : (lead >> 5) == 0x6  ? 2
                       : (lead >> 4) == 0xe  ? 3
                       : (lead >> 3) == 0x1e ? 4
                                             : 0;
  if (length == 0 || i + length > text.size()) {
    ++i;
    return lead;
  }
  // Keeps the payload bits of the lead byte. For E4 B8 AD the mask is 0x0f, giving 4, then 4*64 +
  // 56 = 312, then 312*64 + 45 = 20013, or U+4E2D.
  uint32_t cp = length == 1 ? lead : lead & (0x7f >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xc0) != 0x80) {
      // Advances by one byte only, so the bytes after a broken lead are decoded afresh.
      ++i;
      return lead;
    }
    cp = (cp << 6) | (byte(i + k) & 0x3f);
  }
  i += length;
  return cp;
}

}  // namespace

Label* Label::create() { return createAndInit<Label>(); }

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment,
                                   TextVAlignment vAlignment) {
  return createAndInit<Label>(text, font, fontSize, dimensions, hAlignment, vAlignment);
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
  Label* label = createAndInit<Label>(text, fontFile, fontSize, dimensions, hAlignment, vAlignment);
  // Creation can fail on a font size not above 0, so the pointer is tested before the file name is
  // stored.
  if (label) label->m_ttfFile = fontFile;
  return label;
}

bool Label::init() { return init("", "", 12, Size(), TextHAlignment::LEFT, TextVAlignment::TOP); }

bool Label::init(const std::string& text, const std::string& font, float fontSize, const Size& dimensions,
                 TextHAlignment hAlignment, TextVAlignment vAlignment) {
  // Refused before any member changes.
  if (fontSize <= 0) {
    logTag("plat", "[Label] refused font size %g", fontSize);
    return false;
  }
  setAnchorPoint(Vec2(0.5f, 0.5f));
  m_text = text;
  m_fontName = font;
  m_fontSize = fontSize;
  m_dimensions = dimensions;
  m_hAlignment = hAlignment;
  m_vAlignment = vAlignment;
  updateContentSize();
  return true;
}

void Label::setString(const std::string& text) {
  if (text == m_text) return;
  m_text = text;
  updateContentSize();
}

std::size_t Label::getStringLength() const {
  std::size_t count = 0;
  // The decoder advances i while the loop header counts, so line breaks and broken bytes count as
  // characters too.
  for (std::size_t i = 0; i < m_text.size(); ++count) nextCodePoint(m_text, i);
  return count;
}

void Label::setSystemFontSize(float size) {
  if (size <= 0) return;
  m_fontSize = size;
  updateContentSize();
}

void Label::setDimensions(float width, float height) {
  // Negative sides become 0, which means that side follows the text.
  m_dimensions = Size(std::max(0.0f, width), std::max(0.0f, height));
  updateContentSize();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
  m_hAlignment = h;
  m_vAlignment = v;
}

void Label::enableOutline(const Color4B& color, int width) {
  m_outlineColor = color;
  // Width 0 doubles as the off state, so there is no separate outline flag.
  m_outlineWidth = std::max(0, width);
}

void Label::enableShadow(const Color4B& color, const Size& offset, int blurRadius) {
  m_shadowEnabled = true;
  m_shadowColor = color;
  m_shadowOffset = offset;
  m_shadowBlur = std::max(0, blurRadius);
}

void Label::disableEffects() {
  // Colours, shadow offset and blur keep their values.
  m_outlineWidth = 0;
  m_shadowEnabled = false;
}

void Label::updateContentSize() {
  // Lines by '\n'; with a fixed width, long lines wrap onto more lines.
  float wrapWidth = m_dimensions.width;
  float widest = 0, line = 0;
  // Empty text has no lines and so no height of its own. A final line break does add a line: "a\n"
  // counts as two.
  int lines = m_text.empty() ? 0 : 1;
  for (std::size_t i = 0; i < m_text.size();) {
    uint32_t cp = nextCodePoint(m_text, i);
    if (cp == '\n') {
      widest = std::max(widest, line);
      line = 0;
      ++lines;
      continue;
    }
    float w = glyphWidth(cp) * m_fontSize;
    // Requiring line > 0 lets a glyph wider than the limit stand alone instead of leaving an empty
    // line before it. At font size 20 and width 50, two wide glyphs make 40 and a third would make
    // 60, so it wraps; five take three lines, 60 high.
    if (wrapWidth > 0 && line > 0 && line + w > wrapWidth) {
      widest = std::max(widest, line);
      line = 0;
      ++lines;
    }
    line += w;
  }
  // The last line has no break after it, so it is compared here.
  widest = std::max(widest, line);
  float width = m_dimensions.width > 0 ? m_dimensions.width : widest;
  float height = m_dimensions.height > 0 ? m_dimensions.height : lines * m_fontSize;
  setContentSize(Size(width, height));
}

}  // namespace plat
