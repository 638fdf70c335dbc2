// The grey shader programs.
#pragma once

#include "core/Singleton.h"

namespace zarn {

class CustomShaderManager : public Singleton<CustomShaderManager> {
public:
  CustomShaderManager() = default;
  ~CustomShaderManager() override = default;
  void init() {}
};

}  // namespace zarn
