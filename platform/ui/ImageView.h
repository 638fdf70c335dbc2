// A picture from a sprite frame or an image file, kept by name. Its size
// follows the picture unless set.
#pragma once

#include <string>

#include "platform/ui/Widget.h"

namespace plat {
namespace ui {

class ImageView : public Widget {
public:
  static ImageView* create();
  static ImageView* create(const std::string& name, TextureResType type = TextureResType::LOCAL);
  ImageView();
  ~ImageView() override;
  bool init() override;
  bool init(const std::string& name, TextureResType type);
  std::string getDescription() const override { return "ImageView"; }

  // A picture that cannot be found is logged and leaves the view empty; the
  // name is kept either way.
  void loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
  const std::string& getTextureFile() const { return m_file; }
  TextureResType getTextureResType() const { return m_type; }
  void setScale9Enabled(bool enabled) { m_scale9 = enabled; }
  bool isScale9Enabled() const { return m_scale9; }
  void setCapInsets(const Rect& insets) { m_capInsets = insets; }
  const Rect& getCapInsets() const { return m_capInsets; }

  Sprite* getRenderer() const { return m_sprite; }
  Node* getVirtualRenderer() override;
  Size getVirtualRendererSize() const override;

protected:
  Widget* createCloneInstance() const override;
  void copySpecialProperties(const Widget* model) override;
  void onSizeChanged() override;

private:
  Sprite* m_sprite = nullptr;  // retained
  std::string m_file;
  TextureResType m_type = TextureResType::LOCAL;
  bool m_scale9 = false;
  Rect m_capInsets;
};

}  // namespace ui
}  // namespace plat
