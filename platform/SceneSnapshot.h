// A developer's picture of a node tree, drawn in software: panels with their
// background colours, pictures (files and sprite frames), texts in a system
// TrueType font, buttons, loading bars, with visibility, opacity, colour,
// z-order, transforms (rotation included) and panel clipping. A picture that
// is missing shows as a box of its node's size with its name, a panel with
// neither colour nor picture as its outline. It shows what is where; it is
// not what a device would draw.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/Geometry.h"

namespace plat {

class Image;
class Label;
class Node;
class Sprite;

class SceneSnapshot {
public:
  // The canvas covers (0, 0)-(width, height) of the tree's root space.
  explicit SceneSnapshot(const Size& size, const Color4B& background = Color4B(0, 0, 0, 255));
  ~SceneSnapshot();
  SceneSnapshot(const SceneSnapshot&) = delete;
  SceneSnapshot& operator=(const SceneSnapshot&) = delete;

  void clear();
  // Draws the node and its subtree on top of what is there; a null root draws nothing.
  void draw(const Node* root);

  int getWidth() const { return m_width; }
  int getHeight() const { return m_height; }
  // Rows from the top, RGBA.
  const std::vector<uint8_t>& getPixels() const { return m_pixels; }
  // The pixel at a point of root space (y up); transparent black outside.
  Color4B pixelAt(float x, float y) const;
  // False (logged) when the file cannot be written.
  bool writePng(const std::string& path) const;

  // Whether texts can be drawn: a font file was found (looked for once).
  static bool hasFont();
  // The whole running scene at the design size, into a PNG; false when
  // there is no scene or the file cannot be written.
  static bool captureRunningScene(const std::string& path);

private:
  struct Paint;
  void drawNode(const Node* node, const AffineTransform& parent, float parentOpacity, const Rect& clip);
  void drawContent(const Node* node, const AffineTransform& world, float opacity, const Rect& clip);
  // The sprite's picture stretched over `box`, of which only `shown` is drawn.
  void drawSprite(const Sprite* sprite, const AffineTransform& world, const Rect& box, const Rect& shown,
                  float opacity, const Color3B& tint, const Rect& clip);
  void drawLabel(const Label* label, const AffineTransform& world, float opacity, const Color3B& tint,
                 const Rect& clip);
  void fillQuad(const AffineTransform& world, const Rect& local, const Rect& clip, const Paint& paint);
  const Image* imageFor(const std::string& path);
  // Whether the sprite has a picture that decodes.
  bool hasPicture(const Sprite* sprite);
  // A one-pixel frame around the box.
  void drawOutline(const AffineTransform& world, const Rect& box, const Rect& clip, const Color4B& color,
                   float opacity);
  // Where a picture is missing: the box with a faint fill, its outline and
  // the picture's name small inside.
  void drawMissing(const AffineTransform& world, const Rect& box, float opacity, const Rect& clip,
                   const std::string& name);

  int m_width;
  int m_height;
  Color4B m_background;
  std::vector<uint8_t> m_pixels;
  // Decoded once per path (retained); null for a picture that failed.
  std::map<std::string, Image*> m_images;
};

}  // namespace plat
