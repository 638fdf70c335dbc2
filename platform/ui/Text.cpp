/*
 * Two text widgets, each built around one label that it retains from init() until destruction. The
 * label holds the string, font, alignment, outline and shadow, so the getters read them back from
 * there. The string and size setters change the label first and then pass its measured size to the
 * widget; Text also centres the label again. In Text a size set from outside goes the other way,
 * through onSizeChanged() into the label's dimensions, and m_ignoreSize tells the two directions
 * apart.
 */
#include "platform/ui/Text.h"

namespace plat {
namespace ui {

Text* Text::create() { return createAndInit<Text>(); }

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
  return createAndInit<Text>(text, fontName, fontSize);
}

Text::Text() = default;

Text::~Text() {
  // Null when init() stopped at Widget::init(), before the label was made.
  if (m_label) m_label->release();
}

bool Text::init() { return init("", "", 20); }

bool Text::init(const std::string& text, const std::string& fontName, float fontSize) {
  if (!Widget::init()) return false;
  // A size of zero or less falls back to 20.
  m_label = Label::createWithSystemFont(text, fontName, fontSize > 0 ? fontSize : 20);
  m_label->retain();
  // Set before textChanged(): should the size update reach onSizeChanged() with the flag false,
  // the measured size would become a fixed wrapping box.
  m_ignoreSize = true;
  textChanged();
  return true;
}

void Text::textChanged() {
  updateSizeFromRenderer(m_label->getContentSize());
  // Reads the widget's size after the update above, so the label sits in the middle of the
  // widget's box: a content size of 120 x 30 puts it at (60, 15).
  m_label->setPosition(getContentSize().width / 2, getContentSize().height / 2);
}

void Text::setString(const std::string& text) {
  m_label->setString(text);
  textChanged();
}

const std::string& Text::getString() const { return m_label->getString(); }
std::size_t Text::getStringLength() const { return m_label->getStringLength(); }

void Text::setFontName(const std::string& name) { m_label->setSystemFontName(name); }
const std::string& Text::getFontName() const { return m_label->getSystemFontName(); }

void Text::setFontSize(float size) {
  m_label->setSystemFontSize(size);
  textChanged();
}

float Text::getFontSize() const { return m_label->getSystemFontSize(); }

void Text::setTextColor(const Color4B& color) { m_label->setTextColor(color); }
const Color4B& Text::getTextColor() const { return m_label->getTextColor(); }

void Text::setTextHorizontalAlignment(TextHAlignment alignment) {
  // The label takes both alignments in one call, so the other axis is read back and passed
  // unchanged.
  m_label->setAlignment(alignment, m_label->getVerticalAlignment());
}
TextHAlignment Text::getTextHorizontalAlignment() const { return m_label->getHorizontalAlignment(); }

void Text::setTextVerticalAlignment(TextVAlignment alignment) {
  m_label->setAlignment(m_label->getHorizontalAlignment(), alignment);
}
TextVAlignment Text::getTextVerticalAlignment() const { return m_label->getVerticalAlignment(); }

void Text::setTextAreaSize(const Size& size) {
  m_label->setDimensions(size.width, size.height);
  // The area limits the label, not the widget: with the flag on, the widget goes on following the
  // wrapped text's size. Left false after an earlier setContentSize, onSizeChanged() could
  // overwrite the area with the content size.
  m_ignoreSize = true;
  textChanged();
}

const Size& Text::getTextAreaSize() const { return m_label->getDimensions(); }

void Text::ignoreContentAdaptWithSize(bool ignore) {
  // Dropped before the base call, so that a size measured there is that of the unwrapped text.
  // Passing false leaves the dimensions alone.
  if (ignore) m_label->setDimensions(0, 0);
  Widget::ignoreContentAdaptWithSize(ignore);
}

// With m_ignoreSize on, the size came from the label, and writing it back would freeze the text at
// its present box. With it off, a size of 200 x 50 makes the text wrap at 200 and puts the label
// at (100, 25).
void Text::onSizeChanged() {
  // A size set from outside is the box the text wraps in.
  if (!m_ignoreSize) m_label->setDimensions(getContentSize().width, getContentSize().height);
  m_label->setPosition(getContentSize().width / 2, getContentSize().height / 2);
}

void Text::enableOutline(const Color4B& color, int width) { m_label->enableOutline(color, width); }

void Text::enableShadow(const Color4B& color, const Size& offset, int blurRadius) {
  m_label->enableShadow(color, offset, blurRadius);
}

void Text::enableGlow(const Color4B& color) {
  // Glow lives in these two members and is not passed to the label, which is why disableEffect()
  // and copySpecialProperties() handle it separately.
  m_glow = true;
  m_glowColor = color;
}

void Text::disableEffect() {
  m_label->disableEffects();
  m_glow = false;
}

bool Text::isOutlineEnabled() const { return m_label->isOutlineEnabled(); }
const Color4B& Text::getOutlineColor() const { return m_label->getOutlineColor(); }
int Text::getOutlineSize() const { return m_label->getOutlineWidth(); }
bool Text::isShadowEnabled() const { return m_label->isShadowEnabled(); }
const Color4B& Text::getShadowColor() const { return m_label->getShadowColor(); }
const Size& Text::getShadowOffset() const { return m_label->getShadowOffset(); }
int Text::getShadowBlurRadius() const { return m_label->getShadowBlurRadius(); }

Size Text::getAutoRenderSize() const {
  // With no area set the label already has its natural size; one non-zero side is enough to need
  // the probe label below.
  if (m_label->getDimensions() == Size()) return m_label->getContentSize();
  // The natural size of the string, without the area.
  Label* probe = Label::createWithSystemFont(m_label->getString(), m_label->getSystemFontName(),
                                             m_label->getSystemFontSize());
  return probe->getContentSize();
}

Widget* Text::createCloneInstance() const { return Text::create(); }

void Text::copySpecialProperties(const Widget* model) {
  auto* text = dynamic_cast<const Text*>(model);
  // A model of another widget kind leaves this text unchanged.
  if (!text) return;
  const Label* from = text->m_label;
  // Goes straight to the label instead of through the setters, so nothing is measured between the
  // steps while the properties are half copied.
  m_label->setSystemFontName(from->getSystemFontName());
  m_label->setSystemFontSize(from->getSystemFontSize());
  m_label->setString(from->getString());
  m_label->setDimensions(from->getDimensions().width, from->getDimensions().height);
  m_label->setAlignment(from->getHorizontalAlignment(), from->getVerticalAlignment());
  m_label->setTextColor(from->getTextColor());
  // Clears effects this label already had, since the lines below only switch on what the model has
  // and would otherwise leave an old outline or shadow in place.
  m_label->disableEffects();
  if (from->isOutlineEnabled()) m_label->enableOutline(from->getOutlineColor(), from->getOutlineWidth());
  if (from->isShadowEnabled())
    m_label->enableShadow(from->getShadowColor(), from->getShadowOffset(), from->getShadowBlurRadius());
  m_glow = text->m_glow;
  m_glowColor = text->m_glowColor;
}

// --- bitmap font ---

TextBMFont* TextBMFont::create() { return createAndInit<TextBMFont>(); }

TextBMFont* TextBMFont::create(const std::string& text, const std::string& fntFile) {
  return createAndInit<TextBMFont>(text, fntFile);
}

TextBMFont::TextBMFont() = default;

TextBMFont::~TextBMFont() {
  if (m_label) m_label->release();
}

bool TextBMFont::init() { return init("", ""); }

bool TextBMFont::init(const std::string& text, const std::string& fntFile) {
  if (!Widget::init()) return false;
  // The line height serves as the label's font size, and the size estimate comes from that. The
  // font file name never reaches the label, so changing it does not alter the size.
  m_label = Label::createWithSystemFont(text, "", DEFAULT_LINE_HEIGHT);
  m_label->retain();
  m_fntFile = fntFile;
  m_ignoreSize = true;
  updateSizeFromRenderer(m_label->getContentSize());
  return true;
}

void TextBMFont::setString(const std::string& text) {
  m_label->setString(text);
  updateSizeFromRenderer(m_label->getContentSize());
}

const std::string& TextBMFont::getString() const { return m_label->getString(); }
std::size_t TextBMFont::getStringLength() const { return m_label->getStringLength(); }

void TextBMFont::setLineHeight(float height) {
  // Stored in the label alone; getLineHeight() reads the same font size back.
  m_label->setSystemFontSize(height);
  updateSizeFromRenderer(m_label->getContentSize());
}

float TextBMFont::getLineHeight() const { return m_label->getSystemFontSize(); }

Widget* TextBMFont::createCloneInstance() const { return TextBMFont::create(); }

void TextBMFont::copySpecialProperties(const Widget* model) {
  auto* text = dynamic_cast<const TextBMFont*>(model);
  if (!text) return;
  m_fntFile = text->m_fntFile;
  // Line height and string are copied together with the file name, the whole state this class adds
  // to a widget.
  m_label->setSystemFontSize(text->getLineHeight());
  m_label->setString(text->getString());
}

}  // namespace ui
}  // namespace plat
