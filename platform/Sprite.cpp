#include "platform/Sprite.h"

#include "platform/Log.h"
#include "platform/SpriteFrameCache.h"
#include "platform/Texture.h"

// Only what needs no texture or frame cache lives here; loading by file or
// frame name is in SpriteLoading.cpp.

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

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  auto* sprite = new Sprite();
  return finish(sprite, sprite->initWithSpriteFrame(frame));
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
  Sprite::init();
  holdTexture(texture);
  setTextureRect(rect, rotated, rect.size);
  return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
  if (!frame) {
    logTag("plat", "[Sprite] no sprite frame given");
    return false;
  }
  Sprite::init();
  setSpriteFrame(frame);
  return true;
}

void Sprite::holdTexture(Texture2D* texture) {
  if (texture == m_texture) return;
  if (texture) texture->retain();
  Texture2D* old = m_texture;
  m_texture = texture;
  if (old) old->release();
}

void Sprite::holdFrame(SpriteFrame* frame) {
  if (frame == m_spriteFrame) return;
  if (frame) frame->retain();
  SpriteFrame* old = m_spriteFrame;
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

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
  m_rect = rect;
  m_rectRotated = rotated;
  setContentSize(untrimmedSize);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
  if (!frame) {
    logTag("plat", "[Sprite] setSpriteFrame with a null frame");
    return;
  }
  holdFrame(frame);
  holdTexture(frame->getTexture());
  m_frameName.clear();
  m_fileName.clear();
  // As SpriteFrame::getOriginalSize: the rect's size, swapped when rotated.
  const Rect& rect = frame->getRect();
  Size shown = frame->isRotated() ? Size(rect.size.height, rect.size.width) : rect.size;
  setTextureRect(rect, frame->isRotated(), shown);
}

}  // namespace plat
