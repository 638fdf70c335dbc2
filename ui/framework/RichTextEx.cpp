/*
 * Adds outlining and anchor-based placement to the engine's rich text.
 */
#include "ui/framework/RichTextEx.h"

#include "platform/Label.h"

namespace zarn {

RichTextEx* RichTextEx::create() { return plat::createAndInit<RichTextEx>(); }

void RichTextEx::enableOutline(const plat::Color4B& color, int width) {
  // Formatting comes first because it makes the labels; renderers of other types fail the cast and
  // are skipped.
  formatText();
  for (plat::Node* child : getRendererContainer()->getChildren()) {
    if (auto* label = dynamic_cast<plat::Label*>(child)) label->enableOutline(color, width);
  }
}

void RichTextEx::adaptRenderers() {
  RichText::adaptRenderers();
  const plat::Vec2& anchor = getAnchorPoint();
  const plat::Size& size = getContentSize();
  // Anchor (0.5, 0.5) on a 200 by 40 widget gives (100, 20).
  getRendererContainer()->setPosition(anchor.x * size.width, anchor.y * size.height);
}

}  // namespace zarn
