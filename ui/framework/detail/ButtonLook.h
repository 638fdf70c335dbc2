// The few button operations the window frames need, on widgets found by a
// dotted path below a root; a missing or non-button node is skipped.
#pragma once

#include <functional>
#include <string>

#include "platform/NodePath.h"
#include "platform/ui/Button.h"
#include "platform/ui/Widget.h"

namespace zarn::detail {

inline plat::ui::Button* findButton(plat::Node* root, const std::string& path) {
  return dynamic_cast<plat::ui::Button*>(plat::findByPath(root, path));
}

// Enabled or not; with bright mode the disabled look is the button's own
// picture, otherwise only the state changes. Nothing when already so.
inline plat::ui::Button* setButtonEnabled(plat::ui::Button* button, bool enabled, bool brightMode) {
  if (!button || button->isEnabled() == enabled) return button;
  button->setEnabled(enabled);
  button->setHighlighted(false);
  if (brightMode) button->setBright(enabled);
  return button;
}

// Enabled state, then the press zoom that only an enabled button has.
inline plat::ui::Button* setButtonState(plat::Node* root, const std::string& path, bool enabled,
                                        bool brightMode, float zoom) {
  plat::ui::Button* button = setButtonEnabled(findButton(root, path), enabled, brightMode);
  if (!button) return nullptr;
  button->setPressedActionEnabled(enabled);
  button->setZoomScale(zoom);
  return button;
}

inline void addClickListener(plat::Node* root, const std::string& path,
                             std::function<void(plat::Ref*)> callback) {
  if (auto* widget = dynamic_cast<plat::ui::Widget*>(plat::findByPath(root, path)))
    widget->addClickEventListener(std::move(callback));
}

inline void setLocalZOrder(plat::Node* root, const std::string& path, int z) {
  if (plat::Node* node = plat::findByPath(root, path)) node->setLocalZOrder(z);
}

}  // namespace zarn::detail
