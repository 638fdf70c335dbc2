// The player's stored settings.
#pragma once

#include "core/Singleton.h"

namespace zarn {

class LocalStorage : public Singleton<LocalStorage> {
public:
  LocalStorage() = default;
  ~LocalStorage() override = default;
  void init() {}
};

}  // namespace zarn
