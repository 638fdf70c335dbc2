// Visible texts by key.
#pragma once

#include "core/Singleton.h"

namespace zarn {

class LangManager : public Singleton<LangManager> {
public:
  LangManager() = default;
  ~LangManager() override = default;
  void init() {}
};

}  // namespace zarn
