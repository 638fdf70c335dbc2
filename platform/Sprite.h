// An image on screen: a texture or a part of one (a sprite frame). Keeps
// which file or frame it shows so tests and the game can read it back.
#pragma once

#include <string>

#include "platform/Node.h"

namespace plat {

class SpriteFrame;
class Texture2D;

class Sprite : public Node {
public:
  // Shows nothing until given a texture or frame.
  static Sprite* create();
  // Through the texture cache; null when the image cannot be loaded.
  static Sprite* create(const std::string& filename);
  static Sprite* create(const std::string& filename, const Rect& rect);
  // Null for a null texture.
  static Sprite* createWithTexture(Texture2D* texture);
  static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  // Through the sprite-frame cache; null (logged) when no frame has the name.
  static Sprite* createWithSpriteFrameName(const std::string& name);

  Sprite();
  ~Sprite() override;
  bool init() override;
  bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
  bool initWithSpriteFrame(SpriteFrame* frame);
  bool initWithFile(const std::string& filename);
  bool initWithFile(const std::string& filename, const Rect& rect);
  bool initWithSpriteFrameName(const std::string& name);

  // The whole texture; forgets any frame.
  void setTexture(Texture2D* texture);
  // Through the texture cache; false (and unchanged) when it cannot be loaded.
  bool setTexture(const std::string& filename);
  Texture2D* getTexture() const { return m_texture; }

  // Part of the texture shown; the content size follows it.
  void setTextureRect(const Rect& rect);
  void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
  const Rect& getTextureRect() const { return m_rect; }
  bool isTextureRectRotated() const { return m_rectRotated; }

  // Shows the frame's part of its texture; ignored (logged) for null.
  void setSpriteFrame(SpriteFrame* frame);
  // Through the sprite-frame cache; false (and unchanged) when missing.
  bool setSpriteFrame(const std::string& name);
  SpriteFrame* getSpriteFrame() const { return m_spriteFrame; }
  bool isFrameDisplayed(const SpriteFrame* frame) const { return frame && frame == m_spriteFrame; }

  // The image file or frame name it was last given (empty when given a
  // texture or frame object directly).
  const std::string& getFileName() const { return m_fileName; }
  const std::string& getSpriteFrameName() const { return m_frameName; }

  void setFlippedX(bool flipped) { m_flippedX = flipped; }
  bool isFlippedX() const { return m_flippedX; }
  void setFlippedY(bool flipped) { m_flippedY = flipped; }
  bool isFlippedY() const { return m_flippedY; }

private:
  // Autoreleases a sprite whose init succeeded, deletes it otherwise.
  static Sprite* finish(Sprite* sprite, bool ok);
  void holdTexture(Texture2D* texture);
  void holdFrame(SpriteFrame* frame);

  Texture2D* m_texture = nullptr;
  SpriteFrame* m_spriteFrame = nullptr;
  Rect m_rect;
  bool m_rectRotated = false;
  std::string m_fileName;
  std::string m_frameName;
  bool m_flippedX = false;
  bool m_flippedY = false;
};

}  // namespace plat
