// The fourteen global layers.
#pragma once

#include "core/Singleton.h"

namespace zarn {

class LayerManager : public Singleton<LayerManager> {
public:
  LayerManager() = default;
  ~LayerManager() override = default;
};

}  // namespace zarn
