// Resource groups, prefixes and the texture-creation hook.
#pragma once

#include "core/Singleton.h"

namespace plat {
class Texture2D;
}

namespace zarn {

class ResManager : public Singleton<ResManager> {
public:
  ResManager() = default;
  ~ResManager() override = default;
  void initConfig() {}
  static void OnTextureCreate(plat::Texture2D* texture) { (void)texture; }
};

}  // namespace zarn
