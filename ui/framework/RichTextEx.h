// The rich text the colour markup fills (DisplayUtil::ParseRichText): its
// renderers follow the widget's anchor point, and its labels can be given
// an outline after formatting.
#pragma once

#include "platform/Geometry.h"
#include "platform/ui/RichText.h"

namespace zarn {

class RichTextEx : public plat::ui::RichText {
public:
  static RichTextEx* create();
  RichTextEx() = default;
  ~RichTextEx() override = default;

  // Releases every element; the text is formatted again.
  void removeAllElement() { removeAllElements(); }
  // Formats now and outlines the labels made; a later format drops it.
  void enableOutline(const plat::Color4B& color, int width);
  // The engine's own, then the renderers placed at the anchor point.
  void adaptRenderers() override;

protected:
  plat::ui::Widget* createCloneInstance() const override { return create(); }
};

}  // namespace zarn
