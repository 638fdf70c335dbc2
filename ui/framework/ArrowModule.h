// The looping guide arrow (window 93): points at one widget of another
// window, beside it in that widget's parent, until a button the arrow may
// point at raises 200015. One arrow at a time; each setData replaces it.
#pragma once

#include "ui/framework/BaseUIModule.h"

namespace plat {
class Node;
class Ref;
}  // namespace plat

namespace zarn {

class ArrowModule : public BaseUIModule {
public:
  static constexpr const char* CSDArrowModule = "csd/effect/uiEffect/point_arrow.csb";
  static constexpr int kArrowZOrder = 20;

  ArrowModule();
  ~ArrowModule() override;
  bool init() override;

  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override {}
  // Takes the arrow away, then the window itself (which frees it).
  void remove() override;
  void onClose(plat::Ref*) { remove(); }
  void updateView() {}

  // Drops the current arrow; then, for a target with a parent, puts a new
  // one beside it at (x + dx, y + dy), turned by rotation degrees.
  void setData(plat::Node* target, float dx, float dy, float rotation);
  // The arrow on screen, or null.
  plat::Node* getArrowNode() const { return m_pArrowNode; }

private:
  void dropArrow();

  // Retained while held, so a target's window freed without taking the
  // arrow out of the running scene cannot leave this dangling.
  plat::Node* m_pArrowNode = nullptr;
};

}  // namespace zarn
