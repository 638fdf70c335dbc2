// The base of every window, tab view and most popups: an engine layer that
// is also an event receiver, and carries its module type (-1 for objects the
// registry never holds).
#pragma once

#include <string>

#include "core/IResponder.h"
#include "platform/Scene.h"
#include "ui/framework/ModuleType.h"

namespace zarn {

class BaseUIModule : public IResponder, public plat::Layer {
public:
  explicit BaseUIModule(ModuleType type);
  // Leaves the bus first (so the check below cannot reach this half-gone
  // window), then the registry.
  ~BaseUIModule() override;

  void listResponder() override = 0;
  void handleResponder(int id, ...) override = 0;
  // Makes the window live; called again when an open window is reopened,
  // so it must be safe to repeat.
  virtual void show() = 0;
  // Closes it, as a rule by detaching it from its parent.
  virtual void remove() = 0;
  // Below the layout's root (content) or the background; null when missing.
  virtual plat::Node* getContentNode(const std::string& path);
  virtual plat::Node* getBgNode(const std::string& path);
  bool init() override;

  ModuleType getModuleType() const { return m_moduleType; }
  plat::Node* getContentRoot() const { return m_pContentNode; }

protected:
  ModuleType m_moduleType;
  // Set by the windows that have one.
  plat::Node* m_pBgNode = nullptr;
  // The layout's root node, a child of this window once init() succeeded.
  plat::Node* m_pContentNode = nullptr;
};

}  // namespace zarn
