/*
 * Builds the grey shader programs from a table of file pairs and hands them out by kind. For each
 * kind not yet held, init has build load, bind and link the pair, then stores the program.
 * getShader only looks up what is stored, so it finds nothing until init has run.
 */
#include "core/CustomShaderManager.h"

#include "platform/GLProgram.h"
#include "platform/Log.h"

namespace zarn {

namespace {

struct ShaderFiles {
  ECustomShader kind;
  const char* vertex;
  const char* fragment;
};

constexpr ShaderFiles kShaderFiles[] = {
    {ECustomShader::Gray, "shader/gray.vsh", "shader/gray.fsh"},
    {ECustomShader::GrayETC, "shader/gray_etc.vsh", "shader/gray_etc.fsh"},
};

plat::GLProgram* build(const ShaderFiles& files) {
  plat::GLProgram* program = plat::GLProgram::createWithFilenames(files.vertex, files.fragment);
  if (!program) {
    plat::log("[CustomShaderManager] cannot load %s + %s", files.vertex, files.fragment);
    return nullptr;
  }
  // Attribute locations take effect only at the next link, so these calls must come before link().
  // Uniforms can be looked up only in a linked program, so updateUniforms comes after it.
  program->bindAttribLocation(plat::GLProgram::ATTRIBUTE_NAME_POSITION,
                              plat::GLProgram::VERTEX_ATTRIB_POSITION);
  program->bindAttribLocation(plat::GLProgram::ATTRIBUTE_NAME_COLOR, plat::GLProgram::VERTEX_ATTRIB_COLOR);
  program->bindAttribLocation(plat::GLProgram::ATTRIBUTE_NAME_TEX_COORD,
                              plat::GLProgram::VERTEX_ATTRIB_TEX_COORD);
  if (!program->link()) {
    plat::log("[CustomShaderManager] cannot link %s + %s", files.vertex, files.fragment);
    return nullptr;
  }
  program->updateUniforms();
  return program;
}

}  // namespace

CustomShaderManager::~CustomShaderManager() {
  for (auto& entry : m_shaders) entry.second->release();
}

void CustomShaderManager::init() {
  for (const ShaderFiles& files : kShaderFiles) {
    if (m_shaders.count(files.kind)) continue;
    plat::GLProgram* program = build(files);
    if (!program) continue;
    // This reference keeps the program alive while the map holds it; the destructor gives it back.
    program->retain();
    m_shaders[files.kind] = program;
  }
}

plat::GLProgram* CustomShaderManager::getShader(ECustomShader kind) const {
  auto it = m_shaders.find(kind);
  return it == m_shaders.end() ? nullptr : it->second;
}

}  // namespace zarn
