// Sprites with sprite frames, and by image file or frame name through the
// texture and sprite-frame caches; apart from Sprite.cpp so that sprites
// built from textures need nothing of the file layer.
#include "platform/Log.h"
#include "platform/Sprite.h"
#include "platform/SpriteFrameCache.h"
#include "platform/TextureCache.h"

namespace plat {

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  auto* sprite = new Sprite();
  return finish(sprite, sprite->initWithSpriteFrame(frame));
}

Sprite* Sprite::create(const std::string& filename) {
  auto* sprite = new Sprite();
  return finish(sprite, sprite->initWithFile(filename));
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
  auto* sprite = new Sprite();
  return finish(sprite, sprite->initWithFile(filename, rect));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
  auto* sprite = new Sprite();
  return finish(sprite, sprite->initWithSpriteFrameName(name));
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
  if (!frame) {
    logTag("plat", "[Sprite] no sprite frame given");
    return false;
  }
  // The qualified call runs Sprite's own init even on a subclass, so an override of init is not
  // entered from here.
  Sprite::init();
  setSpriteFrame(frame);
  return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
  if (!frame) {
    logTag("plat", "[Sprite] setSpriteFrame with a null frame");
    return;
  }
  holdFrame(frame);
  holdTexture(frame->getTexture());
  // A frame passed by pointer says nothing of where it was found, so both names are dropped.
  // Callers that looked it up by name set m_frameName after this returns.
  m_frameName.clear();
  m_fileName.clear();
  // The rect goes in as packed, with the flag telling that its sides are swapped: a 30 by 50
  // picture packed rotated has a 50 by 30 rect, while getOriginalSize gives 30 by 50 when the list
  // names no other size.
  setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

bool Sprite::initWithFile(const std::string& filename) {
  if (filename.empty()) {
    logTag("plat", "[Sprite] no image file given");
    return false;
  }
  // The cache logs why it could not load the file.
  Texture2D* texture = TextureCache::getInstance()->addImage(filename);
  if (!texture) return false;
  Rect whole(0, 0, static_cast<float>(texture->getPixelsWide()),
             static_cast<float>(texture->getPixelsHigh()));
  // Starts with a rect covering the full image, in pixels and not rotated; the overload taking a
  // rect narrows it afterwards.
  if (!initWithTexture(texture, whole, false)) return false;
  m_fileName = filename;
  return true;
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect) {
  if (!initWithFile(filename)) return false;
  // Replaces the full-image rect the first step set; m_fileName stays, as the picture still comes
  // from that file.
  setTextureRect(rect);
  return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
  // An empty name skips the lookup and ends in the same logged failure as an unknown one.
  SpriteFrame* frame = name.empty() ? nullptr : SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
  if (!frame) {
    logTag("plat", "[Sprite] no sprite frame named \"%s\"", name.c_str());
    return false;
  }
  if (!initWithSpriteFrame(frame)) return false;
  // Must follow initWithSpriteFrame, which goes through setSpriteFrame(frame) and clears
  // m_frameName there.
  m_frameName = name;
  return true;
}

bool Sprite::setTexture(const std::string& filename) {
  if (filename.empty()) {
    logTag("plat", "[Sprite] no image file given");
    return false;
  }
  Texture2D* texture = TextureCache::getInstance()->addImage(filename);
  // The sprite has not been touched yet, so a failed load leaves its current texture and names in
  // place.
  if (!texture) return false;
  setTexture(texture);
  m_fileName = filename;
  return true;
}

bool Sprite::setSpriteFrame(const std::string& name) {
  SpriteFrame* frame = name.empty() ? nullptr : SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
  if (!frame) {
    logTag("plat", "[Sprite] no sprite frame named \"%s\"", name.c_str());
    return false;
  }
  setSpriteFrame(frame);
  // Set last for the same reason as in initWithSpriteFrameName: the pointer overload has just
  // cleared it.
  m_frameName = name;
  return true;
}

}  // namespace plat
