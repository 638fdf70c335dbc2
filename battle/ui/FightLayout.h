// The layout of a part of the battle HUD with, where it has one, its
// timeline running on it; both held while the part lives.
#pragma once

namespace plat {
class ActionTimeline;
class Node;
}  // namespace plat

namespace zarn {

struct FightLayout {
  plat::Node* node = nullptr;                // a child of its owner
  plat::ActionTimeline* timeline = nullptr;  // retained

  FightLayout() = default;
  FightLayout(const FightLayout&) = delete;
  FightLayout& operator=(const FightLayout&) = delete;
  ~FightLayout();

  // Adds the layout under owner and, with a timeline asked for, runs it on
  // the layout held at frame 0. False, logged with the owner's class name,
  // when the file cannot be loaded.
  bool load(plat::Node* owner, const char* path, const char* className, bool withTimeline);
};

}  // namespace zarn
