// The two shader programs that draw widgets and sprites in grey (disabled
// buttons, locked items): one for ordinary textures, one for ETC ones.
#pragma once

#include <map>

#include "core/Singleton.h"

namespace plat {
class GLProgram;
}

namespace zarn {

enum class ECustomShader : int {
  Gray = 1,
  GrayETC = 2,
};

class CustomShaderManager : public Singleton<CustomShaderManager> {
public:
  CustomShaderManager() = default;
  ~CustomShaderManager() override;

  // Builds both programs; one whose files are missing or do not link is
  // left out (logged). A second call builds only what is still missing.
  void init();
  // Null when there is no program of that kind.
  plat::GLProgram* getShader(ECustomShader kind) const;

private:
  // Retained for the life of the manager.
  std::map<ECustomShader, plat::GLProgram*> m_shaders;
};

}  // namespace zarn
