/*
 * Lays out a list of reference-counted elements as labels, sprites and custom nodes in rows under
 * a container node. Changes to the list or the spacing set a dirty flag and schedule
 * adaptRenderers() for the next frame, so several changes cost one layout. formatText() does the
 * work when the flag is set: it empties the container, breaks the elements into rows, then places
 * the rows from the top down and passes on the resulting size. Calling formatText() directly gives
 * the layout at once, and the scheduled call then finds nothing to rebuild.
 */
#include "platform/ui/RichText.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Sprite.h"
#include "platform/SpriteFrameCache.h"
#include "platform/ui/Utf8.h"

namespace plat {
namespace ui {
namespace {

// Shared by markDirty() and onEnter(), which looks under this key to see whether a layout is still
// scheduled.
const char* const kAdaptKey = "plat.richtext.adapt";

// One row of laid-out nodes, left to right.
struct Row {
  std::vector<Node*> nodes;
  float width = 0;
  float height = 0;
};

// The element's opacity goes into the alpha of the text colour. formatText() calls this once per
// unbroken run, so one element can give several labels.
Label* makeLabel(const RichElementText* element, const std::string& text) {
  Label* label = Label::createWithSystemFont(text, element->getFontName(), element->getFontSize());
  const Color3B& c = element->getColor();
  label->setTextColor(Color4B(c.r, c.g, c.b, element->getOpacity()));
  if (element->hasOutline()) label->enableOutline(element->getOutlineColor(), element->getOutlineWidth());
  return label;
}

}  // namespace

bool RichElement::initElement(int tag, const Color3B& color, uint8_t opacity) {
  m_tag = tag;
  m_color = color;
  m_opacity = opacity;
  return true;
}

RichElementText* RichElementText::create(int tag, const Color3B& color, uint8_t opacity,
                                         const std::string& text, const std::string& fontName,
                                         float fontSize) {
  return createAndInit<RichElementText>(tag, color, opacity, text, fontName, fontSize);
}

bool RichElementText::init(int tag, const Color3B& color, uint8_t opacity, const std::string& text,
                           const std::string& fontName, float fontSize) {
  m_text = text;
  m_fontName = fontName;
  // A size of 0 or less becomes 20. formatText() also uses the size as the height of blank rows,
  // which would otherwise collapse.
  m_fontSize = fontSize > 0 ? fontSize : 20;
  return initElement(tag, color, opacity);
}

void RichElementText::setOutline(const Color4B& color, int width) {
  m_outlineColor = color;
  // A negative width counts as 0, which hasOutline() reads as no outline. The element doesn't know
  // which texts hold it, so labels already made keep their look until the next layout.
  m_outlineWidth = std::max(0, width);
}

RichElementImage* RichElementImage::create(int tag, const Color3B& color, uint8_t opacity,
                                           const std::string& filePath) {
  return createAndInit<RichElementImage>(tag, color, opacity, filePath);
}

bool RichElementImage::init(int tag, const Color3B& color, uint8_t opacity, const std::string& filePath) {
  m_filePath = filePath;
  return initElement(tag, color, opacity);
}

RichElementCustomNode* RichElementCustomNode::create(int tag, const Color3B& color, uint8_t opacity,
                                                     Node* node) {
  return createAndInit<RichElementCustomNode>(tag, color, opacity, node);
}

RichElementCustomNode::~RichElementCustomNode() {
  if (m_node) m_node->release();
}

bool RichElementCustomNode::init(int tag, const Color3B& color, uint8_t opacity, Node* node) {
  if (!node) {
    logTag("plat", "[RichElementCustomNode] no node given");
    return false;
  }
  // Retained so that the node survives being taken out of the container while the rows are
  // rebuilt.
  node->retain();
  m_node = node;
  return initElement(tag, color, opacity);
}

RichElementNewLine* RichElementNewLine::create(int tag, const Color3B& color, uint8_t opacity) {
  return createAndInit<RichElementNewLine>(tag, color, opacity);
}

bool RichElementNewLine::init(int tag, const Color3B& color, uint8_t opacity) {
  return initElement(tag, color, opacity);
}

// --- the text ---

RichText* RichText::create() { return createAndInit<RichText>(); }

RichText::RichText() = default;

RichText::~RichText() {
  for (RichElement* element : m_elements) element->release();
  if (m_container) m_container->release();
}

bool RichText::init() {
  if (!Widget::init()) return false;
  m_container = Node::create();
  m_container->retain();
  m_ignoreSize = true;
  return true;
}

void RichText::markDirty() {
  m_dirty = true;
  // The next frame stands in for the draw pass that would lay it out.
  scheduleOnce([this](float) { adaptRenderers(); }, 0, kAdaptKey);
}

void RichText::onEnter() {
  Widget::onEnter();
  // m_dirty starts out true, so a text that was never changed also gets a layout after it first
  // enters.
  if (m_dirty && !isScheduled(kAdaptKey)) markDirty();
}

void RichText::pushBackElement(RichElement* element) { insertElement(element, m_elements.size()); }

void RichText::insertElement(RichElement* element, std::size_t index) {
  if (!element) return;
  element->retain();
  // The index is capped at the count: with 3 elements, index 10 inserts at 3. Each occurrence
  // holds its own reference, so an element added twice is also released twice.
  m_elements.insert(m_elements.begin() + static_cast<std::ptrdiff_t>(std::min(index, m_elements.size())),
                    element);
  markDirty();
}

void RichText::removeElement(std::size_t index) {
  if (index >= m_elements.size()) return;
  RichElement* element = m_elements[index];
  // Taken out of the list before the release, which may destroy the element and would leave a dead
  // pointer there.
  m_elements.erase(m_elements.begin() + static_cast<std::ptrdiff_t>(index));
  element->release();
  markDirty();
}

void RichText::removeElement(RichElement* element) {
  // Only the first occurrence goes. A pointer that isn't in the list changes nothing and asks for
  // no layout.
  auto it = std::find(m_elements.begin(), m_elements.end(), element);
  if (it != m_elements.end()) removeElement(static_cast<std::size_t>(it - m_elements.begin()));
}

void RichText::removeAllElements() {
  std::vector<RichElement*> old;
  // The list is already empty when the elements are released, so nothing run by their destruction
  // can meet them in it.
  old.swap(m_elements);
  for (RichElement* element : old) element->release();
  markDirty();
}

void RichText::setVerticalSpace(float space) {
  m_verticalSpace = space;
  markDirty();
}

void RichText::onSizeChanged() {
  // While the size is ignored it follows from the text, so a change calls for no new layout.
  // Otherwise the width is the wrap width and the rows may break elsewhere.
  if (!m_ignoreSize) markDirty();
}

void RichText::adaptRenderers() {
  formatText();
  m_container->setPosition(0, 0);
}

Size RichText::getVirtualRendererSize() const { return m_container->getContentSize(); }

void RichText::formatText() {
  if (!m_dirty) return;
  // Cleared before the work, so a change marked during the layout isn't lost.
  m_dirty = false;
  RefGuard self(this);
  // Custom nodes are placed again below, so they are taken out without cleanup. Once out they have
  // no parent and pass the check in the CUSTOM case.
  m_container->removeAllChildrenWithCleanup(false);
  float wrap = m_ignoreSize ? 0 : getContentSize().width;
  std::vector<Row> rows(1);
  float lastFontSize = 0;
  auto newRow = [&rows, &lastFontSize] {
    // A blank row takes the font size of the latest text element, so two line breaks in a row
    // leave a visible gap. The last row isn't closed here and stays 0 high when it has no nodes.
    if (rows.back().nodes.empty()) rows.back().height = std::max(rows.back().height, lastFontSize);
    rows.emplace_back();
  };
  auto place = [&rows, wrap, &newRow](Node* node) {
    const Size& size = node->getContentSize();
    // A node too wide for any row stays in an empty one instead of wrapping again: with wrap 100,
    // a picture 120 wide keeps its row and the next node starts another.
    if (wrap > 0 && rows.back().width > 0 && rows.back().width + size.width > wrap) newRow();
    rows.back().nodes.push_back(node);
    rows.back().width += size.width;
    rows.back().height = std::max(rows.back().height, size.height);
  };
  // Measures one character at a time with a single scratch label.
  Label* measure = Label::create();

  for (RichElement* element : m_elements) {
    switch (element->getType()) {
      case RichElement::Type::TEXT: {
        auto* text = static_cast<RichElementText*>(element);
        lastFontSize = text->getFontSize();
        measure->setSystemFontName(text->getFontName());
        measure->setSystemFontSize(text->getFontSize());
        std::string run;
        float runWidth = 0;
        auto flush = [&] {
          if (!run.empty()) place(makeLabel(text, run));
          run.clear();
          runWidth = 0;
        };
        for (const std::string& character : utf8Split(text->getText())) {
          if (character == "\n") {
            flush();
            newRow();
            continue;
          }
          measure->setString(character);
          float w = measure->getContentSize().width;
          // With wrap 100, a row at 60, a run of 30 and a character of 15 make 105, so the run
          // becomes a label in this row and the character starts the next. The test for a width
          // above 0 keeps a single oversized character from leaving a blank row before it.
          if (wrap > 0 && rows.back().width + runWidth + w > wrap && rows.back().width + runWidth > 0) {
            flush();
            newRow();
          }
          run += character;
          runWidth += w;
        }
        // The run ends with its element, since the next may have another font or colour, but the
        // row goes on.
        flush();
        break;
      }
      case RichElement::Type::IMAGE: {
        auto* image = static_cast<RichElementImage*>(element);
        const std::string& name = image->getFilePath();
        Sprite* sprite = SpriteFrameCache::getInstance()->getSpriteFrameByName(name)
                             ? Sprite::createWithSpriteFrameName(name)
                             : Sprite::create(name);
        if (!sprite) {
          logTag("plat", "[RichText] no picture \"%s\"", name.c_str());
          break;
        }
        sprite->setColor(image->getColor());
        sprite->setOpacity(image->getOpacity());
        place(sprite);
        break;
      }
      case RichElement::Type::CUSTOM: {
        Node* node = static_cast<RichElementCustomNode*>(element)->getCustomNode();
        // Nodes from this text's last layout were detached above, so a parent found here means the
        // node is in use elsewhere. It is left there and takes no room.
        if (node->getParent()) {
          logTag("plat", "[RichText] custom node \"%s\" already has a parent", node->getName().c_str());
          break;
        }
        place(node);
        break;
      }
      case RichElement::Type::NEWLINE:
        newRow();
        break;
    }
  }

  float total = 0, widest = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    total += rows[i].height + (i > 0 ? m_verticalSpace : 0);
    widest = std::max(widest, rows[i].width);
  }
  // Rows of 20 and 30 with a space of 5 make a total of 55: the first row's bottom is at 35, the
  // second runs from 30 down to 0.
  float top = total;
  for (Row& row : rows) {
    float bottom = top - row.height;
    float x = 0;
    for (Node* node : row.nodes) {
      const Size& size = node->getContentSize();
      const Vec2& anchor = node->getAnchorPoint();
      // Offsets by the anchor so that the node's left edge lands on x: 40 wide with anchor 0.5 at
      // x 60 gives position 80.
      node->setPosition(x + anchor.x * size.width, bottom + anchor.y * size.height);
      m_container->addChild(node);
      x += size.width;
    }
    top = bottom - m_verticalSpace;
  }
  Size laidOut(wrap > 0 ? wrap : widest, total);
  m_container->setContentSize(laidOut);
  updateSizeFromRenderer(laidOut);
}

Widget* RichText::createCloneInstance() const { return RichText::create(); }

void RichText::copySpecialProperties(const Widget* model) {
  auto* text = dynamic_cast<const RichText*>(model);
  if (!text) return;
  removeAllElements();
  for (RichElement* element : text->m_elements) {
    if (element->getType() == RichElement::Type::CUSTOM) {
      // A node has one parent: the copy gets a copy.
      Node* copy = cloneNode(static_cast<RichElementCustomNode*>(element)->getCustomNode());
      pushBackElement(
          RichElementCustomNode::create(element->getTag(), element->getColor(), element->getOpacity(), copy));
    } else {
      // Other elements are shared, not copied: both texts hold a reference, so a later
      // setOutline() on one shows in both at their next layout.
      pushBackElement(element);
    }
  }
  // Set without markDirty(), as removeAllElements() above has already marked this text.
  m_verticalSpace = text->m_verticalSpace;
}

}  // namespace ui
}  // namespace plat
