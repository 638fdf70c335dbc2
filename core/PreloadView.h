// The loading view: the layout's bar fills over a set time (never under
// 3 s) and its text shows the percent, over everything while the main city
// or the battle wait for their images.
#pragma once

#include <string>

#include "platform/Scene.h"

namespace plat::ui {
class LoadingBar;
class Text;
}  // namespace plat::ui

namespace zarn {

class PreloadView : public plat::Layer {
public:
  static constexpr float kMinDuration = 3.0f;
  static constexpr const char* kLayoutFile = "csd/login/loading.csb";
  // The layout's root and the children it names.
  static constexpr const char* kLayoutName = "loading";
  static constexpr const char* kBarName = "LoadingBar_1";
  static constexpr const char* kTextName = "txt_info";

  // Null (and one log line) when the layout cannot be loaded.
  static PreloadView* create();
  bool init() override;
  // elapsed += dt; the bar shows the percent of the duration passed, at most
  // 100; a non-empty format shows it in the text.
  void update(float dt) override;
  // Starts again with a duration of at least 3 s and a new format.
  void reset(float duration, std::string const& format);
  // The bar, directly.
  void setLoadingValue(int percent);

  float getElapsed() const { return m_elapsed; }
  float getDuration() const { return m_duration; }
  const std::string& getFormat() const { return m_format; }
  // Null when the layout lacks the child.
  plat::ui::LoadingBar* getBar() const;
  plat::ui::Text* getText() const;

private:
  plat::Node* layout() const { return getChildByName(kLayoutName); }

  float m_elapsed = 0;
  float m_duration = kMinDuration;
  std::string m_format;
};

}  // namespace zarn
