/*
 * Makes sprites from textures and manages the texture and frame they hold. The factories run an
 * init method and pass its result to finish, so callers get an autoreleased sprite or null.
 * holdTexture and holdFrame swap the held pointers along with their references, and setTextureRect
 * sets the part shown together with the content size.
 */
#include "platform/Sprite.h"

#include "platform/Log.h"
#include "platform/SpriteFrameCache.h"
#include "platform/Texture.h"

// Sprites from textures; everything about sprite frames and loading by file
// or frame name is in SpriteLoading.cpp, so that this part links without
// the file layer.

namespace plat {

Sprite* Sprite::finish(Sprite* sprite, bool ok) {
  if (!ok) {
    delete sprite;
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}

Sprite* Sprite::create() {
  auto* sprite = new Sprite();
  return finish(sprite, sprite->init());
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
  // Passes the null on so that initWithTexture logs it and fails, instead of reading a size from
  // it here.
  if (!texture) return createWithTexture(texture, Rect(), false);
  return createWithTexture(
      texture,
      Rect(0, 0, static_cast<float>(texture->getPixelsWide()), static_cast<float>(texture->getPixelsHigh())),
      false);
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
  auto* sprite = new Sprite();
  return finish(sprite, sprite->initWithTexture(texture, rect, rotated));
}

Sprite::Sprite() = default;

Sprite::~Sprite() {
  holdFrame(nullptr);
  holdTexture(nullptr);
}

bool Sprite::init() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
  if (!texture) {
    logTag("plat", "[Sprite] no texture given");
    return false;
  }
  // Qualified, so that a subclass's override of init is not run from here.
  Sprite::init();
  holdTexture(texture);
  setTextureRect(rect, rotated, rect.size);
  return true;
}

void Sprite::holdTexture(Texture2D* texture) {
  if (texture == m_texture) return;
  if (texture) texture->retain();
  // The old texture is released last, once m_texture no longer points to it, because that may
  // destroy it.
  Texture2D* old = m_texture;
  m_texture = texture;
  if (old) old->release();
}

void Sprite::holdFrame(SpriteFrame* frame) {
  if (frame == m_spriteFrame) return;
  // Through Ref: nothing here needs to know a frame's own type.
  if (frame) static_cast<Ref*>(frame)->retain();
  Ref* old = m_spriteFrame;
  m_spriteFrame = frame;
  if (old) old->release();
}

void Sprite::setTexture(Texture2D* texture) {
  holdFrame(nullptr);
  m_frameName.clear();
  m_fileName.clear();
  holdTexture(texture);
  if (texture) {
    Rect whole(0, 0, static_cast<float>(texture->getPixelsWide()),
               static_cast<float>(texture->getPixelsHigh()));
    setTextureRect(whole, false, whole.size);
  } else {
    setTextureRect(Rect(), false, Size());
  }
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

// The content size comes from untrimmedSize, not from rect, so the two may differ.
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
  m_rect = rect;
  m_rectRotated = rotated;
  setContentSize(untrimmedSize);
}

}  // namespace plat
