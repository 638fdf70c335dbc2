// A panel: a widget that groups children, with an optional background
// (colour or picture, kept as set) and clipping. With touch enabled it
// catches the touches that land on it (a modal backdrop).
#pragma once

#include "platform/ui/Widget.h"

namespace plat {

class Sprite;

namespace ui {

class Layout : public Widget {
public:
  enum class BackGroundColorType { NONE, SOLID, GRADIENT };
  // Kept for layouts that stack their children; positions are not changed.
  enum class Type { ABSOLUTE, VERTICAL, HORIZONTAL, RELATIVE };

  static Layout* create();
  Layout();
  ~Layout() override;
  bool init() override;
  std::string getDescription() const override { return "Layout"; }

  void setBackGroundColorType(BackGroundColorType type) { m_colorType = type; }
  BackGroundColorType getBackGroundColorType() const { return m_colorType; }
  // Also switches the colour type to SOLID when it was NONE.
  void setBackGroundColor(const Color3B& color);
  const Color3B& getBackGroundColor() const { return m_bgColor; }
  void setBackGroundColor(const Color3B& start, const Color3B& end);
  const Color3B& getBackGroundEndColor() const { return m_bgEndColor; }
  void setBackGroundColorOpacity(uint8_t opacity) { m_bgOpacity = opacity; }
  uint8_t getBackGroundColorOpacity() const { return m_bgOpacity; }
  // An empty name removes the picture; a missing one is logged and kept.
  void setBackGroundImage(const std::string& name, TextureResType type = TextureResType::LOCAL);
  const std::string& getBackGroundImageFile() const { return m_bgImageFile; }
  TextureResType getBackGroundImageResType() const { return m_bgImageType; }
  void removeBackGroundImage() { setBackGroundImage(std::string()); }
  Sprite* getBackGroundImageRenderer() const { return m_bgImage; }
  void setBackGroundImageScale9Enabled(bool enabled) { m_bgScale9 = enabled; }
  bool isBackGroundImageScale9Enabled() const { return m_bgScale9; }

  // Children (and touches on them) outside the panel's rectangle are cut off.
  virtual void setClippingEnabled(bool enabled) { m_clipping = enabled; }
  bool isClippingEnabled() const { return m_clipping; }

  void setLayoutType(Type type) { m_layoutType = type; }
  Type getLayoutType() const { return m_layoutType; }

  Node* getVirtualRenderer() override;

protected:
  Widget* createCloneInstance() const override;
  void copySpecialProperties(const Widget* model) override;

private:
  BackGroundColorType m_colorType = BackGroundColorType::NONE;
  Color3B m_bgColor;
  Color3B m_bgEndColor;
  uint8_t m_bgOpacity = 255;
  Sprite* m_bgImage = nullptr;  // retained
  std::string m_bgImageFile;
  TextureResType m_bgImageType = TextureResType::LOCAL;
  bool m_bgScale9 = false;
  bool m_clipping = false;
  Type m_layoutType = Type::ABSOLUTE;
};

}  // namespace ui
}  // namespace plat
