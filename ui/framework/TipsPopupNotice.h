// The floating toast for refusals and short notices: at most three on the
// top layer, the newest where the first one appears and the older ones
// pushed up above it.
#pragma once

#include "ui/framework/PopupLayout.h"

#include <string>
#include <vector>

#include "platform/Node.h"

namespace plat {
class ActionTimeline;
}

namespace zarn {

class TipsPopupNotice : public plat::Node {
public:
  static constexpr const char* CSDroot = "csd/panel/common/TipsPopup.csb";
  // Tag of the move that pushes an older toast up.
  static constexpr int kMoveTag = 111;
  static constexpr float kDefaultHeight = 53;
  static constexpr int kMaxAlive = 3;

  // The live toasts, newest first. Each toast leaves the list before it is
  // destroyed, however that happens.
  static std::vector<TipsPopupNotice*> popups;

  static void ShowNotice(const std::string& text);

  TipsPopupNotice() = default;
  ~TipsPopupNotice() override;
  // Puts itself on the top layer and loads its layout; on failure it has
  // taken itself off again.
  bool init() override;

  // 0 plays at once; any other delay (milliseconds) plays once after it.
  void Go(float delayMs);
  // The timeline's end (or an early finish): leaves the list and the top layer.
  void OnTimeLineOver();

  plat::Node* getContent() const { return m_layout.content; }
  float getToastHeight() const { return m_height; }

private:
  void doGo();
  void leaveList();

  // Both retained: the content is also a child, and the timeline runs on it
  // in the action manager, which drops it when the content is cleaned up.
  PopupLayout m_layout;
  float m_height = kDefaultHeight;
};

}  // namespace zarn
