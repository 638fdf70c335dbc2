// What the toast and the quest banner share: a layout with its timeline,
// loaded under the popup on the top layer and held while the popup lives.
#pragma once

namespace plat {
class ActionTimeline;
class Node;
}  // namespace plat

namespace zarn {

struct PopupLayout {
  plat::Node* content = nullptr;
  plat::ActionTimeline* timeline = nullptr;

  PopupLayout() = default;
  PopupLayout(const PopupLayout&) = delete;
  PopupLayout& operator=(const PopupLayout&) = delete;
  ~PopupLayout();

  // Adds popup to the top layer, loads path under it and runs its timeline
  // on the content (the caller sets the last-frame callback and plays it).
  // False, with popup detached again, when the layer or the layout is missing.
  bool load(plat::Node* popup, const char* path, const char* owner);
};

}  // namespace zarn
