// The tutorial.
#pragma once

#include "core/Singleton.h"

namespace zarn {

class GuideManager : public Singleton<GuideManager> {
public:
  GuideManager() = default;
  ~GuideManager() override = default;
  void init() {}
  void reset() {}
};

}  // namespace zarn
