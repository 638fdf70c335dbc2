// A bar with a ball the finger drags: an integer percent from 0 to the
// maximum, reported to a listener as it changes.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/Widget.h"

namespace plat {
namespace ui {

// Two rules hold between calls: the maximum is at least 1, and the percent lies within 0..maximum.
// The setters and percentAt() enforce them, and a clone takes both values from a slider that
// already keeps them.
class Slider : public Widget {
public:
  // An accepted press raises DOWN and then PERCENTAGE_CHANGED; moves add PERCENTAGE_CHANGED when
  // the rounded value differs; the touch closes with UP or CANCEL. Neither closing event changes
  // the percent, so a cancel keeps the value reached.
  enum class EventType { ON_PERCENTAGE_CHANGED, ON_SLIDEBALL_DOWN, ON_SLIDEBALL_UP, ON_SLIDEBALL_CANCEL };
  using Callback = std::function<void(Ref* sender, EventType type)>;

  static Slider* create();
  Slider();
  ~Slider() override;
  bool init() override;
  std::string getDescription() const override { return "Slider"; }

  void loadBarTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
  // Records the name and type only; the bar sprite and the content size stay as they are.
  void loadProgressBarTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
  // Replaces all three names together, so leaving out pressed or disabled resets them to the
  // defaults instead of keeping earlier names.
  void loadSlidBallTextures(const std::string& normal, const std::string& pressed = "",
                            const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);
  const std::string& getBarTextureFile() const { return m_barFile; }
  const std::string& getProgressBarTextureFile() const { return m_progressFile; }
  const std::string& getBallNormalFile() const { return m_ballFiles[0]; }
  const std::string& getBallPressedFile() const { return m_ballFiles[1]; }
  const std::string& getBallDisabledFile() const { return m_ballFiles[2]; }

  // Limited to 0..max; no event (events come from touches).
  void setPercent(int percent);
  int getPercent() const { return m_percent; }
  // At least 1.
  void setMaxPercent(int max);
  int getMaxPercent() const { return m_maxPercent; }

  // Holds one listener; a new one replaces the last, and a clone gets a copy.
  void addEventListener(Callback callback) { m_callback = std::move(callback); }

  bool onTouchBegan(Touch* touch, Event* event) override;
  void onTouchMoved(Touch* touch, Event* event) override;
  void onTouchEnded(Touch* touch, Event* event) override;
  void onTouchCancelled(Touch* touch, Event* event) override;

  Sprite* getBarRenderer() const { return m_bar; }
  Node* getVirtualRenderer() override;
  Size getVirtualRendererSize() const override;

protected:
  Widget* createCloneInstance() const override;
  void copySpecialProperties(const Widget* model) override;

private:
  // Points past either end give 0 or the maximum, so a drag that leaves the bar sideways stays at
  // that end.
  int percentAt(const Vec2& worldPoint) const;
  void fire(EventType type);

  Sprite* m_bar = nullptr;  // retained
  std::string m_barFile;
  std::string m_progressFile;
  // Normal, pressed, disabled, in that order.
  std::string m_ballFiles[3];
  TextureResType m_barType = TextureResType::LOCAL;
  TextureResType m_progressType = TextureResType::LOCAL;
  TextureResType m_ballType = TextureResType::LOCAL;
  int m_percent = 0;
  int m_maxPercent = 100;
  Callback m_callback;
};

}  // namespace ui
}  // namespace plat
