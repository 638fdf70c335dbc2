// Named rectangles of textures, loaded from frame-list files.
#pragma once

#include <map>
#include <string>

#include "platform/Geometry.h"
#include "platform/Texture.h"

namespace plat {

class SpriteFrame : public Ref {
public:
  static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated = false);
  ~SpriteFrame() override;
  Texture2D* getTexture() const { return m_texture; }
  const Rect& getRect() const { return m_rect; }
  bool isRotated() const { return m_rotated; }
  // The size of the frame as shown (the rect's size, swapped when rotated).
  Size getOriginalSize() const;
  bool init(Texture2D* texture, const Rect& rect, bool rotated);

private:
  Texture2D* m_texture = nullptr;
  Rect m_rect;
  bool m_rotated = false;
};

class SpriteFrameCache {
public:
  static SpriteFrameCache* getInstance();

  // Reads a frame list (property-list XML: "frames" dictionary of name ->
  // "frame"/"textureRect" "{{x,y},{w,h}}" and "rotated"/"textureRotated";
  // "metadata"."textureFileName") and adds its frames; the texture is the
  // one given, else the list's texture file beside the list. False when the
  // list cannot be read.
  bool addSpriteFramesWithFile(const std::string& listPath, Texture2D* texture = nullptr);
  void addSpriteFrame(SpriteFrame* frame, const std::string& name);
  // Null when no frame has that name.
  SpriteFrame* getSpriteFrameByName(const std::string& name) const;
  void removeSpriteFrameByName(const std::string& name);
  void removeSpriteFramesFromFile(const std::string& listPath);
  void removeAll();

private:
  std::map<std::string, SpriteFrame*> m_frames;
  std::map<std::string, std::vector<std::string>> m_framesByFile;
};

}  // namespace plat
