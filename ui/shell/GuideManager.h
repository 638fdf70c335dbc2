// The tutorial.
#pragma once

#include "core/Singleton.h"

namespace zarn {

class BaseUIModule;

class GuideManager : public Singleton<GuideManager> {
public:
  GuideManager() = default;
  ~GuideManager() override = default;
  void init() {}
  void reset() {}

  // --- the forced step on screen: none in the stand-in ---
  BaseUIModule* getNGuideModule() const { return nullptr; }
};

}  // namespace zarn
