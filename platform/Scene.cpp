/*
 * Makes the full-size nodes that a screen is built from. Each factory goes through createAndInit,
 * and init reads the director's design size at that moment and stores it as the content size.
 */
#include "platform/Scene.h"

#include "platform/Director.h"

namespace plat {
namespace {

void makeFullSize(Node* node) {
  node->setIgnoreAnchorPointForPosition(true);
  node->setAnchorPoint(Vec2(0.5f, 0.5f));
  node->setContentSize(Director::getInstance()->getWinSize());
}

}  // namespace

Scene* Scene::create() { return createAndInit<Scene>(); }

bool Scene::init() {
  makeFullSize(this);
  return true;
}

Layer* Layer::create() { return createAndInit<Layer>(); }

bool Layer::init() {
  makeFullSize(this);
  return true;
}

LayerColor* LayerColor::create(const Color4B& color) {
  Size size = Director::getInstance()->getWinSize();
  return create(color, size.width, size.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
  return createAndInit<LayerColor>(color, width, height);
}

bool LayerColor::init(const Color4B& color, float width, float height) {
  if (!Layer::init()) return false;
  // Replaces the full size Layer::init has just set, so it has to come after that call.
  setContentSize(Size(width, height));
  setColor(Color3B(color.r, color.g, color.b));
  setOpacity(color.a);
  return true;
}

}  // namespace plat
