// The engine's built-in shader programs by name (built and linked on first
// use), and any program the game adds under a name of its own.
#pragma once

#include <map>
#include <string>

namespace plat {

class GLProgram;

// Main thread. Holds one reference to each program.
class GLProgramCache {
public:
  // Sprites with ordinary textures, drawn without a model-view-projection matrix.
  static constexpr const char* SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP = "ShaderPositionTextureColor_noMVP";
  // Sprites whose texture is ETC-compressed (alpha comes from a second sampler).
  static constexpr const char* SHADER_NAME_ETC1AS_POSITION_TEXTURE_COLOR = "ShaderETC1ASPositionTextureColor";

  static GLProgramCache* getInstance();
  static void destroyInstance();
  ~GLProgramCache();

  // A built-in name is built on first use; null for an unknown name.
  GLProgram* getGLProgram(const std::string& name);
  // Replaces any program of that name; null is ignored.
  void addGLProgram(GLProgram* program, const std::string& name);

private:
  std::map<std::string, GLProgram*> m_programs;
};

}  // namespace plat
