// The root of what the director shows, and full-size layers inside it.
#pragma once

#include "platform/Node.h"

namespace plat {

// As big as the design area (Director::getWinSize at creation); its position
// is its lower-left corner.
class Scene : public Node {
public:
  static Scene* create();
  bool init() override;
};

// A full-size node to group a screen's content.
class Layer : public Node {
public:
  static Layer* create();
  bool init() override;
};

// A layer filled with a colour (kept as colour and opacity; nothing is drawn).
class LayerColor : public Layer {
public:
  static LayerColor* create(const Color4B& color);
  static LayerColor* create(const Color4B& color, float width, float height);
  bool init(const Color4B& color, float width, float height);
  using Layer::init;
};

}  // namespace plat
