// A pressable picture with a title: normal, pressed and disabled pictures
// (any may be empty), an optional zoom while pressed, and inner sprites the
// game can reach (for shader programs).
#pragma once

#include <string>

#include "platform/Sprite.h"
#include "platform/ui/Widget.h"

namespace plat {

class Label;

namespace ui {

class Button : public Widget {
public:
  static Button* create();
  static Button* create(const std::string& normal, const std::string& pressed = "",
                        const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);
  Button();
  ~Button() override;
  bool init() override;
  bool init(const std::string& normal, const std::string& pressed, const std::string& disabled,
            TextureResType type);
  std::string getDescription() const override { return "Button"; }

  // A picture that cannot be found is logged; its name is kept.
  void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                    TextureResType type = TextureResType::LOCAL);
  void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
  void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
  void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
  const std::string& getNormalTextureName() const { return m_normalFile; }
  const std::string& getPressedTextureName() const { return m_pressedFile; }
  const std::string& getDisabledTextureName() const { return m_disabledFile; }
  TextureResType getNormalTextureType() const { return m_normalType; }
  TextureResType getPressedTextureType() const { return m_pressedType; }
  TextureResType getDisabledTextureType() const { return m_disabledType; }

  Sprite* getRendererNormal() const { return m_normal; }
  Sprite* getRendererClicked() const { return m_pressed; }
  Sprite* getRendererDisabled() const { return m_disabled; }
  // The sprite showing now: disabled when not bright, pressed while
  // highlighted (the normal one when that picture is empty), else normal.
  Sprite* getCurrentRenderer() const;
  Node* getVirtualRenderer() override { return getCurrentRenderer(); }
  Size getVirtualRendererSize() const override;

  void setScale9Enabled(bool enabled) { m_scale9 = enabled; }
  bool isScale9Enabled() const { return m_scale9; }
  void setCapInsets(const Rect& insets) { m_capInsets = insets; }
  const Rect& getCapInsets() const { return m_capInsets; }

  // While pressed the showing sprite and the title scale to 1 + zoom scale.
  void setPressedActionEnabled(bool enabled);
  bool isPressedActionEnabled() const { return m_pressedAction; }
  void setZoomScale(float scale);
  float getZoomScale() const { return m_zoomScale; }

  void setTitleText(const std::string& text);
  const std::string& getTitleText() const;
  void setTitleColor(const Color3B& color);
  Color3B getTitleColor() const;
  void setTitleFontSize(float size);
  float getTitleFontSize() const;
  void setTitleFontName(const std::string& font);
  const std::string& getTitleFontName() const;
  Label* getTitleRenderer() const { return m_title; }

protected:
  Widget* createCloneInstance() const override;
  void copySpecialProperties(const Widget* model) override;
  void onStateChanged() override;
  void onSizeChanged() override;

private:
  void loadInto(Sprite* sprite, std::string& file, TextureResType& fileType, const std::string& name,
                TextureResType type);

  Sprite* m_normal = nullptr;  // the three retained
  Sprite* m_pressed = nullptr;
  Sprite* m_disabled = nullptr;
  Label* m_title = nullptr;  // retained
  std::string m_normalFile;
  std::string m_pressedFile;
  std::string m_disabledFile;
  TextureResType m_normalType = TextureResType::LOCAL;
  TextureResType m_pressedType = TextureResType::LOCAL;
  TextureResType m_disabledType = TextureResType::LOCAL;
  bool m_scale9 = false;
  Rect m_capInsets;
  bool m_pressedAction = false;
  float m_zoomScale = 0.1f;
};

}  // namespace ui
}  // namespace plat
