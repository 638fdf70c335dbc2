// A progress bar: a picture shown over a percent (0 to 100) of its width,
// filling from the left or from the right.
#pragma once

#include <string>

#include "platform/ui/Widget.h"

namespace plat {
namespace ui {

class LoadingBar : public Widget {
public:
  enum class Direction { LEFT, RIGHT };

  static LoadingBar* create();
  static LoadingBar* create(const std::string& name, TextureResType type = TextureResType::LOCAL,
                            float percent = 0);
  LoadingBar();
  ~LoadingBar() override;
  bool init() override;
  bool init(const std::string& name, TextureResType type, float percent);
  std::string getDescription() const override { return "LoadingBar"; }

  void loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
  const std::string& getTextureFile() const { return m_file; }
  TextureResType getTextureResType() const { return m_type; }
  // Limited to 0..100.
  void setPercent(float percent);
  float getPercent() const { return m_percent; }
  void setDirection(Direction direction) { m_direction = direction; }
  Direction getDirection() const { return m_direction; }
  // The width the bar fills now: percent of the content width.
  float getBarWidth() const { return getContentSize().width * m_percent / 100; }
  void setScale9Enabled(bool enabled) { m_scale9 = enabled; }
  bool isScale9Enabled() const { return m_scale9; }

  Sprite* getRenderer() const { return m_sprite; }
  Node* getVirtualRenderer() override;
  Size getVirtualRendererSize() const override;

protected:
  Widget* createCloneInstance() const override;
  void copySpecialProperties(const Widget* model) override;

private:
  Sprite* m_sprite = nullptr;  // retained
  std::string m_file;
  TextureResType m_type = TextureResType::LOCAL;
  float m_percent = 100;
  Direction m_direction = Direction::LEFT;
  bool m_scale9 = false;
};

}  // namespace ui
}  // namespace plat
