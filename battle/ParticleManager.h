// Cached particle property dictionaries.
#pragma once

#include "core/Singleton.h"

namespace zarn {

class ParticleManager : public Singleton<ParticleManager> {
public:
  ParticleManager() = default;
  ~ParticleManager() override = default;
};

}  // namespace zarn
