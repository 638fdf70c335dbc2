// The battle-report scrambler.
#pragma once

#include "core/Singleton.h"

namespace zarn {

class CryptManager : public Singleton<CryptManager> {
public:
  CryptManager() = default;
  ~CryptManager() override = default;
  void init() {}
};

}  // namespace zarn
