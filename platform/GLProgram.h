// A shader program as a record: its sources, the attribute locations bound
// before linking, whether it linked, and where the standard uniforms sit.
// Nothing runs on a GPU; "linking" checks that both stages have a body and
// numbers the uniforms the sources declare, in order of declaration.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/Ref.h"

namespace plat {

class GLProgram : public Ref {
public:
  // The standard vertex attributes and their usual locations.
  enum VertexAttrib { VERTEX_ATTRIB_POSITION = 0, VERTEX_ATTRIB_COLOR = 1, VERTEX_ATTRIB_TEX_COORD = 2 };
  static constexpr const char* ATTRIBUTE_NAME_POSITION = "a_position";
  static constexpr const char* ATTRIBUTE_NAME_COLOR = "a_color";
  static constexpr const char* ATTRIBUTE_NAME_TEX_COORD = "a_texCoord";

  // The uniforms every program may use; updateUniforms finds them.
  enum StandardUniform {
    UNIFORM_P_MATRIX,
    UNIFORM_MV_MATRIX,
    UNIFORM_MVP_MATRIX,
    UNIFORM_TIME,
    UNIFORM_SIN_TIME,
    UNIFORM_COS_TIME,
    UNIFORM_RANDOM01,
    UNIFORM_SAMPLER0,
    UNIFORM_SAMPLER1,
    UNIFORM_SAMPLER2,
    UNIFORM_SAMPLER3,
    UNIFORM_COUNT,
  };
  static const char* standardUniformName(StandardUniform uniform);

  // Sources read through FileUtils; null (logged) when a file cannot be read.
  static GLProgram* createWithFilenames(const std::string& vertexFile, const std::string& fragmentFile);
  static GLProgram* createWithByteArrays(const std::string& vertexSource, const std::string& fragmentSource);
  bool initWithFilenames(const std::string& vertexFile, const std::string& fragmentFile);
  bool initWithByteArrays(const std::string& vertexSource, const std::string& fragmentSource);

  // Takes effect at the next link; a negative index is refused.
  void bindAttribLocation(const std::string& name, int index);
  // The bound location, or -1.
  int getAttribLocation(const std::string& name) const;
  const std::map<std::string, int>& getAttributes() const { return m_attributes; }

  // False (logged) when a stage's source is blank or has no main function.
  bool link();
  bool isLinked() const { return m_linked; }

  // Looks up the standard uniforms and gives each sampler its texture unit
  // (sampler n uses unit n). Needs a linked program.
  void updateUniforms();
  bool areUniformsUpdated() const { return m_uniformsUpdated; }
  // -1 when the sources do not declare it (or before link).
  int getUniformLocation(const std::string& name) const;
  int getStandardUniformLocation(StandardUniform uniform) const;
  // The texture unit given to a sampler by updateUniforms; -1 when none.
  int getSamplerUnit(const std::string& name) const;
  // Declared uniforms in order of declaration (vertex stage first).
  const std::vector<std::string>& getUniformNames() const { return m_uniformNames; }

  const std::string& getVertexSource() const { return m_vertexSource; }
  const std::string& getFragmentSource() const { return m_fragmentSource; }
  // Empty when made from sources directly.
  const std::string& getVertexFile() const { return m_vertexFile; }
  const std::string& getFragmentFile() const { return m_fragmentFile; }

  // The names a source declares with "uniform" (comments and preprocessor
  // lines ignored), in order, each once.
  static std::vector<std::string> declaredUniforms(const std::string& source);

private:
  std::string m_vertexFile;
  std::string m_fragmentFile;
  std::string m_vertexSource;
  std::string m_fragmentSource;
  std::map<std::string, int> m_attributes;
  bool m_linked = false;
  bool m_uniformsUpdated = false;
  std::vector<std::string> m_uniformNames;
  int m_standardLocations[UNIFORM_COUNT];
  std::map<std::string, int> m_samplerUnits;
};

}  // namespace plat
