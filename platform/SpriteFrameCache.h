// Named rectangles of textures, loaded from frame-list files.
#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/Geometry.h"
#include "platform/Texture.h"

namespace plat {

// A frame keeps its texture alive.
class SpriteFrame : public Ref {
public:
  static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated = false);
  SpriteFrame() = default;
  ~SpriteFrame() override;
  Texture2D* getTexture() const { return m_texture; }
  // The area the frame covers in the texture, as laid out there: a frame
  // packed rotated (a quarter turn) has its width and height swapped.
  const Rect& getRect() const { return m_rect; }
  bool isRotated() const { return m_rotated; }
  // The size of the frame as shown: the untrimmed size when the list gives
  // one, else the rect's size (swapped back when rotated).
  Size getOriginalSize() const;
  void setOriginalSize(const Size& size) { m_originalSize = size; }
  // Where the trimmed picture sits relative to the untrimmed centre.
  const Vec2& getOffset() const { return m_offset; }
  void setOffset(const Vec2& offset) { m_offset = offset; }
  bool init(Texture2D* texture, const Rect& rect, bool rotated);

private:
  Texture2D* m_texture = nullptr;
  Rect m_rect;
  bool m_rotated = false;
  Size m_originalSize;
  Vec2 m_offset;
};

// Main thread. Holds one reference to each of its frames.
class SpriteFrameCache {
public:
  static SpriteFrameCache* getInstance();
  // Releases every frame (and so the frames' hold on their textures).
  static void destroyInstance();
  ~SpriteFrameCache();

  // Reads a frame list (property-list XML: "frames" dictionary of name ->
  // "frame"/"textureRect" "{{x,y},{w,h}}" with the size as shown,
  // "rotated"/"textureRotated", optional "offset"/"spriteOffset" "{x,y}" and
  // "sourceSize"/"spriteSourceSize" "{w,h}"; "metadata"."textureFileName")
  // and adds its frames; the texture is the one given, else the list's
  // texture file beside the list (else the list's name with ".png"). False
  // when the list or its texture cannot be read. A list already added is not
  // read again.
  bool addSpriteFramesWithFile(const std::string& listPath, Texture2D* texture = nullptr);
  bool isSpriteFramesWithFileLoaded(const std::string& listPath) const;
  // Replaces any frame of that name.
  void addSpriteFrame(SpriteFrame* frame, const std::string& name);
  // Null when no frame has that name.
  SpriteFrame* getSpriteFrameByName(const std::string& name) const;
  void removeSpriteFrameByName(const std::string& name);
  // Removes the frames that list added and that no later list or call replaced.
  void removeSpriteFramesFromFile(const std::string& listPath);
  void removeAll();
  std::size_t count() const { return m_frames.size(); }

  // "{{x,y},{w,h}}", "{x,y}" / "{w,h}"; false when the text is not one.
  static bool parseRect(const std::string& text, Rect& out);
  static bool parsePair(const std::string& text, float& first, float& second);

private:
  SpriteFrameCache() = default;
  void put(SpriteFrame* frame, const std::string& name, const std::string& owner);

  std::map<std::string, SpriteFrame*> m_frames;
  // Frame name -> the list that added it (absent for frames added directly).
  std::map<std::string, std::string> m_owners;
  std::set<std::string> m_loadedFiles;
};

}  // namespace plat
